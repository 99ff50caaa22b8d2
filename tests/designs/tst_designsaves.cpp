/*
 * Checks two promises of the save dialogs against the list and category windows: a save is refused
 * once another connection has changed the record, and typing straight after opening lands in the
 * first field. The Window value of a table row selects the column prefix, the window class and the
 * dialog fields to touch, so both tests share one body over the four windows. Each test stores one
 * record, opens the window on it and acts on the modal dialog through whileModal. What the dialog
 * showed is copied into captured variables, because the final comparisons run after whileModal has
 * returned.
 */
#include "support/datafixtures.h"
#include "support/guiactions.h"
#include "support/messagescript.h"
#include "support/windowcleanup.h"

#include "designs/categorydialog.h"
#include "designs/categorywindow.h"
#include "designs/listwindow.h"
#include "designs/querydialog.h"
#include "designs/recorddialog.h"
#include "materials/form1001.h"
#include "materials/form1004.h"
#include "materials/form1005.h"
#include "platform/loadtimer.h"
#include "platform/waitpicture.h"
#include "products/form1030.h"
#include "products/form1033.h"
#include "products/form1034.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <functional>

// What the shared designs do when a user saves, and where the focus is when
// a dialog opens, over the configured windows.

// Which configured window a row of a table drives.
enum class Window { RawMaterials, Products, RawCategories, ProductCategories };
// Lets a Window travel through the QVariant cells of a test table, so that addColumn and QFETCH
// accept it. The macro has to stand at global scope, which is why the enum is declared outside the
// unnamed namespace below.
Q_DECLARE_METATYPE(Window)

namespace {

const QString Title = QStringLiteral("系统提示");
const QString Code1 = QStringLiteral("{00000000-0000-0000-0000-0000000000a1}");
const QString ChangedByOther = QStringLiteral("该记录已被其他用户修改，请重新打开后再修改！");

bool isList(Window w)
{
    // The answer also decides the static_casts in both tests: true means ListWindow with
    // RecordDialog or QueryDialog, false means CategoryWindow with CategoryDialog. A new
    // enumerator has to be placed on the right side here, since those casts are unchecked.
    return w == Window::RawMaterials || w == Window::Products;
}

// The data table of a window and its columns' prefix.
QString prefixOf(Window w)
{
    switch (w) {
    case Window::RawMaterials:
        return QStringLiteral("ylsx");
    case Window::Products:
        return QStringLiteral("cpsx");
    case Window::RawCategories:
        return QStringLiteral("yllb");
    case Window::ProductCategories:
        return QStringLiteral("cplb");
    }
    // Reached just for a value outside the enum; the empty prefix then yields the table name
    // "_table", so a statement built from it names none of the four tables.
    return {};
}

// Opens the window on one stored record, its row chosen; null on failure.
QWidget *openWithOneRecord(Window w)
{
    const QString p = prefixOf(w);
    DbScope scope;
    // One arg() call replaces every %1, so "ylsx" gives ylsx_table, ylsx_code and so on. The two
    // kinds of table differ in their columns, so the value list below must branch on the same test
    // and keep the same order.
    const QString insert = isList(w)
        ? QStringLiteral("insert into %1_table (%1_code, %1_id, %1_name, %1_jhdj, %1_kcsx, %1_kcxx) "
                         "values (?, ?, ?, 0, 0, 0)").arg(p)
        : QStringLiteral("insert into %1_table (%1_code, %1_yname, %1_fname, %1_name) values (?, ?, ?, ?)").arg(p);
    const QVariantList values = isList(w)
        ? QVariantList{Code1, QStringLiteral("NO1"), QStringLiteral("石英砂")}
        : QVariantList{Code1, QStringLiteral("骨料"), QStringLiteral("砂"), QStringLiteral("石英砂")};
    if (RunSql(scope, insert, values).failed())
        return nullptr;

    if (isList(w)) {
        // The cast gives both branches of the conditional one type; without it Form1001 and
        // Form1030 pointers have no common type to settle on.
        ListWindow *list = w == Window::RawMaterials ? static_cast<ListWindow *>(WindowRegistry::get<Form1001>())
                                                     : WindowRegistry::get<Form1030>();
        list->show();
        if (!QTest::qWaitForWindowExposed(list))
            return nullptr;
        // A list window opens with its header alone, so the stored record is put into the grid by
        // hand. The tab-separated text starts with the code, which modify needs to find the
        // record. The new row is row 1, because the header is row 0.
        list->Grid1->addItem(Code1 + QStringLiteral("\tNO1\t石英砂"));
        list->CurrentRow = 1;
        return list;
    }
    CategoryWindow *window = w == Window::RawCategories ? static_cast<CategoryWindow *>(WindowRegistry::get<Form1005>())
                                                        : WindowRegistry::get<Form1034>();
    // The spy has to exist before show(), otherwise a load that finishes early would go unnoticed
    // and the wait would run out.
    QSignalSpy list(window->Timer2, &LoadTimer::loaded);
    window->show();
    // Two rows mean the header and the one stored record; another count shows that the load did
    // not bring what was inserted.
    if (!list.wait(5000) || window->Grid1->rows() != 2)
        return nullptr;
    window->CurrentRow = 1;
    return window;
}

QString storedText(Window w, const QString &column)
{
    DbScope scope;
    DbResult rs = RunSql(scope, QStringLiteral("select %1_%2 from %1_table where %1_code = ?")
                                    .arg(prefixOf(w), column), {Code1});
    return rs && !rs->eof() ? rs->text(prefixOf(w) + u'_' + column) : QStringLiteral("<none>");
}

// Runs `act` on the modal dialog that `trigger` shows, whatever its class.
bool whileModal(const std::function<void()> &trigger, const std::function<void(QDialog *)> &act)
{
    // The cast yields null while no modal widget is up, which tells whileShown that there is no
    // dialog yet.
    return whileShown<QDialog>([] { return qobject_cast<QDialog *>(QApplication::activeModalWidget()); },
                               trigger, act);
}

} // namespace

class DesignSaveTests : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each row of each test, also after a failed one, so a window left
    // open cannot reach the next row.
    void cleanup() { closeAllWindows(); }

    void modifyRefusesARecordAnotherUserChanged_data();
    void modifyRefusesARecordAnotherUserChanged();
    void dialogsOpenWithTheFocusInTheirFirstField_data();
    void dialogsOpenWithTheFocusInTheirFirstField();
};

void DesignSaveTests::modifyRefusesARecordAnotherUserChanged_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<Window>("window");
    addBackendCase("raw material", Window::RawMaterials);
    addBackendCase("product", Window::Products);
    addBackendCase("raw-material category", Window::RawCategories);
    addBackendCase("product category", Window::ProductCategories);
}

// User A opens the record for a change; user B renames it on a connection
// of its own and succeeds; A then changes another field and saves. A's save
// must not silently put B's name back.
void DesignSaveTests::modifyRefusesARecordAnotherUserChanged()
{
    QFETCH(Backend, backend);
    QFETCH(Window, window);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QWidget *owner = openWithOneRecord(window);
    QVERIFY(owner);
    const QString p = prefixOf(window);
    const QString renamed = QStringLiteral("B改的名称");

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QString typedAfter;
    const bool shown = whileModal(
        [&] {
            if (isList(window))
                static_cast<ListWindow *>(owner)->Command2_Click();
            else
                static_cast<CategoryWindow *>(owner)->Command2_Click();
        },
        [&](QDialog *dialog) {
            {
                // B's scope ends with this block, before A saves. The rename happens while A's
                // dialog is already open, so the dialog still holds the old name. A failing
                // QVERIFY in this lambda leaves the lambda, not the test function.
                DbScope other;
                QVERIFY(!RunSql(other, QStringLiteral("update %1_table set %1_name = ? where %1_code = ?").arg(p),
                                {renamed, Code1}).failed());
            }
            // A edits a field other than the name, so the two changes do not overlap. The index
            // matches the column read at the end: Text[2] goes with bm, Text[1] with fname.
            QLineEdit *aside = isList(window) ? static_cast<RecordDialog *>(dialog)->Text[2]
                                              : static_cast<CategoryDialog *>(dialog)->Text[1];
            aside->setText(QStringLiteral("A的改动"));
            QTest::keyClick(aside, Qt::Key_F12);
            // After the refusal the dialog must stay open with A's text in it, so that the typing
            // is not lost.
            QVERIFY(dialog->isVisible());
            typedAfter = aside->text();
        });
    QVERIFY(shown);
    QCOMPARE(script.messages(), QStringList{ChangedByOther});
    QCOMPARE(script.shown().at(0).title, Title);
    QCOMPARE(typedAfter, QStringLiteral("A的改动"));
    QCOMPARE(storedText(window, QStringLiteral("name")), renamed);
    // A's own change must not have been stored either. The insert gave bm no value, so it reads as
    // empty, while fname still has the 砂 it was inserted with.
    QCOMPARE(storedText(window, isList(window) ? QStringLiteral("bm") : QStringLiteral("fname")),
             isList(window) ? QString() : QStringLiteral("砂"));
}

void DesignSaveTests::dialogsOpenWithTheFocusInTheirFirstField_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<Window>("window");
    QTest::addColumn<int>("key");
    addBackendCase("raw-material add", Window::RawMaterials, int(Qt::Key_F6));
    addBackendCase("raw-material modify", Window::RawMaterials, int(Qt::Key_F7));
    addBackendCase("raw-material query", Window::RawMaterials, int(Qt::Key_F3));
    addBackendCase("product add", Window::Products, int(Qt::Key_F6));
    addBackendCase("product modify", Window::Products, int(Qt::Key_F7));
    addBackendCase("product query", Window::Products, int(Qt::Key_F3));
    addBackendCase("raw-material category add", Window::RawCategories, int(Qt::Key_F6));
    addBackendCase("raw-material category modify", Window::RawCategories, int(Qt::Key_F7));
    addBackendCase("product category add", Window::ProductCategories, int(Qt::Key_F6));
    addBackendCase("product category modify", Window::ProductCategories, int(Qt::Key_F7));
}

// The window's key opens the dialog; what the user types at once goes into
// the first field, and nothing is saved.
void DesignSaveTests::dialogsOpenWithTheFocusInTheirFirstField()
{
    QFETCH(Backend, backend);
    QFETCH(Window, window);
    QFETCH(int, key);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QWidget *owner = openWithOneRecord(window);
    QVERIFY(owner);
    QWidget *keyTarget = isList(window) ? static_cast<QWidget *>(static_cast<ListWindow *>(owner)->Grid1)
                                        : static_cast<CategoryWindow *>(owner)->Grid1;
    // The shortcut is sent to the grid, so the grid must really have the focus first; window
    // activation may arrive late, hence the retrying check.
    keyTarget->setFocus();
    QTRY_VERIFY(keyTarget->hasFocus());

    QString focusedName;
    bool inFirst = false;
    bool typedIntoFirst = false;
    QString firstText;
    const bool shown = whileModal([&] { QTest::keyClick(keyTarget, Qt::Key(key)); },
                                  [&](QDialog *dialog) {
        QWidget *first = nullptr;
        QComboBox *combo = nullptr;
        // A query dialog starts with a combo box, the other two kinds with a line edit. The combo
        // pointer stays null for those, which switches off the popup test further down.
        if (auto *query = qobject_cast<QueryDialog *>(dialog))
            first = combo = query->Com_zd[0];
        else if (auto *record = qobject_cast<RecordDialog *>(dialog))
            first = record->Text[0];
        else
            first = static_cast<CategoryDialog *>(dialog)->Text[0];
        // The keys go wherever the application's focus is once the dialog is up.
        if (!QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); }))
            return;
        QWidget *focused = QApplication::focusWidget();
        focusedName = focused ? focused->objectName() : QString();
        // A field box that opens its list on entry has the focus in that list.
        inFirst = focused && (focused == first || first->isAncestorOf(focused)
                              || (combo && focused == combo->view()));
        // The keys go to the focused widget and the text is read from the first field, so a wrong
        // focus shows up as missing text. A query dialog is skipped, its first field being a combo
        // box.
        if (auto *box = qobject_cast<QLineEdit *>(first)) {
            QTest::keyClicks(focused, QStringLiteral("12"));
            firstText = box->text();
            typedIntoFirst = true;
        }
    });
    QVERIFY(shown);
    QVERIFY2(inFirst, qPrintable(focusedName));
    if (typedIntoFirst) {
        // A modify dialog's first field held the stored number, selected on entry.
        QCOMPARE(firstText, QStringLiteral("12"));
        QCOMPARE(storedText(window, QStringLiteral("name")), QStringLiteral("石英砂"));
    }
}

// The class is local to this source file, so callers receive a plain QObject. It has no parent,
// and its deletion falls to the caller.
QObject *makeDesignSaveTests()
{
    return new DesignSaveTests;
}

#include "tst_designsaves.moc"
