/*
 * Sums grid columns from their cell texts, either as they stand or converted row by row into one
 * unit. The version that writes to a box opens its own database scope, calls the version that
 * returns a number, and formats the result without an exponent.
 */
#include "core/columntotal.h"

#include "core/dbscope.h"
#include "core/valuetext.h"
#include "core/numberparse.h"
#include "core/unitconversion.h"
#include "platform/grid/sheetgrid.h"

#include <QComboBox>
#include <QHash>
#include <QLineEdit>

namespace {

// Up to 15 significant digits, "." as decimal point, never an exponent.
QString plainDecimal(double value)
{
    QString text = NumberText(value);
    if (!text.contains(QLatin1Char('e')))
        return text;
    // Keep 15 significant digits in the fixed form.
    const QString general = QString::number(value, 'e', 14);
    // The exponent decides how many decimals keep 15 digits. For 0.00000015 it is -7, so 21
    // decimals are written and the trailing zeros then cut, giving "0.00000015". For 1.5e20 it is
    // 20, so none are written.
    const int exponent = general.mid(general.indexOf(QLatin1Char('e')) + 1).toInt();
    const int decimals = std::max(0, 14 - exponent);
    text = QString::number(value, 'f', decimals);
    // Zeros are cut only behind a decimal point; in a whole number they are part of the value.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

} // namespace

double ColumnTotal(const sheet::SheetGrid &grid, int col)
{
    double total = 0;
    // Row 0 is left out of the sum.
    for (int r = 1; r < grid.rows(); ++r) {
        const QString text = grid.cellText(r, col);
        if (IsNumeric(text))
            total += Val(text);
    }
    return total;
}

double ColumnTotalInUnitValue(DbScope &scope, const sheet::SheetGrid &grid, int firstRow, int qtyCol,
                              int unitCol, const QString &unit)
{
    // Remembers the factor for each unit text, so a unit is converted once however many rows use
    // it. The text must match exactly to be found again.
    QHash<QString, double> factors;
    double total = 0;
    for (int r = firstRow; r < grid.rows(); ++r) {
        const QString rowUnit = grid.cellText(r, unitCol);
        auto known = factors.constFind(rowUnit);
        if (known == factors.cend())
            known = factors.insert(rowUnit, ConvertUnit(scope, rowUnit, unit));
        // -1 marks a unit without a conversion. It is remembered like a factor, so the failed
        // lookup isn't repeated, and it must never reach the multiplication, where it would
        // subtract the quantity.
        if (*known == -1)
            continue;
        total += Val(grid.cellText(r, qtyCol)) * *known;
    }
    return total;
}

void ColumnTotalInUnit(const sheet::SheetGrid &grid, int firstRow, int qtyCol, int unitCol,
                       QLineEdit *outBox, const QComboBox *unitCombo)
{
    DbScope scope;
    const double total = ColumnTotalInUnitValue(scope, grid, firstRow, qtyCol, unitCol, unitCombo->currentText());
    outBox->setText(plainDecimal(total));
}
