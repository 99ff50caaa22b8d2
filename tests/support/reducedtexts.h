#pragma once

#include "support/sheetinspection.h"

#include <QStringList>

// The cells of rows `first` to `last` that the renderer draws smaller than
// their own font, as "row,column \"text\" at n pt" (sheet points): a
// report laid out for its page draws every text at its own size.
inline QStringList reducedTexts(const sheet::SheetModel &model, int first, int last)
{
    QStringList out;
    for (int r = first; r <= last; ++r) {
        for (int c = model.fixedCols(); c < model.cols(); ++c) {
            const QRect block = model.blockAt(r, c);
            if (block.top() != r || block.left() != c || model.columnWidth(c) == 0 || model.text(r, c).isEmpty())
                continue;
            const int own = int(std::lround(model.cellFont(r, c).pointSizeF() * 96.0 / 72.0));
            for (const sheetinspection::Run &run : sheetinspection::paintedRuns(model, block)) {
                if (run.font.pixelSize() < own)
                    out << QStringLiteral("%1,%2 \"%3\" at %4 pt").arg(r).arg(c).arg(run.text).arg(run.font.pixelSize() * 0.75);
            }
        }
    }
    return out;
}
