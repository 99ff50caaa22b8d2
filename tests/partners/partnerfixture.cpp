/*
 * Gives the partner tests one way to reach either the customer or the supplier windows, and
 * helpers to store rows, read them back and act as a user. A test takes its Partner by prefix,
 * stores rows, opens the list and then works on the dialogs through typeInto and whileModal. Rows
 * are built and read by ordinal, 0 to 25, so what partnerRow makes can be compared with what
 * storedRecords returns. closeAllWindows belongs in a test's cleanup, since the windows live in a
 * registry shared by the tests.
 */
#include "partners/partnerfixture.h"

#include "core/pinyincode.h"
#include "core/session.h"
#include "partners/form1011.h"
#include "partners/form1012.h"
#include "partners/form1014.h"
#include "partners/form1015.h"
#include "partners/form1016.h"
#include "partners/form1018.h"
#include "platform/grid/sheetgrid.h"
#include "platform/windowregistry.h"
#include "support/guiactions.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

const Partner &partner(const QString &prefix)
{
    // Both sides are built on first use and stay until the program ends, so tests may keep the
    // reference. The lambdas ask the registry for a window at the time of the call, not here.
    static const Partner customers{
        QStringLiteral("kh"),
        [] { return WindowRegistry::get<Form1011>(); },
        [] { return WindowRegistry::get<Form1012>(); },
        [] { return WindowRegistry::get<Form1014>(); },
        QStringLiteral("Form1012"), QStringLiteral("Form1013"), QStringLiteral("Form1014")};
    static const Partner suppliers{
        QStringLiteral("gys"),
        [] { return WindowRegistry::get<Form1015>(); },
        [] { return WindowRegistry::get<Form1016>(); },
        [] { return WindowRegistry::get<Form1018>(); },
        QStringLiteral("Form1016"), QStringLiteral("Form1017"), QStringLiteral("Form1018")};
    // A prefix other than "kh" gives the suppliers, without a complaint.
    return prefix == QLatin1String("kh") ? customers : suppliers;
}

void addPartnerRows()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("prefix");
    addPartnerCase("");
}

QString testCode(int n)
{
    // The number is padded to 12 digits: 501 gives {00000000-0000-0000-0000-000000000501}, 38
    // characters. The padding makes text order agree with number order.
    return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

bool runSql(const QString &sql, const QVariantList &params)
{
    DbScope scope;
    const DbResult result = RunSql(scope, sql, params);
    if (result.failed())
        qWarning("%s", qPrintable(result.errorText()));
    return !result.failed();
}

QVariantList partnerRow(const Partner &p, int n, const QString &name)
{
    // Ordinals 0 to 2; the loop below fills 3 to 14, the birthday is 15 and the next loop fills 16
    // to 19.
    QVariantList row{testCode(n), QStringLiteral("ID%1").arg(n), name};
    for (const char *field : {"gqlx", "pllx", "jsfs", "addr", "yzbm", "cz", "qh", "tele", "qyxz",
                              "lxr", "zw", "sex"})
        row.append(QStringLiteral("%1-%2").arg(QLatin1String(field)).arg(n));
    // n is also the day of the month, so it must lie between 1 and 31.
    row.append(QDate(2000, 1, n));
    for (const char *field : {"lxfs", "dq", "sf", "cs"})
        row.append(QStringLiteral("%1-%2").arg(QLatin1String(field)).arg(n));
    if (p.customers())
        row.append(10.0 + n);
    // Customers have the discount at ordinal 20 and spares 1 to 4 after it; suppliers have spares
    // 1 to 5 from ordinal 20. Both reach 25 values before the pinyin code makes 26.
    for (int spare = 1; row.size() < 25; ++spare)
        row.append(QStringLiteral("zdy%1-%2").arg(spare).arg(n));
    row.append(PinyinCode(name));
    return row;
}

QList<QStringList> storedRecords(const Partner &p)
{
    DbScope scope;
    QList<QStringList> rows;
    DbResult rs = RunSql(scope, QStringLiteral("select * from %1 order by %2").arg(p.table(), p.column("code")));
    // A failed query gives an empty list, just as an empty table does.
    for (; rs && !rs->eof(); rs->moveNext()) {
        QStringList row;
        for (int c = 0; c < rs->fieldCount(); ++c) {
            const QVariant v = rs->field(c);
            // Fifteen significant digits without trailing zeros: 12.5 stays "12.5" and 100.0
            // becomes "100". Dates lose their time part, so a date and a date with time compare
            // equal.
            if (v.typeId() == QMetaType::Double)
                row.append(QString::number(v.toDouble(), 'g', 15));
            else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
                row.append(v.toDate().toString(Qt::ISODate));
            else
                row.append(v.toString());
        }
        rows.append(row);
    }
    return rows;
}

bool storeRegions()
{
    return storeRows(QStringLiteral("dq_table"),
                     {{testCode(91), "024", "东北", "辽宁", "沈阳"},
                      {testCode(92), "0411", "东北", "辽宁", "大连"},
                      {testCode(93), "0431", "东北", "吉林", "长春"},
                      {testCode(94), "010", "华北", "北京", "北京"}});
}

ListWindow *openList(const Partner &p)
{
    ListWindow *window = p.list();
    window->resize(1200, 600);
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

void fillList(ListWindow *window, const QList<QVariantList> &rows)
{
    for (const QVariantList &row : rows) {
        QStringList cells;
        // The last value, the pinyin code, is not shown in the list. Cells go in by ordinal,
        // whatever order the column settings give.
        for (int c = 0; c < row.size() - 1; ++c)
            cells.append(row.at(c).typeId() == QMetaType::QDate ? row.at(c).toDate().toString(Qt::ISODate)
                                                                : row.at(c).toString());
        window->Grid1->addItem(cells.join(QLatin1Char('\t')));
    }
    window->Text1->setText(QString::number(window->Grid1->rows() - 1));
}

void chooseRow(ListWindow *window, int row)
{
    sheet::SheetGrid *grid = window->Grid1;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(row, 2).center());
}

bool whileModal(const QString &name, const std::function<void()> &trigger,
                const std::function<void(QWidget *)> &act)
{
    // Another modal window in front, such as one with a different name, counts as not shown yet.
    return whileShown<QWidget>(
        [&name]() -> QWidget * {
            QWidget *dialog = QApplication::activeModalWidget();
            return dialog && dialog->objectName() == name ? dialog : nullptr;
        },
        trigger, act);
}

bool typeInto(QWidget *box, const QString &text)
{
    box->setFocus();
    auto *combo = qobject_cast<QComboBox *>(box);
    // The list may open a little after the focus arrives. A combo that opens none costs the full
    // 200 ms.
    if (combo && QTest::qWaitFor([combo] { return combo->view()->isVisible(); }, 200))
        combo->hidePopup();
    // An editable combo may report either itself or its inner line edit as focused.
    if (!QTest::qWaitFor([box] {
            const QWidget *focus = QApplication::focusWidget();
            return focus && (focus == box || focus->parentWidget() == box);
        }))
        return false;
    if (combo)
        combo->lineEdit()->selectAll();
    else
        static_cast<QLineEdit *>(box)->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    for (const QChar ch : text) {
        // Key code 0 with the character as text lets Chinese characters be entered too, as a line
        // edit inserts the event's text. The first one replaces the selection.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(box, &press);
    }
    return true;
}

QStringList items(const QComboBox *combo)
{
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list.append(combo->itemText(i));
    return list;
}

void closeAllWindows()
{
    // Closing changes the registry and may destroy other windows as well, so the loop runs over a
    // copy of guarded pointers.
    QList<QPointer<QWidget>> left;
    for (QWidget *window : WindowRegistry::windows())
        left.append(window);
    for (const QPointer<QWidget> &window : std::as_const(left)) {
        if (window)
            window->close();
    }
    QTRY_VERIFY(WindowRegistry::windows().isEmpty());
    Session::clear();
}
