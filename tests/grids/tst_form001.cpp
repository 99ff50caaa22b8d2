/*
 * Drives the record picker Form001 against a real table: searching, choosing a row, leaving
 * without a choice, and the way an entry box opens it. The picker takes its candidate statement
 * from PickerSqlPrefix and puts the chosen code into the label in PickerTarget; tests either set
 * these two globals and fetch the window from WindowRegistry, or go through Form001::open. That
 * call runs modally, so whatever looks at the picker and closes it must be in place beforehand.
 * WindowRegistry::find is how the tests see whether a picker still exists.
 */
#include "support/datafixtures.h"
#include "support/guiactions.h"

#include "grids/form001.h"
#include "platform/grid/sheetgrid.h"
#include "platform/parameterlabel.h"
#include "platform/windowregistry.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>

Q_DECLARE_METATYPE(QList<QVariantList>)

namespace {

// The records are chosen for their odd values: {C} has no name, {E} has no number, and {D}, {F}
// and {G} have numbers with characters that mean something in SQL text or LIKE patterns.
const QList<QVariantList> materials{
    // code, number, name, ... pinyin code last
    {"{A}", "12", "石英砂", {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, "SYS"},
    {"{B}", "312", "石英粉", {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, "SYF"},
    {"{C}", "45", {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, "X"},
    {"{D}", "O'7", "树脂", {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, "SZ"},
    {"{F}", "5%", "色浆", {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, "SJ"},
    {"{G}", "a_b!", "填料", {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, "TL"},
    {"{E}", {}, "颜料", {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, "YL"},
};

// Row 0 is the heading and is skipped. Sorting makes the result independent of the order in which
// the picker lists its rows, so a test of that order must read the grid itself.
QStringList columnTexts(const sheet::SheetGrid &grid, int c)
{
    QStringList texts;
    for (int r = 1; r < grid.rows(); ++r)
        texts << grid.cellText(r, c);
    texts.sort();
    return texts;
}

// The candidate statement of a raw-material number box (or of the given
// searched column).
QString materialStatement(const QString &searched = QStringLiteral("ylsx_id"))
{
    // The code column is what a pick returns, and the searched column is the one the typed text is
    // looked for in.
    return PickerStatement(QStringLiteral("ylsx_table"), QStringLiteral("ylsx_code"), searched,
                           QStringLiteral("ylsx_name"));
}

// Does nothing when no picker is open. The window may leave the registry only after close has
// returned, so the check runs the event loop until it is gone.
void closePicker()
{
    if (Form001 *picker = WindowRegistry::find<Form001>())
        picker->close();
    QTRY_VERIFY(!WindowRegistry::find<Form001>());
}

// Looks at the picker once its modal run has shown it, then closes it so
// that the run returns.
class PickerWatch
{
public:
    explicit PickerWatch(std::function<void(const Form001 &)> look)
        : m_look(std::move(look))
    {
        // The timer keeps firing inside the picker's modal event loop, which is the only place
        // where test code can run while Form001::open has not returned.
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] {
            Form001 *picker = WindowRegistry::find<Form001>();
            // The window can be registered before it is visible. The timer then tries again 10 ms
            // later.
            if (!picker || !picker->isVisible())
                return;
            // Stopped before the look, so that a look which runs the event loop cannot be entered
            // a second time.
            m_poll.stop();
            m_look(*picker);
            picker->close();
        });
        m_poll.start();
    }
    // The timer's handler holds a pointer to this object, so a copy would not be watched by it.
    PickerWatch(const PickerWatch &) = delete;
    PickerWatch &operator=(const PickerWatch &) = delete;

private:
    std::function<void(const Form001 &)> m_look;
    QTimer m_poll;
};

// A box that opens the picker as every opener does: a digit or a letter
// opens it with that key as its search, and the key never reaches the box.
class OpenerBox : public QObject
{
public:
    OpenerBox(QWidget *window, QLineEdit *box, ParameterLabel *target)
        : m_window(window), m_box(box), m_target(target)
    {
        // An event filter sees the key before the box does, which is what lets it keep the key out
        // of the box.
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Key releases and other events go on to the box untouched.
        if (watched != m_box || event->type() != QEvent::KeyPress)
            return false;
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        // Keys that do not open the picker, such as Tab or a function key, keep their normal
        // effect in the box.
        if (!Form001::opensFor(typed))
            return false;
        // This call returns only once the picker is closed, so the filter is still on the stack
        // while further keys arrive. The false goes with a pinyin search; a number search passes
        // true.
        Form001::open(m_window, m_box, false, materialStatement(QStringLiteral("ylsx_pym")), m_target, typed);
        // Returning true ends the handling of the key here, so the box stays empty.
        return true;
    }

private:
    QWidget *m_window;
    QLineEdit *m_box;
    ParameterLabel *m_target;
};

// Queues the keys of `typed` for `box` as the window system hands over keys
// typed quickly: all of them are waiting before the first one is handled.
void postTyping(QWidget *box, const QString &typed)
{
    // For digits and Latin letters the upper-case character code equals the Qt key code, for
    // example 'a' gives 0x41, which is Qt::Key_A. Other characters would need a different mapping.
    for (const QChar c : typed) {
        const int key = c.toUpper().unicode();
        // The event queue takes ownership of posted events, so they must be created with new and
        // not deleted here.
        QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(c)));
        QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(c)));
    }
}

} // namespace

class Form001Tests : public QObject
{
    Q_OBJECT

private slots:
    // Runs after a failed test row too, so a picker left open by an early return cannot be found
    // by the next row.
    void cleanup() { closePicker(); }

    void searchListsRecordsContainingTheText_data();
    void searchListsRecordsContainingTheText();

    void arrowsAndEnterPickTheHighlightedRow_data();
    void arrowsAndEnterPickTheHighlightedRow();

    void escapeClosesWithoutAPick_data();
    void escapeClosesWithoutAPick();

    void openerProtocolPlacesAndLabelsThePicker_data() { addBackendColumn(); addBackendRows(); }
    void openerProtocolPlacesAndLabelsThePicker();

    void keysTypedWhileItOpensReachTheSearchInOrder_data();
    void keysTypedWhileItOpensReachTheSearchInOrder();

    void openedWithoutTypingListsEveryRow_data();
    void openedWithoutTypingListsEveryRow();

    void onlyDigitsAndLettersOpenThePicker_data();
    void onlyDigitsAndLettersOpenThePicker();
};

void Form001Tests::searchListsRecordsContainingTheText_data()
{
    // The texts are set one after another and only the last listing is compared. A case with two
    // texts therefore shows that a later search replaces the rows of the earlier one.
    addBackendColumn();
    QTest::addColumn<QString>("column");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("codes");
    // The text may stand anywhere in the number, so 1 finds both 12 and 312.
    addBackendCase("one digit", QStringLiteral("ylsx_id"), QStringList{"1"}, QStringList{"{A}", "{B}"});
    addBackendCase("narrowed by the next key", QStringLiteral("ylsx_id"), QStringList{"1", "12"},
                   QStringList{"{A}", "{B}"});
    // 31 stands inside 312 only. The number 12 has a 1 but no 3 before it.
    addBackendCase("inner match", QStringLiteral("ylsx_id"), QStringList{"3", "31"}, QStringList{"{B}"});
    // {E} is not expected, because its number is null and a null does not contain even the empty
    // text.
    addBackendCase("deleted to nothing lists every number", QStringLiteral("ylsx_id"), QStringList{"4", ""},
                   QStringList{"{A}", "{B}", "{C}", "{D}", "{F}", "{G}"});
    // Taken as wildcards, the percent sign and the underscore would match nearly every number. As
    // plain characters, each of them occurs in one number only.
    addBackendCase("percent sign is literal", QStringLiteral("ylsx_id"), QStringList{"%"}, QStringList{"{F}"});
    addBackendCase("underscore is literal", QStringLiteral("ylsx_id"), QStringList{"_"}, QStringList{"{G}"});
    addBackendCase("escape character is literal", QStringLiteral("ylsx_id"), QStringList{"b!"},
                   QStringList{"{G}"});
    addBackendCase("apostrophe is a plain character", QStringLiteral("ylsx_id"), QStringList{"O'"},
                   QStringList{"{D}"});
    // The lower-case s alone would also find SZ and SJ. With sy only SYS and SYF are left.
    addBackendCase("pinyin ignores letter case", QStringLiteral("ylsx_pym"), QStringList{"s", "sy"},
                   QStringList{"{A}", "{B}"});
    addBackendCase("nothing matches", QStringLiteral("ylsx_pym"), QStringList{"Q"}, QStringList{});
}

void Form001Tests::searchListsRecordsContainingTheText()
{
    QFETCH(Backend, backend);
    QFETCH(QString, column);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, codes);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QString error;
    QVERIFY2(replaceRows(QStringLiteral("ylsx_table"), materials, &error), qPrintable(error));
    ParameterLabel target(QStringLiteral("Lab_code"));
    // Both globals are set before the picker is fetched, so the first search already has its
    // statement.
    PickerSqlPrefix = materialStatement(column);
    PickerTarget = &target;
    Form001 *picker = WindowRegistry::get<Form001>();
    // This is the heading of a picker fetched directly. Form001::open can replace it, as the
    // opener test shows.
    QCOMPARE(picker->Label1->text(), QStringLiteral("拼音码(包含于)"));
    // Setting the text is enough to run the search; the window is never shown in this test.
    for (const QString &text : texts)
        picker->Text->setText(text);
    QCOMPARE(columnTexts(*picker->Grid1, 1), codes);
    // Row 0 is the heading, so 0 means that a search alone chooses nothing.
    QCOMPARE(picker->CurrentRow, 0);
    // Among the cases only the emptied search expects {C}, the record with a null name.
    if (codes.contains("{C}")) {
        // A record without a name still shows, with an empty name.
        QVERIFY(columnTexts(*picker->Grid1, 3).contains(QString()));
    }
}

void Form001Tests::arrowsAndEnterPickTheHighlightedRow_data()
{
    addBackendColumn();
    QTest::addColumn<bool>("doubleClick");
    addBackendCase("picked with Enter", false);
    addBackendCase("picked with a double click", true);
}

void Form001Tests::arrowsAndEnterPickTheHighlightedRow()
{
    QFETCH(Backend, backend);
    QFETCH(bool, doubleClick);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QString error;
    QVERIFY2(replaceRows(QStringLiteral("ylsx_table"), materials, &error), qPrintable(error));
    ParameterLabel target(QStringLiteral("Lab_code"));
    QStringList loaded;
    // A QVERIFY that fails in here leaves only the lambda, before the code is noted, so the later
    // comparison of the loaded codes fails as well.
    connect(&target, &ParameterLabel::textChanged, this, [&loaded](const QString &code) {
        // The opener loads the record while the picker is still open.
        QVERIFY(WindowRegistry::find<Form001>());
        loaded << code;
    });
    PickerSqlPrefix = materialStatement();
    PickerTarget = &target;
    Form001 *picker = WindowRegistry::get<Form001>();
    picker->Text->setText(QStringLiteral("1"));
    picker->show();
    QVERIFY(QTest::qWaitForWindowExposed(picker));
    // Keys have their effect only in a focused widget, and focus may arrive late, so the test
    // waits for it.
    picker->Text->setFocus();
    QTRY_VERIFY(picker->Text->hasFocus());

    // Down in the search box moves the focus into the grid and chooses the first record, row 1.
    // The next Down, sent to the grid, goes on to row 2.
    QTest::keyClick(picker->Text, Qt::Key_Down);
    QTRY_VERIFY(picker->Grid1->hasFocus());
    QCOMPARE(picker->CurrentRow, 1);
    // A picture is saved only when the variable names a folder, and for one back end only, so that
    // two runs do not write the same file.
    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    if (!shots.isEmpty() && backend == Backend::Local)
        QVERIFY(picker->grab().save(QDir(shots).filePath(QStringLiteral("record-picker.png"))));
    QTest::keyClick(picker->Grid1, Qt::Key_Down);
    QCOMPARE(picker->CurrentRow, 2);
    // Read from the grid, because the test does not assume which of the two matches comes second.
    // It must be read before the pick, which closes the window.
    const QString second = picker->Grid1->cellText(2, 1);
    // The double click lands in column 2, while the code that is picked comes from column 1 of the
    // same row.
    if (doubleClick)
        QTest::mouseDClick(picker->Grid1->viewport(), Qt::LeftButton, {}, picker->Grid1->cellRect(2, 2).center());
    else
        QTest::keyClick(picker->Grid1, Qt::Key_Return);
    // One entry means that the label changed exactly once, and that moving through the rows with
    // the arrows did not load anything.
    QCOMPARE(loaded, QStringList{second});
    QCOMPARE(target.text(), second);
    QTRY_VERIFY(!WindowRegistry::find<Form001>());

    // A new opening starts empty, with no row chosen.
    PickerSqlPrefix = materialStatement();
    // One row is just the heading: neither the old search text nor its rows carry over to the new
    // window. The cleanup closes this picker.
    Form001 *again = WindowRegistry::get<Form001>();
    QCOMPARE(again->Grid1->rows(), 1);
    QCOMPARE(again->CurrentRow, 0);
}

void Form001Tests::escapeClosesWithoutAPick_data()
{
    addBackendColumn();
    QTest::addColumn<bool>("inGrid");
    addBackendCase("in the search box", false);
    addBackendCase("in the grid", true);
}

void Form001Tests::escapeClosesWithoutAPick()
{
    QFETCH(Backend, backend);
    QFETCH(bool, inGrid);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QString error;
    QVERIFY2(replaceRows(QStringLiteral("ylsx_table"), materials, &error), qPrintable(error));
    ParameterLabel target(QStringLiteral("Lab_code"));
    // An old code is put in first, so that clearing the label on Escape would be noticed as well
    // as a pick.
    target.setText(QStringLiteral("{OLD}"));
    PickerSqlPrefix = materialStatement();
    PickerTarget = &target;
    Form001 *picker = WindowRegistry::get<Form001>();
    picker->Text->setText(QStringLiteral("1"));
    picker->show();
    QVERIFY(QTest::qWaitForWindowExposed(picker));
    // The two widgets have different types, and the conditional needs a common one, hence the
    // cast.
    QWidget *focus = inGrid ? static_cast<QWidget *>(picker->Grid1) : picker->Text;
    // Escape is tried from both places, since the key goes to whichever widget has the focus.
    focus->setFocus();
    QTRY_VERIFY(focus->hasFocus());
    QTest::keyClick(focus, Qt::Key_Escape);
    QTRY_VERIFY(!WindowRegistry::find<Form001>());
    QCOMPARE(target.text(), QStringLiteral("{OLD}"));
}

void Form001Tests::openerProtocolPlacesAndLabelsThePicker()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QString error;
    QVERIFY2(replaceRows(QStringLiteral("ylsx_table"), materials, &error), qPrintable(error));
    QWidget opener;
    opener.setGeometry(100, 100, 600, 400);
    QLineEdit box(&opener);
    box.setGeometry(40, 60, 120, 22);
    opener.show();
    QVERIFY(QTest::qWaitForWindowExposed(&opener));
    ParameterLabel target(QStringLiteral("Lab_code"), &opener);

    QString label;
    QPoint position;
    // Starts at a value no grid can have, so the test fails if the watch never saw the picker.
    int rows = -1;
    // Must exist before the call to open, which blocks until the watch closes the picker. The
    // values are copied out because the picker is gone afterwards.
    const PickerWatch watch([&](const Form001 &picker) {
        label = picker.Label1->text();
        position = picker.pos();
        rows = picker.Grid1->rows();
    });
    Form001::open(&opener, &box, true,
                  materialStatement(),
                  &target, QStringLiteral("1"));
    QCOMPARE(label, QStringLiteral("编码(包含于)"));
    // The heading and the two records whose number contains 1, {A} and {B}. The key passed to open
    // has therefore already been searched for.
    QCOMPARE(rows, 3);
    const QPoint boxTopLeft = box.mapToGlobal(QPoint(0, 0));
    // The picker stands 2 to the right of the box and 31 below its bottom edge. With the box at
    // (140, 160) on the screen and 22 high, that is (142, 213).
    QCOMPARE(position, QPoint(boxTopLeft.x() + 2, boxTopLeft.y() + box.height() + 31));
    // The typed key went to the picker's search, and closing without a choice leaves the label
    // empty too.
    QCOMPARE(box.text(), QString());
    QCOMPARE(target.text(), QString());
}

void Form001Tests::keysTypedWhileItOpensReachTheSearchInOrder_data()
{
    addBackendColumn();
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed");
    addBackendCase("letters", QStringLiteral("RZSB"), QStringList{QStringLiteral("{R}")});
    // A lost digit would show: without the 1 the search would be SYS, which lists {A} instead of
    // {S}.
    addBackendCase("letters and digits", QStringLiteral("SY1S"), QStringList{QStringLiteral("{S}")});
}

// The first key opens the picker; the ones typed on before it is up go to
// its search after that one, none lost and none opening it again.
void Form001Tests::keysTypedWhileItOpensReachTheSearchInOrder()
{
    QFETCH(Backend, backend);
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QList<QVariantList> rows = materials;
    // These two records have pinyin codes equal to the typed texts, so each complete text lists
    // exactly one of them.
    rows.append({"{R}", "81", "人造石板", {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, "RZSB"});
    rows.append({"{S}", "82", "石英", {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, "SY1S"});
    QString error;
    QVERIFY2(replaceRows(QStringLiteral("ylsx_table"), rows, &error), qPrintable(error));
    QWidget opener;
    opener.setGeometry(100, 100, 600, 400);
    QLineEdit box(&opener);
    box.setGeometry(40, 60, 120, 22);
    ParameterLabel target(QStringLiteral("Lab_code"), &opener);
    // Installs itself on the box, and has to live until the typing is over.
    const OpenerBox protocol(&opener, &box, &target);
    opener.show();
    QVERIFY(QTest::qWaitForWindowExposed(&opener));
    box.setFocus();

    QString searched;
    QStringList codes;
    // The first function does the typing and the second looks at the picker once it is up. Its
    // Escape ends the modal run, without which the first function would never return.
    const bool shown = whileShown<Form001>([&] {
        postTyping(&box, typed);
        // Delivers the queued keys in one go. The first press opens the picker from inside this
        // call, while the others are still waiting and addressed to the box.
        QCoreApplication::sendPostedEvents();
    }, [&](Form001 *picker) {
        searched = picker->Text->text();
        codes = columnTexts(*picker->Grid1, 1);
        QTest::keyClick(picker->Text, Qt::Key_Escape);
    });
    QVERIFY(shown);
    // The order counts as well as the number of keys, since the text must equal what was typed.
    QCOMPARE(searched, typed);
    QCOMPARE(codes, listed);
    // None of the later keys may end up in the box either.
    QCOMPARE(box.text(), QString());
}

void Form001Tests::openedWithoutTypingListsEveryRow_data()
{
    addBackendColumn();
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("searched");
    addBackendCase("supplier number", QStringLiteral("gys"), QStringLiteral("id"));
    addBackendCase("supplier pinyin", QStringLiteral("gys"), QStringLiteral("pym"));
    addBackendCase("customer number", QStringLiteral("kh"), QStringLiteral("id"));
    addBackendCase("customer pinyin", QStringLiteral("kh"), QStringLiteral("pym"));
    addBackendCase("product pinyin", QStringLiteral("cpsx"), QStringLiteral("pym"));
    addBackendCase("material number", QStringLiteral("ylsx"), QStringLiteral("id"));
    addBackendCase("material pinyin", QStringLiteral("ylsx"), QStringLiteral("pym"));
}

// An empty search is contained in every text: the ".." of a window opens
// the picker with every row at once, ordered alike on both back ends.
void Form001Tests::openedWithoutTypingListsEveryRow()
{
    QFETCH(Backend, backend);
    QFETCH(QString, prefix);
    QFETCH(QString, searched);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    // The names are put together from the prefix: gys and id give the table gys_table and the
    // searched column gys_id.
    const QString table = prefix + QStringLiteral("_table");
    const QString column = prefix + u'_' + searched;
    {
        // The rows are written in a scope of their own, which ends before the picker runs its
        // query.
        DbScope scope;
        QVERIFY(!RunSql(scope, QStringLiteral("delete from ") + table).failed());
        // Inserted out of order; the last one is changed afterwards, which
        // moves it on the server.
        const QStringList values{QStringLiteral("C3"), QStringLiteral("A1"), QStringLiteral("B2")};
        // Gives {0} the value C3, {1} the value A1 and {2} the value B2, so the order of insertion
        // differs from the sorted order.
        for (int i = 0; i < values.size(); ++i) {
            const QString sql = QStringLiteral("insert into %1 (%2_code, %2_name, %3) values (?, ?, ?)")
                                    .arg(table, prefix, column);
            QVERIFY(!RunSql(scope, sql, {QStringLiteral("{%1}").arg(i), QStringLiteral("名%1").arg(i), values.at(i)})
                         .failed());
        }
        // Changes only the name of {1}. Its place in the list must not depend on where the server
        // keeps the changed row.
        QVERIFY(!RunSql(scope, QStringLiteral("update %1 set %2_name = ? where %2_code = ?").arg(table, prefix),
                        {QStringLiteral("改"), QStringLiteral("{1}")})
                     .failed());
    }
    QWidget opener;
    QLineEdit box(&opener);
    opener.show();
    QVERIFY(QTest::qWaitForWindowExposed(&opener));
    ParameterLabel target(QStringLiteral("Lab_code"), &opener);
    QStringList codes;
    // Reads the rows as listed instead of using columnTexts, whose sorting would hide a wrong
    // order.
    const PickerWatch watch([&](const Form001 &picker) {
        for (int r = 1; r < picker.Grid1->rows(); ++r)
            codes << picker.Grid1->cellText(r, 1);
    });
    // The third argument tells a number search from a pinyin search. The empty last argument means
    // that no key was typed.
    Form001::open(&opener, &box, searched == "id",
                  PickerStatement(table, prefix + QStringLiteral("_code"), column, prefix + QStringLiteral("_name")),
                  &target, QString());
    // Sorted by the searched column, A1, B2 and C3 belong to {1}, {2} and {0}.
    QCOMPARE(codes, (QStringList{"{1}", "{2}", "{0}"}));
}

void Form001Tests::onlyDigitsAndLettersOpenThePicker_data()
{
    // No back end column is needed, as the check works on the typed text alone.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("opens");
    QTest::newRow("digit") << QStringLiteral("7") << true;
    QTest::newRow("lower-case letter") << QStringLiteral("a") << true;
    QTest::newRow("upper-case letter") << QStringLiteral("Z") << true;
    QTest::newRow("space") << QStringLiteral(" ") << false;
    QTest::newRow("punctuation") << QStringLiteral(",") << false;
    // Unicode counts this character as a letter and the full-width digit below as a digit, so a
    // check with QChar's isLetterOrNumber would wrongly accept both. Only the plain Latin range
    // may open the picker.
    QTest::newRow("Chinese character") << QStringLiteral("石") << false;
    QTest::newRow("full-width digit") << QStringLiteral("１") << false;
    // Function keys arrive with an empty text, so the check must cope with having no first
    // character.
    QTest::newRow("no text (a function key)") << QString() << false;
}

void Form001Tests::onlyDigitsAndLettersOpenThePicker()
{
    QFETCH(QString, typed);
    QFETCH(bool, opens);
    QCOMPARE(Form001::opensFor(typed), opens);
}

// Called through the list in main, which keeps the test class itself private to this source.
QObject *makeForm001Tests()
{
    return new Form001Tests;
}

#include "tst_form001.moc"
