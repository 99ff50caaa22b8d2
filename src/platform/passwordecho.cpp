/*
 * Masks a line edit's input; the style sheet set here replaces the box's earlier one.
 */
#include "platform/passwordecho.h"

#include <QLineEdit>

void ShowPasswordAsStars(QLineEdit *box)
{
    box->setEchoMode(QLineEdit::Password);
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    // 42 is "*".
    box->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
}
