#pragma once

#include "support/datafixtures.h"
#include "support/guiactions.h"
#include "support/messagescript.h"
#include "support/windowcleanup.h"

#include "app/mdimain.h"
#include "core/displayformats.h"
#include "core/numberformat.h"
#include "core/session.h"
#include "orders/dailynumber.h"
#include "platform/grid/sheetgrid.h"
#include "platform/parameterlabel.h"
#include "platform/windowregistry.h"
#include "purchasing/form2001.h"
#include "purchasing/form2002.h"
#include "purchasing/form2003.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

inline QString testCode(int n)
{
    return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

inline QString todayPart()
{
    return DailyNumber::datePart(QDate::currentDate());
}

// A stored receipt header of today with its number and state.
inline QVariantList receiptRow(int n, const QString &number, const QString &state = QStringLiteral("1"),
                               const QDate &made = QDate::currentDate())
{
    return {testCode(n), number, made, QStringLiteral("李四"), made, QString(), QString(), QString(), 0.0, state};
}

// Two decimals for quantities and money while a test runs; every window
// closes while the test's database is still there.
class ReceiptFormats
{
public:
    ReceiptFormats()
        : m_quantity(FmtQuantity), m_money(FmtMoney), m_decQuantity(DecQuantity), m_decMoney(DecMoney)
    {
        FmtQuantity = FmtMoney = FormatForDecimals(2);
        DecQuantity = DecMoney = 2;
    }
    ~ReceiptFormats()
    {
        closeAllWindows();
        Session::clear();
        FmtQuantity = m_quantity;
        FmtMoney = m_money;
        DecQuantity = m_decQuantity;
        DecMoney = m_decMoney;
    }

private:
    QString m_quantity, m_money;
    qint16 m_decQuantity, m_decMoney;
};

// Opens the receipt window as the main window does and waits for its number.
inline Form2001 *openReceipt()
{
    Session::logIn(QStringLiteral("Admin"));
    MDImain *main = WindowRegistry::get<MDImain>();
    main->showNormal();
    main->resize(1400, 900);
    main->OpenNewPurchaseReceipt();
    Form2001 *window = WindowRegistry::find<Form2001>();
    if (!window || !QTest::qWaitFor([window] { return !window->Timer1->isActive(); }, 5000))
        return nullptr;
    return window;
}

// One line through the add dialog: the boxes named by field column get
// their texts as typed, then 保存().
inline bool addLine(Form2001 *window, const QList<std::pair<QString, QString>> &values)
{
    return whileShown<Form2002>([window] { window->Command8->click(); },
                                [&](Form2002 *dialog) {
                                    for (const auto &[column, text] : values)
                                        dialog->setFieldText(column, text);
                                    MessageScript script;
                                    script.answer(MessageAnswer::Ok);
                                    dialog->Command1->click();
                                    dialog->close();
                                });
}

// The grid column captioned `caption`, or -1.
inline int columnOf(const sheet::SheetGrid &grid, const QString &caption)
{
    for (int c = 0; c < grid.cols(); ++c) {
        if (grid.cellText(0, c) == caption)
            return c;
    }
    return -1;
}
