/*
 * Builds and runs the order entry window. The constructor creates and connects the widgets; load()
 * then fills the lists, lays out the grids and starts the timer that reserves the order number. A
 * new code in Lab_code loads the product's fields and refills the material lines, and a changed
 * weight total in Text2 refills them too. The save, the fill and the printed sheets work on
 * m_view, which holds pointers to these same widgets. Closing a new order gives its placeholder
 * back.
 */
#include "production/form4001.h"

#include "core/databasefailure.h"
#include "core/defaultunits.h"
#include "core/displayformats.h"
#include "core/numberformat.h"
#include "core/runsql.h"
#include "grids/columnpersistence.h"
#include "grids/form001.h"
#include "grids/gridsettingstable.h"
#include "grids/ordergridlayout.h"
#include "platform/commandbutton.h"
#include "platform/fieldorder.h"
#include "platform/grid/sheetgrid.h"
#include "platform/keypreview.h"
#include "platform/messageservice.h"
#include "platform/parameterlabel.h"
#include "platform/twips.h"
#include "platform/waitpicture.h"
#include "platform/windowregistry.h"
#include "production/formulafill.h"
#include "production/graphicordersheet.h"
#include "production/orderplaceholder.h"
#include "production/ordersave.h"
#include "production/ordertasks.h"
#include "production/plainordersheet.h"
#include "production/taskchooser.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace {

const QString Title = QStringLiteral("系统提示");
const QString NewDocument = QStringLiteral("新单据");
// Rows 0 and 1 of the task grid stay when it is cleared with setRows(2), so tasks begin at row 2.
constexpr int FirstTaskRow = 2;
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
    // The label stands 45 twips lower than asked, so a caption and its box can be given the same
    // top.
    Twips::move(l, left, top + 45);
    l->adjustSize();
    return l;
}

QLineEdit *box(const QString &name, QWidget *parent, double left, double top, double width, bool readOnly)
{
    auto *edit = new QLineEdit(parent);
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

QString today()
{
    return QDate::currentDate().toString(Qt::ISODate);
}

// Twips that never go below zero, whatever the window's size.
double atLeastZero(double twips)
{
    return std::max(0.0, twips);
}

} // namespace

// The order counts: createNotes copies the widget pointers into m_view, so it follows the other
// create steps, and connectActions needs every widget it connects. layOut, run by resize events,
// uses the frames and grids without null checks, so they must exist by then. Filling the lists is
// left to load(), which nothing here calls.
Form4001::Form4001()
    : m_keys(new KeyPreview(this))
    , m_fields(new FieldOrder(this))
{
    setObjectName(QStringLiteral("Form4001"));
    setWindowTitle(QStringLiteral("    生产指令单    "));
    createTopBar();
    createHeader();
    createTasks();
    createFormula();
    createNotes();
    connectActions();
    resize(Twips::size(15360, 11520));
}

void Form4001::createTopBar()
{
    Frame1 = ButtonFrame(this, 15140);
    Command1 = CommandButton(Frame1, QStringLiteral("Command1"), QStringLiteral("指令单保存(F12)"), 105, 165, 1700);
    Command10 = CommandButton(Frame1, QStringLiteral("Command10"), QStringLiteral("普通单据查看(F9)"), 1905, 165, 1800);
    Command12 = CommandButton(Frame1, QStringLiteral("Command12"), QStringLiteral("图形单据查看(F10)"), 3805, 165, 1900);
    Command5 = CommandButton(Frame1, QStringLiteral("Command5"), QStringLiteral("关闭(Esc)"), 5805, 165);
    // This hidden box holds the window's mode: Timer1_Timer reserves a number and closeEvent
    // removes one only while its text is 新单据. Being editable, it can hold that text without having
    // it in its list.
    Combo4 = new QComboBox(Frame1);
    Combo4->setObjectName(QStringLiteral("Combo4"));
    Combo4->setEditable(true);
    Combo4->hide();
    scd_code = new ParameterLabel(QStringLiteral("scd_code"), Frame1);
    scd_code->hide();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One timeout reserves one number; resetForNextOrder starts the timer again for the following
    // order.
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);
}

void Form4001::createHeader()
{
    Frame2 = frame(QStringLiteral("Frame2"), this);
    label(QStringLiteral("生产单号"), Frame2, 200, 200);
    // The append order gives each box its index in Text, and the handlers address the boxes by
    // that index. A box inserted between these would shift the later ones, here and in m_view.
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
    // 60 and 650 are Frame2's position in layOut, so 1160, 1270 on the window is 1100, 620 inside
    // the frame. If Frame2 moves there, both product boxes need the same change. They are created
    // after Frame2 and so are stacked above it.
    Text.append(box(QStringLiteral("Text(4)"), this, 60 + 1100, 650 + 620, 2300, false));
    label(QStringLiteral("产品名称"), Frame2, 3700, 620);
    Text.append(box(QStringLiteral("Text(5)"), this, 60 + 4600, 650 + 620, 3000, false));
    label(QStringLiteral("生产车间"), Frame2, 8000, 620);
    auto *workshop = new QComboBox(Frame2);
    workshop->setObjectName(QStringLiteral("Combo(0)"));
    workshop->setEditable(true);
    Twips::setGeometry(workshop, 8900, 620, 2300, FieldHeight);
    Combo.append(workshop);

    label(QStringLiteral("说    明"), Frame2, 200, 1040);
    Text.append(box(QStringLiteral("Text(6)"), Frame2, 1100, 1040, 10100, false));
    // Holds the product's code out of sight. Its textChanged signal starts Lab_code_Change, so
    // writing a code here is what loads a product.
    Lab_code = new ParameterLabel(QStringLiteral("Lab_code"), Frame2);
    Lab_code->hide();
}

void Form4001::createTasks()
{
    Frame3 = frame(QStringLiteral("Frame3"), this);
    Command9 = CommandButton(Frame3, QStringLiteral("Command9"), QStringLiteral("生产任务添加(F6)"), 105, 165, 1800);
    Command11 = CommandButton(Frame3, QStringLiteral("Command11"), QStringLiteral("生产任务删除(F8)"), 2005, 165, 1800);
    Command2 = CommandButton(Frame3, QStringLiteral("Command2"), QStringLiteral("清空(F7)"), 3905, 165);

    Grid1 = new sheet::SheetGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->applyListPreset();
    Grid1->setSelectionMode(sheet::SelectionMode::ByRow);
    Grid1->setAllowUserSort(false);
    // Columns 1 to 14 are addressed by position: the user cannot move them.
    ConnectColumnPersistence(*Grid1, {&GridSettingsTables::get(u"sc_tx"), false, true, 1}, &SelectedTaskRow);

    Frame4 = frame(QStringLiteral("Frame4"), this);
    label(QStringLiteral("体积合计"), Frame4, 150, 170);
    Text1 = box(QStringLiteral("Text1"), Frame4, 1050, 170, 1500, true);
    Text1->setText(QStringLiteral("0"));
    Combo1 = unitBox(QStringLiteral("Combo1"), Frame4, 2600, 170);
    label(QStringLiteral("重量合计"), Frame4, 4200, 170);
    Text2 = box(QStringLiteral("Text2"), Frame4, 5100, 170, 1500, true);
    // Set before connectActions connects Text2_Change, so this first value starts no formula fill.
    Text2->setText(QStringLiteral("0"));
    Combo2 = unitBox(QStringLiteral("Combo2"), Frame4, 6650, 170);
}

void Form4001::createFormula()
{
    Frame5 = frame(QStringLiteral("Frame5"), this);
    Command8 = CommandButton(Frame5, QStringLiteral("Command8"), QStringLiteral("刷新配方(F5)"), 105, 165, 1500);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // The pages are made without a parent; addTab hands them to the tab widget, which then owns
    // them.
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
    Grid2->setFirstMovableColumn(2);
    ConnectColumnPersistence(*Grid2, {&GridSettingsTables::get(u"sc_pf"), true, true, 0}, nullptr);
    txt_zzgy = new QPlainTextEdit(processPage);
    txt_zzgy->setObjectName(QStringLiteral("txt_zzgy"));
    txt_zzgy->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Frame6 = frame(QStringLiteral("Frame6"), this);
    label(QStringLiteral("原料重量合计"), Frame6, 150, 170);
    Text3 = box(QStringLiteral("Text3"), Frame6, 1450, 170, 1500, true);
    Text3->setText(QStringLiteral("0"));
    Combo3 = unitBox(QStringLiteral("Combo3"), Frame6, 3000, 170);
}

void Form4001::createNotes()
{
    Picture1 = frame(QStringLiteral("Picture1"), this);
    Label1 = new QLabel(QStringLiteral("注释：请先填写产品名称后，再添加生产任务。否则添加图形的重量无法计算。"), Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label5 = new QLabel(QStringLiteral("打印方式有两种，一种为普通式打印(“普通单据查看”按钮)，另一种为图形式打印(“图形单据查看”按钮)。"),
                        Picture1);
    Label5->setObjectName(QStringLiteral("Label5"));
    for (QLabel *note : {Label1, Label5})
        note->setStyleSheet(QStringLiteral("color: red;"));
    Twips::move(Label1, 150, 200);
    Twips::move(Label5, 150, 600);
    Label1->adjustSize();
    Label5->adjustSize();
    picLOAD = new WaitPicture(QStringLiteral("正在处理数据，请稍候......"), this);
    picLOAD->hide();

    // Each assignment takes the value as it is now, so a widget created or appended after this
    // point would be unknown to the helpers that receive m_view.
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

void Form4001::connectActions()
{
    connect(Command1, &QPushButton::clicked, this, &Form4001::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form4001::Command2_Click);
    connect(Command5, &QPushButton::clicked, this, &Form4001::Command5_Click);
    connect(Command8, &QPushButton::clicked, this, &Form4001::Command8_Click);
    connect(Command9, &QPushButton::clicked, this, &Form4001::Command9_Click);
    connect(Command11, &QPushButton::clicked, this, &Form4001::Command11_Click);
    connect(Command10, &QPushButton::clicked, this, &Form4001::Command10_Click);
    connect(Command12, &QPushButton::clicked, this, &Form4001::Command12_Click);
    connect(Timer1, &QTimer::timeout, this, &Form4001::Timer1_Timer);
    // The keys call the same methods as the buttons, so a change made in a Click method serves
    // both ways in.
    m_keys->map(Qt::Key_Escape, [this] { Command5_Click(); });
    m_keys->map(Qt::Key_F5, [this] { Command8_Click(); });
    m_keys->map(Qt::Key_F6, [this] { Command9_Click(); });
    m_keys->map(Qt::Key_F7, [this] { Command2_Click(); });
    m_keys->map(Qt::Key_F8, [this] { Command11_Click(); });
    m_keys->map(Qt::Key_F9, [this] { Command10_Click(); });
    m_keys->map(Qt::Key_F10, [this] { Command12_Click(); });
    m_keys->map(Qt::Key_F12, [this] { Command1_Click(); });

    using Entry = FieldOrder::Entry;
    // The fields are added as they stand on the screen, which is not the order of the lists: the
    // date comes between Text(1) and Text(2), the workshop between Text(5) and Text(6).
    m_fields->add(Text.at(0), Entry::SelectText);
    m_fields->add(Text.at(1), Entry::SelectText);
    m_fields->add(DT.at(0), Entry::Nothing);
    for (int i = 2; i <= 5; ++i)
        m_fields->add(Text.at(i), Entry::SelectText);
    m_fields->add(Combo.at(0), Entry::OpenList);
    m_fields->add(Text.at(6), Entry::SelectText);
    m_fields->setButton(Command9);

    // Both product boxes need two hooks: the event filter sees a key before the box does and can
    // open the picker, while textChanged notices when a box has become empty.
    for (int i : {4, 5}) {
        Text.at(i)->installEventFilter(this);
        connect(Text.at(i), &QLineEdit::textChanged, this, &Form4001::productBoxChanged);
    }
    connect(Lab_code, &ParameterLabel::textChanged, this, &Form4001::Lab_code_Change);
    connect(Text2, &QLineEdit::textChanged, this, &Form4001::Text2_Change);
}

void Form4001::Command10_Click()
{
    PlainOrderSheet(m_view);
}

void Form4001::Command12_Click()
{
    GraphicOrderSheet(m_view);
}

void Form4001::load()
{
    DT.at(0)->setDate(QDate::currentDate());
    Text.at(3)->setText(today());
    Text.at(2)->setText(QString());
    Combo1->addItems({QStringLiteral("立方米"), QStringLiteral("立方厘米"), QStringLiteral("立方毫米")});
    Combo2->addItems({QStringLiteral("公斤"), QStringLiteral("千克"), QStringLiteral("克")});
    loadWorkshops();
    // Comes after addItems, because adding items to an empty combo box makes the first one current
    // and would overwrite the default. Combo3 has no items at all; it is editable, so the unit can
    // still be shown.
    Combo1->setEditText(DefaultVolumeUnit);
    Combo2->setEditText(DefaultWeightUnit);
    Combo3->setEditText(DefaultWeightUnit);
    // FrmInit4001 looks the window up in WindowRegistry instead of taking it as an argument. The
    // window must be registered before load() is called, or the grids get no layout here.
    FrmInit4001();
    // The timeout arrives through the event loop, so an opener can still write Combo4 right after
    // load() returns and before Timer1_Timer reads it.
    Timer1->start();
}

void Form4001::loadWorkshops()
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
    // The first item added to the empty list became current. Without this the window would open
    // with the first workshop already chosen.
    Combo.at(0)->setCurrentIndex(-1);
    Combo.at(0)->setEditText(QString());
}

void Form4001::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

// Works in twips from top to bottom, reading back the geometry of frames it has just placed, so
// the steps cannot be reordered freely: the totals frames hang below Grid1, and Picture1 hangs
// below the totals.
void Form4001::layOut()
{
    // The steps measure the window's outer size, frame and caption included.
    const QWidget *outer = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
    const double W = Twips::fromPixels(outer->frameGeometry().width());
    const double H = Twips::fromPixels(outer->frameGeometry().height());
    const double barWidth = atLeastZero(W - 220);

    Twips::setGeometry(Frame1, 60, -30, barWidth, 645);
    Twips::setGeometry(Frame2, 60, 650, barWidth, 1490);
    const double taskWidth = atLeastZero(barWidth / 10 * 6);
    Twips::setGeometry(Frame3, 60, 2370, taskWidth, 645);
    // With H 11520 and Frame1 645 high this leaves about 6075 twips. In a window too low for the
    // grids the result is zero or less, and Grid1 and SSTab1 then keep their former geometry.
    const double gridHeight = H - Twips::geometry(Frame1).height() - 2800 - 2000;
    if (gridHeight > 0)
        Twips::setGeometry(Grid1, 60, 3045, atLeastZero(taskWidth - 10), gridHeight);
    // The tasks take six tenths of the bar and the formula four tenths, less a gap of 100. With W
    // 15360 the bar is 15140, the tasks 9084 wide, and the formula starts at 9244 and is 5956
    // wide. It ends at 15200, level with the bar's right edge.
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
    Twips::setGeometry(Frame4, 60, grid.top() + grid.height() - 50, grid.width(), 645);
    const QRect totals = Twips::geometry(Frame4);
    Twips::setGeometry(Frame6, formulaLeft, totals.top(), formulaWidth, 645);
    Twips::setGeometry(Picture1, 60, totals.top() + totals.height(), barWidth, 1400);
    const QRect wait = Twips::geometry(picLOAD);
    Twips::setGeometry(picLOAD, (W - wait.width()) / 2, (H - wait.height()) / 2, 4935, 660);
}

// Turns a key typed in a product box into a picker search: Text(4) searches by cpsx_ID, Text(5) by
// cpsx_pym. The picker is handed Lab_code, and a code written there loads the product through
// Lab_code_Change. Keys that Form001::opensFor declines go on to the box as usual.
bool Form4001::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == Text.at(4) || watched == Text.at(5))) {
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        if (Form001::opensFor(typed)) {
            const bool numberBox = watched == Text.at(4);
            const QString statement = PickerStatement(QStringLiteral("cpsx_table"), QStringLiteral("cpsx_code"),
                                                      numberBox ? QStringLiteral("cpsx_ID") : QStringLiteral("cpsx_pym"),
                                                      QStringLiteral("cpsx_name"));
            Form001::open(this, static_cast<QWidget *>(watched), numberBox, statement, Lab_code, typed);
            // The typed character opened the picker; it never reaches the box.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Emptying either product box drops the whole product: the other box and Lab_code are emptied with
// it. Text that is not empty changes nothing here, and neither do the writes of a product load.
void Form4001::productBoxChanged(const QString &text)
{
    if (!text.isEmpty() || m_loadingProduct || m_clearingProduct)
        return;
    // Emptying the boxes sends textChanged with an empty text, which calls this method again; the
    // flag makes those nested calls return at once.
    m_clearingProduct = true;
    Text.at(4)->setText(QString());
    Text.at(5)->setText(QString());
    m_clearingProduct = false;
    // Comes last because it runs Lab_code_Change. If that finds no product it empties both boxes
    // again, but they are empty by now, so no further textChanged follows and the calls end.
    Lab_code->setText(QString());
}

// Runs on each change of the product code: reads the product, writes its number, name, units and
// process text, recounts the task totals if a unit changed, and finally refills the material
// lines. If the query fails it returns early and leaves the boxes, units and lines as they were.
void Form4001::Lab_code_Change()
{
    bool found = false;
    bool unitsChanged = false;
    {
        // The inner block ends this scope before the recount and the formula fill below run; only
        // the two flags are carried out of it.
        DbScope scope;
        DbResult product = RunSql(scope, QStringLiteral("select * from cpsx_table where cpsx_code = ?"),
                                  {Lab_code->text()});
        if (!product) {
            ShowDatabaseFailure(product);
            return;
        }
        found = !product->eof();
        if (found) {
            // A product without a number empties the number box; that is
            // the product's own value, not the user clearing the product.
            m_loadingProduct = true;
            const QString volumeUnit = product->text(QStringLiteral("cpsx_bztjdw"));
            const QString weightUnit = product->text(QStringLiteral("cpsx_bzzldw"));
            // Must be worked out before Combo1 and Combo2 are overwritten below, since afterwards
            // the texts would be equal. If the window shows 立方米 and the product has 立方厘米, this is
            // true.
            unitsChanged = volumeUnit != Combo1->currentText() || weightUnit != Combo2->currentText();
            Text.at(4)->setText(product->text(QStringLiteral("cpsx_ID")));
            Text.at(5)->setText(product->text(QStringLiteral("cpsx_name")));
            Combo1->setEditText(volumeUnit);
            Combo2->setEditText(weightUnit);
            Combo3->setEditText(weightUnit);
            txt_zzgy->setPlainText(product->text(QStringLiteral("cpsx_zzgy")));
            m_loadingProduct = false;
        }
        product->close();
    }
    if (!found) {
        // If this box still shows text, emptying it runs productBoxChanged, which also empties
        // Lab_code, so the unmatched code does not stay there. The process text and the units are
        // left as they are.
        Text.at(4)->setText(QString());
        Text.at(5)->setText(QString());
    }
    // Totals shown beside new units are counted again in those units first.
    if (unitsChanged && Grid1->rows() > FirstTaskRow) {
        // Recounting can change Text2, which would start a fill of its own. Holding it back leaves
        // the one fill at the end of this method, made with the recounted weight. With no task
        // row, rows() being 2, there is nothing to recount.
        m_fillHeld = true;
        RetotalTasks(m_view);
        m_fillHeld = false;
    }
    FormulaFill(m_view);
}

// Keeps the material lines in step with the weight total: a task added, deleted or cleared changes
// Text2 and so reaches FormulaFill without a call of its own.
void Form4001::Text2_Change()
{
    if (!m_fillHeld)
        FormulaFill(m_view);
}

void Form4001::Command1_Click()
{
    const OrderSave save = SaveOrder(m_view, QDate::currentDate());
    if (!save.ok) {
        // Nothing was stored: the order stays on screen as it is.
        ShowDatabaseFailure(save.error);
        return;
    }
    // The save may have used another number than the one reserved, so the window takes over the
    // code and sequence it returns. Both are written before the question, because any answer but
    // Ok closes the window and closeEvent reads scd_code.
    scd_code->setText(save.code);
    Text.at(1)->setText(save.sequence);
    const MessageAnswer answer = MessageService::box(QStringLiteral("保存成功,是否继续添加？"), Title,
                                                     MessageButtons::OkCancel, MessageIcon::Question);
    if (answer == MessageAnswer::Ok)
        resetForNextOrder();
    else
        close();
}

// Brings the window back to an empty order after a save. Text(0), Text(1) and scd_code still show
// the saved order until the restarted timer reserves the next number about 100 ms later.
void Form4001::resetForNextOrder()
{
    DT.at(0)->setDate(QDate::currentDate());
    Combo1->setEditText(DefaultVolumeUnit);
    Combo2->setEditText(DefaultWeightUnit);
    Combo3->setEditText(DefaultWeightUnit);
    // Setting the row count drops the lines but keeps rows 0 and 1 here, and row 0 in Grid2.
    Grid1->setRows(2);
    Grid2->setRows(1);
    Text1->setText(QStringLiteral("0"));
    Text2->setText(QStringLiteral("0"));
    Text3->setText(QStringLiteral("0"));
    // If this box held text, productBoxChanged has already emptied Text(5) and Lab_code after this
    // line. The later calls are needed for a product without a number, whose number box was empty
    // from the start and sends no signal.
    Text.at(4)->setText(QString());
    Text.at(5)->setText(QString());
    Text.at(6)->setText(QString());
    Lab_code->setText(QString());
    Combo.at(0)->setEditText(QString());
    // Lab_code_Change writes the process text only when it finds a product, so clearing the code
    // does not clear this text.
    txt_zzgy->setPlainText(QString());
    Timer1->start();
    Text.at(0)->setFocus();
}

// Drops all tasks without asking, unlike the deletion of a single task. The totals are written
// directly, and the change of Text2 refills the material lines for a weight of zero.
void Form4001::Command2_Click()
{
    Grid1->setRows(2);
    Text1->setText(Format(0, FmtVolume));
    Text2->setText(Format(0, FmtQuantity));
}

void Form4001::Command5_Click()
{
    close();
}

void Form4001::Command8_Click()
{
    RefreshFormula(m_view);
}

void Form4001::Command9_Click()
{
    OpenTaskChooser(Lab_code->text(), OrderEntryCaller);
}

void Form4001::AddTask(const QStringList &cells)
{
    // AppendTask also recounts the totals; if the weight changes, Text2_Change refills the
    // material lines.
    AppendTask(m_view, cells);
}

// Deletes the remembered task row after a confirmation. With rows() at 5 the tasks are rows 2 to
// 4, so the starting value 0, or a leftover 5, brings the message instead.
void Form4001::Command11_Click()
{
    // A remembered row may have gone with a clear, a save or a delete.
    if (SelectedTaskRow < FirstTaskRow || SelectedTaskRow >= Grid1->rows()) {
        MessageService::box(QStringLiteral("请选择删除任务！"), Title, MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    if (MessageService::box(QStringLiteral("确定是否删除？"), Title, MessageButtons::OkCancel, MessageIcon::Question)
        != MessageAnswer::Ok)
        return;
    Grid1->removeItem(SelectedTaskRow);
    // Follows the removal, so that the deleted row no longer counts. SelectedTaskRow is not
    // changed here: after deleting row 4 of 5 rows, a remembered 4 equals rows() and is refused
    // next time.
    RetotalTasks(m_view);
}

// Reserves the order's number once the opener has had time to set Combo4. With any other text
// there, nothing is reserved and the number boxes stay as they are.
void Form4001::Timer1_Timer()
{
    Timer1->stop();
    if (Combo4->currentText() != NewDocument)
        return;
    const QDate day = QDate::currentDate();
    const OrderPlaceholder::Reservation reservation = OrderPlaceholder::reserve(m_view.header(), day);
    // The date part is shown even when the reservation failed; only the sequence and the code
    // depend on its success.
    Text.at(0)->setText(reservation.datePart);
    if (!reservation.ok) {
        // The save reserves a number of its own then.
        Text.at(1)->setText(QString());
        scd_code->setText(QString());
        ShowDatabaseFailure(reservation.error);
        return;
    }
    Text.at(1)->setText(reservation.sequence);
    // Kept for closeEvent, which passes this code to OrderPlaceholder::remove.
    scd_code->setText(reservation.code);
}

void Form4001::closeEvent(QCloseEvent *event)
{
    // m_unloaded lets the removal run once, even if the window receives a second close event.
    if (!m_unloaded && Combo4->currentText() == NewDocument) {
        m_unloaded = true;
        // Without this, closing within the first 100 ms could still let the timer reserve a number
        // after the removal.
        Timer1->stop();
        QString error;
        // A failed removal is reported but does not keep the window open; the event is accepted in
        // either case.
        if (!OrderPlaceholder::remove(scd_code->text(), &error))
            ShowDatabaseFailure(error);
    }
    event->accept();
}

// A free function, so a caller needs no pointer to the window. load() uses it for the first
// layout, and a failure is shown without stopping the caller.
void FrmInit4001()
{
    Form4001 *window = WindowRegistry::find<Form4001>();
    if (!window)
        return;
    DbScope scope;
    QString error;
    if (!LoadOrderGridLayouts(scope, *window->Grid1, *window->Grid2, &error))
        ShowDatabaseFailure(error);
}
