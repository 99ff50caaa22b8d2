#pragma once

#include <QDialog>

#include <optional>

class FieldOrder;
class KeyPreview;
class QLabel;
class QLineEdit;
class QPushButton;

// The production quantity prompt: a whole number of pieces, 1 to 32767, or
// 0 to add nothing. Its box holds digits only, however the text arrives.
class Form4005 final : public QDialog
{
    Q_OBJECT
public:
    Form4005();

    void load() {}

    void Command1_Click();   // 保存(F12)
    void Command2_Click();   // 取消(Esc)

    // The quantity a box text gives: leading zeros allowed; nothing when the
    // text is empty or worth more than a 16-bit quantity holds.
    static std::optional<qint16> quantityOf(const QString &digits);

    QLabel *Label1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

private:
    void keepDigits(const QString &text);

    KeyPreview *m_keys;
    FieldOrder *m_fields;
};
