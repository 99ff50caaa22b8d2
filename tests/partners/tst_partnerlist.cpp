/*
 * Exercises the customer and supplier partner lists, picked by the prefixes kh and gys, through
 * simulated clicks and keys. The usual path opens a test database, stores rows directly in the
 * partner table, opens the window, acts on it, then compares the grid, the count in Text1 and the
 * stored codes. Message boxes are answered through a MessageScript, so answers are queued before
 * the key press that raises the box. Grid row 0 is the header, which makes record row numbers
 * start at 1. The layout test alone works without a database.
 */
#include "partners/partnerfixture.h"

#include "app/consoletile.h"
#include "app/form100.h"
#include "app/mdimain.h"
#include "grids/form002.h"
#include "partners/form1011.h"
#include "partners/form1015.h"
#include "platform/grid/sheetgrid.h"
#include "platform/twips.h"
#include "platform/waitpicture.h"
#include "platform/windowregistry.h"
#include "support/guiactions.h"
#include "support/messagescript.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

const QString Title = QStringLiteral("系统提示");

// Takes the first field of each stored record, which is the partner's code, so a test can compare
// what the table holds with what the grid shows. Each record must have at least one field, because
// at(0) does not tolerate an empty list.
QStringList storedCodes(const Partner &p)
{
    QStringList codes;
    for (const QStringList &row : storedRecords(p))
        codes.append(row.at(0));
    return codes;
}

QList<QVariantList> threeOf(const Partner &p)
{
    return {partnerRow(p, 1, QStringLiteral("沈阳石材")), partnerRow(p, 2, QStringLiteral("大连建材")),
            partnerRow(p, 3, QStringLiteral("长春装饰"))};
}

} // namespace

// QTest runs the private slots as tests and feeds each one from the slot of the same name ending
// in _data. Since the Q_OBJECT class is declared in a source file, the moc output has to be
// included at the end.
class PartnerListTests : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this after each data row, even when a check failed and returned early, so
    // windows left open by one case do not reach the next.
    void cleanup() { closeAllWindows(); }

    void shippedSettingsHoldTheTwentyFourFields_data() { addPartnerRows(); }
    void shippedSettingsHoldTheTwentyFourFields();

    void opensWithTheHeaderOnly_data() { addPartnerRows(); }
    void opensWithTheHeaderOnly();
    void menuAndConsoleOpenTheLists_data() { addBackendColumn(); addBackendRows(); }
    void menuAndConsoleOpenTheLists();

    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void refilledListActsOnlyOnAClickedRow_data() { addPartnerRows(); }
    void refilledListActsOnlyOnAClickedRow();
    void addsAfterAQueryLeaveItsCount_data() { addPartnerRows(); }
    void addsAfterAQueryLeaveItsCount();
    void columnDraggedToTheFrontStaysThere_data() { addPartnerRows(); }
    void columnDraggedToTheFrontStaysThere();

    void layoutPlacesTheBars_data();
    void layoutPlacesTheBars();
};

// Reads the whole settings table once, collecting numbers into sets and types into a map by
// caption, then checks the collected values. No window is involved.
void PartnerListTests::shippedSettingsHoldTheTwentyFourFields()
{
    QFETCH(Backend, backend);
    QFETCH(QString, prefix);
    const Partner &p = partner(prefix);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);

    DbScope scope;
    DbResult rs = RunSql(scope, QStringLiteral("select * from %1 order by %2")
                                    .arg(p.settings(), p.column("grid_id")));
    // Has to come before the loop: on a failed query QVERIFY returns here, so rs is not
    // dereferenced.
    QVERIFY(rs);
    QSet<int> ids, labels, codes;
    QHash<QString, QString> typeByCaption;
    int rows = 0;
    for (; !rs->eof(); rs->moveNext(), ++rows) {
        ids.insert(rs->text(p.column("grid_id")).toInt());
        labels.insert(rs->field(p.column("grid_label")).toInt());
        const int code = rs->field(p.column("grid_code")).toInt();
        codes.insert(code);
        // The label sits beside the field: its ordinal minus 1.
        QCOMPARE(rs->field(p.column("grid_label")).toInt(), code - 1);
        // Keyed by caption, so two fields with the same caption would share one entry and the size
        // check below would see fewer than 24.
        typeByCaption.insert(rs->text(p.column("grid_name2")), rs->text(p.column("grid_type")));
        const QString name1 = rs->text(p.column("grid_name1"));
        // Compares two booleans, so it fails both for a custom caption on an ordinary field and
        // for a custom field with an ordinary caption.
        QCOMPARE(name1.startsWith(QStringLiteral("自定义")),
                 rs->text(p.column("grid_zd")).startsWith(p.column("zdy")));
    }
    // Exactly 24 rows, together with 24 required values in each set, leaves no room for gaps,
    // duplicates or strays: ids run 12 to 35, labels 0 to 23 and codes 1 to 24.
    QCOMPARE(rows, 24);
    QCOMPARE(typeByCaption.size(), 24);
    for (int i = 0; i < 24; ++i) {
        QVERIFY(ids.contains(12 + i));
        QVERIFY(labels.contains(i));
        QVERIFY(codes.contains(1 + i));
    }
    const char *lists[] = {"供求类型", "批零类型", "结算方式", "企业性质", "性别", "地区", "省份", "城市"};
    for (const char *caption : lists)
        QCOMPARE(typeByCaption.value(QString::fromUtf8(caption)), QStringLiteral("combo"));
    QCOMPARE(typeByCaption.value(QStringLiteral("生日")), QStringLiteral("date"));
    // Presence is checked separately because value() on a missing caption just returns an empty
    // string. The discount field belongs to customers only.
    QCOMPARE(typeByCaption.contains(QStringLiteral("折扣")), p.customers());
    if (p.customers())
        QCOMPARE(typeByCaption.value(QStringLiteral("折扣")), QStringLiteral("money"));
    const QString who = p.customers() ? QStringLiteral("客户") : QStringLiteral("供应商");
    QCOMPARE(typeByCaption.value(who + QStringLiteral("代码")), QStringLiteral("text"));
    QCOMPARE(typeByCaption.value(who + QStringLiteral("名称")), QStringLiteral("text"));
}

void PartnerListTests::opensWithTheHeaderOnly()
{
    QFETCH(Backend, backend);
    QFETCH(QString, prefix);
    const Partner &p = partner(prefix);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    // Three records are stored before the window opens, so a grid with one row proves that opening
    // does not load them.
    QVERIFY(storeRows(p.table(), threeOf(p)));
    ListWindow *window = openList(p);
    QVERIFY(window);

    QCOMPARE(window->windowTitle(), p.customers() ? QStringLiteral("    客户档案    ")
                                                  : QStringLiteral("        供应商档案管理        "));
    QCOMPARE(window->Label1->text(),
             QStringLiteral("注释：对%1档案的管理，包括“添加”、“修改”、“删除”等操作。")
                 .arg(p.customers() ? QStringLiteral("客户") : QStringLiteral("供应商")));
    QCOMPARE(window->Grid1->rows(), 1);
    // The 24 fields take columns 2 to 25. Column 0 and the zero-width column 1 make up the other
    // two; column 1 has no caption but carries the partner's code in record rows.
    QCOMPARE(window->Grid1->cols(), 26);
    QCOMPARE(window->Grid1->columnWidth(1), 0);
    QCOMPARE(window->Grid1->cellText(0, 1), QString());
    QCOMPARE(window->Grid1->cellText(0, 16), QStringLiteral("生日"));
    // Both lists have 24 fields, but customers spend one on the discount, so their last custom
    // field is number 4 where the suppliers' is number 5.
    QCOMPARE(window->Grid1->cellText(0, 25), p.customers() ? QStringLiteral("自定义4") : QStringLiteral("自定义5"));
    QCOMPARE(window->Grid1->multiSelect(), !p.customers());
    QCOMPARE(window->CurrentRow, 0);

    // Nothing chosen: F7 and F8 show nothing and change nothing.
    MessageScript script;
    QTest::keyClick(window->Grid1, Qt::Key_F7);
    QTest::keyClick(window->Grid1, Qt::Key_F8);
    QCOMPARE(script.shown().size(), 0);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(storedCodes(p).size(), 3);
}

void PartnerListTests::menuAndConsoleOpenTheLists()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    MDImain *main = WindowRegistry::get<MDImain>();
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    // The console's 客户档案 tile, caption and picture alike.
    Form100 *console = WindowRegistry::get<Form100>();
    ConsoleTile *tile = console->tile(QStringLiteral("Picture11"));
    QVERIFY(tile && tile->isEnabled());
    QTest::mouseClick(tile->caption(), Qt::LeftButton, {}, tile->caption()->rect().center());
    QTRY_VERIFY(WindowRegistry::find<Form1011>() && WindowRegistry::find<Form1011>()->isVisible());
    Form1011 *opened = WindowRegistry::find<Form1011>();
    // The second click lands on the tile itself instead of its caption. Getting the same pointer
    // back shows that the open window is reused.
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->width() / 2, tile->height() / 2));
    QCOMPARE(WindowRegistry::find<Form1011>(), opened);
    for (const char *entry : {"客户档案", "供应商档案"}) {
        QAction *action = nullptr;
        for (QAction *a : main->findChildren<QAction *>()) {
            if (a->text() == QString::fromUtf8(entry))
                action = a;
        }
        QVERIFY2(action && action->isEnabled(), entry);
        action->trigger();
    }
    ListWindow *customers = partner(QStringLiteral("kh")).list();
    // The menu action has run by now as well, so this covers reuse from the menu in addition to
    // the tile.
    QCOMPARE(customers, opened);
    ListWindow *suppliers = partner(QStringLiteral("gys")).list();
    QTRY_VERIFY(customers->isVisible() && suppliers->isVisible());
    auto *sub = qobject_cast<QMdiSubWindow *>(customers->parentWidget());
    QVERIFY(sub);
    QVERIFY(sub->isMaximized());
    MessageScript script;
    // Queued before the close so that a message raised while the main window closes finds its
    // answer.
    script.answer(MessageAnswer::Ok);
    main->close();
}

// Adds the columns by hand because these cases need more than backend and prefix. The three values
// after each tag follow the order stored, row, confirm.
void PartnerListTests::deleteAsksFirst_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("confirm");
    addPartnerCase("cancel keeps everything", 3, 2, false);
    addPartnerCase("ok removes the row", 3, 2, true);
    addPartnerCase("the only row leaves 0", 1, 1, true);
}

void PartnerListTests::deleteAsksFirst()
{
    QFETCH(Backend, backend);
    QFETCH(QString, prefix);
    QFETCH(int, stored);
    QFETCH(int, row);
    QFETCH(bool, confirm);
    const Partner &p = partner(prefix);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const QList<QVariantList> rows = threeOf(p).mid(0, stored);
    QVERIFY(storeRows(p.table(), rows));
    ListWindow *window = openList(p);
    QVERIFY(window);
    fillList(window, rows);
    chooseRow(window, row);
    QCOMPARE(window->CurrentRow, row);

    QStringList codes = storedCodes(p);
    // The expected codes are read before the key press and reduced here. Grid rows count from 1
    // and the list from 0, so row 2 removes the code of rows.at(1).
    if (confirm)
        codes.removeOne(rows.at(row - 1).at(0).toString());
    MessageScript script;
    script.answer(confirm ? MessageAnswer::Ok : MessageAnswer::Cancel);
    // A confirmed delete shows two boxes, the question and then the success message, so it needs a
    // second answer; a cancelled one stops after the question.
    if (confirm)
        script.answer(MessageAnswer::Ok);
    QTest::keyClick(window->Grid1, Qt::Key_F8);

    const QStringList messages = confirm ? QStringList{"确认是否删除？", "删除成功！"}
                                         : QStringList{"确认是否删除？"};
    QCOMPARE(script.messages(), messages);
    QCOMPARE(script.shown().at(0).buttons, MessageButtons::OkCancel);
    QCOMPARE(script.shown().at(0).title, Title);
    QCOMPARE(storedCodes(p), codes);
    // The header is subtracted from the row count. With 3 stored and row 2 confirmed, the grid
    // keeps 3 rows including the header, and Text1 reads 2.
    QCOMPARE(window->Grid1->rows() - 1, confirm ? stored - 1 : stored);
    QCOMPARE(window->Text1->text(), QString::number(confirm ? stored - 1 : stored));
}

void PartnerListTests::refilledListActsOnlyOnAClickedRow()
{
    QFETCH(Backend, backend);
    QFETCH(QString, prefix);
    const Partner &p = partner(prefix);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const QList<QVariantList> rows = threeOf(p);
    QVERIFY(storeRows(p.table(), rows));
    ListWindow *window = openList(p);
    QVERIFY(window);
    fillList(window, rows);
    chooseRow(window, 3);
    QCOMPARE(window->CurrentRow, 3);

    // A query refill: the row chosen before is no longer the one shown.
    QueryDialog *query = shown(p.query());
    QVERIFY(query);
    query->Com_zd[0]->setEditText(p.customers() ? QStringLiteral("客户代码") : QStringLiteral("供应商代码"));
    query->Com_tj[0]->setEditText(QStringLiteral("不等于"));
    // No stored code equals this text, so the "not equal" condition matches all three records. The
    // count stays 3, and only the selection can tell that a refill took place.
    query->txt_nr1[0]->setText(QStringLiteral("none"));
    MessageScript script;
    query->Command1_Click();
    QCOMPARE(script.shown().size(), 0);
    QCOMPARE(window->Text1->text(), QStringLiteral("3"));
    query->close();
    QCOMPARE(window->CurrentRow, 0);
    QTest::keyClick(window->Grid1, Qt::Key_F8);
    QTest::keyClick(window->Grid1, Qt::Key_F7);
    QCOMPARE(script.shown().size(), 0);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    chooseRow(window, 1);
    // The code is read from the hidden column before the delete, since the row is gone afterwards.
    // Taking it from the grid also avoids assuming the order in which the query returned the
    // records.
    const QString first = window->Grid1->cellText(1, 1);
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    QTest::keyClick(window->Grid1, Qt::Key_F8);
    QCOMPARE(script.messages(), (QStringList{"确认是否删除？", "删除成功！"}));
    QVERIFY(!storedCodes(p).contains(first));
    QCOMPARE(window->Text1->text(), QStringLiteral("2"));
}

void PartnerListTests::addsAfterAQueryLeaveItsCount()
{
    QFETCH(Backend, backend);
    QFETCH(QString, prefix);
    const Partner &p = partner(prefix);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const QList<QVariantList> rows = threeOf(p);
    QVERIFY(storeRows(p.table(), rows));
    ListWindow *window = openList(p);
    QVERIFY(window);
    // Three records are stored but only two are put in the grid, so the shown count differs from
    // the table's from the start.
    fillList(window, rows.mid(0, 2));

    RecordDialog *add = shown(p.add());
    QVERIFY(add);
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    QTest::keyClick(add, Qt::Key_F12);
    QTest::keyClick(add, Qt::Key_F12);
    QCOMPARE(script.messages(), (QStringList{"添加成功！", "添加成功！"}));
    add->close();
    // Two shown plus two added gives 4 record rows, while Text1 keeps the 2 from the fill. The
    // table now holds 5.
    QCOMPARE(window->Grid1->rows() - 1, 4);
    QCOMPARE(window->Text1->text(), QStringLiteral("2"));

    // A delete sets the true number again.
    chooseRow(window, 4);
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    QTest::keyClick(window->Grid1, Qt::Key_F8);
    // The new count comes from the grid's rows, 4 - 1 = 3, not from the table, which goes from 5
    // to 4.
    QCOMPARE(window->Text1->text(), QStringLiteral("3"));
    QCOMPARE(storedCodes(p).size(), 4);
}

void PartnerListTests::columnDraggedToTheFrontStaysThere()
{
    QFETCH(Backend, backend);
    QFETCH(QString, prefix);
    const Partner &p = partner(prefix);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    ListWindow *window = openList(p);
    QVERIFY(window);
    const QString caption = window->Grid1->cellText(0, 6);   // 结算方式
    dragColumn(*window->Grid1, 6, 2);
    QCOMPARE(window->Grid1->cellText(0, 2), caption);

    QPointer<ListWindow> guard(window);
    window->close();
    // Waits until the first window is really destroyed. Otherwise the reopened list could be the
    // same object, and its column order would prove nothing about being kept.
    QTRY_VERIFY(!guard);
    window = openList(p);
    QVERIFY(window);
    QCOMPARE(window->Grid1->cellText(0, 2), caption);
    // Moving column 6 to 2 pushes the old columns 2 to 5 one place right, so the code caption
    // lands in 3. Column 7 lies beyond the source and keeps its place.
    QCOMPARE(window->Grid1->cellText(0, 3), p.customers() ? QStringLiteral("客户代码") : QStringLiteral("供应商代码"));
    QCOMPARE(window->Grid1->cellText(0, 7), QStringLiteral("地址"));
}

// Has no backend column because the test opens no database, so the test must fetch the prefix
// alone.
void PartnerListTests::layoutPlacesTheBars_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::newRow("kh") << QStringLiteral("kh");
    QTest::newRow("gys") << QStringLiteral("gys");
}

void PartnerListTests::layoutPlacesTheBars()
{
    QFETCH(QString, prefix);
    // Built without its load: the layout needs no database.
    ListWindow window(prefix == QLatin1String("kh") ? Form1011::design() : Form1015::design());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // W and H are the outer size, frame included.
    const QSize frame = window.frameGeometry().size() - window.size();
    window.resize(Twips::size(12000, 9000) - frame);
    QTRY_COMPARE(window.frameGeometry().size(), Twips::size(12000, 9000));

    QCOMPARE(window.Frame1->geometry(), Twips::rect(60, -30, 11780, 645));
    QCOMPARE(window.Grid1->geometry(), Twips::rect(60, 630, 11780, 5810));
    // In twips, the grid ends at 630 + 5810 = 6440, so this bar overlaps it by 50. The bar itself
    // ends at 6390 + 645 = 7035, exactly where Picture1 begins.
    QCOMPARE(window.Frame2->geometry(), Twips::rect(60, 6390, 11780, 645));
    QCOMPARE(window.Picture1->geometry(), Twips::rect(60, 7035, 11780, 1400));
    QVERIFY(window.picLOAD->isHidden());
}

// Hands out the test object as a plain QObject, so callers need no class declaration. It is
// created without a parent, so deleting it is up to the caller.
QObject *makePartnerListTests()
{
    return new PartnerListTests;
}

#include "tst_partnerlist.moc"
