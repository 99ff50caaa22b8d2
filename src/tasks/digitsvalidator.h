#pragma once

#include <QValidator>

// A box of the digits 0 to 9 only: a typed key, pasted or dropped text or
// input-method text holding anything else is refused whole, and the box
// stays as it was.
class DigitsValidator final : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override;
};
