#pragma once

#include "support/datafixtures.h"
#include "support/fixedplaces.h"
#include "support/guiactions.h"
#include "support/messagescript.h"

#include "app/mdimain.h"

#include "core/defaultunits.h"
#include "core/displayformats.h"
#include "core/numberformat.h"
#include "orders/dailynumber.h"
#include "orders/form4001.h"
#include "platform/grid/sheetgrid.h"
#include "platform/parameterlabel.h"
#include "platform/windowregistry.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

inline QString testCode(int n)
{
    return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

inline QString todayPart()
{
    return DailyNumber::datePart(QDate::currentDate());
}

// A stored order header with its number and state; the other columns as a
// saved order of today carries them.
inline QVariantList headerRow(int n, const QString &number, const QString &state = QStringLiteral("1"))
{
    const QDate today = QDate::currentDate();
    return {testCode(n), number, today, QStringLiteral("李四"), today, QString(), QString(), QString(), QString(),
            QString(), 0.0, QStringLiteral("立方米"), 0.0, QStringLiteral("千克"), 0.0, QStringLiteral("千克"),
            QString(), state};
}

// Closes every window, the main window with its question answered, and
// waits until they are gone.
inline void closeAllWindows()
{
    if (MDImain *main = WindowRegistry::find<MDImain>()) {
        MessageScript script;
        script.answer(MessageAnswer::Ok);
        main->close();
    }
    QList<QPointer<QWidget>> left;
    for (QWidget *window : WindowRegistry::windows())
        left.append(window);
    for (const QPointer<QWidget> &window : std::as_const(left)) {
        if (window)
            window->close();
    }
    QTRY_VERIFY(WindowRegistry::windows().isEmpty());
}

// The shipped number formats and default units of the tests: two decimals
// for quantities, money and percentages, three for volumes.
class OrderFormats
{
public:
    OrderFormats()
        : m_quantity(FmtQuantity), m_money(FmtMoney), m_percent(FmtPercent), m_volume(FmtVolume),
          m_volumeUnit(DefaultVolumeUnit), m_weightUnit(DefaultWeightUnit)
    {
        UseOrderTestFormats();
    }
    // The windows close while the test's database is still there.
    ~OrderFormats()
    {
        closeAllWindows();
        FmtQuantity = m_quantity;
        FmtMoney = m_money;
        FmtPercent = m_percent;
        FmtVolume = m_volume;
        DefaultVolumeUnit = m_volumeUnit;
        DefaultWeightUnit = m_weightUnit;
    }

private:
    QString m_quantity, m_money, m_percent, m_volume, m_volumeUnit, m_weightUnit;
};

// Opens the order window as its openers do (maker and "新单据"), shown.
inline Form4001 *openOrderWindow(bool newOrder = true)
{
    Form4001 *window = WindowRegistry::get<Form4001>();
    if (newOrder) {
        window->Text.at(2)->setText(QStringLiteral("张三"));
        window->Combo4->setEditText(QStringLiteral("新单据"));
    }
    window->resize(1500, 950);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

// Waits for the 100 ms reservation; true once the window holds its number.
inline bool waitForReservation(Form4001 *window)
{
    return QTest::qWaitFor([window] { return !window->Timer1->isActive(); }, 5000)
           && !window->scd_code->text().isEmpty();
}


// A user drag of the right border of column `col` in header row `row`.
inline void dragBorderAt(sheet::SheetGrid &grid, int row, int col, int dx)
{
    QWidget *view = grid.viewport();
    const QRect rect = grid.cellRect(row, col);
    const QPoint start(rect.right(), rect.center().y());
    const QPoint end = start + QPoint(dx, 0);
    QTest::mousePress(view, Qt::LeftButton, {}, start);
    QMouseEvent move(QEvent::MouseMove, QPointF(end), view->mapToGlobal(QPointF(end)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, {}, end);
}

// A task row as the style chooser's adders write it.
inline QStringList taskCells(int n, const QString &quantity, const QString &totalVolume, const QString &volumeUnit,
                             const QString &totalWeight, const QString &weightUnit)
{
    return {testCode(900 + n), QStringLiteral("方形"), QStringLiteral("样式%1").arg(n), QStringLiteral("客户%1").arg(n),
            quantity, QStringLiteral("1000"), QStringLiteral("500"), QStringLiteral("20"), QStringLiteral("0.010"),
            totalVolume, volumeUnit, QStringLiteral("25.00"), totalWeight, weightUnit};
}
