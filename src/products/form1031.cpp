/*
 * Defines the product fields once and builds the add dialog's descriptor from them.
 * ProductFields() also feeds the product list's modify copies, and Form1032 starts from this
 * design, so a change here reaches those windows too. Saving inserts into cpsx_table, with a few
 * columns filled from insertValues because no field edits them.
 */
#include "products/form1031.h"

#include "core/defaultunits.h"
#include "core/displayformats.h"
#include "grids/gridsettingstable.h"
#include "products/form1030.h"

// The first number is the field's position, the last its box. Positions run on through all fields,
// while text and number fields share one box sequence and list fields have their own: 包装 is
// position 5 but Combo box 0, and 销售单价 is position 8 with Text box 5.
QList<RecordField> ProductFields()
{
    using F = RecordField;
    QList<RecordField> fields{
        F::text(QStringLiteral("cpsx_ID"), 0, QStringLiteral("编号"), 0),
        F::text(QStringLiteral("cpsx_name"), 1, QStringLiteral("产品名称"), 1),
        F::text(QStringLiteral("cpsx_bm"), 2, QStringLiteral("别名"), 2),
        F::text(QStringLiteral("cpsx_xh"), 3, QStringLiteral("型号"), 3),
        F::text(QStringLiteral("cpsx_gg"), 4, QStringLiteral("规格"), 4),
        F::list(QStringLiteral("cpsx_bz"), 5, QStringLiteral("包装"), 0,
                QStringLiteral("bz_table"), QStringLiteral("bz_name")),
        F::list(QStringLiteral("cpsx_jldw"), 6, QStringLiteral("计量单位"), 1,
                QStringLiteral("jldw_table"), QStringLiteral("jldw_name")),
        F::list(QStringLiteral("cpsx_yllb"), 7, QStringLiteral("产品类别"), 2,
                QStringLiteral("cplb_table"), QStringLiteral("cplb_name")),
        F::number(QStringLiteral("cpsx_jhdj"), 8, QStringLiteral("销售单价"), 5, &FmtMoney, QStringLiteral("0.00")),
        F::number(QStringLiteral("cpsx_kcsx"), 9, QStringLiteral("库存上限"), 6, &FmtQuantity, QStringLiteral("0")),
        F::number(QStringLiteral("cpsx_kcxx"), 10, QStringLiteral("库存下限"), 7, &FmtQuantity, QStringLiteral("0")),
        F::text(QStringLiteral("cpsx_sm"), 11, QStringLiteral("说明"), 8),
    };
    // The six spare fields, 自定义1 to 自定义6, close the right column.
    for (int i = 1; i <= 6; ++i)
        fields.append(F::text(QStringLiteral("cpsx_zdy%1").arg(i), 11 + i, QStringLiteral("自定义%1").arg(i), 8 + i));
    // The loop continues both sequences: cpsx_zdy1 gets position 12 and box 9, cpsx_zdy6 position
    // 17 and box 14.
    return fields;
}

RecordDialogDescriptor Form1031::design()
{
    RecordDialogDescriptor d;
    d.name = QStringLiteral("Form1031");
    d.caption = QStringLiteral("产品属性添加");
    d.note = QStringLiteral("注释：填写完整产品信息后，点击“保存”按钮。");
    d.save = RecordDialogDescriptor::Save::Insert;
    d.dataTable = QStringLiteral("cpsx_table");
    d.keyColumn = QStringLiteral("cpsx_code");
    d.pinyinColumn = QStringLiteral("cpsx_pym");
    d.pinyinSource = QStringLiteral("cpsx_name");
    d.settings = &GridSettingsTables::get(u"cpsx");
    d.fields = ProductFields();
    d.leftRows = 9;
    // Must match the field count: 12 fixed fields and 6 spare ones.
    d.labels = 18;
    // The standard slab and its process text start empty (the text as an
    // empty text, not a missing value); the formula editor maintains them.
    d.insertValues = {
        {QStringLiteral("cpsx_bztjsl"), [] { return QVariant(0); }},
        {QStringLiteral("cpsx_bzzlsl"), [] { return QVariant(0); }},
        {QStringLiteral("cpsx_bztjdw"), [] { return QVariant(DefaultVolumeUnit); }},
        {QStringLiteral("cpsx_bzzldw"), [] { return QVariant(DefaultWeightUnit); }},
        {QStringLiteral("cpsx_zzgy"), [] { return QVariant(QStringLiteral("")); }},
    };
    d.owner = OpenOwnerList<Form1030>();
    return d;
}

Form1031::Form1031()
    : RecordDialog(design())
{
}
