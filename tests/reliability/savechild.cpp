// The program the kill tests start and kill: it opens the real window of
// one save in the program folder it is given and saves through it, over
// and over, until it is killed. It talks to its parent on its standard
// streams:
//   ready <key>            the window is up (for a document: its number is
//                          reserved); it waits for "go" on standard input
//   saving <key> <variant> <rows>
//                          a save of <key> to <variant> starts; <rows> are
//                          the codes of the working rows it takes along
//                          (receipt lines), or "-"; a single save then
//                          waits for another "go" before it writes
//   saved <key> <variant>  that save has committed
//   told <text>            a message box the window showed (answered OK)
// With "once" it saves one time and ends, with a count that many times;
// otherwise it goes on, the variants taking turns from the one it is given.
#include "reliabilitycases.h"

#include "app/mdimain.h"
#include "core/connectionvalues.h"
#include "core/defaultunits.h"
#include "core/displayformats.h"
#include "core/guidcode.h"
#include "core/numberformat.h"
#include "core/programfolder.h"
#include "core/session.h"
#include "designs/codelistwindow.h"
#include "designs/listwindow.h"
#include "designs/recorddialog.h"
#include "formulas/form3003.h"
#include "materials/form1001.h"
#include "grids/columnpersistence.h"
#include "grids/columnsettingsstatements.h"
#include "grids/form002.h"
#include "grids/gridlayout.h"
#include "grids/gridsettingstable.h"
#include "platform/grid/sheetgrid.h"
#include "platform/grid/sheetmodel.h"
#include "platform/loadtimer.h"
#include "platform/messageservice.h"
#include "platform/parameterlabel.h"
#include "platform/windowregistry.h"
#include "orders/form4001.h"
#include "review/form4009.h"
#include "review/reviewopen.h"
#include "tasks/taskadd.h"
#include "tasks/taskcomposer.h"
#include "purchasing/form2001.h"
#include "purchasing/form2002.h"
#include "reference/form1009.h"
#include "support/fixedplaces.h"
#include "support/guiactions.h"
#include "support/windowloading.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>
#include <functional>
#include <iostream>
#include <string>

namespace {

void say(const QString &line);

// The user of the child: says OK to every question and message, and
// reports each as "told <text>".
class SaysOk final : public MessageHandler
{
public:
    SaysOk() { MessageService::installHandler(this); }
    ~SaysOk() override { MessageService::removeHandler(this); }
    MessageAnswer box(const QString &text, const QString &, MessageButtons, MessageIcon) override
    {
        say(QStringLiteral("told ") + QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        return MessageAnswer::Ok;
    }
    std::optional<QString> input(const QString &, const QString &, const QString &proposed) override
    {
        return proposed;
    }
    QString file(FileDialogKind, const QString &, const QString &, const QString &) override { return {}; }
};

void say(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

[[noreturn]] void fail(const QString &why)
{
    std::fputs(qPrintable(QStringLiteral("failed %1\n").arg(why)), stderr);
    std::fflush(stderr);
    std::exit(2);
}

template<class W>
W *openLoaded(const std::function<void(W *)> &before = {})
{
    W *window = OpenLoaded<W>(before);
    if (!window)
        fail(QStringLiteral("window did not load"));
    return window;
}

// One save through its window: prepare() brings the window up and gives
// the key of what the next save writes; save() makes the window ready,
// calls starting() right before the save's first write, and returns once
// it has committed, with the key of the next save.
struct ChildSave
{
    std::function<QString()> prepare;
    std::function<QString(const QString &key, int variant, const std::function<void(const QString &rows)> &starting)> save;
};

// A new production order with its product and three tasks, saved; the
// window then reserves the next order's number.
ChildSave orderSave()
{
    auto window = std::make_shared<Form4001 *>(nullptr);
    auto waitForNumber = [window](const QString &before) {
        Form4001 *w = *window;
        if (!QTest::qWaitFor([&] { return !w->Timer1->isActive() && !w->scd_code->text().isEmpty()
                                          && w->scd_code->text() != before; },
                             10000))
            fail(QStringLiteral("no order number"));
        return w->scd_code->text();
    };
    return {[=] {
                *window = WindowRegistry::get<Form4001>();
                Form4001 *w = *window;
                w->Text.at(2)->setText(QStringLiteral("张三"));
                w->Combo4->setEditText(QStringLiteral("新单据"));
                w->resize(1500, 950);
                w->show();
                return waitForNumber(QString());
            },
            [=](const QString &key, int, const std::function<void(const QString &rows)> &starting) {
                Form4001 *w = *window;
                w->Combo.at(0)->setEditText(QStringLiteral("一车间"));
                w->Lab_code->setText(reliability::ProductCode);
                for (int n = 1; n <= 3; ++n)
                    w->AddTask(reliability::orderTask(n, NewGuidCode()));
                starting(QStringLiteral("-"));
                w->Command1->click();
                return waitForNumber(key);
            }};
}

// The codes of the receipt lines being typed, comma-joined.
QString workingRows()
{
    DbScope scope;
    QStringList codes;
    // In line order: an index on the codes may give them in another order.
    DbResult rs = RunSql(scope, QStringLiteral("select ls_cgrk_code from ls_cgrk_table order by ls_cgrk_id"));
    for (; rs && !rs->eof(); rs->moveNext())
        codes << rs->text(QStringLiteral("ls_cgrk_code"));
    return codes.isEmpty() ? QStringLiteral("-") : codes.join(QLatin1Char(','));
}

// A purchase receipt with two lines, saved; the window starts the next one.
ChildSave receiptSave()
{
    auto window = std::make_shared<Form2001 *>(nullptr);
    auto waitForNumber = [window](const QString &before) {
        Form2001 *w = *window;
        if (!QTest::qWaitFor([&] { return !w->Timer1->isActive() && !w->Lab_stcode->text().isEmpty()
                                          && w->Lab_stcode->text() != before; },
                             10000))
            fail(QStringLiteral("no receipt number"));
        return w->Lab_stcode->text();
    };
    return {[=] {
                Session::logIn(QStringLiteral("Admin"));
                MDImain *main = WindowRegistry::get<MDImain>();
                main->showNormal();
                main->resize(1400, 900);
                main->OpenNewPurchaseReceipt();
                *window = WindowRegistry::find<Form2001>();
                if (!*window)
                    fail(QStringLiteral("no receipt window"));
                return waitForNumber(QString());
            },
            [=](const QString &key, int, const std::function<void(const QString &rows)> &starting) {
                Form2001 *w = *window;
                w->Text.at(2)->setText(QStringLiteral("王五"));
                w->Combo.at(0)->setEditText(QStringLiteral("现金"));
                for (const auto &line : reliability::receiptLines()) {
                    const bool added = whileShown<Form2002>([w] { w->Command8->click(); }, [&](Form2002 *dialog) {
                        for (const auto &[column, text] : line)
                            dialog->setFieldText(column, text);
                        dialog->Command1->click();
                        dialog->close();
                    });
                    if (!added)
                        fail(QStringLiteral("line dialog did not open"));
                }
                starting(workingRows());
                w->Command1->click();
                return waitForNumber(key);
            }};
}

// The formula editor of the product: its standard weight and every line's
// percentage, saved.
ChildSave formulaSave()
{
    auto editor = std::make_shared<Form3003 *>(nullptr);
    return {[=] {
                DbScope scope;
                if (!loadNumberFormats(scope))
                    fail(QStringLiteral("no number formats"));
                *editor = openLoaded<Form3003>([](Form3003 *w) {
                    w->Lab_code->setText(reliability::ProductCode);
                    w->resize(1200, 760);
                });
                return reliability::ProductCode;
            },
            [=](const QString &key, int variant, const std::function<void(const QString &rows)> &starting) {
                Form3003 *w = *editor;
                const reliability::FormulaVariant values = reliability::formulaVariant(variant);
                w->Text[3]->setText(values.weight);
                int percent = -1;
                for (int c = 0; c < w->Grid1->cols(); ++c) {
                    if (w->Grid1->cellText(0, c) == Form3003::PercentCaption)
                        percent = c;
                }
                for (int i = 0; i < values.percents.size(); ++i) {
                    const int row = w->rowOfLine(reliability::formulaLineCode(i + 1));
                    if (row <= 0 || percent < 0)
                        fail(QStringLiteral("formula line not shown"));
                    w->Grid1->setCellText(row, percent, values.percents.at(i));
                }
                starting(QStringLiteral("-"));
                w->Command1->click();
                return key;
            }};
}

// The column settings dialog of the raw-material list: every caption.
ChildSave columnSettingsSave()
{
    auto dialog = std::make_shared<Form002 *>(nullptr);
    return {[=] {
                Form002 *d = WindowRegistry::get<Form002>();
                *dialog = d;
                const GridSettingsTable &table = GridSettingsTables::get(u"ylsx");
                d->Lab_SQL1->setText(ColumnSettingsStatements::listing(table));
                d->Lab_SQL2->setText(ColumnSettingsStatements::rowPrefix(table));
                d->Lab_Form->setText(QStringLiteral("form1001"));
                d->show();
                if (!QTest::qWaitFor([d] { return d->Grid1->rows() > 1; }, 10000))
                    fail(QStringLiteral("no settings rows"));
                return QStringLiteral("ylsx_grid_set");
            },
            [=](const QString &key, int variant, const std::function<void(const QString &rows)> &starting) {
                Form002 *d = *dialog;
                for (int r = 1; r < d->Grid1->rows(); ++r)
                    d->Grid1->setCellText(r, 2, reliability::settingsCaption(d->Grid1->cellText(r, 1), variant));
                starting(QStringLiteral("-"));
                d->Command1->click();
                return key;
            }};
}

// The raw-material list's column order, as a drag stores it.
ChildSave columnOrderSave()
{
    auto grid = std::make_shared<sheet::SheetGrid>();
    return {[=] { return QStringLiteral("ylsx_grid_set"); },
            [=](const QString &key, int variant, const std::function<void(const QString &rows)> &starting) {
                DbScope scope;
                if (!LoadGridLayout(scope, *grid, GridLayouts::ylsx()))
                    fail(QStringLiteral("no layout"));
                // Variant 1 moves column 5 before column 3; variant 0 moves it back.
                const bool moved = variant == 1 ? grid->model()->moveColumn(5, 3) : grid->model()->moveColumn(3, 5);
                if (moved)
                    starting(QStringLiteral("-"));
                if (!moved || !SaveColumnOrder(scope, *grid, GridSettingsTables::get(u"ylsx")))
                    fail(QStringLiteral("column order not saved"));
                return key;
            }};
}

// The unit code list: every row's name, saved; the list closes on a save
// and opens again for the next.
ChildSave codeListSave()
{
    return {[] { return QStringLiteral("jldw_table"); },
            [](const QString &key, int variant, const std::function<void(const QString &rows)> &starting) {
                CodeListWindow *w = openLoaded<Form1009>();
                w->Command2->click();
                for (int r = 1; r < w->Grid1->rows(); ++r)
                    w->Grid1->setCellText(r, 2, reliability::unitName(w->Grid1->cellText(r, 1), variant));
                starting(QStringLiteral("-"));
                if (!w->command4_Click())
                    fail(QStringLiteral("code list not saved"));
                if (!QTest::qWaitFor([] { return !WindowRegistry::find<Form1009>(); }, 10000))
                    fail(QStringLiteral("code list stayed open"));
                return key;
            }};
}

// The raw-material list with the material on it, and its modify dialog:
// the alias, saved with F12.
ChildSave materialModify()
{
    return {[] {
                ListWindow *list = WindowRegistry::get<Form1001>();
                list->show();
                list->Grid1->addItem(reliability::MaterialCode + QStringLiteral("\tNO1\t石英砂"));
                list->CurrentRow = 1;
                return reliability::MaterialCode;
            },
            [](const QString &key, int variant, const std::function<void(const QString &rows)> &starting) {
                ListWindow *list = WindowRegistry::find<Form1001>();
                const bool shown = whileShown<QDialog>(
                    [] { return qobject_cast<QDialog *>(QApplication::activeModalWidget()); },
                    [list] { list->Command2_Click(); },
                    [&](QDialog *dialog) {
                        QLineEdit *alias = static_cast<RecordDialog *>(dialog)->Text[2];
                        alias->setText(reliability::materialAlias(variant));
                        starting(QStringLiteral("-"));
                        QTest::keyClick(alias, Qt::Key_F12);
                    });
                if (!shown)
                    fail(QStringLiteral("no modify dialog"));
                return key;
            }};
}

// The review window on a saved order: its remark and workshop, saved into
// the header and every line.
ChildSave reviewSave()
{
    return {[] {
                if (!OpenOrderForReview(reliability::ReviewedTask))
                    fail(QStringLiteral("order not opened for review"));
                return reliability::ReviewedOrder;
            },
            [](const QString &key, int variant, const std::function<void(const QString &rows)> &starting) {
                Form4009 *w = WindowRegistry::find<Form4009>();
                const auto [remark, workshop] = reliability::reviewVariant(variant);
                w->Text.at(6)->setText(remark);
                w->Combo.at(0)->setEditText(workshop);
                starting(QStringLiteral("-"));
                w->Command1->click();
                return key;
            }};
}

// The review window's task writes into the saved order: a slab task added
// through the adders' entry (variant 1) and the last task deleted through
// the window's delete (variant 0).
ChildSave reviewTaskSave()
{
    return {[] {
                if (!OpenOrderForReview(reliability::ReviewedTask))
                    fail(QStringLiteral("order not opened for review"));
                return reliability::ReviewedOrder;
            },
            [](const QString &key, int variant, const std::function<void(const QString &rows)> &starting) {
                Form4009 *w = WindowRegistry::find<Form4009>();
                if (variant == 1) {
                    TaskRequest request;
                    request.source.kind = TaskSource::Kind::SizeStyle;
                    request.source.category = QStringLiteral("方形");
                    request.source.style = QStringLiteral("600方");
                    request.source.length = request.source.width = QStringLiteral("600");
                    request.source.height = QStringLiteral("20");
                    request.source.volume = SlabVolumeText(request.source.length, request.source.width,
                                                           request.source.height);
                    request.productCode = reliability::ProductCode;
                    request.callerTag = QStringLiteral("指令单查看");
                    starting(QStringLiteral("-"));
                    if (!AddTaskToCaller(request, 2))
                        fail(QStringLiteral("task not added"));
                } else {
                    w->SelectedTaskRow = w->Grid1->rows() - 1;
                    starting(QStringLiteral("-"));
                    w->Command11->click();
                }
                return key;
            }};
}

ChildSave childSave(const QString &name)
{
    if (name == QLatin1String("order"))
        return orderSave();
    if (name == QLatin1String("receipt"))
        return receiptSave();
    if (name == QLatin1String("formula"))
        return formulaSave();
    if (name == QLatin1String("column settings"))
        return columnSettingsSave();
    if (name == QLatin1String("column order"))
        return columnOrderSave();
    if (name == QLatin1String("code list"))
        return codeListSave();
    if (name == QLatin1String("material modify"))
        return materialModify();
    if (name == QLatin1String("review"))
        return reviewSave();
    if (name == QLatin1String("review task"))
        return reviewTaskSave();
    fail(QStringLiteral("unknown save ") + name);
}

} // namespace

// savechild <save> <program folder> <first variant> [once | count]
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        fail(QStringLiteral("usage: savechild <save> <folder> <variant> [once]"));
    ProgramFolder::setPath(args.at(2));
    Db::loadConnectionValues();
    UseOrderTestFormats();
    const SaysOk user;

    ChildSave save = childSave(args.at(1));
    QString key = save.prepare();
    say(QStringLiteral("ready ") + key);
    const bool once = args.size() > 4 && args.at(4) == QLatin1String("once");
    const int limit = once ? 1 : args.size() > 4 ? args.at(4).toInt() : 0;
    std::string go;
    if (!std::getline(std::cin, go) || go != "go")
        return 0;
    for (int variant = args.at(3).toInt(), saves = 1;; variant = 1 - variant, ++saves) {
        const QString next = save.save(key, variant, [&](const QString &rows) {
            say(QStringLiteral("saving %1 %2 %3").arg(key).arg(variant).arg(rows));
            if (once && (!std::getline(std::cin, go) || go != "go"))
                std::_Exit(0);
        });
        say(QStringLiteral("saved %1 %2").arg(key).arg(variant));
        key = next;
        if (saves == limit)
            break;
    }
    // Windows that clean up as they close (placeholders) stay open: the
    // parent reads what a killed run leaves behind.
    std::_Exit(0);
}
