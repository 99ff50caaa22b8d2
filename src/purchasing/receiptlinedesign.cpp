/*
 * Describes the receipt line dialog as data: its fields with their columns, formats and choice
 * lists, plus the callbacks that keep the amount in step. Leaving the quantity, price or amount
 * box runs recomputeAmount; picking a material runs fillFromMaterial, which copies the material's
 * values and then recomputes too. Both line dialogs start from the descriptor dialog() returns,
 * and showLine walks that same field list to fill the boxes from a stored row.
 */
#include "purchasing/receiptlinedesign.h"

#include "core/databasefailure.h"
#include "core/displayformats.h"
#include "core/numberformat.h"
#include "core/numberparse.h"
#include "core/recordset.h"
#include "core/runsql.h"
#include "grids/gridsettingstable.h"
#include "purchasing/form2001.h"

namespace {

const QString Quantity = QStringLiteral("ls_cgrk_sl");
const QString Price = QStringLiteral("ls_cgrk_grdj");
const QString Amount = QStringLiteral("ls_cgrk_je");

// An empty or non-numeric box counts as 0.
void recomputeAmount(RecordDialog &d)
{
    // Quantity 3 at price 2.5 gives 7.5, which is then written in the money format.
    const double amount = Val(d.fieldText(Quantity)) * Val(d.fieldText(Price));
    d.setFieldText(Amount, Format(amount, FmtMoney));
}

// The picked raw material's values; a material that has gone empties them.
void fillFromMaterial(RecordDialog &d, const QString &code)
{
    // Each pair is the line's column first and the material's column second.
    static const QList<std::pair<QString, QString>> copies{
        {"ls_cgrk_id", "ylsx_id"}, {"ls_cgrk_ylmc", "ylsx_name"}, {"ls_cgrk_bm", "ylsx_bm"},
        {"ls_cgrk_xh", "ylsx_xh"}, {"ls_cgrk_gg", "ylsx_gg"},     {"ls_cgrk_cd", "ylsx_cd"},
        {"ls_cgrk_bz", "ylsx_bz"}, {"ls_cgrk_jldw", "ylsx_jldw"}, {"ls_cgrk_yllb", "ylsx_yllb"}};
    DbScope scope;
    DbResult material = RunSql(scope, QStringLiteral("select * from ylsx_table where ylsx_code = ?"), {code});
    // After a failed query the boxes keep what they held; only a query that finds no row empties
    // them.
    if (!material) {
        ShowDatabaseFailure(material);
        return;
    }
    const bool found = !material->eof();
    for (const auto &[field, column] : copies)
        d.setFieldText(field, found ? material->text(column) : QString());
    // The price is kept out of the list above because it needs the money format, not a plain copy.
    d.setFieldText(Price, found ? Format(Val(material->text(QStringLiteral("ylsx_jhdj"))), FmtMoney) : QString());
    material->close();
    // Must come after the price is set. For a material that has gone the price box is empty, so
    // the amount becomes 0.
    recomputeAmount(d);
}

RecordField picking(RecordField field, const QString &searched, bool numberMode)
{
    field.picker = {QStringLiteral("ylsx_table"), QStringLiteral("ylsx_code"), searched, QStringLiteral("ylsx_name"),
                    numberMode};
    return field;
}

RecordField amountInput(RecordField field)
{
    // The amount box has this callback too, so an amount typed by hand is replaced by quantity ×
    // price on leaving the box.
    field.onLeave = recomputeAmount;
    return field;
}

QList<RecordField> lineFields()
{
    using F = RecordField;
    const QString text = QStringLiteral("text");
    // The first number runs 0 to 17 over all fields and must agree with d.labels = 18. The number
    // after the caption counts typed fields (0 to 11) and list or drop-down fields (0 to 5)
    // separately.
    return {
        picking(F::text("ls_cgrk_id", 0, "编号", 0), QStringLiteral("ylsx_id"), true),
        picking(F::text("ls_cgrk_ylmc", 1, "原料名称", 1), QStringLiteral("ylsx_pym"), false),
        F::text("ls_cgrk_bm", 2, "别名", 2),
        F::text("ls_cgrk_xh", 3, "型号", 3),
        F::text("ls_cgrk_gg", 4, "规格", 4),
        F::list("ls_cgrk_cd", 5, "产地", 0, "dq_table", "dq_cname"),
        F::list("ls_cgrk_bz", 6, "包装", 1, "bz_table", "bz_name"),
        F::list("ls_cgrk_jldw", 7, "计量单位", 2, "jldw_table", "jldw_name"),
        F::list("ls_cgrk_yllb", 8, "原料类别", 3, "yllb_table", "yllb_name"),
        F::text("ls_cgrk_ph", 9, "批号", 5),
        amountInput(F::number(Quantity, 10, "数量", 6, &FmtQuantity, "0")),
        amountInput(F::number(Price, 11, "购入单价", 7, &FmtMoney, "0.00")),
        amountInput(F::number(Amount, 12, "金额", 8, &FmtMoney, "0.00")),
        F::dropDown("ls_cgrk_ck", 13, "仓库", 4, "ckcw_table", "ckcw_kname", {ChoiceRule{}}),
        F::dropDown("ls_cgrk_cw", 14, "仓位", 5, "ckcw_table", "ckcw_wname",
                    {ChoiceRule{"ls_cgrk_ck", "ckcw_kname"}, ChoiceRule{}}),
        F::text("ls_cgrk_zdy1", 15, "自定义1", 9),
        F::text("ls_cgrk_zdy2", 16, "自定义2", 10),
        F::text("ls_cgrk_zdy3", 17, "自定义3", 11),
    };
}

} // namespace

namespace ReceiptLineDesign {

RecordDialogDescriptor dialog(RecordDialogDescriptor::Save save)
{
    RecordDialogDescriptor d;
    d.save = save;
    d.note = QStringLiteral("注释：");
    d.dataTable = QStringLiteral("ls_cgrk_table");
    d.keyColumn = QStringLiteral("ls_cgrk_code");
    d.settings = &GridSettingsTables::get(u"ls_cgrk");
    d.fields = lineFields();
    d.leftRows = 9;
    d.labels = 18;
    d.boxWidth = 3240;
    d.rowStep = 506;
    d.closeFirstInTabOrder = false;
    d.owner = OpenOwnerList<Form2001>();
    d.saveCaption = QStringLiteral("保存()");
    d.closeCaption = QStringLiteral("关闭()");
    d.keyMap = false;
    d.staysOnSave = true;
    d.onPicked = fillFromMaterial;
    return d;
}

void showLine(RecordDialog &dialog, const RecordSet &line)
{
    for (const RecordField &f : dialog.descriptor().fields) {
        const QString text = line.text(f.column);
        // Only fields with a format pass through Val, so a text value such as 007 keeps its zeros.
        dialog.setFieldText(f.column, f.format ? Format(Val(text), *f.format) : text);
    }
}

} // namespace ReceiptLineDesign
