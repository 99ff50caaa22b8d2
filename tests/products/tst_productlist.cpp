/*
 * Drives the product list window and its add, modify and query dialogs through clicks and key
 * presses, then checks the stored cpsx_table rows and the grid. A test opens its TestDatabase
 * first, stores rows, opens the list and gives whileShown two lambdas, one that opens the dialog
 * and one that works in it. What the dialog shows is mostly copied to locals and compared
 * afterwards. Number formats and default units are globals, so init saves them and cleanup puts
 * them back.
 */
#include "support/datafixtures.h"
#include "support/guiactions.h"
#include "support/listwindowfixtures.h"
#include "support/windowcleanup.h"

#include "app/mdimain.h"
#include "core/session.h"
#include "app/windowopeners.h"
#include "core/defaultunits.h"
#include "core/displayformats.h"
#include "core/numberformat.h"
#include "core/pinyincode.h"
#include "core/setting.h"
#include "support/messagescript.h"
#include "platform/parameterlabel.h"
#include "platform/waitpicture.h"
#include "products/form1030.h"
#include "products/form1031.h"
#include "products/form1032.h"
#include "products/form1033.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace {

const QString Title = QStringLiteral("系统提示");

// Pads n to twelve digits: code(1) ends in 000000000001 and has 38 characters with its braces, the
// length the add test expects of a new code. Equal width makes text order follow number order,
// which the sorted comparisons rely on.
QString code(int n)
{
    return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// A stored product in column order; the standard slab columns carry values
// only the formula editor writes.
QVariantList product(int n, const QString &name, const QString &category, double price)
{
    // The position decides the column, so the order must follow the table. Only number, name,
    // category and price vary; every product has the upper stock limit 100 and the lower limit
    // 3.25.
    return {code(n), QStringLiteral("CP%1").arg(n), name, QStringLiteral("别名%1").arg(n),
            QStringLiteral("XH-%1").arg(n), QStringLiteral("3000*1400"), QStringLiteral("木箱"),
            QStringLiteral("块"), category, price, 100.0, 3.25, QStringLiteral("说明%1").arg(n),
            QStringLiteral("z1"), QStringLiteral("z2"), QStringLiteral("z3"), QStringLiteral("z4"),
            QStringLiteral("z5"), QStringLiteral("z6"), PinyinCode(name), 1.5, 2.7,
            QStringLiteral("立方米"), QStringLiteral("千克"), QStringLiteral("先混料后浇注")};
}

// Products 1 and 3 share a category, while 2 and 3 cost between 15 and 40. Each query condition
// alone thus finds a different pair, and both together find only product 3.
const QList<QVariantList> Three{product(1, QStringLiteral("人造石英石板"), QStringLiteral("石英石"), 12.5),
                                product(2, QStringLiteral("亚克力台面"), QStringLiteral("亚克力"), 30.0),
                                product(3, QStringLiteral("岗石地砖"), QStringLiteral("石英石"), 18.0)};

// The last value of a row is the one the dialogs must offer as a category.
const QList<QVariantList> Categories{
    {code(11), QStringLiteral("人造石"), QStringLiteral("板材"), QStringLiteral("石英石")},
    {code(12), QStringLiteral("人造石"), QStringLiteral("板材"), QStringLiteral("亚克力")},
};

// The order is that of the add dialog's Lab array, so a moved label fails the comparison as well
// as a renamed one.
const QStringList Captions{"编号", "产品名称", "别名", "型号", "规格", "包装", "计量单位", "产品类别", "销售单价",
                           "库存上限", "库存下限", "说明", "自定义1", "自定义2", "自定义3", "自定义4", "自定义5",
                           "自定义6"};

// Stops at the first table that fails, so false can leave earlier tables filled. The dialogs'
// combo boxes are expected to offer these values in this order.
bool storeReferenceLists()
{
    return storeRows(QStringLiteral("bz_table"), {{code(21), QStringLiteral("1"), QStringLiteral("木箱")},
                                                  {code(22), QStringLiteral("2"), QStringLiteral("纸箱")}})
           && storeRows(QStringLiteral("jldw_table"), {{code(31), QStringLiteral("1"), QStringLiteral("块")},
                                                       {code(32), QStringLiteral("2"), QStringLiteral("平方米")}})
           && storeRows(QStringLiteral("cplb_table"), Categories);
}

QStringList storedCodes()
{
    DbScope scope;
    QStringList codes;
    DbResult rs = RunSql(scope, QStringLiteral("select cpsx_code from cpsx_table"));
    for (; rs && !rs->eof(); rs->moveNext())
        codes.append(rs->text("cpsx_code"));
    // The select has no order, so sorting here keeps callers independent of the order the backend
    // returns.
    codes.sort();
    return codes;
}

// Every column of the stored product, as text, by column name.
QMap<QString, QString> storedProduct(const QString &productCode)
{
    DbScope scope;
    QMap<QString, QString> values;
    DbResult rs = RunSql(scope, QStringLiteral("select * from cpsx_table where cpsx_code=?"), {productCode});
    // An unknown code gives an empty map, whose value() then returns empty strings.
    if (!rs || rs->eof())
        return values;
    for (int i = 0; i < rs->fieldCount(); ++i) {
        const QVariant value = rs->field(i);
        bool number = false;
        const double d = value.toDouble(&number);
        // Names go to lower case so that lookups do not depend on how a backend spells them.
        // Doubles pass through QString::number, which gives 12.5 as "12.5" and 0.0 as "0" and
        // keeps six significant digits.
        values.insert(rs->fieldName(i).toLower(),
                      value.typeId() == QMetaType::Double && number ? QString::number(d) : rs->text(rs->fieldName(i)));
    }
    return values;
}

// The list rows as code plus the cells under the given captions.
QList<QStringList> listRows(const sheet::SheetGrid &grid, const QStringList &captions = {"编号", "产品名称"})
{
    QList<QStringList> rows;
    // Row 0 holds the captions, so grid row r ends up at index r - 1 of the result.
    for (int r = 1; r < grid.rows(); ++r) {
        QStringList row{grid.cellText(r, 1)};
        for (const QString &caption : captions)
            row.append(grid.cellText(r, columnOf(grid, caption)));
        rows.append(row);
    }
    return rows;
}

Form1030 *openList()
{
    return static_cast<Form1030 *>(showList(WindowRegistry::get<Form1030>()));
}

} // namespace

// Qt Test calls init before and cleanup after each data row, and takes the rows of a test from the
// slot of the same name ending in _data.
class ProductListTests : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuAndConsoleOpenTheProductWindows_data() { addBackendColumn(); addBackendRows(); }
    void menuAndConsoleOpenTheProductWindows();

    void addStoresTheProductWithItsStartingValues_data();
    void addStoresTheProductWithItsStartingValues();
    void modifyShowsTheNumbersAsStoredAndKeepsTheSlabColumns_data() { addBackendColumn(); addBackendRows(); }
    void modifyShowsTheNumbersAsStoredAndKeepsTheSlabColumns();

    void queryFillsTheListFromTheFirstFiveRows_data();
    void queryFillsTheListFromTheFirstFiveRows();

private:
    // The globals as they were before the test, held here from init to cleanup.
    QString m_money;
    QString m_quantity;
    QString m_volume;
    QString m_weight;
};

void ProductListTests::init()
{
    m_money = FmtMoney;
    m_quantity = FmtQuantity;
    m_volume = DefaultVolumeUnit;
    m_weight = DefaultWeightUnit;
    // With these formats an amount of 0 reads "0.00" and a quantity "0", the starting texts the
    // add test expects.
    FmtMoney = FormatForDecimals(2);
    FmtQuantity = FormatForDecimals(0);
}

void ProductListTests::cleanup()
{
    // Closing and restoring belong here rather than at the end of a test, because a failed check
    // returns from the test function early while cleanup still runs.
    closeAllWindows();
    Session::clear();
    FmtMoney = m_money;
    FmtQuantity = m_quantity;
    DefaultVolumeUnit = m_volume;
    DefaultWeightUnit = m_weight;
}

void ProductListTests::menuAndConsoleOpenTheProductWindows()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(WindowOpeners::canOpen(u"Form1030"));
    QVERIFY(WindowOpeners::canOpen(u"Form1034"));
    Session::logIn(QStringLiteral("Admin"));
    MDImain *main = WindowRegistry::get<MDImain>();
    main->showNormal();
    main->resize(1100, 760);
    // findChild goes by object name, so renaming either action gives null here and stops the test
    // at the next check.
    auto *list = main->menuBar()->findChild<QAction *>(QStringLiteral("M_cpsxb"));
    auto *categories = main->menuBar()->findChild<QAction *>(QStringLiteral("M_cplb"));
    QVERIFY(list && categories);
    QVERIFY(list->isEnabled());
    QVERIFY(categories->isEnabled());

    list->trigger();
    Form1030 *window = WindowRegistry::find<Form1030>();
    QVERIFY(window);
    // Either the form itself or the widget around it may carry the maximized state. The parent is
    // asked only when the form is not maximized.
    QVERIFY(window->isMaximized() || window->parentWidget()->isMaximized());
}

void ProductListTests::addStoresTheProductWithItsStartingValues_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("volume");
    QTest::addColumn<QString>("weight");
    // Two different unit pairs show that the saved units follow the settings; a fixed unit could
    // satisfy only one case.
    addBackendCase("cubic metres and kilograms", QStringLiteral("立方米"), QStringLiteral("千克"));
    addBackendCase("cubic decimetres and tonnes", QStringLiteral("立方分米"), QStringLiteral("吨"));
}

void ProductListTests::addStoresTheProductWithItsStartingValues()
{
    QFETCH(Backend, backend);
    QFETCH(QString, volume);
    QFETCH(QString, weight);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    WriteSetting(DefaultVolumeUnitSetting, volume);
    WriteSetting(DefaultWeightUnitSetting, weight);
    // Must follow both writes to pick up their values, which the saved products have to carry
    // later.
    loadDefaultUnits();
    QVERIFY(storeReferenceLists());
    // Starts from an empty table, so the codes read later can only come from the two saves.
    QVERIFY(storeRows(QStringLiteral("cpsx_table"), {}));
    Form1030 *window = openList();
    QVERIFY(window);

    MessageScript script;
    // One answer for each of the two saves, prepared before the dialog opens because the messages
    // appear during the key presses.
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    // Filled in the dialog lambda and compared after it. A check that fails inside the lambda
    // returns from the lambda only, and the code behind it still runs.
    QStringList labels;
    QList<QStringList> lists;
    QStringList initial;
    bool focusInId = false;
    const bool shown = whileShown<Form1031>([&] { window->Command1->click(); },
                                            [&](Form1031 *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("产品属性添加"));
        QCOMPARE(dialog->Label1->text(), QStringLiteral("注释：填写完整产品信息后，点击“保存”按钮。"));
        for (QLabel *label : dialog->Lab)
            labels.append(label->text());
        for (QComboBox *combo : dialog->Combo) {
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items.append(combo->itemText(i));
            lists.append(items);
        }
        QCOMPARE(dialog->Text.size(), size_t(15));
        // Price, upper and lower stock limit, read before anything is typed.
        initial = {dialog->Text[5]->text(), dialog->Text[6]->text(), dialog->Text[7]->text()};
        dialog->Text[0]->setText(QStringLiteral("CP100"));
        dialog->Text[1]->setText(QStringLiteral("人造石英石板"));
        dialog->Combo[0]->setEditText(QStringLiteral("木箱"));
        dialog->Combo[1]->setEditText(QStringLiteral("块"));
        // A category not in the list is stored as typed.
        dialog->Combo[2]->setEditText(QStringLiteral("新类别"));
        dialog->Text[5]->setText(QStringLiteral("12.5"));
        dialog->Text[14]->setText(QStringLiteral("备用六"));
        dialog->Text[14]->setFocus();
        // F12 has to save from any box it is pressed in, so it goes first to the last box and then
        // to the first. The dialog stays open with its contents, and the second press stores the
        // same product again under a new code.
        QTest::keyClick(dialog->Text[14], Qt::Key_F12);
        QTest::keyClick(dialog->Text[0], Qt::Key_F12);
        // After a save the product number must have the focus with its whole text selected, ready
        // to be typed over. The dialog's own focusWidget() is asked, which does not need an active
        // window.
        focusInId = dialog->focusWidget() == dialog->Text[0] && dialog->Text[0]->selectedText() == QStringLiteral("CP100");
        QVERIFY(dialog->isVisible());
    });
    QVERIFY(shown);
    QCOMPARE(labels, Captions);
    QCOMPARE(lists, (QList<QStringList>{{"木箱", "纸箱"}, {"块", "平方米"}, {"石英石", "亚克力"}}));
    QCOMPARE(initial, (QStringList{"0.00", "0", "0"}));
    QCOMPARE(script.messages(), (QStringList{"添加成功！", "添加成功！"}));
    QCOMPARE(script.shown().at(0).title, Title);
    QCOMPARE(script.shown().at(0).icon, MessageIcon::Information);
    QVERIFY(focusInId);

    // Two saves, two products that differ only in their codes.
    const QStringList codes = storedCodes();
    QCOMPARE(codes.size(), 2);
    QVERIFY(codes.at(0) != codes.at(1));
    for (const QString &saved : codes) {
        QCOMPARE(saved.size(), 38);
        const QMap<QString, QString> row = storedProduct(saved);
        QCOMPARE(row.value("cpsx_id"), QStringLiteral("CP100"));
        QCOMPARE(row.value("cpsx_name"), QStringLiteral("人造石英石板"));
        QCOMPARE(row.value("cpsx_bz"), QStringLiteral("木箱"));
        QCOMPARE(row.value("cpsx_yllb"), QStringLiteral("新类别"));
        QCOMPARE(row.value("cpsx_jhdj"), QStringLiteral("12.5"));
        QCOMPARE(row.value("cpsx_zdy6"), QStringLiteral("备用六"));
        QCOMPARE(row.value("cpsx_pym"), PinyinCode(QStringLiteral("人造石英石板")));
        // The add dialog has no label for these columns: the two numbers start at 0 and the two
        // units come from the loaded defaults.
        QCOMPARE(row.value("cpsx_bztjsl"), QStringLiteral("0"));
        QCOMPARE(row.value("cpsx_bzzlsl"), QStringLiteral("0"));
        QCOMPARE(row.value("cpsx_bztjdw"), volume);
        QCOMPARE(row.value("cpsx_bzzldw"), weight);
        // Needed because value() also returns an empty string for a column that is not in the map.
        QVERIFY(row.contains("cpsx_zzgy"));
        QCOMPARE(row.value("cpsx_zzgy"), QString());
    }
    {
        DbScope scope;
        // In SQL a null column matches no comparison, so a count of 2 shows that both rows hold a
        // real value here.
        DbResult rs = RunSql(scope, QStringLiteral("select count(*) from cpsx_table where cpsx_zzgy=?"), {QString("")});
        QVERIFY(rs && !rs->eof());
        QCOMPARE(rs->field(0).toInt(), 2);
    }

    sheet::SheetGrid *grid = window->Grid1;
    // The caption row plus the two new products.
    QCOMPARE(grid->rows(), 3);
    QCOMPARE(grid->rowHeight(2), 23);
    const QList<QStringList> rows = listRows(*grid, {"编号", "产品类别", "自定义6"});
    QCOMPARE(rows.size(), 2);
    for (const QStringList &row : rows) {
        QVERIFY(codes.contains(row.at(0)));
        QCOMPARE(row.mid(1), (QStringList{"CP100", "新类别", "备用六"}));
    }
    // The box stays at 0 although the grid now holds two products; adding is not expected to
    // change it.
    QCOMPARE(window->Text1->text(), QStringLiteral("0"));
}

void ProductListTests::modifyShowsTheNumbersAsStoredAndKeepsTheSlabColumns()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeReferenceLists());
    QVERIFY(storeRows(QStringLiteral("cpsx_table"), Three));
    Form1030 *window = openList();
    QVERIFY(window);
    fillList(window, Three);
    // Selects the product to modify: the click sets CurrentRow, and the dialog must then arrive
    // with the data of that row.
    clickCell(*window->Grid1, 1, 3);
    QCOMPARE(window->CurrentRow, 1);
    const QMap<QString, QString> before = storedProduct(code(1));

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QStringList arrived;
    QString leftPrice;
    bool closed = false;
    const bool shown = whileShown<Form1032>([&] { window->Command2->click(); },
                                            [&](Form1032 *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("产品属性修改"));
        QCOMPARE(dialog->Label1->text(), QStringLiteral("注释：对产品信息进行修改，修改完成后点击“保存”按钮。"));
        // Read before the focus moves. The numbers arrive as stored, 12.5 and 3.25, where the
        // formats set in init would show 12.50 and 3.
        arrived = {dialog->Text[0]->text(), dialog->Text[1]->text(), dialog->Combo[0]->currentText(),
                   dialog->Combo[2]->currentText(), dialog->Text[5]->text(), dialog->Text[6]->text(),
                   dialog->Text[7]->text(), dialog->Text[14]->text(), dialog->Lab_row->text(),
                   dialog->Lab_code->text()};
        // The price takes its format only once the box is left; the
        // focus moves only in the active window.
        dialog->activateWindow();
        QTRY_VERIFY(dialog->isActiveWindow());
        dialog->Text[5]->setFocus();
        // The price box must really hold the focus before it moves on; otherwise nothing leaves
        // the box and its text stays 12.5.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog->Text[5]));
        dialog->Text[6]->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog->Text[6]));
        leftPrice = dialog->Text[5]->text();
        dialog->Text[1]->setText(QStringLiteral("石英石台面"));
        dialog->Text[7]->setText(QStringLiteral("5"));
        // Turns null if the save deletes the dialog, so the check below covers a deleted dialog as
        // well as a hidden one. The raw pointer must not be used after the key press.
        QPointer<Form1032> guard(dialog);
        QTest::keyClick(dialog->Text[6], Qt::Key_F12);
        closed = !guard || !guard->isVisible();
    });
    QVERIFY(shown);
    QCOMPARE(arrived, (QStringList{"CP1", "人造石英石板", "木箱", "石英石", "12.5", "100", "3.25", "z6", "1", code(1)}));
    QCOMPARE(leftPrice, QStringLiteral("12.50"));
    QCOMPARE(script.messages(), QStringList{QStringLiteral("修改成功！")});
    QCOMPARE(script.shown().at(0).title, Title);
    QCOMPARE(script.shown().at(0).icon, MessageIcon::Information);
    QVERIFY(closed);

    // Only the name, the pinyin code derived from it and the lower limit may differ. Comparing the
    // whole record makes a change to any other column fail.
    QMap<QString, QString> expected = before;
    expected["cpsx_name"] = QStringLiteral("石英石台面");
    expected["cpsx_pym"] = PinyinCode(QStringLiteral("石英石台面"));
    expected["cpsx_kcxx"] = QStringLiteral("5");
    QCOMPARE(storedProduct(code(1)), expected);
    // These values come from the record read before the edit. Checking them shows that the slab
    // columns were filled, so that keeping them means something.
    QCOMPARE(expected.value("cpsx_bztjdw"), QStringLiteral("立方米"));
    QCOMPARE(expected.value("cpsx_zzgy"), QStringLiteral("先混料后浇注"));

    const QList<QStringList> rows = listRows(*window->Grid1, {"产品名称", "库存下限"});
    // The grid must show the change without a new query, and the row below must stay as it was.
    QCOMPARE(rows.at(0), (QStringList{code(1), "石英石台面", "5"}));
    QCOMPARE(rows.at(1).at(1), QStringLiteral("亚克力台面"));
    QCOMPARE(window->Grid1->rows(), 4);
    QCOMPARE(window->Text1->text(), QStringLiteral("3"));
}

void ProductListTests::queryFillsTheListFromTheFirstFiveRows_data()
{
    // Each condition: row (1 to 8), relation, caption, value or lower bound,
    // upper bound (empty for a list value).
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QList<QStringList>>("conditions");
    QTest::addColumn<QStringList>("codes");

    const QStringList category{"1", "", "产品类别", "石英石", ""};
    addBackendCase("category in row 1", QList<QStringList>{category}, QStringList{code(1), code(3)});
    // The range holds 30 and 18 but not 12.5, so products 2 and 3 remain.
    addBackendCase("price range in row 1", QList<QStringList>{{"1", "", "销售单价", "15", "40"}},
                   QStringList{code(2), code(3)});
    // The category gives 1 and 3, the range 2 and 3; joined with and, only 3 is left.
    addBackendCase("row 5 joins with and", QList<QStringList>{category, {"5", "并且", "销售单价", "15", "40"}},
                   QStringList{code(3)});
    // The same range as above, one row lower, must leave the result of the category alone.
    addBackendCase("row 6 takes no part", QList<QStringList>{category, {"6", "并且", "销售单价", "15", "40"}},
                   QStringList{code(1), code(3)});
    // An empty code list also tells the test to expect the error message.
    addBackendCase("only row 6 is an error", QList<QStringList>{{"6", "", "产品类别", "石英石", ""}},
                   QStringList{});
}

void ProductListTests::queryFillsTheListFromTheFirstFiveRows()
{
    QFETCH(Backend, backend);
    QFETCH(QList<QStringList>, conditions);
    QFETCH(QStringList, codes);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeReferenceLists());
    QVERIFY(storeRows(QStringLiteral("cpsx_table"), Three));
    Form1030 *window = openList();
    QVERIFY(window);
    // A row left from before shows whether the query emptied the list.
    fillList(window, Three.mid(1, 1));

    MessageScript script;
    // Only the error case uses this answer; the other cases must show no message.
    script.answer(MessageAnswer::Ok);
    QList<QStringList> valueLists;
    const bool shown = whileShown<Form1033>([&] { window->command4->click(); },
                                            [&](Form1033 *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("产品属性查询"));
        for (const QStringList &c : conditions) {
            // Conditions count rows from 1 and the arrays from 0, so "5" means index 4. The first
            // row has nothing before it to join with and gets no relation.
            const int i = c.at(0).toInt() - 1;
            if (i > 0)
                dialog->Com_gx[i]->setEditText(c.at(1));
            QComboBox *field = dialog->Com_zd[i];
            const int index = field->findText(c.at(2));
            QVERIFY(index >= 0);
            field->setCurrentIndex(index);
            // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so
            // it is sent by hand for whatever listens to it.
            emit field->activated(index);
            // An empty upper bound marks a field with a value list: the offered values are
            // collected before one is typed. Other fields get both bounds.
            if (c.at(4).isEmpty()) {
                QStringList items;
                for (int k = 0; k < dialog->Com_nr[i]->count(); ++k)
                    items.append(dialog->Com_nr[i]->itemText(k));
                valueLists.append(items);
                dialog->Com_nr[i]->setEditText(c.at(3));
            } else {
                dialog->Txt_nr2[i]->setText(c.at(3));
                dialog->Txt_nr3[i]->setText(c.at(4));
            }
            // Range fields get this text too, yet must match by their bounds: 15 to 40 finds both
            // 18 and 30.
            dialog->Com_tj[i]->setEditText(QStringLiteral("等于"));
        }
        dialog->Command1->click();
        QVERIFY(dialog->isVisible());
    });
    QVERIFY(shown);
    // Stays empty when only a price range was asked for, and then there is nothing to compare.
    for (const QStringList &items : std::as_const(valueLists))
        QCOMPARE(items, (QStringList{"石英石", "亚克力"}));

    QStringList listed;
    for (const QStringList &r : listRows(*window->Grid1, {}))
        listed.append(r.at(0));
    // The expected codes are written in ascending order, so the order of the grid rows plays no
    // part.
    listed.sort();
    QCOMPARE(listed, codes);
    // In the error case this is 0: the row put in before the query must be gone as well.
    QCOMPARE(window->Text1->text(), QString::number(codes.size()));
    QVERIFY(window->picLOAD->isHidden());
    if (codes.isEmpty()) {
        QCOMPARE(script.messages(), QStringList{QStringLiteral("查询条件错误!")});
        QCOMPARE(script.shown().at(0).title, Title);
    } else {
        QVERIFY(script.shown().isEmpty());
        // Each value under its own caption.
        const int r = listRows(*window->Grid1).indexOf(QStringList{code(3), "CP3", "岗石地砖"}) + 1;
        // Product 3 is in the result of every successful case. A missing row gives -1 from indexOf
        // and so 0 here, which is the caption row and must not be read as a product.
        QVERIFY(r > 0);
        QCOMPARE(window->Grid1->cellText(r, columnOf(*window->Grid1, QStringLiteral("产品类别"))),
                 QStringLiteral("石英石"));
        QCOMPARE(window->Grid1->cellText(r, columnOf(*window->Grid1, QStringLiteral("自定义6"))),
                 QStringLiteral("z6"));
    }
}

// The class is declared in this source file, so the test runner gets it as a plain QObject. The
// object has no parent, and deleting it is left to the caller.
QObject *makeProductListTests()
{
    return new ProductListTests;
}

#include "tst_productlist.moc"
