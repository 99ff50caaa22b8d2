#pragma once

#include <QString>

class DbScope;
struct OrderView;
namespace sheet { class SheetGrid; }

// What a fill of the material lines gives: the weight of the lines whose
// unit converts from the weight unit, in the weight unit.
struct MaterialFill
{
    bool ok = false;
    double total = 0;
    QString error;
};

// Empties the material grid to its caption row and adds one row per
// formula line of the product, in cppf_num order: column 1 the line's code,
// the other columns by their row-0 caption; "用量" is the line's share of
// `weightTotal` in the line's own unit, empty when the units do not convert.
// A failed read leaves the caption row only.
MaterialFill FillMaterialLines(DbScope &scope, sheet::SheetGrid &materials, const QString &productCode,
                               double weightTotal, const QString &weightUnit);

// The fill of an order window: from Lab_code, Text2 and Combo2 into Grid2,
// and Text3 the material total in Combo3's unit. A failure is shown; the
// grid keeps its caption row and Text3 shows 0. False then.
bool FormulaFill(OrderView &view);
// The same within the caller's operation (and transaction), without a
// message: false with *error set when the formula lines cannot be read.
bool FormulaFill(DbScope &scope, OrderView &view, QString *error);

// "刷新配方": reads the product's process text again, then fills.
bool RefreshFormula(OrderView &view);
