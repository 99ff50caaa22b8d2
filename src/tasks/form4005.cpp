/*
 * Asks for a quantity in a modal prompt and hands it back through the shared TaskQuantity.
 * AskTaskQuantity clears that variable, runs the dialog and returns what it holds afterwards.
 * Saving sets it once quantityOf accepts the text; cancelling just closes, so the caller gets 0.
 * While the user edits, keepDigits strips whatever is not a digit.
 */
#include "tasks/form4005.h"

#include "platform/commandbutton.h"
#include "platform/fieldorder.h"
#include "platform/keypreview.h"
#include "platform/messageservice.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "tasks/taskquantity.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString RangeText = QStringLiteral("生产数量应为1至32767之间的整数！");

} // namespace

Form4005::Form4005()
    : m_keys(new KeyPreview(this))
    , m_fields(new FieldOrder(this))
{
    setObjectName(QStringLiteral("Form4005"));
    setWindowTitle(QString());
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Twips::size(5520, 1740));

    Label1 = new QLabel(QStringLiteral("生产数量"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Twips::setGeometry(Label1, 120, 150, 1800, 300);

    Command1 = CommandButton(this, QStringLiteral("Command1"), QStringLiteral("保存(F12)"), 4200, 120);
    Command2 = CommandButton(this, QStringLiteral("Command2"), QStringLiteral("取消(Esc)"), 4200, 555);

    Text1 = new QLineEdit(QStringLiteral("1"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Twips::setGeometry(Text1, 120, 1050, 5280, 480);
    QFont big = Text1->font();
    big.setPointSize(14);
    Text1->setFont(big);
    Text1->setMaxLength(32767);

    m_fields->add(Text1, FieldOrder::Entry::SelectText);
    m_fields->setButton(Command1);

    connect(Text1, &QLineEdit::textChanged, this, &Form4005::keepDigits);
    connect(Command1, &QPushButton::clicked, this, &Form4005::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form4005::Command2_Click);
    m_keys->map(Qt::Key_F12, [this] { Command1_Click(); });
    m_keys->map(Qt::Key_Escape, [this] { Command2_Click(); });
}

void Form4005::keepDigits(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        // Compares with the ASCII digits, because QChar::isDigit would also let digits of other
        // scripts through.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    // The setText below emits textChanged again; this return ends that nested call, since the text
    // is then digits only.
    if (digits == text)
        return;
    // Moves the cursor back by the number of characters dropped. An "a" typed inside "12" gives
    // "1a2" with the cursor at 2; one is dropped, so it lands at 1 in "12".
    const int cursor = Text1->cursorPosition() - int(text.size() - digits.size());
    Text1->setText(digits);
    Text1->setCursorPosition(qBound(0, cursor, int(digits.size())));
}

std::optional<qint16> Form4005::quantityOf(const QString &digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    qsizetype first = 0;
    // Stops before the last digit, so "000" becomes "0" and not an empty text.
    while (first < digits.size() - 1 && digits.at(first) == QLatin1Char('0'))
        ++first;
    const QString significant = digits.mid(first);
    bool ok = false;
    // Five digits are enough for 32767 and cannot overflow an int. "00032767" passes as 32767,
    // "32768" fails the range test, and a longer number leaves ok false.
    const int value = significant.size() <= 5 ? significant.toInt(&ok) : 0;
    if (!ok || value > 32767)
        return std::nullopt;
    return qint16(value);
}

void Form4005::Command1_Click()
{
    const std::optional<qint16> quantity = quantityOf(Text1->text());
    if (!quantity) {
        MessageService::box(RangeText, QStringLiteral("系统提示"), MessageButtons::Ok, MessageIcon::Information);
        Text1->setFocus();
        Text1->selectAll();
        return;
    }
    TaskQuantity = *quantity;
    close();
}

void Form4005::Command2_Click()
{
    close();
}

qint16 AskTaskQuantity()
{
    // Cleared first, so that closing the prompt without saving returns 0 and not the quantity of
    // an earlier call.
    TaskQuantity = 0;
    Form4005 *prompt = WindowRegistry::get<Form4005>();
    prompt->exec();
    return TaskQuantity;
}
