/*
 * Supplies the main-window session, the sample rows, the before-and-after comparison of the
 * database and the window driver that the system tests share. A test opens a MainSession, stores
 * rows, takes databaseContents(), acts through whileWindowShown() and compares with
 * changedTables(). The window driver works from a timer, because a modal dialog keeps its opener
 * from returning until someone closes it.
 */
#include "systemfixture.h"

#include "support/datafixtures.h"
#include "support/windowcleanup.h"

#include "app/mdimain.h"
#include "core/schema.h"
#include "core/session.h"
#include "platform/windowregistry.h"
#include "designs/recorddialog.h"
#include "support/messagescript.h"

#include <QAbstractButton>
#include <QPushButton>

#include <QApplication>
#include <QDate>
#include <QTest>
#include <QTimer>

MainSession::MainSession(Backend backend)
    : m_db(backend)
{
}

MainSession::~MainSession()
{
    // The windows close while the user is still logged in and the database still exists; m_db is
    // destroyed after this body.
    closeAllWindows();
    Session::clear();
}

bool MainSession::open()
{
    // Without a database nothing is logged in or shown, and main() stays null.
    if (!m_db.isReady())
        return false;
    Session::logIn(QStringLiteral("Admin"));
    m_main = WindowRegistry::get<MDImain>();
    m_main->showNormal();
    m_main->resize(1280, 800);
    return QTest::qWaitForWindowExposed(m_main);
}

QString testCode(int n)
{
    // Pads n with zeros to twelve decimal digits, so 101 ends in 000000000101.
    return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

QVariantList sampleRow(const QString &table, int n, int base, const QMap<QString, QString> &texts)
{
    // An unknown table gives an empty row. Otherwise the values follow the schema's column order.
    const TableDef *def = Schema::shipped().table(table);
    QVariantList row;
    if (!def)
        return row;
    for (const ColumnDef &column : def->columns) {
        // Tested before the type, so the key gets a code and `texts` cannot replace it. With base
        // 100, n = 2 gets testCode(102).
        if (column.name == def->keyColumn) {
            row.append(testCode(base + n));
            continue;
        }
        switch (column.type) {
        case ColumnType::Text:
            row.append(texts.contains(column.name) ? texts.value(column.name)
                                                   : QStringLiteral("%1-%2").arg(column.name).arg(n));
            break;
        case ColumnType::Integer:
        case ColumnType::Double:
            row.append(n);
            break;
        case ColumnType::Date:
            // n is also the day of January, so it must stay within 1 to 31.
            row.append(QDate(2026, 1, n));
            break;
        case ColumnType::Timestamp:
            row.append(QDateTime(QDate(2026, 1, n), QTime(8, 0)));
            break;
        }
    }
    return row;
}

bool storeSampleRows(const QString &table, int count, int base, const QMap<QString, QString> &texts)
{
    if (!Schema::shipped().table(table))
        return false;
    QList<QVariantList> rows;
    for (int n = 1; n <= count; ++n)
        rows.append(sampleRow(table, n, base, texts));
    return storeRows(table, rows);
}

QMap<QString, QStringList> databaseContents()
{
    QMap<QString, QStringList> contents;
    DbScope scope;
    for (const TableDef &table : Schema::shipped().tables()) {
        QStringList rows;
        DbResult rs = RunSql(scope, QStringLiteral("select * from ") + table.name);
        if (!rs) {
            contents.insert(table.name, {QStringLiteral("(unreadable) ") + rs.errorText()});
            continue;
        }
        for (; !rs->eof(); rs->moveNext()) {
            QStringList cells;
            for (int c = 0; c < rs->fieldCount(); ++c)
                cells.append(rs->field(c).toString());
            // The separator keeps cell borders visible: "a", "bc" and "ab", "c" would otherwise
            // give the same text.
            rows.append(cells.join(QChar(0x1f)));
        }
        // A select without an order may return rows in any sequence, so sorting keeps unchanged
        // tables equal.
        rows.sort();
        contents.insert(table.name, rows);
    }
    return contents;
}

QStringList changedTables(const QMap<QString, QStringList> &before, const QMap<QString, QStringList> &after)
{
    QStringList changed;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        // A table missing from `before` counts as empty there. One found in `before` alone is not
        // reported.
        if (before.value(it.key()) != it.value())
            changed.append(it.key());
    }
    return changed;
}

QWidget *shownWindow(const QString &name)
{
    for (QWidget *w : QApplication::allWidgets()) {
        // A widget that is not a window has a parent, so parentWidget() is not null where it is
        // asked.
        if (w->objectName() == name && w->isVisible() && (w->isWindow() || w->parentWidget()->inherits("QMdiSubWindow")))
            return w;
    }
    return nullptr;
}

bool whileWindowShown(const QString &name, const std::function<void()> &trigger,
                      const std::function<void(QWidget *)> &act, const std::function<void(QWidget *)> &close)
{
    bool ran = false;
    int seen = 0;
    // A deferred first load runs at most 500 ms after the window opens.
    const auto settle = [] { QTest::qWait(700); };
    // The poll lives as long as this call, so no late tick can reach it.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *window = shownWindow(name);
        const bool modal = window && QApplication::activeModalWidget() == window;
        // Two ticks in a row must find the window modal, about 20 ms; a tick that does not starts
        // the count again.
        seen = modal ? seen + 1 : 0;
        if (seen < 2)
            return;
        // Stopped before settle(), whose event loop would otherwise run this handler again inside
        // itself.
        poll.stop();
        ran = true;
        // Turns null if the window is deleted while waiting or acting, so a dead window is neither
        // used nor closed.
        QPointer<QWidget> guard(window);
        settle();
        if (guard)
            act(window);
        if (guard) {
            if (close)
                close(window);
            else
                window->close();
        }
    });
    poll.start();
    // For a modal window this blocks in the dialog's own event loop, where the poll above acts and
    // closes it.
    trigger();
    poll.stop();
    if (ran)
        return true;
    // Not modal: it is shown by now or shortly.
    if (!QTest::qWaitFor([&] { return shownWindow(name) != nullptr; }, 3000))
        return false;
    settle();
    // Looked up again, since it may have gone during the wait. A window handled here is left open,
    // and `close` is not used.
    if (QWidget *window = shownWindow(name)) {
        act(window);
        return true;
    }
    return false;
}

bool addReceiptLine()
{
    // The receipt must already be shown; without it or its button the result is false.
    QWidget *receipt = shownWindow(QStringLiteral("Form2001"));
    auto *add = receipt ? receipt->findChild<QAbstractButton *>(QStringLiteral("Command8")) : nullptr;
    if (!add)
        return false;
    return whileWindowShown(QStringLiteral("Form2002"), [add] { QTest::mouseClick(add, Qt::LeftButton); },
                            [](QWidget *w) {
                                auto *dialog = qobject_cast<RecordDialog *>(w);
                                dialog->setFieldText(QStringLiteral("ls_cgrk_id"), QStringLiteral("Y1"));
                                // The amounts agree: 2 at a price of 5 makes 10.
                                dialog->setFieldText(QStringLiteral("ls_cgrk_sl"), QStringLiteral("2"));
                                dialog->setFieldText(QStringLiteral("ls_cgrk_grdj"), QStringLiteral("5"));
                                dialog->setFieldText(QStringLiteral("ls_cgrk_je"), QStringLiteral("10"));
                                MessageScript script;
                                script.answer(MessageAnswer::Ok);
                                QTest::mouseClick(dialog->Command1, Qt::LeftButton);
                            });
}
