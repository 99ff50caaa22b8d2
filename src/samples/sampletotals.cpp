/*
 * Finds the two price columns by their captions in row 0, from column 2 on, and writes each
 * formatted sum into its box. The loop runs through to the last column.
 */
#include "samples/sampletotals.h"

#include "core/columntotal.h"
#include "core/displayformats.h"
#include "core/numberformat.h"
#include "platform/grid/sheetgrid.h"

#include <QLineEdit>

void ShowSampleTotals(const sheet::SheetGrid &grid, QLineEdit *depositBox, QLineEdit *saleBox)
{
    for (int c = 2; c < grid.cols(); ++c) {
        const QString caption = grid.cellText(0, c);
        if (caption == QStringLiteral("押金价格"))
            depositBox->setText(Format(ColumnTotal(grid, c), FmtMoney));
        else if (caption == QStringLiteral("销售价格"))
            saleBox->setText(Format(ColumnTotal(grid, c), FmtMoney));
    }
}
