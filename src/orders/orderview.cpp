/*
 * Copies what the controls show into one OrderHeader, so later edits in the window do not change
 * it. The pointers used must be set and Text must hold its seven boxes before the call.
 */
#include "orders/orderview.h"

#include "platform/parameterlabel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

OrderHeader OrderView::header() const
{
    OrderHeader h;
    h.code = scd_code->text();
    // Two boxes make up the number, joined without a separator: "A12" and "03" give "A1203".
    h.number = Text.at(0)->text() + Text.at(1)->text();
    h.productionDate = DT0->date();
    h.maker = Text.at(2)->text();
    h.madeDate = Text.at(3)->text();
    h.productId = Text.at(4)->text();
    h.productName = Text.at(5)->text();
    h.productCode = Lab_code->text();
    h.workshop = Combo0->currentText();
    h.remark = Text.at(6)->text();
    h.volumeTotal = Text1->text();
    h.volumeUnit = Combo1->currentText();
    h.weightTotal = Text2->text();
    h.weightUnit = Combo2->currentText();
    h.materialTotal = Text3->text();
    h.materialUnit = Combo3->currentText();
    h.process = txt_zzgy->toPlainText();
    return h;
}
