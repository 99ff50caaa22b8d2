/*
 * Works out how much of each raw material an order needs from the product's formula and the tasks'
 * weight total. FillMaterialLines reads the formula and writes the grid; the FormulaFill overloads
 * feed it from the order window and show the total in Text3. One overload runs inside a caller's
 * scope and only returns its error, while the other opens its own scope and shows the message.
 * RefreshFormula reloads the process text before filling.
 */
#include "orders/formulafill.h"

#include "core/databasefailure.h"
#include "core/displayformats.h"
#include "core/numberformat.h"
#include "core/numberparse.h"
#include "core/runsql.h"
#include "core/unitconversion.h"
#include "orders/orderview.h"
#include "platform/grid/sheetgrid.h"
#include "platform/parameterlabel.h"

#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

const QString PercentCaption = QStringLiteral("百分比");
const QString UsageCaption = QStringLiteral("用量");

// Finds a cell's content by its column caption, so columns can be moved without touching this
// code. A caption that is not known here gives an empty cell.
QString lineCell(const RecordSet &line, const QString &caption, const QString &usage)
{
    static const QHash<QString, QString> columns{
        {QStringLiteral("序号"), QStringLiteral("cppf_num")}, {QStringLiteral("编号"), QStringLiteral("cppf_ID")},
        {QStringLiteral("原料名称"), QStringLiteral("cppf_name")}, {QStringLiteral("别名"), QStringLiteral("cppf_bm")},
        {QStringLiteral("计量单位"), QStringLiteral("cppf_jldw")}, {QStringLiteral("型号"), QStringLiteral("cppf_xh")},
        {QStringLiteral("规格"), QStringLiteral("cppf_gg")}, {QStringLiteral("产地"), QStringLiteral("cppf_cd")}};
    if (caption == PercentCaption)
        return Format(line.field(QStringLiteral("cppf_ylyl")).toDouble(), FmtPercent);
    if (caption == UsageCaption)
        return usage;
    const auto column = columns.constFind(caption);
    return column == columns.cend() ? QString() : line.text(*column);
}

// Brings grid and total to the same empty state whichever read failed, so no figures of an earlier
// product remain beside the message.
void showFailure(OrderView &view, const QString &error)
{
    view.Grid2->setRows(1);
    view.Text3->setText(Format(0, FmtQuantity));
    ShowDatabaseFailure(error);
}

} // namespace

MaterialFill FillMaterialLines(DbScope &scope, sheet::SheetGrid &materials, const QString &productCode,
                               double weightTotal, const QString &weightUnit)
{
    MaterialFill fill;
    materials.setRows(1);
    DbResult lines = RunSql(scope, QStringLiteral("select * from cppf_table where cppf_sscp = ? order by cppf_num"),
                            {productCode});
    if (!lines) {
        fill.error = lines.errorText();
        return fill;
    }
    // Conversion factors are kept per unit for this fill, so lines sharing a unit need only one
    // ConvertUnit call.
    QHash<QString, double> factors;
    for (; !lines->eof(); lines->moveNext()) {
        const QString unit = lines->text(QStringLiteral("cppf_jldw"));
        auto factor = factors.constFind(unit);
        if (factor == factors.cend())
            factor = factors.insert(unit, ConvertUnit(scope, weightUnit, unit));
        // The percentage applied to the order's weight, still in the weight unit: 30 percent of
        // 200 is 60.
        const double share = lines->field(QStringLiteral("cppf_ylyl")).toDouble() / 100 * weightTotal;
        // ConvertUnit answers -1 when the units do not convert. Such a line stays in the grid with
        // an empty usage and adds nothing to the total.
        const bool converts = *factor != -1;
        // Only the displayed usage is converted: a share of 60 with a factor of 1000 shows 60000,
        // while the total grows by 60. This lets lines in different units be summed.
        const QString usage = converts ? Format(share * *factor, FmtQuantity) : QString();

        const int row = materials.rows();
        materials.setRows(row + 1);
        materials.setCellText(row, 1, lines->text(QStringLiteral("cppf_code")));
        // Keeps a second usage column from adding the same line twice. Without any usage column
        // the total stays 0.
        bool counted = false;
        for (int c = 2; c < materials.cols(); ++c) {
            const QString caption = materials.cellText(0, c);
            materials.setCellText(row, c, lineCell(*lines, caption, usage));
            // Counted once per line, where the usage column is.
            if (caption == UsageCaption && converts && !counted) {
                fill.total += share;
                counted = true;
            }
        }
    }
    // Reached only after all lines were read; ok is set last, so an early return reports failure.
    lines->close();
    fill.ok = true;
    return fill;
}

bool FormulaFill(DbScope &scope, OrderView &view, QString *error)
{
    // Text2 holds formatted text, so it is turned back into a number here; the fill therefore
    // works with the total as displayed.
    const MaterialFill fill = FillMaterialLines(scope, *view.Grid2, view.Lab_code->text(),
                                                Val(view.Text2->text()), view.Combo2->currentText());
    if (!fill.ok) {
        if (error)
            *error = fill.error;
        return false;
    }
    // The total is in the weight total's unit; the box beside it may show
    // another one.
    double factor = ConvertUnit(scope, view.Combo2->currentText(), view.Combo3->currentText());
    // Without a conversion between the two units the total is shown unconverted, because
    // multiplying by -1 would turn it negative.
    if (factor == -1)
        factor = 1;
    view.Text3->setText(Format(fill.total * factor, FmtQuantity));
    return true;
}

bool FormulaFill(OrderView &view)
{
    DbScope scope;
    QString error;
    if (!FormulaFill(scope, view, &error)) {
        showFailure(view, error);
        return false;
    }
    return true;
}

// Stops at the first failure: if the product cannot be read, the formula lines are not tried.
bool RefreshFormula(OrderView &view)
{
    view.Grid2->setRows(1);
    {
        DbScope scope;
        DbResult product = RunSql(scope, QStringLiteral("select cpsx_zzgy from cpsx_table where cpsx_code = ?"),
                                  {view.Lab_code->text()});
        if (!product) {
            showFailure(view, product.errorText());
            return false;
        }
        // If no product has this code, the process text is left alone and the fill still runs.
        if (!product->eof())
            view.txt_zzgy->setPlainText(product->text(QStringLiteral("cpsx_zzgy")));
        product->close();
    }
    // The scope above has ended by now; this overload opens its own and reports its own failure.
    return FormulaFill(view);
}
