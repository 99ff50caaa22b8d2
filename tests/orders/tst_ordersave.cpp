/*
 * Saves production orders from Form4001 against each database backend and reads the tables back to
 * check what was stored. A window test opens the test database first, sets the formats, stores the
 * product, formula, workshop and column data, and only then lets enterOrder() fill the window. The
 * save is started by F12 or by Command1, and a MessageScript set up beforehand answers the box
 * that follows. Ok leads on to the next order, Cancel closes the window. The last test passes a
 * bare grid to InsertMaterialLines, so the caption lookup and unit conversion are checked with no
 * window involved.
 */
#include "support/orderfixtures.h"

#include "orders/orderheaderrow.h"
#include "orders/orderlines.h"
#include "support/messagescript.h"

#include <QDateEdit>
#include <QDir>
#include <QPlainTextEdit>

namespace {

// The product row, the formula lines and the picked product share this code; the material grid can
// only fill when all three agree.
const QString ProductCode = testCode(100);
// Single quote, double quotes, Chinese characters and a percent sign in one text: it must come
// back from the database unchanged, so a save that pasted values into its SQL would break here.
const QString Remark = QStringLiteral("O'Neil \"急单\" 100%");

// A product whose standard units are the defaults, with its process text.
QVariantList product()
{
    // The values go in by position. The tests later read back the number CP01, the name, the two
    // units 立方米 and 千克, and the process text at the end.
    return {ProductCode, QStringLiteral("CP01"), QStringLiteral("石英石板"), QString(), QString(), QString(),
            QString(), QStringLiteral("块"), QString(), 0.0, 0.0, 0.0, QString(), QString(), QString(), QString(),
            QString(), QString(), QString(), QStringLiteral("SYSB"), 1.0, 2500.0, QStringLiteral("立方米"),
            QStringLiteral("千克"), QStringLiteral("先混料后浇注")};
}

// All texts derive from n, so a value stored in the wrong column or line shows up in the
// comparison. An invalid QVariant as price stores no price.
QVariantList formulaLine(int n, const QString &number, double share, const QString &unit, const QVariant &price)
{
    return {testCode(200 + n), number, QStringLiteral("YL%1").arg(n), QStringLiteral("原料%1").arg(n),
            QStringLiteral("别名%1").arg(n), share, QStringLiteral("XH%1").arg(n), QStringLiteral("GG%1").arg(n),
            QStringLiteral("产地%1").arg(n), QString(), unit, QString(), QString(), ProductCode, price};
}

// A 千克 line, a 克 line, one in a unit with no conversion, and one that is
// deleted after the fill.
const QList<QVariantList> Formula{
    formulaLine(1, "01", 12.5, QStringLiteral("千克"), 3.333),
    formulaLine(2, "02", 25.0, QStringLiteral("克"), 0.5),
    formulaLine(3, "03", 30.0, QStringLiteral("吨"), 2.0),
    formulaLine(4, "04", 32.5, QStringLiteral("千克"), QVariant()),
};

// The material columns in another order than the captions' list, and a
// column whose caption the save does not know.
QList<QVariantList> reorderedMaterialColumns()
{
    // 备注 is the caption the save does not know. The others are shuffled so that a save reading by
    // fixed column position would store wrong values.
    const QStringList captions{"用量", "计量单位", "备注", "原料名称", "序号", "编号", "别名", "百分比",
                               "型号", "规格", "产地"};
    QList<QVariantList> rows;
    // The first value counts up from 12 because the size is taken before the row is appended: 用量
    // gets 12, 计量单位 13, and so on.
    for (const QString &caption : captions)
        rows << QVariantList{QString::number(12 + rows.size()), caption, QStringLiteral("L"), QStringLiteral("T"), 60,
                             QStringLiteral("text")};
    return rows;
}

// The order of these names fixes the order of the values in materialLine(): eight header values
// first, then sixteen values of the line itself. Change one and the other must follow.
const QStringList MaterialColumns{"scd_pf_dh", "scd_pf_scrq", "scd_pf_zdr", "scd_pf_zdrq", "scd_pf_cpid",
                                  "scd_pf_cpmc", "scd_pf_sccj", "scd_pf_sm", "scd_pf_xuhao", "scd_pf_ylid",
                                  "scd_pf_ylmc", "scd_pf_bm", "scd_pf_bfb", "scd_pf_yl", "scd_pf_jldw",
                                  "scd_pf_xh", "scd_pf_gg", "scd_pf_cd", "scd_pf_sscode", "scd_pf_bzyl",
                                  "scd_pf_bzjldw", "scd_pf_yldj", "scd_pf_djdw", "scd_pf_cbje"};

// Expects a header of exactly eight values, the six common ones plus workshop and remark. The line
// number is built as "0" and n, so n must stay between 1 and 9.
QStringList materialLine(const QStringList &header, const QString &order, int n, const QString &share,
                         const QString &usage, const QString &unit, const QString &kilograms,
                         const QString &kilogramUnit, const QString &price, const QString &priceUnit,
                         const QString &cost)
{
    return header + QStringList{QStringLiteral("0%1").arg(n), QStringLiteral("YL%1").arg(n),
                                QStringLiteral("原料%1").arg(n), QStringLiteral("别名%1").arg(n), share, usage, unit,
                                QStringLiteral("XH%1").arg(n), QStringLiteral("GG%1").arg(n),
                                QStringLiteral("产地%1").arg(n), order, kilograms, kilogramUnit, price, priceUnit,
                                cost};
}

bool storeOrderData()
{
    // The chain stops at the first table that cannot be stored, and the caller's QVERIFY then ends
    // the test before a window opens.
    return storeRows(QStringLiteral("cpsx_table"), {product()}) && storeRows(QStringLiteral("cppf_table"), Formula)
           && storeRows(QStringLiteral("sccj_table"),
                        {{testCode(301), QStringLiteral("1"), QStringLiteral("一车间")},
                         {testCode(302), QStringLiteral("2"), QStringLiteral("二车间")}})
           && storeRows(QStringLiteral("sc_pf_grid_set"), reorderedMaterialColumns());
}

// The order on screen: the product picked, two tasks of 60 and 40 千克
// through the task hook, a workshop and a remark.
Form4001 *enterOrder()
{
    Form4001 *window = openOrderWindow();
    // The order number is reserved in the database after the window opens. Going on earlier would
    // leave the tests reading a code and number that are not there yet.
    if (!window || !waitForReservation(window))
        return nullptr;
    // Setting the code is what picks the product: its formula lines fill Grid2, and their usage is
    // worked out from the weight of the tasks added next.
    window->Lab_code->setText(ProductCode);
    window->AddTask(taskCells(1, QStringLiteral("2"), QStringLiteral("0.020"), QStringLiteral("立方米"),
                              QStringLiteral("60.00"), QStringLiteral("千克")));
    QStringList volumeStyle = taskCells(2, QStringLiteral("3"), QStringLiteral("1.500"), QStringLiteral("立方米"),
                                        QStringLiteral("40.00"), QStringLiteral("千克"));
    // The second task becomes a shape given by volume: its three dimensions are blank and the
    // volume of one piece is 0.5, so 3 pieces make the 1.500 passed above. Blank dimensions are
    // expected back as 0.
    volumeStyle[1] = QStringLiteral("圆柱");
    volumeStyle[5] = volumeStyle[6] = volumeStyle[7] = QString();
    volumeStyle[8] = QStringLiteral("0.5");
    window->AddTask(volumeStyle);
    window->Combo.at(0)->setEditText(QStringLiteral("二车间"));
    window->Text.at(6)->setText(Remark);
    // A fixed production date, different from the current day, keeps it apart from the date of
    // making, which the tests expect to be today.
    window->DT.at(0)->setDate(QDate(2024, 3, 9));
    return window;
}

// Makes every insert into scd_pf_table fail, in the dialect of the backend. SQLite's abort undoes
// only the failing statement and keeps the earlier ones of the transaction, so nothing stays
// stored only if the save itself rolls back.
bool createRejectingTrigger(Backend backend)
{
    DbScope scope;
    if (backend == Backend::Local) {
        return !RunSql(scope, QStringLiteral("create trigger reject_line before insert on scd_pf_table "
                                             "begin select raise(abort, 'material line rejected'); end"))
                    .failed();
    }
    // PostgreSQL triggers call a function, so the function has to exist before the trigger that
    // names it.
    return !RunSql(scope, QStringLiteral("create function reject_line() returns trigger as $$ begin "
                                         "raise exception 'material line rejected'; end $$ language plpgsql"))
                .failed()
           && !RunSql(scope, QStringLiteral("create trigger reject_line before insert on scd_pf_table "
                                            "for each row execute function reject_line()"))
                   .failed();
}

bool dropRejectingTrigger(Backend backend)
{
    DbScope scope;
    // PostgreSQL names triggers per table and needs the "on" part; SQLite's drop statement takes
    // the trigger name alone. The helper function stays behind on PostgreSQL.
    const QString drop = backend == Backend::Local ? QStringLiteral("drop trigger reject_line")
                                                   : QStringLiteral("drop trigger reject_line on scd_pf_table");
    return !RunSql(scope, drop).failed();
}

} // namespace

class OrderSaveTests : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each data row, also after a failed one, so a window left open cannot be found by
    // the next row.
    void cleanup() { closeAllWindows(); }

    void saveStoresTheHeaderTasksAndMaterialLinesThenStartsTheNextOrder_data() { addBackendColumn(); addBackendRows(); }
    void saveStoresTheHeaderTasksAndMaterialLinesThenStartsTheNextOrder();
    void aRejectedLineStoresNothingAndAsksNothing_data() { addBackendColumn(); addBackendRows(); }
    void aRejectedLineStoresNothingAndAsksNothing();
    void aMissingHeaderIsStoredAnewUnderAFreeNumber_data();
    void aMissingHeaderIsStoredAnewUnderAFreeNumber();
    void cancelClosesAndKeepsTheSavedOrder_data() { addBackendColumn(); addBackendRows(); }
    void cancelClosesAndKeepsTheSavedOrder();
    void materialLinesAreWrittenWithoutAWindow_data() { addBackendColumn(); addBackendRows(); }
    void materialLinesAreWrittenWithoutAWindow();
};

void OrderSaveTests::saveStoresTheHeaderTasksAndMaterialLinesThenStartsTheNextOrder()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(storeOrderData());
    Form4001 *window = enterOrder();
    QVERIFY(window);
    // The totals follow from the entry: 0.020 + 1.500 = 1.520 volume and 60 + 40 = 100.00 weight.
    // The materials give 12.5 + 25 + 32.5 = 70.00, as the 30 % line in 吨 has no conversion and
    // adds nothing.
    QCOMPARE(window->Text1->text(), QStringLiteral("1.520"));
    QCOMPARE(window->Text2->text(), QStringLiteral("100.00"));
    QCOMPARE(window->Text3->text(), QStringLiteral("70.00"));
    QCOMPARE(window->Grid2->rows(), 5);
    // A formula line deleted after the fill has no cost price any more.
    DbScope scope;
    // Grid2 keeps the line that was filled earlier, so the save must still store it, with price 0
    // and an empty price unit. This shows that prices are looked up when saving.
    QVERIFY(!RunSql(scope, QStringLiteral("delete from cppf_table where cppf_code = ?"), {testCode(204)}).failed());
    // Kept before the save, because the window moves on to another order and its code changes.
    const QString order = window->scd_code->text();
    const QString number = todayPart() + QStringLiteral("001");
    const QString made = QDate::currentDate().toString(Qt::ISODate);

    // The picture is only taken when the variable names a folder, and for one backend, so that the
    // two runs do not write the same file.
    if (const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR"); !shots.isEmpty() && backend == Backend::Local)
        QVERIFY(window->grab().save(QDir(shots).filePath(QStringLiteral("production-order.png"))));

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QTest::keyClick(window->Text.at(6), Qt::Key_F12);
    QCOMPARE(script.messages(), QStringList{QStringLiteral("保存成功,是否继续添加？")});
    QCOMPARE(script.shown().at(0).icon, MessageIcon::Question);
    QCOMPARE(script.shown().at(0).buttons, MessageButtons::OkCancel);

    // Sorted by number, the saved order comes first even if the next one is already reserved.
    // Amounts come back as numbers, so 1.520 reads 1.52 and 100.00 reads 100. State 1 marks the
    // saved order; a reserved one has 0.
    QCOMPARE(storedRows(QStringLiteral("scd_table"),
                        {"scd_code", "scd_dh", "scd_scrq", "scd_zdr", "scd_zdrq", "scd_cpid", "scd_cpmc", "scd_cpcode",
                         "scd_sccj", "scd_sm", "scd_tjhj", "scd_tjdw", "scd_zlhj", "scd_zldw", "scd_ylzlhj",
                         "scd_ylzldw", "scd_zzgy", "scd_zt"},
                        "scd_dh")
                 .value(0),
             (QStringList{order, number, "2024-03-09", "张三", made, "CP01", "石英石板", ProductCode, "二车间", Remark,
                          "1.52", "立方米", "100", "千克", "70", "千克", "先混料后浇注", "1"}));
    const QStringList header{number, "2024-03-09", "张三", made, "CP01", "石英石板"};
    // Each task repeats the header values and ends with the code of its order. The first total
    // weight is 60 although one piece weighs 25 and there are 2, so the totals are stored as
    // entered and not worked out again.
    QCOMPARE(storedRows(QStringLiteral("scd_mx_table"),
                        {"scd_mx_code", "scd_mx_dh", "scd_mx_scrq", "scd_mx_zdr", "scd_mx_zdrq", "scd_mx_cpid",
                         "scd_mx_cpmc", "scd_mx_cpcode", "scd_mx_sccj", "scd_mx_sm", "scd_mx_yslb", "scd_mx_ysmc",
                         "scd_mx_khmc", "scd_mx_sl", "scd_mx_cd", "scd_mx_kd", "scd_mx_gd", "scd_mx_tj",
                         "scd_mx_tjhj", "scd_mx_tjdw", "scd_mx_zl", "scd_mx_zlhj", "scd_mx_zldw", "scd_mx_sscode"},
                        "scd_mx_code"),
             (QList<QStringList>{
                 QStringList{testCode(901)} + header
                     + QStringList{ProductCode, "二车间", Remark, "方形", "样式1", "客户1", "2", "1000", "500", "20",
                                   "0.01", "0.02", "立方米", "25", "60", "千克", order},
                 QStringList{testCode(902)} + header
                     + QStringList{ProductCode, "二车间", Remark, "圆柱", "样式2", "客户2", "3", "0", "0", "0", "0.5",
                                   "1.5", "立方米", "25", "40", "千克", order}}));
    const QStringList lineHeader = header + QStringList{"二车间", Remark};
    // At 100 千克 in all, 12.5 % is 12.5 千克, and times 3.333 that costs 41.6625, stored as 41.66. 25
    // % in 克 is 25000, kept beside 25 千克, and costs 25000 × 0.5 = 12500. The 吨 line stores usage
    // 0, cost 0 and no kilogram unit.
    QCOMPARE(storedRows(QStringLiteral("scd_pf_table"), MaterialColumns, "scd_pf_xuhao"),
             (QList<QStringList>{
                 materialLine(lineHeader, order, 1, "12.5", "12.5", "千克", "12.5", "千克", "3.333", "千克", "41.66"),
                 materialLine(lineHeader, order, 2, "25", "25000", "克", "25", "千克", "0.5", "克", "12500"),
                 materialLine(lineHeader, order, 3, "30", "0", "吨", "0", "", "2", "吨", "0"),
                 materialLine(lineHeader, order, 4, "32.5", "32.5", "千克", "32.5", "千克", "0", "", "0")}));
    const QStringList codes = storedRows(QStringLiteral("scd_pf_table"), {"scd_pf_code"}, "scd_pf_code")
                                  .value(0);
    QCOMPARE(codes.value(0).size(), 38);

    // The next order: empty, default units, and 100 ms later the next number.
    QCOMPARE(window->Grid1->rows(), 2);
    QCOMPARE(window->Grid2->rows(), 1);
    QCOMPARE(window->Text.at(4)->text(), QString());
    QCOMPARE(window->Lab_code->text(), QString());
    // Every total reads 0, the material total as the other two.
    for (QLineEdit *total : {window->Text1, window->Text2, window->Text3})
        QCOMPARE(total->text(), QStringLiteral("0"));
    // Both conditions are needed: the new code shows that the next order was reserved, the stopped
    // timer that no further attempt is pending.
    QVERIFY(QTest::qWaitFor([window, order] { return window->scd_code->text() != order
                                                     && !window->Timer1->isActive(); }));
    QCOMPARE(window->Text.at(1)->text(), QStringLiteral("002"));
    QCOMPARE(storedRows(QStringLiteral("scd_table"), {"scd_dh", "scd_zt"}, "scd_dh"),
             (QList<QStringList>{{number, "1"}, {todayPart() + "002", "0"}}));
}

void OrderSaveTests::aRejectedLineStoresNothingAndAsksNothing()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(storeOrderData());
    Form4001 *window = enterOrder();
    QVERIFY(window);
    // Placed after the entry and before the save, so only the material lines fail, at a point
    // where the header and tasks may already have been written.
    QVERIFY(createRejectingTrigger(backend));
    const QString order = window->scd_code->text();

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QTest::keyClick(window->Text.at(6), Qt::Key_F12);
    // Exactly one box, the error: the question whether to continue must not follow a failed save.
    QCOMPARE(script.shown().size(), 1);
    QVERIFY(script.shown().at(0).text.contains(QStringLiteral("material line rejected")));
    QVERIFY(script.shown().at(0).text.endsWith(QStringLiteral("，请重新操作！")));
    // The reserved row is back to, or still in, state 0, and no task or material line remains.
    QCOMPARE(storedRows(QStringLiteral("scd_table"), {"scd_code", "scd_zt"}, "scd_dh"),
             (QList<QStringList>{{order, "0"}}));
    QCOMPARE(rowCount(QStringLiteral("scd_mx_table")), 0);
    QCOMPARE(rowCount(QStringLiteral("scd_pf_table")), 0);
    // The entry stays on screen in full, two tasks and four formula lines, under the same number,
    // so the user can try again.
    QCOMPARE(window->Grid1->rows(), 4);
    QCOMPARE(window->Grid2->rows(), 5);
    QCOMPARE(window->Text.at(1)->text(), QStringLiteral("001"));
    QCOMPARE(window->Lab_code->text(), ProductCode);

    // With the obstacle gone the same window saves the same order. The question is the second
    // message of the script, and the row counts show that the failed attempt left no duplicates.
    QVERIFY(dropRejectingTrigger(backend));
    script.answer(MessageAnswer::Ok);
    QTest::keyClick(window->Text.at(6), Qt::Key_F12);
    QCOMPARE(script.messages().value(1), QStringLiteral("保存成功,是否继续添加？"));
    QCOMPARE(rowCount(QStringLiteral("scd_mx_table")), 2);
    QCOMPARE(rowCount(QStringLiteral("scd_pf_table")), 4);
}

void OrderSaveTests::aMissingHeaderIsStoredAnewUnderAFreeNumber_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<bool>("numberTaken");
    // The three digits that follow the day's part of the number the order ends up with.
    QTest::addColumn<QString>("expected");
    addBackendCase("its own number", false, QStringLiteral("001"));
    addBackendCase("its number taken meanwhile", true, QStringLiteral("002"));
}

void OrderSaveTests::aMissingHeaderIsStoredAnewUnderAFreeNumber()
{
    QFETCH(Backend, backend);
    QFETCH(bool, numberTaken);
    QFETCH(QString, expected);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(storeOrderData());
    Form4001 *window = enterOrder();
    QVERIFY(window);
    const QString order = window->scd_code->text();
    // The placeholder was removed elsewhere; another order may hold its number.
    QList<QVariantList> others;
    if (numberTaken)
        others << headerRow(1, todayPart() + "001");
    // The test relies on storeRows putting the given rows in place of what the table held, so an
    // empty list simply removes the reserved row.
    QVERIFY(storeRows(QStringLiteral("scd_table"), others));

    MessageScript script;
    script.answer(MessageAnswer::Cancel);
    // The window deletes itself on closing, so it is watched through a QPointer, which turns null;
    // the plain pointer would dangle.
    QPointer<Form4001> guard(window);
    window->Command1->click();
    QCOMPARE(script.messages(), QStringList{QStringLiteral("保存成功,是否继续添加？")});
    QTRY_VERIFY(!guard);
    const QList<QStringList> saved = storedRows(QStringLiteral("scd_table"), {"scd_code", "scd_dh", "scd_zt"},
                                                "scd_dh");
    // The order keeps its code and changes only its number. When 001 is taken it is stored as 002,
    // which sorts last, after the other order.
    QCOMPARE(saved.last(), (QStringList{order, todayPart() + expected, "1"}));
    // The tasks must carry the number finally used, not the one shown when they were entered.
    QCOMPARE(storedRows(QStringLiteral("scd_mx_table"), {"scd_mx_dh", "scd_mx_sscode"}, "scd_mx_code").value(0),
             (QStringList{todayPart() + expected, order}));
}

void OrderSaveTests::cancelClosesAndKeepsTheSavedOrder()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(storeOrderData());
    Form4001 *window = enterOrder();
    QVERIFY(window);
    MessageScript script;
    script.answer(MessageAnswer::Cancel);
    QPointer<Form4001> guard(window);
    // F12 is pressed in the task grid here and in the remark field elsewhere, so the key has to
    // work from either.
    QTest::keyClick(window->Grid1, Qt::Key_F12);
    QTRY_VERIFY(!guard);
    // One row in all: after Cancel no number is reserved for a next order.
    QCOMPARE(storedRows(QStringLiteral("scd_table"), {"scd_zt"}, "scd_dh"), QList<QStringList>{{"1"}});
}

void OrderSaveTests::materialLinesAreWrittenWithoutAWindow()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeRows(QStringLiteral("cppf_table"), Formula));
    sheet::SheetGrid grid;
    // Row 0 holds the captions and column 1 the material code; column 0 stays unused, which is why
    // the loops below start at 1 or 2.
    grid.setRows(3);
    grid.setCols(5);
    const QStringList captions{QString(), QString(), "计量单位", "用量", "用量"};
    for (int c = 2; c < 5; ++c)
        grid.setCellText(0, c, captions.at(c));
    // A later column of the same caption wins; a text usage stores 0.
    const QList<QStringList> cells{{testCode(201), "克", "1", "2500"}, {testCode(299), "千克", "2", "abc"}};
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c < 5; ++c)
            grid.setCellText(r, c, cells.at(r - 1).at(c - 1));
    }
    OrderHeader header;
    header.number = QStringLiteral("20240309007");
    header.productionDate = QDate(2024, 3, 9);
    // A text that is no date must be stored as an empty date and must not make the insert fail.
    header.madeDate = QStringLiteral("不是日期");

    DbScope scope;
    QString error;
    QVERIFY2(InsertMaterialLines(scope, grid, header, testCode(1), &error), qPrintable(error));
    // Sorting by usage downwards puts the 2500 line first. 2500 克 becomes 2.5 千克, "abc" becomes 0,
    // and the name stays empty because the grid has no such caption.
    QCOMPARE(storedRows(QStringLiteral("scd_pf_table"),
                        {"scd_pf_dh", "scd_pf_scrq", "scd_pf_zdrq", "scd_pf_yl", "scd_pf_jldw", "scd_pf_bzyl",
                         "scd_pf_bzjldw", "scd_pf_yldj", "scd_pf_djdw", "scd_pf_cbje", "scd_pf_ylmc"},
                        "scd_pf_yl desc"),
             (QList<QStringList>{{"20240309007", "2024-03-09", "", "2500", "克", "2.5", "千克", "3.333", "千克",
                                  "8332.5", ""},
                                 {"20240309007", "2024-03-09", "", "0", "千克", "0", "千克", "0", "", "0", ""}}));
    // Deletes by the order code that was given to the insert, so both lines go.
    QVERIFY(DeleteMaterialLines(scope, testCode(1), &error));
    QCOMPARE(rowCount(QStringLiteral("scd_pf_table")), 0);
}

QObject *makeOrderSaveTests()
{
    // The object has no parent, so it belongs to the caller.
    return new OrderSaveTests;
}

#include "tst_ordersave.moc"
