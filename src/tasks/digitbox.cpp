/*
 * Makes digit-only number boxes that start at "0" and sets a box back to "0" when its text fails
 * IsNumeric.
 */
#include "tasks/digitbox.h"

#include "core/numberparse.h"
#include "platform/numberbox.h"
#include "tasks/digitsvalidator.h"

namespace {

bool isNumber(const QString &text)
{
    return IsNumeric(text);
}

} // namespace

NumberBox *DigitBox(QWidget *parent, const QString &name)
{
    auto *box = new NumberBox(parent);
    box->setObjectName(name);
    box->setValidator(new DigitsValidator(box));
    box->setNumericCheck(isNumber);
    box->setText(QStringLiteral("0"));
    return box;
}

void ApplyDigitBoxRule(NumberBox *box)
{
    // The validator lets empty text through, so it needs this check.
    if (!isNumber(box->text()))
        box->setText(QStringLiteral("0"));
}
