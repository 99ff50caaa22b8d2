#pragma once

#include "support/datafixtures.h"

#include "designs/listwindow.h"
#include "designs/querydialog.h"
#include "designs/recorddialog.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

// The customer and supplier windows of one side, reached through their
// shared designs so that every test runs for both sides as data rows.
struct Partner
{
    QString prefix;                  // "kh", "gys"
    std::function<ListWindow *()> list;
    std::function<RecordDialog *()> add;
    std::function<QueryDialog *()> query;
    QString addName;                 // "Form1012"
    QString modifyName;              // "Form1013"
    QString queryName;               // "Form1014"

    QString column(const char *field) const { return prefix + QLatin1Char('_') + QLatin1String(field); }
    QString table() const { return prefix + QLatin1String("_table"); }
    QString settings() const { return prefix + QLatin1String("_grid_set"); }
    bool customers() const { return prefix == QLatin1String("kh"); }
};

const Partner &partner(const QString &prefix);

// The columns "backend" and "prefix" with one row per back end and side.
void addPartnerRows();
// One row per back end and side for a case whose further values follow.
template <typename... Values>
void addPartnerCase(const char *caseName, const Values &...values)
{
    for (const char *prefix : {"kh", "gys"}) {
        const QByteArray name = QByteArray(caseName) + ' ' + prefix;
        addBackendCase(name.constData(), QString::fromLatin1(prefix), values...);
    }
}

QString testCode(int n);
bool runSql(const QString &sql, const QVariantList &params = {});
// A stored partner: code, id, name, then every other column set from n,
// the birthday 2000-01-n, the customer's discount 10 + n.
QVariantList partnerRow(const Partner &p, int n, const QString &name);
// Every stored record of the side as text by ordinal, ordered by code.
QList<QStringList> storedRecords(const Partner &p);
// A few regions: 东北 with 辽宁 (沈阳 024, 大连 0411) and 吉林 (长春 0431),
// 华北 with 北京 (北京 010).
bool storeRegions();

// The list shown, exposed and active; nullptr when it never showed.
ListWindow *openList(const Partner &p);
// Fills the list as the query dialog does, and its count.
void fillList(ListWindow *window, const QList<QVariantList> &rows);
// A user click on data row `row`.
void chooseRow(ListWindow *window, int row);
// A dialog shown non-modally and exposed.
template<class D>
D *shown(D *dialog)
{
    if (!dialog)
        return nullptr;
    dialog->show();
    dialog->activateWindow();
    return QTest::qWaitForWindowExposed(dialog) ? dialog : nullptr;
}
// Runs `act` on the modal dialog named `name` once `trigger` shows it, then
// closes it if it is still open. False when it never showed.
bool whileModal(const QString &name, const std::function<void()> &trigger,
                const std::function<void(QWidget *)> &act);
// Enters a box and types over its text, one key event per character; a
// combo's list, which opens on entry, is closed first.
[[nodiscard]] bool typeInto(QWidget *box, const QString &text);
// The items of a combo box's list.
QStringList items(const QComboBox *combo);
// Removes every window left open and clears the session.
void closeAllWindows();
