/*
 * Types a fixed set of awkward texts into the program's dialogs and checks the database
 * afterwards. Each test row names an entry of targets() and a back end; runTarget() opens a fresh
 * session, reaches the dialog through the menu or list a user would take, and runs the corpus
 * through it. Input dialogs go through typeAndSave(), which compares the database before and after
 * a save, while query dialogs must list the one record that holds the sample. A sample may also be
 * refused with a message, but in silence neither lost nor altered. Results gather in a Tally per
 * row and in total() for the closing report.
 */
#include "systemfixture.h"

#include "support/datafixtures.h"
#include "support/messagescript.h"

#include "app/mdimain.h"
#include "core/numberparse.h"
#include "core/schema.h"
#include "designs/categorydialog.h"
#include "designs/querydialog.h"
#include "platform/parameterlabel.h"
#include "designs/recorddialog.h"
#include "platform/grid/sheetgrid.h"
#include "tasks/cataloguedialog.h"
#include "tasks/form4002.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QPushButton>
#include <QTreeWidget>

#include <optional>

namespace {

// Texts users type that the program must store as typed or refuse aloud.
struct Sample
{
    const char *name;
    QString text;
};

// The texts must differ from one another, because the queries and code lists expect one match per
// sample. The position matters too: sample n - 1 belongs to stored row n, and sampleRow() uses n
// as a day of January, so the list cannot grow beyond 31 entries.
const QList<Sample> &corpus()
{
    static const QList<Sample> samples{
        {"quotes", QStringLiteral("O'Brien \"引号\" ''")},
        {"statement", QStringLiteral("'; drop table ylsx_table; --")},
        {"backslashes", QStringLiteral("C:\\石材\\\\ \\'")},
        {"percent", QStringLiteral("100%")},
        {"underscore", QStringLiteral("a_b_")},
        {"control characters", QStringLiteral("制表\t换行\n回车\r响铃") + QChar(7)},
        {"10000 characters", QString(5000, QChar(0x77F3)) + QString(5000, QLatin1Char('x'))},
        {"emoji", QStringLiteral("石材😀🧱")},
        {"outside GBK", QStringLiteral("𠀀𪚥€")},
        {"blanks around", QStringLiteral("  前后空格  ")},
        {"1e308", QStringLiteral("1e308")},
        {"-0", QStringLiteral("-0")},
        {"full-width digits", QStringLiteral("１２３")},
    };
    return samples;
}

// Types a text key by key: one key event per character, its text the
// character (a pair of surrogates travels as one key).
void typeKeys(QWidget *box, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An emoji is two QChars, a high and a low surrogate, and is sent as one key of length 2.
        // A high surrogate at the very end goes alone.
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString key = text.mid(i, n);
        // Skips the low half of a pair; the loop adds the other step.
        i += n - 1;
        // For letters and digits Qt's key codes equal the upper-case ASCII code, so 'x' is sent as
        // 0x58, Qt::Key_X. Characters beyond ASCII have no such code here and travel in the
        // event's text alone.
        const int code = key.size() == 1 && key.at(0).unicode() < 0x80 ? int(key.at(0).toUpper().unicode()) : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, key);
        // Sent straight to the box and handled before the call returns, so the next key meets the
        // finished result of this one.
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, key);
        QApplication::sendEvent(box, &release);
    }
}

// A key with Ctrl held, carrying the control character a keyboard gives it.
void controlKey(QWidget *box, Qt::Key key)
{
    // Ctrl+A carries character 1 and Ctrl+V character 22, counted from Qt::Key_A.
    const QString text(QChar(key - Qt::Key_A + 1));
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier, text);
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier, text);
    QApplication::sendEvent(box, &release);
}

// Enters a text into a box as a user does: select what is there, then type
// it, or paste it where keys cannot carry it (control characters, long
// text) or where a typed key opens a picker.
void enter(QLineEdit *box, const QString &text, bool paste)
{
    box->setFocus();
    controlKey(box, Qt::Key_A);
    // "100%" is typed; the 10000-character sample and the one with tab, line breaks and bell are
    // pasted.
    const bool typeable = !paste && text.size() < 100
                          && std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
    if (typeable) {
        typeKeys(box, text);
        return;
    }
    // Filled before Ctrl+V is sent, since the box reads the clipboard while handling that key.
    QApplication::clipboard()->setText(text);
    controlKey(box, Qt::Key_V);
}

// Selects the branch of runTarget(). Query and UsageQuery rows run in QueryCorpusTests and the
// others in InputCorpusTests, so a new kind needs a branch here and a look at addTargetRows().
enum class Kind { AddRecord, ModifyRecord, AddCategory, ModifyCategory, CodeList, Query, Catalogue, UsageQuery };

struct Target
{
    // Also the start of the test row's name, so it must be unique. The two usage queries therefore
    // carry a suffix and are not window names; their branch opens Form4011 by its literal name.
    const char *dialog;   // the window typed into
    Kind kind;
    const char *entry;    // the menu entry of its list; null: the receipt opener
    const char *list;
    const char *button;   // the list's button that opens the dialog
    // For an input dialog this is the one table a save may change; for a query it is the table the
    // samples are stored in beforehand.
    const char *table;
    // A query's text field: its caption in the field list and its column;
    // for a catalogue dialog the category chosen first and its name column.
    const char *caption = nullptr;
    // For a usage query the caption is the object name of the input, such as TXT_cpmc, and this is
    // the column that the input filters.
    const char *column = nullptr;
};

// Test rows refer to an entry by its index. Code lists have neither list nor button, because their
// menu entry opens the window that is typed into.
const QList<Target> &targets()
{
    static const QList<Target> all{
        {"Form1002", Kind::AddRecord, "M_ylsxb", "Form1001", "Command1", "ylsx_table"},
        {"Form1031", Kind::AddRecord, "M_cpsxb", "Form1030", "Command1", "cpsx_table"},
        {"Form1012", Kind::AddRecord, "M_khda", "Form1011", "Command1", "kh_table"},
        {"Form1016", Kind::AddRecord, "M_gysda", "Form1015", "Command1", "gys_table"},
        {"Form5002", Kind::AddRecord, "M_ybjl", "Form5001", "Command1", "ybjl_table"},
        {"Form2002", Kind::AddRecord, nullptr, "Form2001", "Command8", "ls_cgrk_table"},
        {"Form1003", Kind::ModifyRecord, "M_ylsxb", "Form1001", "Command2", "ylsx_table"},
        {"Form1032", Kind::ModifyRecord, "M_cpsxb", "Form1030", "Command2", "cpsx_table"},
        {"Form1013", Kind::ModifyRecord, "M_khda", "Form1011", "Command2", "kh_table"},
        {"Form1017", Kind::ModifyRecord, "M_gysda", "Form1015", "Command2", "gys_table"},
        {"Form5003", Kind::ModifyRecord, "M_ybjl", "Form5001", "Command2", "ybjl_table"},
        {"Form2003", Kind::ModifyRecord, nullptr, "Form2001", "Command9", "ls_cgrk_table"},
        {"Form1006", Kind::AddCategory, "M_yllb", "Form1005", "Command1", "yllb_table"},
        {"Form1035", Kind::AddCategory, "M_cplb", "Form1034", "Command1", "cplb_table"},
        {"Form10081", Kind::AddCategory, "M_dqsz", "Form1008", "Command1", "dq_table"},
        {"Form1020", Kind::AddCategory, "M_ckcwsz", "Form1019", "Command1", "ckcw_table"},
        {"Form1007", Kind::ModifyCategory, "M_yllb", "Form1005", "Command2", "yllb_table"},
        {"Form1036", Kind::ModifyCategory, "M_cplb", "Form1034", "Command2", "cplb_table"},
        {"Form10082", Kind::ModifyCategory, "M_dqsz", "Form1008", "Command2", "dq_table"},
        {"Form1021", Kind::ModifyCategory, "M_ckcwsz", "Form1019", "Command2", "ckcw_table"},
        {"Form1004", Kind::Query, "M_ylsxb", "Form1001", "command4", "ylsx_table", "原料名称", "ylsx_name"},
        {"Form1033", Kind::Query, "M_cpsxb", "Form1030", "command4", "cpsx_table", "产品名称", "cpsx_name"},
        {"Form1014", Kind::Query, "M_khda", "Form1011", "command4", "kh_table", "客户名称", "kh_name"},
        {"Form1018", Kind::Query, "M_gysda", "Form1015", "command4", "gys_table", "供应商名称", "gys_name"},
        {"Form5004", Kind::Query, "M_ybjl", "Form5001", "command4", "ybjl_table", "样板名称", "ybjl_ybmc"},
        {"Form3002", Kind::Query, "M_cppf", "Form3001", "Command2", "cpsx_table", "产品名称", "cpsx_name"},
        {"Form1009", Kind::CodeList, "M_jldw", nullptr, nullptr, "jldw_table"},
        {"Form1010", Kind::CodeList, "M_bz", nullptr, nullptr, "bz_table"},
        {"Form1037", Kind::CodeList, "M_sccj", nullptr, nullptr, "sccj_table"},
        {"Form4003", Kind::Catalogue, "M_sczld", "Form4001", "Command1", "sc_yslb_table", "方形", "sc_yslb_name"},
        {"Form4004", Kind::Catalogue, "M_sczld", "Form4001", "command3", "sc_ysmc_table", "异形", "sc_ysmc_name"},
        {"Form4006", Kind::Catalogue, "M_sczld", "Form4001", "Command8", "sc_ysmc_table", "方形", "sc_ysmc_name"},
        {"Form4008", Kind::Query, "M_zldcx", "Form4007", "Command1", "scd_mx_table", "客户名称", "scd_mx_khmc"},
        {"Form4011 product", Kind::UsageQuery, "M_ylsyltj", "Form4010", "Command1", "scd_pf_table", "TXT_cpmc", "scd_pf_cpmc"},
        {"Form4011 workshop", Kind::UsageQuery, "M_ylsyltj", "Form4010", "Command1", "scd_pf_table", "Com_CJ", "scd_pf_sccj"},
    };
    return all;
}

QWidget *window(const char *name)
{
    return shownWindow(QString::fromLatin1(name));
}

void click(QWidget *w, const char *button)
{
    auto *b = w ? w->findChild<QAbstractButton *>(QString::fromLatin1(button)) : nullptr;
    // A failed check leaves just this function. The test is marked as failed, but the caller
    // carries on with its next line.
    QVERIFY2(b && b->isEnabled(), button);
    QTest::mouseClick(b, Qt::LeftButton);
}

sheet::SheetGrid *gridOf(QWidget *w)
{
    // A null window gives a null grid, so a lookup by name can be passed in directly.
    return w ? w->findChild<sheet::SheetGrid *>(QStringLiteral("Grid1")) : nullptr;
}

// The rows of `table` as text by column name.
QList<QMap<QString, QVariant>> rowsOf(const QString &table)
{
    QList<QMap<QString, QVariant>> rows;
    // The table must belong to the schema, since its definition is used for each row read.
    const TableDef *def = Schema::shipped().table(table);
    DbScope scope;
    DbResult rs = RunSql(scope, QStringLiteral("select * from ") + table);
    for (; rs && !rs->eof(); rs->moveNext()) {
        QMap<QString, QVariant> row;
        // Names come from the schema by position, which relies on "select *" returning the columns
        // in the schema's order.
        for (int c = 0; c < rs->fieldCount(); ++c)
            row.insert(def->columns.at(c).name, rs->field(c));
        rows.append(row);
    }
    return rows;
}

// What one typed sample came to.
struct Tally
{
    int tried = 0;
    int stored = 0;
    int refused = 0;
    // One sample can add several lines, for instance one per box, so the size is not a number of
    // samples.
    QStringList faults;
};

Tally &total()
{
    // One tally for the whole process. When several test objects run in one process, a later
    // report includes the sums of the earlier ones.
    static Tally t;
    return t;
}

// The text boxes of a dialog, each with the column it stores into (empty
// where the dialog does not say) and whether it is a number box.
struct Box
{
    QLineEdit *edit;
    QString column;
    bool number = false;
    // A typed key may open another window from this box, so enter() pastes into it instead.
    bool picker = false;
};

QList<Box> boxesOf(QWidget *dialog)
{
    // Each dialog class describes its boxes differently, hence the three branches. A dialog of
    // another class gives an empty list, which typeAndSave() treats as a failure.
    QList<Box> boxes;
    if (auto *record = qobject_cast<RecordDialog *>(dialog)) {
        for (const RecordField &f : record->descriptor().fields) {
            // Choice and date fields do not take free text, and a disabled or read-only box cannot
            // be typed into, so these are left out.
            if (f.choice || f.date || !record->Text.at(size_t(f.box))->isEnabled() || record->Text.at(size_t(f.box))->isReadOnly())
                continue;
            // A format marks a number box. A picker table or a key handler of its own marks a box
            // to paste into.
            boxes.append({record->Text.at(size_t(f.box)), f.column, f.format != nullptr, !f.picker.table.isEmpty() || bool(f.onKeyPress)});
        }
    } else if (auto *catalogue = qobject_cast<CatalogueDialog *>(dialog)) {
        // The name box, then the number boxes with the columns they store into.
        const bool categories = dialog->objectName() == QLatin1String("Form4003");
        // The name box is plain text: the two flags not given here stay false.
        boxes.append({catalogue->Text1, categories ? QStringLiteral("sc_yslb_name") : QStringLiteral("sc_ysmc_name")});
        // Form4004 has one number box, stored in sc_ysmc_tj, and the remaining catalogue dialog
        // has three, stored in sc_ysmc_l, sc_ysmc_w and sc_ysmc_h.
        const QList<QPair<const char *, const char *>> numbers =
            dialog->objectName() == QLatin1String("Form4004")
                ? QList<QPair<const char *, const char *>>{{"Text2", "sc_ysmc_tj"}}
                : QList<QPair<const char *, const char *>>{{"Text(0)", "sc_ysmc_l"}, {"Text(1)", "sc_ysmc_w"}, {"Text(2)", "sc_ysmc_h"}};
        // Form4003 stores a category name and nothing else, so its list of number boxes is empty.
        for (const auto &[box, column] : categories ? QList<QPair<const char *, const char *>>() : numbers) {
            auto *edit = dialog->findChild<QLineEdit *>(QString::fromLatin1(box));
            if (edit)
                boxes.append({edit, QString::fromLatin1(column), true});
        }
    } else if (auto *category = qobject_cast<CategoryDialog *>(dialog)) {
        for (QLineEdit *edit : category->Text) {
            // No column is known here. typeAndSave() counts matching cells of the row instead of
            // checking box by box.
            if (edit && edit->isEnabled() && !edit->isReadOnly())
                boxes.append({edit, {}, false, false});
        }
    }
    return boxes;
}

// Types one sample into every box and saves; then judges what the save did
// to the database. `row` finds the row the save wrote among the table's.
void typeAndSave(QWidget *dialog, const Target &t, const Sample &sample, const char *saveButton,
                 const std::function<QMap<QString, QVariant>(const QList<QMap<QString, QVariant>> &)> &row,
                 Tally &tally, const QString *shownBefore = nullptr)
{
    // A call ends as stored, as refused or with faults. Refused means that a message was shown and
    // no table changed; a save that does nothing in silence is a fault.
    const QList<Box> boxes = boxesOf(dialog);
    QVERIFY2(!boxes.isEmpty(), t.dialog);
    // A modify dialog reads back what the last save stored.
    if (shownBefore) {
        // Null until an earlier sample was stored. Number boxes are passed over, because they show
        // a number and not the text that was typed.
        for (const Box &box : boxes) {
            if (!box.number && box.edit->text() != *shownBefore)
                tally.faults.append(QStringLiteral("%1 %2: shows %3 characters \"%4\" after storing %5")
                                        .arg(QString::fromLatin1(t.dialog), QString::fromLatin1(sample.name))
                                        .arg(box.edit->text().size())
                                        .arg(box.edit->text().left(40))
                                        .arg(shownBefore->size()));
        }
    }
    // Taken before the typing, so a change made by merely filling a box is caught as well.
    const QMap<QString, QStringList> before = databaseContents();
    MessageScript script;
    // Two answers are queued, so a save that shows a second box after the first does not meet an
    // unscripted one.
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    QStringList shownTexts;
    QList<QString> numbers;
    for (const Box &box : boxes)
        enter(box.edit, sample.text, box.picker);
    // What the boxes hold when the save reads them (number boxes normalise
    // themselves when left, which the save's button press does).
    click(dialog, saveButton);
    // Text boxes get an entry too, so that an index means the same box in both lists.
    for (const Box &box : boxes)
        numbers.append(box.edit ? box.edit->text() : QString());
    const QMap<QString, QStringList> after = databaseContents();
    const QStringList changed = changedTables(before, after);
    ++tally.tried;
    const QString where = QStringLiteral("%1 %2: ").arg(QString::fromLatin1(t.dialog), QString::fromLatin1(sample.name));
    // Any difference in the table's rows counts as written; whether it is the right difference is
    // judged further down.
    const bool wrote = changed.contains(QString::fromLatin1(t.table));
    const QStringList messages = script.messages();
    const QStringList success{QStringLiteral("添加成功!"), QStringLiteral("修改成功!"), QStringLiteral("保存成功!"),
                              QStringLiteral("添加成功! 是否继续？")};
    // The first message decides. No message at all is not a refusal, and neither is one of the
    // success texts.
    const bool refusedAloud = !messages.isEmpty() && !success.contains(messages.first());
    if (!wrote) {
        if (refusedAloud && changed.isEmpty()) {
            ++tally.refused;
            qInfo("%s refused: %s", qPrintable(where), qPrintable(messages.join(u'|')));
            return;
        }
        tally.faults.append(where + QStringLiteral("nothing stored, messages: ") + messages.join(u'|')
                            + QStringLiteral(", changed: ") + changed.join(u','));
        return;
    }
    // The save must change its own table and no other. This is where the sample that looks like an
    // SQL statement would show if it reached a different table.
    if (changed != QStringList{QString::fromLatin1(t.table)}) {
        tally.faults.append(where + QStringLiteral("other tables changed: ") + changed.join(u','));
        return;
    }
    // Read afresh after the save. The caller's function picks the row, by difference for a new
    // record and by code for a modified one.
    const QMap<QString, QVariant> stored = row(rowsOf(QString::fromLatin1(t.table)));
    if (stored.isEmpty()) {
        tally.faults.append(where + QStringLiteral("the written row is not found"));
        return;
    }
    int exact = 0;
    int texts = 0;
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        const Box &box = boxes.at(i);
        if (box.number) {
            // A number box keeps the number it shows.
            const double shown = Val(numbers.at(i));
            const double kept = stored.value(box.column).toDouble();
            // The tolerant comparison is relative, to about twelve digits, so a value that lost
            // its last bits in the database still matches.
            if (!(shown == kept || qFuzzyCompare(shown, kept)))
                tally.faults.append(where + box.column + QStringLiteral(" shows %1, stored %2").arg(numbers.at(i)).arg(kept));
            continue;
        }
        ++texts;
        // Counted as a text all the same, because the check below compares the number of matching
        // cells with it.
        if (box.column.isEmpty())
            continue;
        const QString kept = stored.value(box.column).toString();
        if (kept == sample.text)
            ++exact;
        else
            tally.faults.append(where + box.column + QStringLiteral(" stored %1 characters \"%2\"").arg(kept.size()).arg(kept.left(40)));
    }
    // With two boxes and the sample "100%", two cells of the row must read "100%". The count
    // cannot tell which box filled which cell.
    if (boxes.first().column.isEmpty()) {
        // Category dialogs: every box's text is one cell of the row.
        exact = int(std::count_if(stored.cbegin(), stored.cend(), [&](const QVariant &v) { return v.toString() == sample.text; }));
        if (exact != texts)
            tally.faults.append(where + QStringLiteral("%1 of %2 boxes stored exactly").arg(exact).arg(texts));
    }
    ++tally.stored;
}

void openList(MDImain *main, const Target &t)
{
    // The receipt has no menu entry in the table, so the main window is asked for it directly.
    if (!t.entry) {
        main->OpenNewPurchaseReceipt();
        QVERIFY(QTest::qWaitFor([&] { return window(t.list) != nullptr; }, 3000));
        QTest::qWait(300);
        return;
    }
    auto *action = main->findChild<QAction *>(QString::fromLatin1(t.entry));
    QVERIFY(action);
    action->trigger();
    // The window may appear a little after the trigger, hence the wait of up to three seconds.
    QVERIFY(QTest::qWaitFor([&] { return window(t.list) != nullptr; }, 3000));
}

// A record the modify dialogs start from, in the list's first row.
void chooseStoredRecord(const Target &t, bool fill)
{
    QWidget *list = window(t.list);
    sheet::SheetGrid *grid = gridOf(list);
    QVERIFY(grid);
    // A grid with one row holds just its captions. The code added here is that of the row
    // storeSampleRows() writes for count 1: base 100 plus 1.
    if (fill && grid->rows() == 1)
        grid->addItem(testCode(101));
    QVERIFY(QTest::qWaitFor([&] { return grid->rows() > 1; }, 3000));
    // A real click on the first data row, so the list's own selection handling runs before its
    // modify button is pressed.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, 2).center());
}

void runTarget(Backend backend, int target)
{
    const Target &t = targets().at(target);
    // Each test row gets its own database and main window, so what one dialog stored cannot
    // influence the next.
    MainSession session(backend);
    // Leaves the function with a skip or a failure when the back end is missing; it must come
    // before open(), which would just return false.
    REQUIRE_DATABASE(session.database());
    QVERIFY(session.open());
    Tally tally;
    const QString table = QString::fromLatin1(t.table);

    switch (t.kind) {
    case Kind::AddRecord:
    case Kind::AddCategory: {
        openList(session.main(), t);
        // The add dialog stays open for the next record.
        const bool shown = whileWindowShown(QString::fromLatin1(t.dialog), [&] { click(window(t.list), t.button); },
                                            [&](QWidget *dialog) {
            for (const Sample &sample : corpus()) {
                // The new record's code is not known in advance, so the record is found as the row
                // that was not there before this sample.
                const QList<QMap<QString, QVariant>> rowsBefore = rowsOf(table);
                typeAndSave(dialog, t, sample, "Command1", [&](const QList<QMap<QString, QVariant>> &rows) {
                    for (const auto &r : rows) {
                        if (!rowsBefore.contains(r))
                            return r;
                    }
                    return QMap<QString, QVariant>();
                }, tally);
            }
        });
        QVERIFY(shown);
        break;
    }
    case Kind::ModifyRecord:
    case Kind::ModifyCategory: {
        openList(session.main(), t);
        // One row with the code testCode(101), the same code chooseStoredRecord() puts into an
        // empty grid. The receipt's line is made through its own add dialog instead.
        if (t.entry)
            QVERIFY(storeSampleRows(table, 1));
        else
            QVERIFY(addReceiptLine());
        const QString key = Schema::shipped().table(table)->keyColumn;
        // The text the record holds now, empty until a first sample was stored. It is handed to
        // typeAndSave(), which expects the reopened dialog to show it.
        std::optional<QString> stored;
        for (const Sample &sample : corpus()) {
            const int storedBefore = tally.stored;
            // Chosen again for each sample, since the dialog is closed and opened anew every time.
            chooseStoredRecord(t, t.kind == Kind::ModifyRecord);
            const bool shown = whileWindowShown(QString::fromLatin1(t.dialog), [&] { click(window(t.list), t.button); },
                                                [&](QWidget *dialog) {
                // The record the dialog changes, as its opener named it.
                QString code;
                // The two dialog classes share no base that offers the code label here, so each is
                // tried in turn.
                if (auto *record = qobject_cast<RecordDialog *>(dialog))
                    code = record->Lab_code->text();
                else if (auto *category = qobject_cast<CategoryDialog *>(dialog))
                    code = category->Lab_code->text();
                QVERIFY(!code.isEmpty());
                typeAndSave(dialog, t, sample, "Command1", [&](const QList<QMap<QString, QVariant>> &rows) {
                    for (const auto &r : rows) {
                        if (r.value(key).toString() == code)
                            return r;
                    }
                    return QMap<QString, QVariant>();
                }, tally, stored ? &*stored : nullptr);
            });
            QVERIFY2(shown, sample.name);
            // After a refusal the record still holds the earlier sample, so that one stays the
            // expected text.
            if (tally.stored > storedBefore)
                stored = sample.text;
        }
        break;
    }
    case Kind::Query: {
        // One record per sample, its field holding the sample; a query for
        // the sample must find that record alone.
        QList<QVariantList> rows;
        // "percent" is the fourth sample: its row gets the code testCode(104), and the query for
        // "100%" must list that code alone. The other text columns get their usual made-up values.
        for (int n = 1; n <= corpus().size(); ++n)
            rows.append(sampleRow(table, n, 100, {{QString::fromLatin1(t.column), corpus().at(n - 1).text}}));
        QVERIFY(storeRows(table, rows));
        openList(session.main(), t);
        // Taken after the rows were stored, so any difference at the end comes from the queries.
        const QMap<QString, QStringList> before = databaseContents();
        for (int n = 1; n <= corpus().size(); ++n) {
            const Sample &sample = corpus().at(n - 1);
            MessageScript script;
            script.answer(MessageAnswer::Ok);
            const bool shown = whileWindowShown(QString::fromLatin1(t.dialog), [&] { click(window(t.list), t.button); },
                                                [&](QWidget *w) {
                auto *dialog = qobject_cast<QueryDialog *>(w);
                QVERIFY(dialog);
                // The field list is searched by its caption; -1 means the dialog does not offer
                // the field, and the check below stops there.
                const int index = dialog->Com_zd[0]->findText(QString::fromUtf8(t.caption));
                QVERIFY2(index >= 0, t.caption);
                dialog->Com_zd[0]->setCurrentIndex(index);
                // The handler is called directly, as setCondition() does, and before the
                // comparison and the value are filled in.
                dialog->Com_zd_Click(0);
                dialog->Com_tj[0]->setEditText(QStringLiteral("等于"));
                // The value box opens no picker, so short samples are typed key by key.
                enter(dialog->txt_nr1[0], sample.text, false);
                click(dialog, "Command1");
            });
            QVERIFY2(shown, sample.name);
            ++tally.tried;
            const QString where = QStringLiteral("%1 %2: ").arg(QString::fromLatin1(t.dialog), QString::fromLatin1(sample.name));
            sheet::SheetGrid *grid = gridOf(window(t.list));
            QStringList found;
            // Row 0 holds the captions; column 1 holds the record's code.
            for (int r = 1; r < grid->rows(); ++r)
                found.append(grid->cellText(r, 1));
            // Any message counts as a refusal here, even if the list happens to hold rows.
            if (!script.messages().isEmpty()) {
                ++tally.refused;
                qInfo("%s refused: %s", qPrintable(where), qPrintable(script.messages().join(u'|')));
            } else if (found == QStringList{testCode(100 + n)}) {
                ++tally.stored;
            } else {
                tally.faults.append(where + QStringLiteral("found ") + found.join(u','));
            }
        }
        const QStringList changed = changedTables(before, databaseContents());
        if (!changed.isEmpty())
            tally.faults.append(QStringLiteral("%1: a query changed %2").arg(QString::fromLatin1(t.dialog), changed.join(u',')));
        break;
    }
    case Kind::Catalogue: {
        // The style chooser that F6 of a new order opens; each sample typed
        // into one opening of the add dialog, its category chosen first.
        QVERIFY(storeRows(QStringLiteral("sc_yslb_table"), {{testCode(701), QStringLiteral("异形")}}));
        openList(session.main(), t);
        QTest::qWait(300);
        // Two calls nest here: the whole corpus runs while the chooser is open, and each sample
        // opens the add dialog from inside it. The outer poll has stopped by then, so the two do
        // not disturb each other.
        const bool shown = whileWindowShown(QStringLiteral("Form4002"), [&] {
            QTest::keyClick(gridOf(window(t.list)), Qt::Key_F6);
        }, [&](QWidget *w) {
            auto *chooser = qobject_cast<Form4002 *>(w);
            // The tree can be filled after the window shows, so its first entry is waited for.
            QVERIFY(chooser && QTest::qWaitFor([chooser] { return chooser->TreeView1->topLevelItemCount() > 0; }, 5000));
            for (const Sample &sample : corpus()) {
                const QList<QTreeWidgetItem *> nodes =
                    chooser->TreeView1->findItems(QString::fromUtf8(t.caption), Qt::MatchExactly);
                // The category must be there exactly once; with none or two the click below would
                // not be certain to choose it.
                QVERIFY(nodes.size() == 1);
                // The add button is pressed with this category chosen, so the click is repeated
                // before each opening.
                QTest::mouseClick(chooser->TreeView1->viewport(), Qt::LeftButton, {},
                                  chooser->TreeView1->visualItemRect(nodes.first()).center());
                const QList<QMap<QString, QVariant>> rowsBefore = rowsOf(table);
                const bool opened = whileWindowShown(QString::fromLatin1(t.dialog), [&] { click(chooser, t.button); },
                                                     [&](QWidget *dialog) {
                    typeAndSave(dialog, t, sample, "Command1", [&](const QList<QMap<QString, QVariant>> &rows) {
                        for (const auto &r : rows) {
                            if (!rowsBefore.contains(r))
                                return r;
                        }
                        return QMap<QString, QVariant>();
                    }, tally);
                });
                QVERIFY2(opened, sample.name);
            }
        });
        QVERIFY(shown);
        break;
    }
    case Kind::UsageQuery: {
        // One material line per sample, the field holding the sample and its
        // material number its own; the run for the sample must sum that
        // material alone.
        QList<QVariantList> rows;
        // The material number is left to sampleRow(), which makes it scd_pf_ylid-4 for the fourth
        // sample. The run must list that number alone.
        for (int n = 1; n <= corpus().size(); ++n)
            rows.append(sampleRow(table, n, 100, {{QString::fromLatin1(t.column), corpus().at(n - 1).text}}));
        QVERIFY(storeRows(table, rows));
        openList(session.main(), t);
        const QMap<QString, QStringList> before = databaseContents();
        for (int n = 1; n <= corpus().size(); ++n) {
            const Sample &sample = corpus().at(n - 1);
            MessageScript script;
            script.answer(MessageAnswer::Ok);
            const bool shown = whileWindowShown(QStringLiteral("Form4011"), [&] { click(window(t.list), t.button); },
                                                [&](QWidget *dialog) {
                // No date limits, so only the typed condition chooses.
                for (const char *name : {"Check1", "Check2"}) {
                    auto *box = dialog->findChild<QAbstractButton *>(QString::fromLatin1(name));
                    QVERIFY(box);
                    // A click toggles the box, so it is sent just when the limit is switched on.
                    // The sample rows are dated January 2026 and could fall outside a limit.
                    if (box->isChecked())
                        box->click();
                }
                // The product input is a line edit of that name. The workshop input is a combo
                // box, whose inner line edit is used instead.
                QLineEdit *box = dialog->findChild<QLineEdit *>(QString::fromLatin1(t.caption));
                if (!box) {
                    auto *combo = dialog->findChild<QComboBox *>(QString::fromLatin1(t.caption));
                    box = combo ? combo->lineEdit() : nullptr;
                }
                QVERIFY2(box, t.caption);
                // A letter or digit typed into the product box opens its picker.
                enter(box, sample.text, !qobject_cast<QComboBox *>(box->parentWidget()));
                // F3 takes the place of the button that the other query dialogs are run with.
                QTest::keyClick(box, Qt::Key_F3);
            });
            QVERIFY2(shown, sample.name);
            ++tally.tried;
            const QString where = QStringLiteral("%1 %2: ").arg(QString::fromLatin1(t.dialog), QString::fromLatin1(sample.name));
            sheet::SheetGrid *grid = gridOf(window(t.list));
            QStringList found;
            // The result is compared by column 2, the material number, and not by a record code.
            for (int r = 1; r < grid->rows(); ++r)
                found.append(grid->cellText(r, 2));
            if (!script.messages().isEmpty()) {
                ++tally.refused;
                qInfo("%s refused: %s", qPrintable(where), qPrintable(script.messages().join(u'|')));
            } else if (found == QStringList{QStringLiteral("scd_pf_ylid-%1").arg(n)}) {
                ++tally.stored;
            } else {
                tally.faults.append(where + QStringLiteral("found ") + found.join(u','));
            }
        }
        const QStringList changed = changedTables(before, databaseContents());
        if (!changed.isEmpty())
            tally.faults.append(QStringLiteral("%1: a run changed %2").arg(QString::fromLatin1(t.dialog), changed.join(u',')));
        break;
    }
    case Kind::CodeList: {
        // Every sample as one new row, typed through the grid's editor, then
        // one save.
        const QMap<QString, QStringList> before = databaseContents();
        // Cuts at the first underscore, so jldw_table gives jldw_name. This suits the code lists
        // but not a name with two underscores: sc_yslb_table would give sc_name.
        const QString nameColumn = table.left(table.indexOf(u'_')) + QStringLiteral("_name");
        const bool shown = whileWindowShown(QString::fromLatin1(t.dialog), [&] {
            // The menu entry opens the list itself, so triggering it is the whole opening step.
            session.main()->findChild<QAction *>(QString::fromLatin1(t.entry))->trigger();
        }, [&](QWidget *list) {
            sheet::SheetGrid *grid = gridOf(list);
            for (const Sample &sample : corpus()) {
                click(list, "Command1");
                // The button adds its row at the end, so the last row is the one to fill.
                const int row = grid->rows() - 1;
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(row, 2).center());
                // A plain key opens the cell's editor, which then has the focus. The letter it
                // leaves there is replaced by the select-all and paste below.
                QTest::keyClick(grid, Qt::Key_X);
                auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                QVERIFY2(editor, sample.name);
                QApplication::clipboard()->setText(sample.text);
                controlKey(editor, Qt::Key_A);
                controlKey(editor, Qt::Key_V);
                // Return ends the editing, so the text is in the grid before the next row is
                // added.
                QTest::keyClick(editor, Qt::Key_Return);
            }
            MessageScript script;
            // One answer for the question and one for the success message. Both must appear, in
            // this order, for the comparison below to hold.
            script.answer(MessageAnswer::Ok);
            script.answer(MessageAnswer::Ok);
            click(list, "command4");
            QCOMPARE(script.messages(), (QStringList{QStringLiteral("是否保存？"), QStringLiteral("保存成功！")}));
        });
        QVERIFY(shown);
        // The single save must have changed the code list's table and no other.
        QCOMPARE(changedTables(before, databaseContents()), QStringList{table});
        QStringList names;
        for (const auto &r : rowsOf(table))
            names.append(r.value(nameColumn).toString());
        for (const Sample &sample : corpus()) {
            ++tally.tried;
            // Exactly one, since each sample was entered once and no two are alike. Zero means it
            // was altered or lost.
            if (names.count(sample.text) == 1)
                ++tally.stored;
            else
                tally.faults.append(QStringLiteral("%1 %2: not stored exactly").arg(QString::fromLatin1(t.dialog), QString::fromLatin1(sample.name)));
        }
        break;
    }
    }
    // Added before the checks below, which leave the function when they fail, so that the faults
    // of a failing row reach the closing report too.
    total().tried += tally.tried;
    total().stored += tally.stored;
    total().refused += tally.refused;
    total().faults += tally.faults;
    // A check that fails inside one of the functions above leaves just that function, and samples
    // may go untried. Comparing the count shows this even if no fault was noted.
    QCOMPARE(tally.tried, int(corpus().size()));
    QVERIFY2(tally.faults.isEmpty(), qPrintable(tally.faults.join(u'\n')));
}

// The rows of the windows of one kind (queries or not), on the back ends
// given; the input windows run per back end in two objects, side by side.
void addTargetRows(bool queries, const QList<Backend> &backends = {Backend::Local, Backend::Server})
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<int>("target");
    for (int i = 0; i < targets().size(); ++i) {
        const Kind kind = targets().at(i).kind;
        // Keeps a target when its being a query agrees with what was asked for, so the two test
        // classes share the table without overlap.
        if ((kind == Kind::Query || kind == Kind::UsageQuery) != queries)
            continue;
        const QByteArray prefix = QByteArray(targets().at(i).dialog) + ' ';
        // Gives names such as "Form1002 local" and passes the index, not the entry itself.
        for (Backend backend : backends)
            QTest::newRow(prefix + (backend == Backend::Local ? "local" : "server")) << backend << i;
    }
}

void reportTotals()
{
    qInfo("inputs tried: %d, stored (or found) exactly: %d, refused with a message: %d, faults: %d", total().tried,
          total().stored, total().refused, int(total().faults.size()));
}

} // namespace

// Typed through the add, modify, category and code-list windows, on the
// local file and on the server.
class InputCorpusTests : public QObject
{
    Q_OBJECT

public:
    // The back end is fixed per object, so the local and the server half can run as two processes
    // at once.
    explicit InputCorpusTests(Backend backend) : m_backend(backend) {}

private slots:
    void everySampleIsStoredExactlyOrRefusedAloud_data() { addTargetRows(false, {m_backend}); }
    void everySampleIsStoredExactlyOrRefusedAloud()
    {
        // Read from the test row, which addTargetRows() filled with this object's own back end.
        QFETCH(Backend, backend);
        QFETCH(int, target);
        runTarget(backend, target);
    }
    // Qt Test calls this once after the last row, when the totals are complete.
    void cleanupTestCase() { reportTotals(); }

private:
    Backend m_backend;
};

// Typed as the condition of the query dialogs.
class QueryCorpusTests : public QObject
{
    Q_OBJECT

private slots:
    // The queries take the default of both back ends, so one object covers the local file and the
    // server.
    void everySampleFindsItsRecordAlone_data() { addTargetRows(true); }
    void everySampleFindsItsRecordAlone()
    {
        QFETCH(Backend, backend);
        QFETCH(int, target);
        runTarget(backend, target);
    }
    void cleanupTestCase() { reportTotals(); }
};

QObject *makeLocalInputCorpusTests()
{
    auto *tests = new InputCorpusTests(Backend::Local);
    // runTestObjects() prefers this name to the class name and matches it against the requested
    // object. Without it the two objects of this class could not be told apart.
    tests->setObjectName(QStringLiteral("LocalInputCorpusTests"));
    return tests;
}

QObject *makeServerInputCorpusTests()
{
    // Same class and tests as the local object, with the server rows instead.
    auto *tests = new InputCorpusTests(Backend::Server);
    tests->setObjectName(QStringLiteral("ServerInputCorpusTests"));
    return tests;
}

QObject *makeQueryCorpusTests()
{
    // Needs no object name, as the class is used once and its own name identifies it. The caller
    // takes ownership.
    return new QueryCorpusTests;
}

#include "tst_inputcorpus.moc"
