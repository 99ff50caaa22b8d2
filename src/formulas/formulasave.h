#pragma once

#include "designs/loadedrecord.h"

#include <QHash>
#include <QString>

class DbScope;
namespace sheet { class SheetGrid; }

// The product fields the formula editor keeps, as its boxes show them.
struct FormulaHeader
{
    QString weight;      // cpsx_bzzlsl
    QString volume;      // cpsx_bztjsl
    QString weightUnit;  // cpsx_bzzldw
    QString volumeUnit;  // cpsx_bztjdw
    QString process;     // cpsx_zzgy
};

// What the editor read: the product and its lines, by line code.
struct FormulaRecords
{
    QString product;
    LoadedRecord productRecord;
    QHash<QString, LoadedRecord> lines;
};

// Writes the header to the product and every grid line (code in column 1)
// to its cppf_table row, in one transaction: each field takes the cell
// under its own caption, by the ordinal cppf_grid_set gives that caption;
// ordinal 0 and ordinals outside the table are never written. A numeric
// field takes 0 for a cell or box that is not a number; text is kept as
// typed. Nothing is written when the product or a line is gone or was
// changed by another user since it was read; the user is told which. True
// when saved; *records then holds what is stored now.
bool SaveFormula(const FormulaHeader &header, const sheet::SheetGrid &grid, FormulaRecords *records);
