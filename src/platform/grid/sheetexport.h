#pragma once

#include "platform/grid/gridtypes.h"

#include <QRect>
#include <QString>

namespace sheet {

class SheetModel;

// What the exports share: the area they write (the printed area: non-fixed
// rows and columns up to the last used one), the text of each cell (the
// display text; inside a merged block only its top-left cell has one) and
// the border lines around a cell or block.
QRect exportArea(const SheetModel &model);
QString exportText(const SheetModel &model, int r, int c);
struct Sides {
    Line left = Line::None;
    Line right = Line::None;
    Line top = Line::None;
    Line bottom = Line::None;
};
Sides blockSides(const SheetModel &model, const QRect &block);

// The text exports; false with the reason in `error` when the file cannot
// be written (the old file then stays as it was).
bool exportCsv(const SheetModel &model, const QString &path, QString *error);
bool exportHtml(const SheetModel &model, const QString &path, QString *error);
// An .xlsx workbook through libxlsxwriter.
bool exportXlsx(const SheetModel &model, const QString &path, QString *error);

} // namespace sheet
