/*
 * Builds the window the two order windows derive from and ties its buttons and keys to their
 * actions. The constructor creates the controls band by band, copies their pointers into m_view
 * and connects the actions, which run the derived window's overrides. Positions inside a frame are
 * fixed at creation, while layOut() places the frames, grids and tabs again at each resize. Grid
 * layouts and the workshop list come from the database and are loaded by separate calls, not by
 * the constructor.
 */
#include "orders/orderwindow.h"

#include "core/databasefailure.h"
#include "core/runsql.h"
#include "grids/columnpersistence.h"
#include "grids/ordergridlayout.h"
#include "grids/gridsettingstable.h"
#include "platform/commandbutton.h"
#include "platform/fieldorder.h"
#include "platform/fittingtextbox.h"
#include "platform/grid/sheetgrid.h"
#include "platform/keypreview.h"
#include "platform/parameterlabel.h"
#include "platform/twips.h"
#include "platform/waitpicture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

namespace {

constexpr double FieldHeight = 300;

QFrame *frame(const QString &name, QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

QLabel *label(const QString &text, QWidget *parent, double left, double top)
{
    auto *l = new QLabel(text, parent);
    // The 45 twips drop the caption against the box beside it, so both can be given the same top:
    // 200 puts the label at 245 and the box at 200.
    Twips::move(l, left, top + 45);
    l->adjustSize();
    return l;
}

template<class Box = QLineEdit>
QLineEdit *box(const QString &name, QWidget *parent, double left, double top, double width, bool readOnly)
{
    auto *edit = new Box(parent);
    edit->setObjectName(name);
    edit->setReadOnly(readOnly);
    Twips::setGeometry(edit, left, top, width, FieldHeight);
    return edit;
}

// A unit box the program sets and the user only reads: it shows any unit
// text, in its list or not, and takes neither clicks nor the focus.
QComboBox *unitBox(const QString &name, QWidget *parent, double left, double top)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->lineEdit()->setReadOnly(true);
    combo->setFocusPolicy(Qt::NoFocus);
    combo->lineEdit()->setFocusPolicy(Qt::NoFocus);
    combo->setAttribute(Qt::WA_TransparentForMouseEvents);
    Twips::setGeometry(combo, left, top, 1300, FieldHeight);
    return combo;
}

// Twips that never go below zero, whatever the window's size.
double atLeastZero(double twips)
{
    return std::max(0.0, twips);
}

} // namespace

OrderWindow::OrderWindow(const OrderWindowConfig &config)
    : m_keys(new KeyPreview(this))
    , m_fields(new FieldOrder(this))
{
    setObjectName(config.name);
    setWindowTitle(config.title);
    // The order matters: createNotes() copies the control pointers into m_view and so comes after
    // the other create steps, the connections need the buttons, and the size is set last because a
    // resize runs layOut(), which uses the frames, grids and tabs without a null check.
    createTopBar();
    createHeader(config);
    createTasks(config);
    createFormula(config);
    createNotes(config);
    connectSharedActions();
    resize(Twips::size(15360, 11520));
}

void OrderWindow::loadGridLayouts()
{
    DbScope scope;
    QString error;
    if (!LoadOrderGridLayouts(scope, *Grid1, *Grid2, &error))
        ShowDatabaseFailure(error);
}

void OrderWindow::connectSharedActions()
{
    // The slots are pure virtual here; a click looks up the override when it happens, by which
    // time the derived window is built. Connecting in this constructor therefore calls nothing too
    // early.
    connect(Command1, &QPushButton::clicked, this, &OrderWindow::Command1_Click);
    connect(Command5, &QPushButton::clicked, this, &OrderWindow::Command5_Click);
    connect(Command9, &QPushButton::clicked, this, &OrderWindow::Command9_Click);
    connect(Command10, &QPushButton::clicked, this, &OrderWindow::Command10_Click);
    connect(Command11, &QPushButton::clicked, this, &OrderWindow::Command11_Click);
    connect(Command12, &QPushButton::clicked, this, &OrderWindow::Command12_Click);
    // Each key runs the same method as the button whose caption names it. F5 and F7 are not mapped
    // here, nor are Command8 and Command2 connected.
    m_keys->map(Qt::Key_Escape, [this] { Command5_Click(); });
    m_keys->map(Qt::Key_F6, [this] { Command9_Click(); });
    m_keys->map(Qt::Key_F8, [this] { Command11_Click(); });
    m_keys->map(Qt::Key_F9, [this] { Command10_Click(); });
    m_keys->map(Qt::Key_F10, [this] { Command12_Click(); });
    m_keys->map(Qt::Key_F12, [this] { Command1_Click(); });
}

void OrderWindow::createTopBar()
{
    Frame1 = ButtonFrame(this, 15140);
    Command1 = CommandButton(Frame1, QStringLiteral("Command1"), QStringLiteral("指令单保存(F12)"), 105, 165, 1700);
    Command10 = CommandButton(Frame1, QStringLiteral("Command10"), QStringLiteral("普通单据查看(F9)"), 1905, 165, 1800);
    Command12 = CommandButton(Frame1, QStringLiteral("Command12"), QStringLiteral("图形单据查看(F10)"), 3805, 165, 1900);
    Command5 = CommandButton(Frame1, QStringLiteral("Command5"), QStringLiteral("关闭(Esc)"), 5805, 165);
    // Hidden, and read by OrderView::header() as the order's code.
    scd_code = new ParameterLabel(QStringLiteral("scd_code"), Frame1);
    scd_code->hide();
}

void OrderWindow::createHeader(const OrderWindowConfig &config)
{
    Frame2 = frame(QStringLiteral("Frame2"), this);
    label(QStringLiteral("生产单号"), Frame2, 200, 200);
    // Text is addressed by index, so the boxes must be appended in the order 0 to 6.
    // OrderView::header() joins 0 and 1 into the order number and takes 4 and 5 as the product's
    // id and name.
    Text.append(box(QStringLiteral("Text(0)"), Frame2, 1100, 200, 1100, true));
    Text.append(box(QStringLiteral("Text(1)"), Frame2, 2220, 200, 600, true));
    label(QStringLiteral("生产日期"), Frame2, 3100, 200);
    auto *date = new QDateEdit(QDate::currentDate(), Frame2);
    date->setObjectName(QStringLiteral("DT(0)"));
    date->setCalendarPopup(true);
    date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    Twips::setGeometry(date, 4000, 200, 1700, FieldHeight);
    DT.append(date);
    label(QStringLiteral("制单人"), Frame2, 6000, 200);
    Text.append(box(QStringLiteral("Text(2)"), Frame2, 6800, 200, 1500, true));
    label(QStringLiteral("制单日期"), Frame2, 8600, 200);
    Text.append(box(QStringLiteral("Text(3)"), Frame2, 9500, 200, 1700, true));

    // The product boxes lie on the window over the header's second line.
    label(QStringLiteral("产品编号"), Frame2, 200, 620);
    // The window is the parent, so the frame's own left 60 and top 650 are added: 60 + 1100 and
    // 650 + 620 put the box at 1160, 1270. Created after Frame2, it is stacked above that frame.
    // layOut() does not move it, so a change to the frame's position there has to be made here as
    // well.
    Text.append(box(QStringLiteral("Text(4)"), this, 60 + 1100, 650 + 620, 2300, !config.productTyped));
    label(QStringLiteral("产品名称"), Frame2, 3700, 620);
    Text.append(box(QStringLiteral("Text(5)"), this, 60 + 4600, 650 + 620, 3000, !config.productTyped));
    label(QStringLiteral("生产车间"), Frame2, 8000, 620);
    auto *workshop = new QComboBox(Frame2);
    workshop->setObjectName(QStringLiteral("Combo(0)"));
    workshop->setEditable(true);
    Twips::setGeometry(workshop, 8900, 620, 2300, FieldHeight);
    Combo.append(workshop);

    label(QStringLiteral("说    明"), Frame2, 200, 1040);
    Text.append(box(QStringLiteral("Text(6)"), Frame2, 1100, 1040, 10100, false));
    Lab_code = new ParameterLabel(QStringLiteral("Lab_code"), Frame2);
    Lab_code->hide();
}

void OrderWindow::createTasks(const OrderWindowConfig &config)
{
    Frame3 = frame(QStringLiteral("Frame3"), this);
    Command9 = CommandButton(Frame3, QStringLiteral("Command9"), QStringLiteral("生产任务添加(F6)"), 105, 165, 1800);
    Command11 = CommandButton(Frame3, QStringLiteral("Command11"), QStringLiteral("生产任务删除(F8)"), 2005, 165, 1800);
    // Command2 stays null when the config leaves the entry buttons out, so code that uses it must
    // check first.
    if (config.entryButtons)
        Command2 = CommandButton(Frame3, QStringLiteral("Command2"), QStringLiteral("清空(F7)"), 3905, 165);

    Grid1 = new sheet::SheetGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->applyListPreset();
    Grid1->setSelectionMode(sheet::SelectionMode::ByRow);
    Grid1->setAllowUserSort(false);
    // Columns 1 to 14 are addressed by position: the user cannot move them.
    ConnectColumnPersistence(*Grid1, {&GridSettingsTables::get(u"sc_tx"), false, config.storesTaskWidths, 1}, &SelectedTaskRow);

    Frame4 = frame(QStringLiteral("Frame4"), this);
    label(QStringLiteral("体积合计"), Frame4, 150, 170);
    Text1 = box<FittingTextBox>(QStringLiteral("Text1"), Frame4, 1050, 170, 1500, true);
    Text1->setText(QStringLiteral("0"));
    Combo1 = unitBox(QStringLiteral("Combo1"), Frame4, 2600, 170);
    label(QStringLiteral("重量合计"), Frame4, 4200, 170);
    Text2 = box<FittingTextBox>(QStringLiteral("Text2"), Frame4, 5100, 170, 1500, true);
    Text2->setText(QStringLiteral("0"));
    Combo2 = unitBox(QStringLiteral("Combo2"), Frame4, 6650, 170);
}

void OrderWindow::createFormula(const OrderWindowConfig &config)
{
    Frame5 = frame(QStringLiteral("Frame5"), this);
    if (config.entryButtons)
        Command8 = CommandButton(Frame5, QStringLiteral("Command8"), QStringLiteral("刷新配方(F5)"), 105, 165, 1500);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // The pages start without a parent; addTab() hands them to the tab widget, which then owns
    // them and deletes them with the window.
    auto *formulaPage = new QWidget;
    auto *processPage = new QWidget;
    SSTab1->addTab(formulaPage, QStringLiteral(" 配方信息 "));
    SSTab1->addTab(processPage, QStringLiteral(" 生产工艺 "));
    Grid2 = new sheet::SheetGrid(formulaPage);
    Grid2->setObjectName(QStringLiteral("Grid2"));
    Grid2->applyListPreset();
    Grid2->setSelectionMode(sheet::SelectionMode::ByRow);
    // Sorted lines would no longer be in the formula's order.
    Grid2->setAllowUserSort(false);
    // Columns 0 and 1 stay in place; moving starts at column 2.
    Grid2->setFirstMovableColumn(2);
    ConnectColumnPersistence(*Grid2, {&GridSettingsTables::get(u"sc_pf"), config.storesMaterialColumns,
                                        config.storesMaterialColumns, 0}, nullptr);
    txt_zzgy = new QPlainTextEdit(processPage);
    txt_zzgy->setObjectName(QStringLiteral("txt_zzgy"));
    txt_zzgy->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Frame6 = frame(QStringLiteral("Frame6"), this);
    label(QStringLiteral("原料重量合计"), Frame6, 150, 170);
    Text3 = box<FittingTextBox>(QStringLiteral("Text3"), Frame6, 1450, 170, 1500, true);
    Text3->setText(QStringLiteral("0"));
    Combo3 = unitBox(QStringLiteral("Combo3"), Frame6, 3000, 170);
}

void OrderWindow::createNotes(const OrderWindowConfig &config)
{
    Picture1 = frame(QStringLiteral("Picture1"), this);
    Label1 = new QLabel(config.note, Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: red;"));
    Twips::move(Label1, 150, 200);
    Label1->adjustSize();
    if (!config.secondNote.isEmpty()) {
        Label5 = new QLabel(config.secondNote, Picture1);
        Label5->setObjectName(QStringLiteral("Label5"));
        Label5->setStyleSheet(QStringLiteral("color: red;"));
        Twips::move(Label5, 150, 600);
        Label5->adjustSize();
    }
    picLOAD = new WaitPicture(QStringLiteral("正在处理数据，请稍候......"), this);
    picLOAD->hide();

    // m_view holds copies of the pointers and of the Text list, not of the controls, so a control
    // replaced later in the window would leave the view pointing at the old one. scd_ver is not
    // set here and stays null unless a window sets it.
    m_view.Text = Text;
    m_view.DT0 = DT.at(0);
    m_view.Combo0 = Combo.at(0);
    m_view.Lab_code = Lab_code;
    m_view.scd_code = scd_code;
    m_view.Grid1 = Grid1;
    m_view.Grid2 = Grid2;
    m_view.Text1 = Text1;
    m_view.Combo1 = Combo1;
    m_view.Text2 = Text2;
    m_view.Combo2 = Combo2;
    m_view.Text3 = Text3;
    m_view.Combo3 = Combo3;
    m_view.txt_zzgy = txt_zzgy;
}

void OrderWindow::loadWorkshops()
{
    DbScope scope;
    DbResult rs = RunSql(scope, QStringLiteral("select * from sccj_table order by sccj_id"));
    if (!rs) {
        // The window opens all the same; the workshop can be typed.
        ShowDatabaseFailure(rs);
        return;
    }
    for (; !rs->eof(); rs->moveNext())
        Combo.at(0)->addItem(rs->text(QStringLiteral("sccj_name")));
    rs->close();
    // Adding the first item to an empty combo box selects it. Both the index and the edit text are
    // cleared, so the list starts with no workshop chosen rather than the first one.
    Combo.at(0)->setCurrentIndex(-1);
    Combo.at(0)->setEditText(QString());
}

void OrderWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void OrderWindow::layOut()
{
    // The steps measure the window's outer size, frame and caption included.
    const QWidget *outer = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
    // Inside an MDI area the sub-window carries the frame and caption, so its size is measured
    // instead of this widget's.
    const double W = Twips::fromPixels(outer->frameGeometry().width());
    const double H = Twips::fromPixels(outer->frameGeometry().height());
    const double barWidth = atLeastZero(W - 220);

    Twips::setGeometry(Frame1, 60, -30, barWidth, 645);
    Twips::setGeometry(Frame2, 60, 650, barWidth, 1490);
    // The tasks take six tenths and the formula four, less a gap of 100. A bar of 15140 gives
    // tasks 9084 wide; the formula then starts at 60 + 9084 + 100 = 9244 and is 6056 - 100 = 5956
    // wide, ending at 15200 like the bars above.
    const double taskWidth = atLeastZero(barWidth / 10 * 6);
    Twips::setGeometry(Frame3, 60, 2370, taskWidth, 645);
    // The height left for the grid and the tabs: a window of 11520 with a top bar of 645 leaves
    // 11520 - 645 - 4800 = 6075. In a window too low for that, both keep the geometry they had.
    const double gridHeight = H - Twips::geometry(Frame1).height() - 2800 - 2000;
    if (gridHeight > 0)
        Twips::setGeometry(Grid1, 60, 3045, atLeastZero(taskWidth - 10), gridHeight);
    const double formulaLeft = 60 + taskWidth + 100;
    const double formulaWidth = atLeastZero(barWidth / 10 * 4 - 100);
    Twips::setGeometry(Frame5, formulaLeft, 2370, formulaWidth, 645);
    if (gridHeight > 0)
        Twips::setGeometry(SSTab1, formulaLeft, 3045, formulaWidth, gridHeight);
    const QRect tab = Twips::geometry(SSTab1);
    const double pageHeight = tab.height() - 380;
    if (pageHeight > 0) {
        // The pages begin below the tab strip, which the 330 twips cover.
        for (QWidget *inPage : {static_cast<QWidget *>(txt_zzgy), static_cast<QWidget *>(Grid2)})
            Twips::setGeometry(inPage, 45, 0, atLeastZero(tab.width() - 100), pageHeight);
    }
    const QRect grid = Twips::geometry(Grid1);
    // The band hangs from the grid's real bottom edge, overlapping it by 50, and the note band
    // follows: a grid from 3045 with height 6075 ends at 9120, so the totals start at 9070 and the
    // notes at 9715.
    Twips::setGeometry(Frame4, 60, grid.top() + grid.height() - 50, grid.width(), 645);
    const QRect totals = Twips::geometry(Frame4);
    // Frame6 takes its top from Frame4, so the two total bands stay level.
    Twips::setGeometry(Frame6, formulaLeft, totals.top(), formulaWidth, 645);
    Twips::setGeometry(Picture1, 60, totals.top() + totals.height(), barWidth, 1400);
    const QRect wait = Twips::geometry(picLOAD);
    Twips::setGeometry(picLOAD, (W - wait.width()) / 2, (H - wait.height()) / 2, 4935, 660);
}

