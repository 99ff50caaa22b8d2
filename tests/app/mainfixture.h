#pragma once

#include "support/testdatabase.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class MDImain;
class QMdiSubWindow;

// A logged-in main window over a fresh database, shown at a normal size.
// Going away closes it (answering its exit question) with every other
// window and logs the user out.
class MainFixture
{
public:
    explicit MainFixture(Backend backend = Backend::Local, const QString &user = QStringLiteral("Admin"));
    ~MainFixture();
    MainFixture(const MainFixture &) = delete;
    MainFixture &operator=(const MainFixture &) = delete;

    // Creates, loads and shows the main window; false when the database
    // could not be prepared.
    bool open();

    TestDatabase &database() { return m_db; }
    MDImain *main() const { return m_main; }
    QMdiSubWindow *subWindowOf(const QWidget *window) const;

private:
    TestDatabase m_db;
    QString m_user;
    QPointer<MDImain> m_main;
};

// Deletes what closed windows left to be deleted later.
void flushDeletes();

// A window that writes its name into a shared log when it is asked to close.
class LoggingWindow : public QWidget
{
public:
    explicit LoggingWindow(const QString &name);
    void load() {}
    static QStringList &log();

protected:
    void closeEvent(QCloseEvent *event) override;
};

template<int N>
class TestWindow final : public LoggingWindow
{
public:
    TestWindow() : LoggingWindow(QStringLiteral("TestWindow%1").arg(N)) {}
};
