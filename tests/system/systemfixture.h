#pragma once

#include "support/testdatabase.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

class MDImain;
class QWidget;

// A logged-in main window over a fresh database of one back end, shown at a
// normal size. Going away closes every window and logs the user out.
class MainSession
{
public:
    explicit MainSession(Backend backend);
    ~MainSession();
    MainSession(const MainSession &) = delete;
    MainSession &operator=(const MainSession &) = delete;

    bool open();
    TestDatabase &database() { return m_db; }
    MDImain *main() const { return m_main; }

private:
    TestDatabase m_db;
    QPointer<MDImain> m_main;
};

QString testCode(int n);

// Stores `count` rows into `table`: each column a value of its type made
// from the row's number n (texts "<column>-n", numbers n, dates 2026-01-n),
// the record code testCode(base + n).
QVariantList sampleRow(const QString &table, int n, int base = 100, const QMap<QString, QString> &texts = {});
bool storeSampleRows(const QString &table, int count, int base = 100,
                     const QMap<QString, QString> &texts = {});

// Every row of every table as text, table by table, sorted, for telling
// which tables a step changed.
QMap<QString, QStringList> databaseContents();
// The tables whose rows differ between two contents.
QStringList changedTables(const QMap<QString, QStringList> &before, const QMap<QString, QStringList> &after);

// The shown widget named `name`, top-level or a child window; null if none.
QWidget *shownWindow(const QString &name);

// Runs `trigger`, which shows the window named `name` (modal or not), and
// runs `act` on it once it is up and its first deferred load is done. A
// modal window is closed afterwards by `close` (its own close when unset),
// so the trigger returns. False when the window never showed.
bool whileWindowShown(const QString &name, const std::function<void()> &trigger,
                      const std::function<void(QWidget *)> &act,
                      const std::function<void(QWidget *)> &close = {});

// One line added to the open receipt through its add dialog (原料编号 and
// amounts typed), so that its modify dialog has a line to open.
bool addReceiptLine();
