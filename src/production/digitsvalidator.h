#pragma once

#include <QValidator>

// Keeps only the digits 0 to 9 of whatever reaches a box: typed keys,
// pasted or dropped text, input-method text.
class DigitsValidator final : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override;
};
