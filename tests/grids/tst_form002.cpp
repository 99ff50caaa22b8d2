/*
 * Drives the column settings dialog against a test database and checks both what its grid shows
 * and what a save leaves in ylsx_grid_set. A test opens the database first, may alter settings
 * rows by SQL, then fills the dialog's labels, shows it and polls until loading has ended. Edits
 * go into the grid as text or as key presses, and Command1_Click saves them while a MessageScript
 * answers the message boxes. Comparing storedRows() from before and after tells whether the table
 * changed. The dialog lives in WindowRegistry rather than in the test, so cleanup() has to close
 * it between runs.
 */
#include "support/datafixtures.h"

#include "grids/columnsettingsstatements.h"
#include "grids/form002.h"
#include "grids/gridsettingstable.h"
#include "platform/grid/colorvalue.h"
#include "platform/grid/sheetgrid.h"
#include "platform/grid/sheetmodel.h"
#include "support/messagescript.h"
#include "platform/parameterlabel.h"
#include "platform/waitpicture.h"
#include "platform/windowregistry.h"

#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Opens the dialog the way a list does and waits for its rows.
Form002 *openForRawMaterials(const QString &key = QStringLiteral("form1001"))
{
    Form002 *dialog = WindowRegistry::get<Form002>();
    // The labels carry the dialog's input, so they are filled before show(). The function returns
    // right after show(); its callers poll the row count before they touch the grid.
    dialog->Lab_SQL1->setText(ColumnSettingsStatements::listing(GridSettingsTables::get(u"ylsx")));
    dialog->Lab_SQL2->setText(ColumnSettingsStatements::rowPrefix(GridSettingsTables::get(u"ylsx")));
    dialog->Lab_Form->setText(key);
    dialog->show();
    return dialog;
}

int rowOf(const sheet::SheetGrid &grid, const QString &name1)
{
    // Starts at 1 to skip the header row. Column 1 holds the original name, which stays put when a
    // test changes the caption in column 2. A name that is not listed gives -1.
    for (int r = 1; r < grid.rows(); ++r) {
        if (grid.cellText(r, 1) == name1)
            return r;
    }
    return -1;
}

// Maps each settings id to caption, alignment, visibility and width, at indexes 0 to 3 in that
// order; the tests index into the list by these positions. Being keyed by id, two snapshots
// compare equal whatever order the rows are read in. A failed read gives an empty map.
QMap<QString, QStringList> storedRows()
{
    DbScope scope;
    QMap<QString, QStringList> rows;
    DbResult rs = RunSql(scope, QStringLiteral("select * from ylsx_grid_set"));
    for (; rs && !rs->eof(); rs->moveNext())
        rows.insert(rs->text("ylsx_grid_id"), {rs->text("ylsx_grid_name2"), rs->text("ylsx_grid_alignment"),
                                               rs->text("ylsx_grid_visible"), rs->text("ylsx_grid_width")});
    return rows;
}

// Typing starts the cell's editor with the first key; the rest goes to it.
void typeIntoCell(sheet::SheetGrid &grid, const QString &text)
{
    // The text must not be empty, and its first character must be Latin-1, since toLatin1() turns
    // others into 0. For "xy" the grid gets x, and y and Return go to whichever widget has the
    // focus after that.
    QTest::keyClick(&grid, text.at(0).toLatin1());
    QWidget *editor = QApplication::focusWidget();
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
}

void closeDialog()
{
    // find() is used here, not get(), because there may be no dialog left to close, as after the
    // Escape test. The wait allows for the registry entry going away some time after close().
    if (Form002 *dialog = WindowRegistry::find<Form002>())
        dialog->close();
    QTRY_VERIFY(!WindowRegistry::find<Form002>());
}

} // namespace

class Form002Tests : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each data row, also when a check failed and the test returned
    // early, so a dialog left open cannot be picked up by the next run.
    void cleanup() { closeDialog(); }

    void listsEverySettingsRowWithItsEditors_data() { addBackendColumn(); addBackendRows(); }
    void listsEverySettingsRowWithItsEditors();

    void onlySpareCaptionsCanBeTyped_data() { addBackendColumn(); addBackendRows(); }
    void onlySpareCaptionsCanBeTyped();

    void duplicateCaptionsAreRefused_data();
    void duplicateCaptionsAreRefused();

    void saveWritesAlignmentAndVisibility_data() { addBackendColumn(); addBackendRows(); }
    void saveWritesAlignmentAndVisibility();

    void labelsNamingNoKnownTableWriteNothing_data() { addBackendColumn(); addBackendRows(); }
    void labelsNamingNoKnownTableWriteNothing();

    void escapeClosesWithoutSaving_data() { addBackendColumn(); addBackendRows(); }
    void escapeClosesWithoutSaving();
};

void Form002Tests::listsEverySettingsRowWithItsEditors()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    DbScope scope;
    // Row 13 gets an alignment that is none of the known letters and is marked hidden, before the
    // dialog reads the table; row 12 stays as shipped for contrast.
    QVERIFY(!RunSql(scope, QStringLiteral("update ylsx_grid_set set ylsx_grid_alignment = 'x', "
                                          "ylsx_grid_visible = 'F' where ylsx_grid_id = '13'")).failed());
    Form002 *dialog = openForRawMaterials();
    sheet::SheetGrid &grid = *dialog->Grid1;
    // 18 shipped settings rows plus the header.
    QTRY_COMPARE(grid.rows(), 19);
    QVERIFY(dialog->picLOAD->isHidden());
    QCOMPARE(grid.cellText(0, 1), QStringLiteral("原名称"));
    // Column 0 holds the settings id and is kept at width 0, so the id is in the grid without
    // being seen.
    QCOMPARE(grid.columnWidth(0), 0);

    const int first = rowOf(grid, QStringLiteral("编号"));
    QCOMPARE(grid.cellText(first, 0), QStringLiteral("12"));
    QCOMPARE(grid.cellText(first, 3), QStringLiteral("左对齐"));
    QCOMPARE(grid.cellText(first, 4), QStringLiteral("1"));
    QVERIFY(grid.model()->cellLocked(first, 2));
    QVERIFY(grid.model()->cellLocked(first, 1));

    const int second = rowOf(grid, QStringLiteral("原料名称"));
    // An unknown alignment shows as empty text, and so does visibility F, where a visible row
    // shows "1".
    QCOMPARE(grid.cellText(second, 3), QString());
    QCOMPARE(grid.cellText(second, 4), QString());

    const int spare = rowOf(grid, QStringLiteral("自定义1"));
    // A spare caption is unlocked and has its own background colour. The locked caption has no
    // colour set, which reads back as an invalid QColor.
    QVERIFY(!grid.model()->cellLocked(spare, 2));
    QCOMPARE(grid.model()->cellBackColor(spare, 2), sheet::colorFromValue(0xFFFFC0));
    QVERIFY(!grid.model()->cellBackColor(first, 2).isValid());

    // The picture is taken just when the variable is set, and for one backend, because the file
    // name is fixed and a second run would overwrite it.
    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    if (!shots.isEmpty() && backend == Backend::Local)
        QVERIFY(dialog->grab().save(QDir(shots).filePath(QStringLiteral("column-settings.png"))));
}

void Form002Tests::onlySpareCaptionsCanBeTyped()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Form002 *dialog = openForRawMaterials();
    sheet::SheetGrid &grid = *dialog->Grid1;
    QTRY_COMPARE(grid.rows(), 19);
    // Key presses need a window that is on screen and a grid that has the focus, since
    // typeIntoCell() finds the editor through the focus widget.
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    grid.setFocus();

    const int fixed = rowOf(grid, QStringLiteral("编号"));
    grid.setCurrentCell(fixed, 2);
    typeIntoCell(grid, QStringLiteral("xy"));
    // The same keys that change the spare row below must leave this system caption as it was.
    QCOMPARE(grid.cellText(fixed, 2), QStringLiteral("编号"));

    const int spare = rowOf(grid, QStringLiteral("自定义2"));
    grid.setCurrentCell(spare, 2);
    typeIntoCell(grid, QStringLiteral("xy"));
    QCOMPARE(grid.cellText(spare, 2), QStringLiteral("xy"));
}

void Form002Tests::duplicateCaptionsAreRefused_data()
{
    addBackendColumn();
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("refused");
    // The two captions go to the spare rows 自定义1 and 自定义2. Here the first one clashes with the
    // caption of row 12, so the check has to cover system rows as well as spare ones.
    addBackendCase("same as a system column", QStringLiteral("编号"), QStringLiteral("长度"), true);
    addBackendCase("two spare columns alike", QStringLiteral("长度"), QStringLiteral("长度"), true);
    // Empty captions count as equal to each other, so two blanks are refused too.
    addBackendCase("two empty captions", QString(), QString(), true);
    // The comparison is exact: neither letter case nor a trailing blank is evened out, so these
    // last two pairs are distinct and get saved.
    addBackendCase("letter case differs", QStringLiteral("Size"), QStringLiteral("size"), false);
    addBackendCase("trailing blank differs", QStringLiteral("长度"), QStringLiteral("长度 "), false);
}

void Form002Tests::duplicateCaptionsAreRefused()
{
    QFETCH(Backend, backend);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, refused);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const QMap<QString, QStringList> before = storedRows();
    Form002 *dialog = openForRawMaterials(QStringLiteral("form9999"));
    sheet::SheetGrid &grid = *dialog->Grid1;
    QTRY_COMPARE(grid.rows(), 19);
    grid.setCellText(rowOf(grid, QStringLiteral("自定义1")), 2, first);
    grid.setCellText(rowOf(grid, QStringLiteral("自定义2")), 2, second);

    MessageScript script;
    // The answer is queued before the click because the message box opens inside Command1_Click().
    script.answer(MessageAnswer::Ok);
    dialog->Command1_Click();
    QCOMPARE(script.shown().size(), 1);
    QCOMPARE(script.shown().at(0).title, QStringLiteral("系统提示"));
    if (refused) {
        QCOMPARE(script.shown().at(0).text, QStringLiteral("保存失败，字段名称重复！"));
        QCOMPARE(script.shown().at(0).icon, MessageIcon::Critical);
        // A refusal must leave the whole table as it was, not just the two edited rows.
        QCOMPARE(storedRows(), before);
    } else {
        QCOMPARE(script.shown().at(0).text, QStringLiteral("表格设置成功！"));
        QCOMPARE(script.shown().at(0).icon, MessageIcon::Information);
        // Ids run from 12 in list order, so 自定义1 is row 25 and 自定义2 is row 26; index 0 is the
        // caption.
        QCOMPARE(storedRows().value("25").at(0), first);
        QCOMPARE(storedRows().value("26").at(0), second);
    }
}

void Form002Tests::saveWritesAlignmentAndVisibility()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    DbScope scope;
    // Done before the snapshot below, so the 'x' is part of what the save has to preserve.
    QVERIFY(!RunSql(scope, QStringLiteral("update ylsx_grid_set set ylsx_grid_alignment = 'x' "
                                          "where ylsx_grid_id = '14'")).failed());
    const QMap<QString, QStringList> before = storedRows();
    Form002 *dialog = openForRawMaterials();
    sheet::SheetGrid &grid = *dialog->Grid1;
    QTRY_COMPARE(grid.rows(), 19);
    const int name = rowOf(grid, QStringLiteral("原料名称"));
    grid.setCellText(name, 3, QStringLiteral("右对齐"));
    grid.setCellText(name, 4, QString());

    MessageScript script;
    // One answer for each of the two saves. The second save runs on the grid as the first left it
    // and must succeed again with the same stored result.
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    dialog->Command1_Click();
    dialog->Command1_Click();
    QCOMPARE(script.messages(), (QStringList{"表格设置成功！", "表格设置成功！"}));

    QMap<QString, QStringList> expected = before;
    // Row 13 is 原料名称: 右对齐 is stored as R at index 1, and the emptied visibility cell as F at index
    // 2.
    expected["13"][1] = "R";
    expected["13"][2] = "F";
    // The row with an alignment the dialog shows empty keeps it; the width
    // is not the dialog's business.
    QCOMPARE(storedRows(), expected);
    // Confirms that the snapshot really held the 'x'; without it the comparison above would say
    // nothing about unknown alignments.
    QCOMPARE(expected.value("14").at(1), QStringLiteral("x"));
}

void Form002Tests::labelsNamingNoKnownTableWriteNothing()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Form002 *dialog = WindowRegistry::get<Form002>();
    // Both statements are well formed but read a table that is not a grid settings table, so the
    // dialog must neither list its rows nor save to it.
    dialog->Lab_SQL1->setText(QStringLiteral("select user_name,user_password,user_qx,user_qx,user_qx from user_table"));
    dialog->Lab_SQL2->setText(QStringLiteral("select user_name,user_password,user_qx,user_qx from user_table where user_name='"));
    dialog->Lab_Form->setText(QStringLiteral("form1001"));
    dialog->show();
    // There are no rows to wait for here, so the end of loading is taken from Timer1 having
    // stopped, after the event loop has had a turn.
    QTest::qWait(0);
    QTRY_VERIFY(!dialog->findChild<QTimer *>(QStringLiteral("Timer1"))->isActive());
    QCOMPARE(dialog->Grid1->rows(), 1);

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    dialog->Command1_Click();
    QCOMPARE(script.messages(), QStringList{QStringLiteral("表格设置的参数错误，未保存！")});
}

void Form002Tests::escapeClosesWithoutSaving()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const QMap<QString, QStringList> before = storedRows();
    Form002 *dialog = openForRawMaterials();
    QTRY_COMPARE(dialog->Grid1->rows(), 19);
    dialog->Grid1->setCellText(rowOf(*dialog->Grid1, QStringLiteral("自定义1")), 2, QStringLiteral("新名"));
    // The key goes to the button rather than the grid, and must still close the dialog. The
    // caption changed above is then dropped without being stored.
    QTest::keyClick(dialog->Command1, Qt::Key_Escape);
    QTRY_VERIFY(!WindowRegistry::find<Form002>());
    QCOMPARE(storedRows(), before);
}

QObject *makeForm002Tests()
{
    // The object has no parent, so whoever calls this has to delete it.
    return new Form002Tests;
}

#include "tst_form002.moc"
