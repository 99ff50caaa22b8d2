#include "support/savedorderfixtures.h"
#include "support/taskqueryfixtures.h"

#include "tasks/form4002.h"
#include "review/form4009.h"
#include "tasks/taskadd.h"
#include "tasks/orderversion.h"
#include "review/reviewopen.h"

#include <QDateEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace SavedOrder;

namespace {

const QString SecondTask = testCode(532);

// A second task of the saved order: a volume style without dimensions or
// weight, 80 千克 when `weight` is set.
QVariantList secondTask(double weight = 0)
{
    QVariantList row = storedTask();
    row[0] = SecondTask;
    row[10] = QStringLiteral("异形");
    row[11] = QStringLiteral("圆柱");
    row[13] = 2.0;
    row[14] = row[15] = row[16] = 0.0;
    row[17] = 0.0;
    row[18] = 0.0;
    row[20] = weight / 2;
    row[21] = weight;
    return row;
}

bool runAll(const QStringList &statements)
{
    DbScope scope;
    for (const QString &sql : statements) {
        const DbResult result = RunSql(scope, sql);
        if (result.failed()) {
            qWarning("%s: %s", qPrintable(sql), qPrintable(result.errorText()));
            return false;
        }
    }
    return true;
}

// Lists every task of product CP01 and opens the order of `taskCode` with F5.
Form4009 *openFromList(const QString &taskCode)
{
    Form4007 *list = WindowRegistry::get<Form4007>();
    list->show();
    list->Command1->click();
    Form4008 *dialog = WindowRegistry::find<Form4008>();
    TaskQuery::setCondition(*dialog, 1, {}, QStringLiteral("产品编号"), QStringLiteral("等于"),
                            QStringLiteral("CP01"));
    dialog->Command1->click();
    const int row = TaskQuery::rowOfTask(*list, taskCode);
    if (row == 0)
        return nullptr;
    clickCell(*list->Grid1, row, 3);
    QTest::keyClick(list->Grid1, Qt::Key_F5);
    return WindowRegistry::find<Form4009>();
}

QStringList taskRows(const sheet::SheetGrid &grid)
{
    QStringList rows;
    for (int r = 2; r < grid.rows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= 14; ++c)
            cells << grid.cellText(r, c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

QString materialColumn(const sheet::SheetGrid &grid, const QString &caption)
{
    QStringList cells;
    for (int c = 2; c < grid.cols(); ++c) {
        if (grid.cellText(0, c) != caption)
            continue;
        for (int r = 1; r < grid.rows(); ++r)
            cells << grid.cellText(r, c);
    }
    return cells.join(QLatin1Char(','));
}

// Every stored row of the order's three tables, for before-and-after checks.
QList<QStringList> orderRows()
{
    return storedRows(QStringLiteral("scd_table"),
                      {"scd_dh", "scd_sm", "scd_sccj", "scd_tjhj", "scd_zlhj", "scd_ylzlhj", "scd_ver"},
                      QStringLiteral("scd_code"))
           + storedRows(QStringLiteral("scd_mx_table"), {"scd_mx_code", "scd_mx_sm", "scd_mx_sccj", "scd_mx_zlhj"},
                        QStringLiteral("scd_mx_code"))
           + storedRows(QStringLiteral("scd_pf_table"), {"scd_pf_code", "scd_pf_sm", "scd_pf_yl"},
                        QStringLiteral("scd_pf_code"));
}

QStringList column(const QString &table, const QString &name)
{
    QStringList values;
    for (const QStringList &row : storedRows(table, {name}, name))
        values << row.at(0);
    return values;
}

} // namespace

class OrderReviewTests : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { closeAllWindows(); }

    void opensTheStoredOrderAsStored_data();
    void opensTheStoredOrderAsStored();
    void anOrderWithoutHeaderOpensNothing_data() { addBackendColumn(); addBackendRows(); }
    void anOrderWithoutHeaderOpensNothing();
    void theSaveReachesEveryLineOfTheOrder_data();
    void theSaveReachesEveryLineOfTheOrder();
    void deletingATaskRebuildsLinesAndTotals_data();
    void deletingATaskRebuildsLinesAndTotals();
    void aRefusedSaveOrDeleteChangesNothing_data();
    void aRefusedSaveOrDeleteChangesNothing();
    void anAddReachesTheReviewedOrderAndTheSaveItsLines_data() { addBackendColumn(); addBackendRows(); }
    void anAddReachesTheReviewedOrderAndTheSaveItsLines();
};

void OrderReviewTests::opensTheStoredOrderAsStored_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("datePart");
    QTest::addColumn<QString>("sequence");
    addBackendCase("eleven characters", QStringLiteral("20110105007"), QStringLiteral("20110105"),
                   QStringLiteral("007"));
    addBackendCase("twelve characters", QStringLiteral("201101051000"), QStringLiteral("20110105"),
                   QStringLiteral("1000"));
}

void OrderReviewTests::opensTheStoredOrderAsStored()
{
    QFETCH(Backend, backend);
    QFETCH(QString, number);
    QFETCH(QString, datePart);
    QFETCH(QString, sequence);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(store());
    // Lines stored out of their order; a second task with zeros; and another
    // order shown first, which the opening replaces.
    QVERIFY(storeRows(QStringLiteral("scd_pf_table"),
                      {storedLine(3, QStringLiteral("10")), storedLine(2, QStringLiteral("02")),
                       storedLine(1, QStringLiteral("01"))}));
    QVERIFY(runAll({QStringLiteral("update scd_table set scd_dh = '%1'").arg(number)}));
    DbScope scope;
    QVERIFY(!RunSql(scope, QStringLiteral("insert into scd_mx_table (scd_mx_code, scd_mx_yslb, scd_mx_ysmc, "
                                          "scd_mx_khmc, scd_mx_sl, scd_mx_cd, scd_mx_kd, scd_mx_gd, scd_mx_tj, "
                                          "scd_mx_tjhj, scd_mx_tjdw, scd_mx_zl, scd_mx_zlhj, scd_mx_zldw, "
                                          "scd_mx_sscode, scd_mx_cpid) values (?, '异形', '圆柱', '', 0, 0, 0, 0, "
                                          "0, 0, '立方米', 0, 0, '千克', ?, 'CP01')"),
                    {SecondTask, Code})
                 .failed());

    Form4009 *window = openFromList(storedTask().at(0).toString());
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("    生产单查看    "));
    QCOMPARE(window->Text.at(0)->text(), datePart);
    QCOMPARE(window->Text.at(1)->text(), sequence);
    QCOMPARE(window->DT.at(0)->date(), QDate(2026, 12, 21));
    QCOMPARE(window->Text.at(3)->text(), QStringLiteral("2026-12-20"));
    QCOMPARE(window->Combo.at(0)->currentText(), QStringLiteral("一车间"));
    QCOMPARE((QStringList{window->Text1->text(), window->Text2->text(), window->Text3->text()}),
             (QStringList{"0.070", "175.00", "175.00"}));
    QCOMPARE(window->Lab_code->text(), Product);
    QCOMPARE(window->scd_ver->text(), QStringLiteral("0"));
    QCOMPARE(window->SelectedTaskRow, 0);
    QStringList tasks = taskRows(*window->Grid1);
    tasks.sort();
    QCOMPARE(tasks, (QStringList{
                         testCode(531) + "|方形|自定义||10|600|600|20|0.007|0.070|立方米|17.50|175.00|千克",
                         SecondTask + "|异形|圆柱||0||||||立方米|||千克",
                     }));
    QCOMPARE(materialColumn(*window->Grid2, QStringLiteral("序号")), QStringLiteral("01,02,10"));
    QCOMPARE(materialColumn(*window->Grid2, QStringLiteral("用量")), QStringLiteral("87.50,87.50,87.50"));
    QCOMPARE(window->Grid2->cellText(1, 1), testCode(541));
    // The locked boxes refuse typing; the editable ones take it.
    QVERIFY(window->Text.at(4)->isReadOnly() && window->Text.at(5)->isReadOnly() && window->Text1->isReadOnly());
    QVERIFY(!window->Text.at(6)->isReadOnly());
    QVERIFY(!window->Command2 && !window->Command8);
    // Cells take no typing; task columns stay where the operations expect
    // them, and no column change is stored.
    QVERIFY(window->Grid1->isReadOnly() && window->Grid2->isReadOnly());
    const QList<QStringList> taskSettings =
        storedRows(QStringLiteral("sc_tx_grid_set"), {"sc_tx_grid_name2", "sc_tx_grid_width"}, "sc_tx_grid_id");
    const QString third = window->Grid1->cellText(1, 3);
    dragColumn(*window->Grid1, 3, 5);
    dragBorder(*window->Grid1, 4, 30);
    QCOMPARE(window->Grid1->cellText(1, 3), third);
    QCOMPARE(storedRows(QStringLiteral("sc_tx_grid_set"), {"sc_tx_grid_name2", "sc_tx_grid_width"}, "sc_tx_grid_id"),
             taskSettings);
    QVERIFY(TaskQuery::saveShot(window, QStringLiteral("form4009.png")));

    // Saved unchanged, the number is the stored one, whatever its length.
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QTest::keyClick(window->Text.at(6), Qt::Key_F12);
    QCOMPARE(script.messages(), QStringList{QStringLiteral("修改保存成功！")});
    QCOMPARE(column(QStringLiteral("scd_table"), QStringLiteral("scd_dh")), QStringList{number});
    QCOMPARE(column(QStringLiteral("scd_table"), QStringLiteral("scd_ver")), QStringList{"1"});
}

void OrderReviewTests::anOrderWithoutHeaderOpensNothing()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(store());
    // A task whose order has no header row any more.
    QVariantList orphan = secondTask();
    orphan[23] = testCode(599);
    QVERIFY(storeRows(QStringLiteral("scd_mx_table"), {storedTask(), orphan}));
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QVERIFY(!openFromList(SecondTask));
    QCOMPARE(script.messages(), QStringList{OrderGoneText});
    // With the window open on another order, that order stays shown.
    Form4009 *window = openFromList(storedTask().at(0).toString());
    QVERIFY(window);
    const QString shownCode = window->scd_code->text();
    script.answer(MessageAnswer::Ok);
    QCOMPARE(openFromList(SecondTask), window);
    QCOMPARE(window->scd_code->text(), shownCode);
    QCOMPARE(window->Grid1->rows(), 3);
}

void OrderReviewTests::theSaveReachesEveryLineOfTheOrder_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<bool>("deleteFirst");
    addBackendCase("just opened", false);
    addBackendCase("after a task delete rewrote the lines", true);
}

void OrderReviewTests::theSaveReachesEveryLineOfTheOrder()
{
    QFETCH(Backend, backend);
    QFETCH(bool, deleteFirst);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(store());
    QVERIFY(storeRows(QStringLiteral("scd_mx_table"), {storedTask(), secondTask(80)}));
    Form4009 *window = openFromList(storedTask().at(0).toString());
    QVERIFY(window);
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    if (deleteFirst) {
        script.answer(MessageAnswer::Ok);
        script.answer(MessageAnswer::Ok);
        const int row = window->Grid1->cellText(2, 1) == SecondTask ? 2 : 3;
        clickCell(*window->Grid1, row, 3);
        window->Command11->click();
        QCOMPARE(window->Grid1->rows(), 3);
    }
    window->Text.at(6)->setText(QStringLiteral("新备注"));
    window->Combo.at(0)->setEditText(QStringLiteral("二车间"));
    window->DT.at(0)->setDate(QDate(2027, 1, 5));
    window->txt_zzgy->setPlainText(QStringLiteral("新工艺"));
    window->Command1->click();
    QCOMPARE(script.messages().last(), QStringLiteral("修改保存成功！"));

    for (const QString &prefix : {QStringLiteral("scd"), QStringLiteral("scd_mx"), QStringLiteral("scd_pf")}) {
        const QString table = prefix + QStringLiteral("_table");
        const QStringList remarks = column(table, prefix + QStringLiteral("_sm"));
        QVERIFY2(!remarks.isEmpty(), qPrintable(table));
        QCOMPARE(QSet<QString>(remarks.begin(), remarks.end()), QSet<QString>{QStringLiteral("新备注")});
        const QStringList workshops = column(table, prefix + QStringLiteral("_sccj"));
        QCOMPARE(QSet<QString>(workshops.begin(), workshops.end()), QSet<QString>{QStringLiteral("二车间")});
        const QStringList days = column(table, prefix + QStringLiteral("_scrq"));
        QCOMPARE(QSet<QString>(days.begin(), days.end()), QSet<QString>{QStringLiteral("2027-01-05")});
    }
    QCOMPARE(column(QStringLiteral("scd_table"), QStringLiteral("scd_zzgy")), QStringList{"新工艺"});
    QCOMPARE(column(QStringLiteral("scd_table"), QStringLiteral("scd_zt")), QStringList{"1"});
    QCOMPARE(column(QStringLiteral("scd_table"), QStringLiteral("scd_ver")),
             QStringList{deleteFirst ? QStringLiteral("2") : QStringLiteral("1")});
}

void OrderReviewTests::deletingATaskRebuildsLinesAndTotals_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<bool>("lastTask");
    QTest::addColumn<QStringList>("totals");
    QTest::addColumn<QStringList>("stored");
    addBackendCase("120 and 80 千克, the 80 deleted", false, QStringList{"0.070", "175.00", "175.00"},
                   QStringList{"0.07", "175", "175"});
    addBackendCase("the last task", true, QStringList{"0.000", "0.00", "0.00"}, QStringList{"0", "0", "0"});
}

void OrderReviewTests::deletingATaskRebuildsLinesAndTotals()
{
    QFETCH(Backend, backend);
    QFETCH(bool, lastTask);
    QFETCH(QStringList, totals);
    QFETCH(QStringList, stored);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(store());
    if (!lastTask)
        QVERIFY(storeRows(QStringLiteral("scd_mx_table"), {storedTask(), secondTask(80)}));
    const QString deleted = lastTask ? storedTask().at(0).toString() : SecondTask;
    Form4009 *window = openFromList(deleted);
    QVERIFY(window);
    Form4007 *list = WindowRegistry::find<Form4007>();
    QVERIFY(TaskQuery::rowOfTask(*list, deleted) > 0);
    const int listed = list->Grid1->rows();

    MessageScript script;
    for (int i = 0; i < 3; ++i)
        script.answer(MessageAnswer::Ok);
    // Nothing chosen yet: the message, and nothing changes.
    QTest::keyClick(window->Text.at(6), Qt::Key_F8);
    QCOMPARE(script.messages(), QStringList{QStringLiteral("请选择要删除记录行！")});
    const int row = window->Grid1->cellText(2, 1) == deleted ? 2 : 3;
    clickCell(*window->Grid1, row, 3);
    window->Text.at(6)->setText(QStringLiteral("删除时的备注"));
    QTest::keyClick(window->Text.at(6), Qt::Key_F8);
    QCOMPARE(script.messages().mid(1), (QStringList{QStringLiteral("确定是否删除？"), QStringLiteral("删除操作成功！")}));

    QCOMPARE((QStringList{window->Text1->text(), window->Text2->text(), window->Text3->text()}), totals);
    QCOMPARE(storedRows(QStringLiteral("scd_table"), {"scd_tjhj", "scd_zlhj", "scd_ylzlhj"}, "scd_code"),
             QList<QStringList>{stored});
    QVERIFY(!column(QStringLiteral("scd_mx_table"), QStringLiteral("scd_mx_code")).contains(deleted));
    const QStringList lineCodes = column(QStringLiteral("scd_pf_table"), QStringLiteral("scd_pf_code"));
    if (lastTask) {
        QVERIFY(lineCodes.isEmpty());
        QCOMPARE(window->Grid2->rows(), 1);
    } else {
        // The formula's two lines for 175 千克, carrying the unsaved remark,
        // and the grid names the stored lines.
        QCOMPARE(materialColumn(*window->Grid2, QStringLiteral("用量")), QStringLiteral("105.00,70000.00"));
        QCOMPARE(lineCodes.size(), 2);
        QVERIFY(lineCodes.contains(window->Grid2->cellText(1, 1)));
        QCOMPARE(column(QStringLiteral("scd_pf_table"), QStringLiteral("scd_pf_sm")),
                 (QStringList{"删除时的备注", "删除时的备注"}));
    }
    QCOMPARE(column(QStringLiteral("scd_table"), QStringLiteral("scd_ver")), QStringList{"1"});
    QCOMPARE(window->scd_ver->text(), QStringLiteral("1"));
    // The list loses exactly that row, and its totals follow.
    QCOMPARE(list->Grid1->rows(), listed - 1);
    QCOMPARE(TaskQuery::rowOfTask(*list, deleted), 0);
    QCOMPARE(list->Text2->text(), lastTask ? QStringLiteral("0.00") : QStringLiteral("175.00"));
}

void OrderReviewTests::aRefusedSaveOrDeleteChangesNothing_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("message");
    addBackendCase("save after another user's save", true, QStringLiteral("changed"), OrderChangedText);
    addBackendCase("save after the header went", true, QStringLiteral("gone"), OrderGoneUnsavedText);
    addBackendCase("save refused by a task line trigger", true, QStringLiteral("trigger"), QString());
    addBackendCase("delete after another user's save", false, QStringLiteral("changed"), OrderChangedText);
    addBackendCase("delete after the header went", false, QStringLiteral("gone"), OrderGoneUndeletedText);
    addBackendCase("delete refused by a material line trigger", false, QStringLiteral("trigger"), QString());
}

void OrderReviewTests::aRefusedSaveOrDeleteChangesNothing()
{
    QFETCH(Backend, backend);
    QFETCH(bool, save);
    QFETCH(QString, refusal);
    QFETCH(QString, message);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(store());
    QVERIFY(storeRows(QStringLiteral("scd_mx_table"), {storedTask(), secondTask(80)}));
    Form4009 *window = openFromList(SecondTask);
    QVERIFY(window);

    const bool local = backend == Backend::Local;
    if (refusal == QStringLiteral("changed")) {
        QVERIFY(runAll({QStringLiteral("update scd_table set scd_sm = '他人的备注', scd_ver = scd_ver + 1")}));
    } else if (refusal == QStringLiteral("gone")) {
        QVERIFY(runAll({QStringLiteral("delete from scd_table")}));
    } else {
        const QString table = save ? QStringLiteral("scd_mx_table") : QStringLiteral("scd_pf_table");
        const QString when = save ? QStringLiteral("update") : QStringLiteral("insert");
        QVERIFY(runAll(local ? QStringList{QStringLiteral("create trigger refuse_line before %1 on %2 begin "
                                                          "select raise(abort, 'line refused'); end")
                                               .arg(when, table)}
                             : QStringList{"create function refuse_line() returns trigger as $$ begin "
                                           "raise exception 'line refused'; end $$ language plpgsql",
                                           QStringLiteral("create trigger refuse_line before %1 on %2 "
                                                          "for each row execute function refuse_line()")
                                               .arg(when, table)}));
    }
    const QList<QStringList> before = orderRows();
    const QStringList tasksBefore = taskRows(*window->Grid1);
    const QStringList totalsBefore{window->Text1->text(), window->Text2->text(), window->Text3->text()};
    const QString materialsBefore = materialColumn(*window->Grid2, QStringLiteral("用量"));
    window->Text.at(6)->setText(QStringLiteral("我的备注"));

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    if (save) {
        window->Command1->click();
    } else {
        const int row = window->Grid1->cellText(2, 1) == SecondTask ? 2 : 3;
        clickCell(*window->Grid1, row, 3);
        window->Command11->click();
    }
    const QStringList shown = script.messages();
    QVERIFY(!shown.isEmpty());
    if (message.isEmpty()) {
        QVERIFY2(shown.last().endsWith(QStringLiteral("，请重新操作！")), qPrintable(shown.last()));
        QCOMPARE(script.shown().last().icon, MessageIcon::Critical);
    } else {
        QCOMPARE(shown.last(), message);
        QCOMPARE(script.shown().last().icon, MessageIcon::Exclamation);
        QCOMPARE(script.shown().last().title, QStringLiteral("系统提示"));
    }
    QCOMPARE(orderRows(), before);
    QCOMPARE(taskRows(*window->Grid1), tasksBefore);
    QCOMPARE((QStringList{window->Text1->text(), window->Text2->text(), window->Text3->text()}), totalsBefore);
    QCOMPARE(materialColumn(*window->Grid2, QStringLiteral("用量")), materialsBefore);
    QCOMPARE(window->Text.at(6)->text(), QStringLiteral("我的备注"));
    QCOMPARE(window->scd_ver->text(), QStringLiteral("0"));
}

void OrderReviewTests::anAddReachesTheReviewedOrderAndTheSaveItsLines()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(store());
    Form4009 *window = openFromList(storedTask().at(0).toString());
    QVERIFY(window);

    // F6 hands the chooser the product and the review window's tag.
    QString tag, product;
    QVERIFY(whileShown<Form4002>([&] { QTest::keyClick(window->Text.at(6), Qt::Key_F6); },
                                 [&](Form4002 *chooser) {
                                     tag = chooser->Label14->text();
                                     product = chooser->cp_code->text();
                                 }));
    QCOMPARE(tag, QStringLiteral("指令单查看"));
    QCOMPARE(product, Product);

    // The chooser's adder writes into this window's order at once.
    window->Text.at(6)->setText(QStringLiteral("新备注"));
    QVERIFY(AddTaskToCaller(sizeStyle(QStringLiteral("600"), QStringLiteral("600"), QStringLiteral("20")), 5,
                            writeDrawingFile));
    QCOMPARE(window->Grid1->rows(), 4);
    QCOMPARE(column(QStringLiteral("scd_mx_table"), QStringLiteral("scd_mx_code")).size(), 2);
    QCOMPARE(window->scd_ver->text(), QStringLiteral("1"));

    window->Combo.at(0)->setEditText(QStringLiteral("二车间"));
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    window->Command1->click();
    QCOMPARE(script.messages(), QStringList{QStringLiteral("修改保存成功！")});
    for (const QString &prefix : {QStringLiteral("scd_mx"), QStringLiteral("scd_pf")}) {
        const QString table = prefix + QStringLiteral("_table");
        const QStringList remarks = column(table, prefix + QStringLiteral("_sm"));
        QCOMPARE(QSet<QString>(remarks.begin(), remarks.end()), QSet<QString>{QStringLiteral("新备注")});
        const QStringList workshops = column(table, prefix + QStringLiteral("_sccj"));
        QCOMPARE(QSet<QString>(workshops.begin(), workshops.end()), QSet<QString>{QStringLiteral("二车间")});
    }
    QCOMPARE(column(QStringLiteral("scd_table"), QStringLiteral("scd_ver")), QStringList{"2"});
}

QObject *makeOrderReviewTests()
{
    return new OrderReviewTests;
}

#include "tst_orderreview.moc"
