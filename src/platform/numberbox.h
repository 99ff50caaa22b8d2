#pragma once

#include "platform/fittingtextbox.h"

#include <functional>

// A text box for a number. When the focus leaves it, a text that is not
// numeric becomes "0", and the text is then formatted with the box's number
// format; only then: text written by the program, or read by a save that does
// not move the focus, stays as it is. A window that is merely deactivated
// does not count as leaving the box. Like every fitting box it shows its
// whole text, typed or written, in a smaller font when it is long.
//
// What is numeric and how a number is formatted are the caller's: the box is
// given the two rules. Without a numeric check every text counts as numeric;
// without a formatter the text is left as it is.
class NumberBox final : public FittingTextBox
{
    Q_OBJECT
public:
    using NumericCheck = std::function<bool(const QString &text)>;
    using Formatter = std::function<QString(const QString &text)>;

    explicit NumberBox(QWidget *parent = nullptr);

    void setNumericCheck(NumericCheck isNumeric);
    void setFormatter(Formatter format);
    // Runs after the box has been normalised on leaving it.
    void setLeftHook(std::function<void()> left);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void normalise();

    NumericCheck m_isNumeric;
    Formatter m_format;
    std::function<void()> m_left;
};
