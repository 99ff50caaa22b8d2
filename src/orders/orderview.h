#pragma once

#include "orders/orderheader.h"

#include <QList>

class ParameterLabel;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
namespace sheet { class SheetGrid; }

// The controls both order windows carry under the same names: the order
// entry window and the review window of a saved order. The order rules
// (formula fill, totals, task rows, the save) work on this view, so each
// is written once for both windows.
struct OrderView
{
    QList<QLineEdit *> Text;       // Text(0) .. Text(6): number, maker, date made, product, remark
    QDateEdit *DT0 = nullptr;      // production date
    QComboBox *Combo0 = nullptr;   // workshop
    ParameterLabel *Lab_code = nullptr;
    ParameterLabel *scd_code = nullptr;
    sheet::SheetGrid *Grid1 = nullptr;   // tasks, rows from 2
    sheet::SheetGrid *Grid2 = nullptr;   // materials, rows from 1
    QLineEdit *Text1 = nullptr;    // volume total
    QComboBox *Combo1 = nullptr;
    QLineEdit *Text2 = nullptr;    // weight total
    QComboBox *Combo2 = nullptr;
    QLineEdit *Text3 = nullptr;    // raw-material weight total
    QComboBox *Combo3 = nullptr;
    QPlainTextEdit *txt_zzgy = nullptr;
    // The header's change counter as the review window read it; null for an
    // order that is not stored yet. Writes to the header check and raise it.
    ParameterLabel *scd_ver = nullptr;

    // The header as the controls show it.
    OrderHeader header() const;
};
