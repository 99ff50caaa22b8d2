#pragma once

#include "platform/grid/gridtypes.h"

#include <QColor>
#include <QString>

namespace sheet {

// The settings one cell has of its own; everything unset falls back to the
// column and the sheet defaults.
struct CellFormat {
    QString fontName;          // empty: default font
    double fontSize = 0;       // 0: default size
    qint8 bold = -1;           // -1 unset, 0 off, 1 on
    qint8 italic = -1;
    qint8 underline = -1;
    qint8 align = -1;          // -1 unset, else an alignment code
    bool wrap = false;
    bool locked = false;
    // Holds a number (an amount, a weight, a quantity...): too narrow for
    // its box it shows "#" marks, and it exports as a number. Any other text
    // is a text, whatever it looks like.
    bool number = false;
    QColor foreColor;          // invalid: default
    QColor backColor;          // invalid: list colours
    QString imageKey;

    bool isDefault() const
    {
        return fontName.isEmpty() && fontSize == 0 && bold < 0 && italic < 0 && underline < 0
            && align < 0 && !wrap && !locked && !number && !foreColor.isValid() && !backColor.isValid()
            && imageKey.isEmpty();
    }
};

} // namespace sheet
