/*
 * Describes the dialog that adds a raw material. RawMaterialFields lists the inputs with their
 * columns, labels and boxes, and design() combines that list with the target table, key and
 * settings table for the RecordDialog base class, which gets it all through the constructor.
 */
#include "materials/form1002.h"

#include "core/displayformats.h"
#include "grids/gridsettingstable.h"
#include "materials/form1001.h"

QList<RecordField> RawMaterialFields()
{
    // One index serves as both label and box number, which fits only the first five fields. From
    // ylsx_sm on the two differ (label 12, box 8), so those rows call RecordField::text directly.
    auto text = [](const char *column, int i, const char *caption) {
        return RecordField::text(QLatin1String(column), i, QString::fromUtf8(caption), i);
    };
    // List boxes are numbered apart from text boxes: ylsx_cd has label 5 but list box 0. The last
    // two arguments name the table and column behind the list.
    auto list = [](const char *column, int label, const char *caption, int box,
                   const char *table, const char *listColumn) {
        return RecordField::list(QLatin1String(column), label, QString::fromUtf8(caption), box,
                                 QLatin1String(table), QLatin1String(listColumn));
    };
    // Number fields share the text boxes' numbering and take 5 to 7, between the texts at 0 to 4
    // and 8 to 13. The format is passed as a pointer to the shared string, not as a copy.
    auto number = [](const char *column, int label, const char *caption, int box,
                     const QString *format, const char *initial) {
        return RecordField::number(QLatin1String(column), label, QString::fromUtf8(caption), box,
                                   format, QLatin1String(initial));
    };
    return {
        text("ylsx_id", 0, "编号"),
        text("ylsx_name", 1, "原料名称"),
        text("ylsx_bm", 2, "别名"),
        text("ylsx_xh", 3, "型号"),
        text("ylsx_gg", 4, "规格"),
        list("ylsx_cd", 5, "产地", 0, "dq_table", "dq_cname"),
        list("ylsx_bz", 6, "包装", 1, "bz_table", "bz_name"),
        list("ylsx_jldw", 7, "计量单位", 2, "jldw_table", "jldw_name"),
        list("ylsx_yllb", 8, "原料类别", 3, "yllb_table", "yllb_name"),
        number("ylsx_jhdj", 9, "进货单价", 5, &FmtMoney, "0.00"),
        number("ylsx_kcsx", 10, "库存上限", 6, &FmtQuantity, "0"),
        number("ylsx_kcxx", 11, "库存下限", 7, &FmtQuantity, "0"),
        RecordField::text(QStringLiteral("ylsx_sm"), 12, QStringLiteral("说明"), 8),
        RecordField::text(QStringLiteral("ylsx_zdy1"), 13, QStringLiteral("自定义1"), 9),
        RecordField::text(QStringLiteral("ylsx_zdy2"), 14, QStringLiteral("自定义2"), 10),
        RecordField::text(QStringLiteral("ylsx_zdy3"), 15, QStringLiteral("自定义3"), 11),
        RecordField::text(QStringLiteral("ylsx_zdy4"), 16, QStringLiteral("自定义4"), 12),
        RecordField::text(QStringLiteral("ylsx_zdy5"), 17, QStringLiteral("自定义5"), 13),
    };
}

RecordDialogDescriptor Form1002::design()
{
    RecordDialogDescriptor d;
    d.name = QStringLiteral("Form1002");
    d.caption = QStringLiteral("原料属性添加");
    d.note = QStringLiteral("注释：对原料信息进行添加，录入完整信息后点击“保存”按钮。");
    d.save = RecordDialogDescriptor::Save::Insert;
    d.dataTable = QStringLiteral("ylsx_table");
    d.keyColumn = QStringLiteral("ylsx_code");
    // ylsx_pym has no entry among the fields; it is named here together with its source column,
    // ylsx_name.
    d.pinyinColumn = QStringLiteral("ylsx_pym");
    d.pinyinSource = QStringLiteral("ylsx_name");
    d.settings = &GridSettingsTables::get(u"ylsx");
    d.fields = RawMaterialFields();
    d.leftRows = 9;
    // Matches the labels 0 to 17 used in RawMaterialFields, so a new field there needs a higher
    // count here. Nine of them are left rows.
    d.labels = 18;
    d.closeFirstInTabOrder = true;
    d.owner = OpenOwnerList<Form1001>();
    return d;
}

Form1002::Form1002()
    : RecordDialog(design())
{
}
