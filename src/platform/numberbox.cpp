/*
 * Tidies the typed text when the focus leaves the box: a failed check turns it into 0, the
 * formatter runs on the result, and the left hook comes last.
 */
#include "platform/numberbox.h"

#include <QFocusEvent>

NumberBox::NumberBox(QWidget *parent)
    : FittingTextBox(parent)
{
}

void NumberBox::setNumericCheck(NumericCheck isNumeric)
{
    m_isNumeric = std::move(isNumeric);
}

void NumberBox::setFormatter(Formatter format)
{
    m_format = std::move(format);
}

void NumberBox::setLeftHook(std::function<void()> left)
{
    m_left = std::move(left);
}

void NumberBox::normalise()
{
    if (m_isNumeric && !m_isNumeric(text()))
        setText(QStringLiteral("0"));
    if (m_format)
        setText(m_format(text()));
}

void NumberBox::focusOutEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    // Switching to another window or opening a popup menu leaves a half-typed number as it is.
    const bool left = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    if (left)
        normalise();
    FittingTextBox::focusOutEvent(event);
    if (left && m_left)
        m_left();
}
