/*
 * Builds a modal window in which the category chosen in TreeView1 decides whether Grid1 with a
 * picture or Grid2 with slab dimensions is shown and filled. load() runs after the constructor: it
 * lays out the grids and starts Timer1, whose callback fills the tree. A choice then goes through
 * choose(), which reads the styles, refills one grid and switches the layout. The grids report
 * their current row into Grid1Row and Grid2Row, on which the double clicks, deletions and pictures
 * rely. The customer travels through Lab_code into Text(3) and Text(4), and the dimension boxes
 * feed the volume in Text(5).
 */
#include "tasks/form4002.h"

#include "core/databasefailure.h"
#include "core/numberformat.h"
#include "core/numberparse.h"
#include "core/programfolder.h"
#include "core/runsql.h"
#include "designs/keyedtree.h"
#include "grids/form001.h"
#include "orders/stylepicture.h"
#include "platform/commandbutton.h"
#include "platform/fieldorder.h"
#include "platform/grid/sheetgrid.h"
#include "platform/keypreview.h"
#include "platform/loadtimer.h"
#include "platform/messageservice.h"
#include "platform/numberbox.h"
#include "platform/parameterlabel.h"
#include "platform/twips.h"
#include "platform/waitpicture.h"
#include "platform/windowregistry.h"
#include "tasks/digitbox.h"
#include "tasks/form4003.h"
#include "tasks/form4004.h"
#include "tasks/form4006.h"
#include "tasks/slabpicture.h"
#include "tasks/stylecatalogue.h"
#include "tasks/stylelists.h"

#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

namespace {

const QString Title = QStringLiteral("系统提示");
using StyleCatalogue::SquareSlab;
constexpr int KeyRole = Qt::UserRole;
constexpr double FieldHeight = 300;

// A function-local static is built on the first call, so the defaults can be set or read even
// while other static objects are still being initialised.
Form4002::Hooks &defaultHooks()
{
    static Form4002::Hooks hooks;
    return hooks;
}

QFrame *frame(const QString &name, QWidget *parent, double left, double top, double width, double height)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::StyledPanel);
    Twips::setGeometry(f, left, top, width, height);
    return f;
}

// The caption sits 45 twips below the given top, so it lines up with a box placed at the same top:
// a caption given 960 lands at 1005 beside a box at 960.
QLabel *label(const QString &text, QWidget *parent, double left, double top)
{
    auto *l = new QLabel(text, parent);
    Twips::move(l, left, top + 45);
    l->adjustSize();
    return l;
}

// The failure of the customer load, as its handler reports it.
void customerFailure(const QString &error)
{
    MessageService::box(DatabaseFailureMessage(error), QCoreApplication::applicationName(),
                        MessageButtons::Ok, MessageIcon::Exclamation);
}

} // namespace

void Form4002::setDefaultHooks(Hooks hooks)
{
    defaultHooks() = std::move(hooks);
}

// The hooks are copied from the defaults here, so a later setDefaultHooks() leaves this window's
// set alone.
Form4002::Form4002()
    : hooks(defaultHooks())
    , m_keys(new KeyPreview(this))
    , m_fields(new FieldOrder(this))
{
    setObjectName(QStringLiteral("Form4002"));
    setWindowTitle(QStringLiteral("选取样式"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Twips::size(13740, 7485));
    // The order matters: createCustomer() sizes the Text list that createSlabPanel() goes on
    // filling, and connectActions() needs the widgets of the five create steps to exist.
    createCustomer();
    createLists();
    createSlabPanel();
    createPicturePanel();
    createButtons();
    // Made after the frames and grids, so as a later sibling it is stacked above them. The
    // position centres a picture of 4935 by 660 twips, which gives 4402.5 and 3412.5.
    picLOAD = new WaitPicture(QStringLiteral("正在处理数据，请稍候......"), this);
    Twips::move(picLOAD, (13740 - 4935) / 2.0, (7485 - 660) / 2.0);
    connectActions();
    showLayout(true);
}

void Form4002::createCustomer()
{
    Frame4 = frame(QStringLiteral("Frame4"), this, 30, -60, 13710, 1965);
    Label4 = label(QStringLiteral("客户选择"), Frame4, 240, 300);
    Label4->setObjectName(QStringLiteral("Label4"));
    QFont heading = Label4->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.2);
    Label4->setFont(heading);
    // label() sized the caption for the ordinary font; the bold, larger one needs a second
    // adjustSize() or the text would be cut.
    Label4->adjustSize();
    // The boxes are not made in index order: 3 and 4 come here, 0 to 2 and 5 in createSlabPanel().
    // Sizing the list first lets both assign by index; until then the open slots are null.
    Text.resize(6);
    label(QStringLiteral("客户编码"), Frame4, 240, 960);
    Text[3] = new QLineEdit(Frame4);
    Twips::setGeometry(Text[3], 1200, 960, 2600, FieldHeight);
    label(QStringLiteral("客户名称"), Frame4, 4200, 960);
    Text[4] = new QLineEdit(Frame4);
    Twips::setGeometry(Text[4], 5160, 960, 4600, FieldHeight);
    Command5 = CommandButton(Frame4, QStringLiteral("Command5"), QStringLiteral("取消(Esc)"), 12105, 1455, 1470, 345);
    cp_code = new ParameterLabel(QStringLiteral("cp_code"), Frame4);
    Label14 = new ParameterLabel(QStringLiteral("Label14"), Frame4);
    Lab_code = new ParameterLabel(QStringLiteral("Lab_code"), Frame4);
    // These labels carry values and are not for display: productCode() reads cp_code, callerTag()
    // reads Label14, and a new text in Lab_code loads the customer.
    for (QLabel *hidden : {static_cast<QLabel *>(cp_code), static_cast<QLabel *>(Label14),
                           static_cast<QLabel *>(Lab_code)})
        hidden->hide();
}

void Form4002::createLists()
{
    // The local pointer keeps the KeyedTree type because nodeChosen is connected through it;
    // TreeView1 is declared as a plain QTreeWidget.
    auto *tree = new KeyedTree(this);
    // A node made current by the arrow keys is chosen as a click chooses it.
    connect(tree, &KeyedTree::nodeChosen, this, [this] { TreeView1_NodeClick(); });
    TreeView1 = tree;
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(false);
    TreeView1->setColumnCount(1);
    TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    Twips::setGeometry(TreeView1, 30, 1890, 2235, 5025);

    // The two grids cover almost the same area, so just one may be visible at a time; showLayout()
    // sees to that.
    Grid1 = new sheet::SheetGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Twips::setGeometry(Grid1, 2295, 1890, 3885, 5010);
    Grid2 = new sheet::SheetGrid(this);
    Grid2->setObjectName(QStringLiteral("Grid2"));
    Twips::setGeometry(Grid2, 2280, 1905, 3885, 5010);
}

void Form4002::createSlabPanel()
{
    Frame2 = frame(QStringLiteral("Frame2"), this, 6165, 1815, 7575, 5085);
    Picture1 = new SlabPicture(QStringLiteral("Picture1"), Frame2);
    Picture1->setTexts(QStringLiteral("长度"), QStringLiteral("宽度"), QStringLiteral("厚度"));
    Twips::setGeometry(Picture1, 150, 200, 4300, 4700);
    const QStringList captions{QStringLiteral("长度"), QStringLiteral("宽度"), QStringLiteral("厚度")};
    for (int i = 0; i < 3; ++i) {
        // The three rows fall at 500, 1100 and 1700 twips, and the volume row at 2300 continues
        // the same step of 600.
        const double top = 500 + 600 * i;
        label(captions.at(i), Frame2, 4700, top);
        Text[i] = DigitBox(Frame2, QString());
        Twips::setGeometry(Text[i], 5400, top, 1500, FieldHeight);
        label(QStringLiteral("mm"), Frame2, 6960, top);
    }
    label(QStringLiteral("体积"), Frame2, 4700, 2300);
    Text[5] = new QLineEdit(Frame2);
    Text[5]->setText(QStringLiteral("0"));
    Twips::setGeometry(Text[5], 5400, 2300, 1500, FieldHeight);
    auto *unit = new QLabel(QStringLiteral("m<sup>3</sup>"), Frame2);
    unit->setTextFormat(Qt::RichText);
    // The raised 3 needs the box's full height and more than the tight
    // size of the rich text, or its top is cut off.
    Twips::setGeometry(unit, 6960, 2300, 400, FieldHeight);
    Command6 = CommandButton(Frame2, QStringLiteral("Command6"), QStringLiteral("添 加(F6)"), 5910, 4590, 1470, 345);
    // This must follow the creation of Text(5), since the loop uses the six pointers. It also
    // names the customer boxes made in createCustomer(), and the names match the indexes, from
    // Text(0) to Text(5).
    for (int i = 0; i < Text.size(); ++i)
        Text[i]->setObjectName(QStringLiteral("Text(%1)").arg(i));
}

void Form4002::createPicturePanel()
{
    Frame3 = frame(QStringLiteral("Frame3"), this, 6180, 1815, 7545, 5070);
    Image1 = new QLabel(Frame3);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setToolTip(QStringLiteral("点击此处，插入图片。"));
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setAlignment(Qt::AlignCenter);
    Twips::setGeometry(Image1, 30, 120, 7470, 4890);
}

void Form4002::createButtons()
{
    Frame1 = frame(QStringLiteral("Frame1"), this, 30, 6825, 13710, 645);
    Command1 = CommandButton(Frame1, QStringLiteral("Command1"), QStringLiteral("新增()"), 90, 195, 975, 345);
    Command2 = CommandButton(Frame1, QStringLiteral("Command2"), QStringLiteral("删除()"), 1110, 195, 975, 345);
    // Command8 and command3 share one place, as do Command7 and command4. showLayout() shows the
    // pair that belongs to the visible grid, so a button added here must be added there too.
    Command8 = CommandButton(Frame1, QStringLiteral("Command8"), QStringLiteral("新增()"), 2340, 195, 975, 345);
    command3 = CommandButton(Frame1, QStringLiteral("command3"), QStringLiteral("新增()"), 2340, 195, 975, 345);
    Command7 = CommandButton(Frame1, QStringLiteral("Command7"), QStringLiteral("删除()"), 3375, 195, 975, 345);
    command4 = CommandButton(Frame1, QStringLiteral("command4"), QStringLiteral("删除()"), 3375, 195, 975, 345);
}

void Form4002::connectActions()
{
    const QList<std::pair<QPushButton *, void (Form4002::*)()>> buttons{
        {Command1, &Form4002::Command1_Click}, {Command2, &Form4002::Command2_Click},
        {command3, &Form4002::command3_Click}, {Command8, &Form4002::Command8_Click},
        {command4, &Form4002::command4_Click}, {Command7, &Form4002::Command7_Click},
        {Command5, &Form4002::Command5_Click}, {Command6, &Form4002::Command6_Click}};
    for (const auto &[button, handler] : buttons) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in another
        // field could then press one of them. Enter is needed in the tree, where it chooses a
        // category.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, handler);
    }
    m_keys->map(Qt::Key_Escape, [this] { Command5_Click(); });
    m_keys->map(Qt::Key_F6, [this] { Command6_Click(); });

    TreeView1->installEventFilter(this);
    connect(Grid1, &sheet::SheetGrid::currentCellChanged, this, [this](int row, int) { Grid1Row = row; });
    // Moving to a style row is enough to fill the dimension boxes, by mouse or by keyboard. Rows
    // above the first style row are remembered but not copied, as they hold no style.
    connect(Grid2, &sheet::SheetGrid::currentCellChanged, this, [this](int row, int) {
        Grid2Row = row;
        if (row >= StyleLists::FirstSizeRow)
            copySizeStyle(row);
    });
    connect(Grid1, &sheet::SheetGrid::clicked, this, [this] { Grid1_Click(); });
    connect(Grid1, &sheet::SheetGrid::doubleClicked, this, [this] { Grid1_DblClick(); });
    connect(Grid2, &sheet::SheetGrid::doubleClicked, this, [this] { Grid2_DblClick(); });
    // A QLabel has no clicked signal, so eventFilter() turns a mouse release on the picture into
    // Image1_Click().
    Image1->installEventFilter(this);

    connect(Lab_code, &ParameterLabel::textChanged, this, &Form4002::Lab_code_Change);
    // Connected after the boxes have been given their starting "0", so Text_Change() does not run
    // while the window is half built.
    for (int i = 0; i < Text.size(); ++i)
        connect(Text[i], &QLineEdit::textChanged, this, [this, i] { Text_Change(i); });
    Text[3]->installEventFilter(this);
    Text[4]->installEventFilter(this);

    using Entry = FieldOrder::Entry;
    for (int i : {3, 4, 0, 1, 2, 5})
        m_fields->add(Text[i], Entry::SelectText);
    m_fields->setNext(Text[3], [this] { return Text[4]; });
    m_fields->setNext(Text[4], [this] { return TreeView1; });
    m_fields->setNext(Text[0], [this] { return Text[1]; });
    m_fields->setNext(Text[1], [this] { return Text[2]; });
    m_fields->setNext(Text[2], [this] { return Command6; });
    m_fields->setNext(Text[5], [] { return nullptr; });
    m_fields->setFirstField(Text[3]);

    // setTabOrder() links two widgets at a time, so the chain is built by carrying the previous
    // one along. This Tab chain differs from the order given to m_fields: Tab goes from Text(2) to
    // Text(5), while m_fields goes from Text(2) to Command6.
    QWidget *previous = Text[3];
    for (QWidget *next : QList<QWidget *>{Text[4], TreeView1, Grid2, Grid1, Text[0], Text[1], Text[2], Text[5],
                                          Command6, Image1, Command1, Command2, Command8, command3, Command7,
                                          command4, Command5}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

void Form4002::load()
{
    Lab_code->setText(QString());
    StyleLists::LayOutVolumeStyles(*Grid1);
    StyleLists::LayOutSizeStyles(*Grid2);
    // Subtracting the window's own centre from the screen's gives the top left corner that centres
    // it. Without a primary screen the window is not moved.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Timer1 = new LoadTimer(this, 500, picLOAD, [this] { Timer1_Timer(); });
    // A category chosen while the tree was loading was only noted by choose(); it is carried out
    // here once the load has ended.
    connect(Timer1, &LoadTimer::loaded, this, [this] {
        if (m_choiceHeld)
            choose(m_heldByEnter);
    });
}

void Form4002::Timer1_Timer()
{
    // Clearing first keeps a repeated load from doubling the nodes. The "方形" node is added before
    // the database is read, so it is there even when the categories cannot be loaded.
    TreeView1->clear();
    auto *square = new QTreeWidgetItem(TreeView1, {SquareSlab});
    square->setData(0, KeyRole, SquareSlab);
    QList<StyleCatalogue::Category> categories;
    QString error;
    {
        DbScope scope;
        if (!StyleCatalogue::LoadCategories(scope, &categories, &error)) {
            ShowDatabaseFailure(error);
            return;
        }
    }
    for (const StyleCatalogue::Category &category : std::as_const(categories))
        appendCategoryNode(category);
}

void Form4002::appendCategoryNode(const StyleCatalogue::Category &category)
{
    // The node shows the name but keeps the code under KeyRole. choose() looks up styles by the
    // name, while Command2_Click() deletes by the code.
    auto *node = new QTreeWidgetItem(TreeView1, {category.name});
    node->setData(0, KeyRole, category.code);
}

void Form4002::appendVolumeStyleRow(const StyleCatalogue::Style &style)
{
    StyleLists::AppendVolumeStyle(*Grid1, style);
}

void Form4002::appendSizeStyleRow(const StyleCatalogue::Style &style)
{
    StyleLists::AppendSizeStyle(*Grid2, style);
}

bool Form4002::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Enter in the tree starts the choice and is then passed on to the base class. For the
        // customer boxes the result of customerKey() decides whether the box gets the key at all.
        if (watched == TreeView1 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter))
            choose(true);
        else if (watched == Text[3] || watched == Text[4])
            return customerKey(static_cast<QLineEdit *>(watched), key);
    } else if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        Image1_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Form4002::TreeView1_NodeClick()
{
    choose(false);
}

void Form4002::choose(bool byEnter)
{
    // A choice during a load waits for its end, then acts on the node
    // selected at that moment.
    if (m_choosing.busy() || (Timer1 && Timer1->isLoading())) {
        m_choiceHeld = true;
        // Enter is remembered across several held choices: Enter followed by a click still moves
        // the focus to the list when the held choice is carried out.
        m_heldByEnter = m_heldByEnter || byEnter;
        return;
    }
    // The flags are cleared before the work starts, so a set m_choiceHeld after run() means that a
    // newer choice came in meanwhile.
    m_choiceHeld = false;
    m_heldByEnter = false;
    const QList<QTreeWidgetItem *> selected = TreeView1->selectedItems();
    if (selected.isEmpty())
        return;
    const QString name = selected.first()->text(0);
    const bool sizeStyles = name == SquareSlab;
    bool loaded = false;
    m_choosing.run([&] {
        picLOAD->appear();
        QList<StyleCatalogue::Style> styles;
        QString error;
        {
            // The block ends the DbScope before the wait picture is hidden and a failure is shown,
            // so it is not held while a message waits for the user.
            DbScope scope;
            loaded = StyleCatalogue::LoadStyles(scope, name, &styles, &error);
        }
        picLOAD->hide();
        // Nothing has been changed yet at this point, so after a failed load the old list, layout
        // and kept category stay together.
        if (!loaded) {
            ShowDatabaseFailure(error);
            return;
        }
        Image1->clear();
        sheet::SheetGrid *list = sizeStyles ? Grid2 : Grid1;
        // Cutting the grid to the index of its first style row drops the old styles and keeps the
        // rows above them. The remembered rows are reset after that, so a row recorded during the
        // cut does not survive, and no old row can point into the new list.
        list->setRows(sizeStyles ? StyleLists::FirstSizeRow : StyleLists::FirstVolumeRow);
        Grid1Row = 0;
        Grid2Row = 0;
        m_category = name;
        showLayout(sizeStyles);
        for (const StyleCatalogue::Style &style : std::as_const(styles)) {
            if (sizeStyles)
                StyleLists::AppendSizeStyle(*Grid2, style);
            else
                StyleLists::AppendVolumeStyle(*Grid1, style);
        }
    });
    // The held choice is carried out after run() has returned, because choose() would only hold it
    // again while the guard is busy. Returning here leaves the focus to that newer choice.
    if (m_choiceHeld) {
        choose(m_heldByEnter);
        return;
    }
    // Only Enter moves the focus into the list; after a click it is left where it was. A failed
    // load does not move it either.
    if (loaded && byEnter)
        (sizeStyles ? Grid2 : Grid1)->setFocus();
}

void Form4002::showLayout(bool sizeStyles)
{
    Frame2->setVisible(sizeStyles);
    Grid2->setVisible(sizeStyles);
    Command8->setVisible(sizeStyles);
    Command7->setVisible(sizeStyles);
    Frame3->setVisible(!sizeStyles);
    Grid1->setVisible(!sizeStyles);
    command3->setVisible(!sizeStyles);
    command4->setVisible(!sizeStyles);
}

bool Form4002::showsSizeStyles() const
{
    // isHidden() tells what showLayout() has set, even before the window is on screen; isVisible()
    // would be false for both grids then.
    return !Grid2->isHidden();
}

QString Form4002::productCode() const
{
    return cp_code->text();
}

QString Form4002::callerTag() const
{
    return Label14->text();
}

int Form4002::chosenVolumeStyleRow() const
{
    // The remembered row is checked against the grid's present size, since the list may have
    // become shorter. With 5 rows the last index is 4, so a remembered 5 gives 0, which callers
    // take as no row.
    return Grid1Row >= StyleLists::FirstVolumeRow && Grid1Row < Grid1->rows() ? Grid1Row : 0;
}

int Form4002::chosenSizeStyleRow() const
{
    return Grid2Row >= StyleLists::FirstSizeRow && Grid2Row < Grid2->rows() ? Grid2Row : 0;
}

void Form4002::copySizeStyle(int row)
{
    // Columns 2 to 4 hold the three dimensions in the order of Text(0) to Text(2). A changed box
    // recalculates the volume, so Text(5) fits the row only after the last of the three.
    Text[0]->setText(Grid2->cellText(row, 2));
    Text[1]->setText(Grid2->cellText(row, 3));
    Text[2]->setText(Grid2->cellText(row, 4));
}

void Form4002::Command5_Click()
{
    close();
}

void Form4002::Command6_Click()
{
    // Calling an empty std::function throws, so a window without this hook must skip the call.
    if (hooks.Command6)
        hooks.Command6(*this);
}

void Form4002::Grid1_DblClick()
{
    const int row = chosenVolumeStyleRow();
    if (row != 0 && hooks.Grid1_DblClick)
        hooks.Grid1_DblClick(*this, row);
}

void Form4002::Grid2_DblClick()
{
    const int row = chosenSizeStyleRow();
    if (row == 0)
        return;
    // The row was copied when it became current, but the boxes may have been edited since. Copying
    // again before the hook runs gives it the dimensions of the clicked row.
    copySizeStyle(row);
    if (hooks.Grid2_DblClick)
        hooks.Grid2_DblClick(*this, row);
}

void Form4002::Command1_Click()
{
    Form4003 *dialog = WindowRegistry::get<Form4003>();
    // The owner must be set before exec(), which returns only when the dialog has closed.
    dialog->setOwner(this);
    dialog->exec();
}

void Form4002::Command2_Click()
{
    const QList<QTreeWidgetItem *> selected = TreeView1->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem *node = selected.first();
    // The "方形" node is made by Timer1_Timer() and not read with the categories, and its key is its
    // own name. It is turned away before the question is asked.
    if (node->text(0) == SquareSlab) {
        MessageService::box(QStringLiteral("[方形]样式不允许删除！"), Title, MessageButtons::Ok,
                            MessageIcon::Information);
        return;
    }
    if (MessageService::box(QStringLiteral("确认是否删除？"), Title, MessageButtons::OkCancel, MessageIcon::Question)
        != MessageAnswer::Ok)
        return;
    DeleteOutcome outcome;
    {
        DbScope scope;
        outcome = StyleCatalogue::DeleteCategory(scope, node->data(0, KeyRole).toString());
    }
    if (outcome == DeleteOutcome::Missing)
        ShowDatabaseFailure(QStringLiteral("该记录已不存在"));
    // The node stays in the tree unless the catalogue reports the category as deleted, so the tree
    // does not run ahead of the database.
    if (outcome != DeleteOutcome::Deleted)
        return;
    // takeTopLevelItem() only detaches the node and hands it to the caller, so it has to be
    // deleted here; node must not be used afterwards.
    delete TreeView1->takeTopLevelItem(TreeView1->indexOfTopLevelItem(node));
    MessageService::box(QStringLiteral("删除成功！"), Title, MessageButtons::Ok, MessageIcon::Information);
}

void Form4002::command3_Click()
{
    // Until a category has been loaded there is none to give the dialog. m_category is set by
    // choose() after a successful load, so it names the list on show even if another node is
    // selected.
    if (m_category.isEmpty())
        return;
    Form4004 *dialog = WindowRegistry::get<Form4004>();
    dialog->Lab_name->setText(m_category);
    dialog->setOwner(this);
    dialog->exec();
}

void Form4002::Command8_Click()
{
    if (m_category.isEmpty())
        return;
    Form4006 *dialog = WindowRegistry::get<Form4006>();
    dialog->Lab_name->setText(m_category);
    dialog->setOwner(this);
    dialog->exec();
}

void Form4002::command4_Click()
{
    deleteStyle(Grid1, chosenVolumeStyleRow(), StyleLists::FirstVolumeRow);
}

void Form4002::Command7_Click()
{
    deleteStyle(Grid2, chosenSizeStyleRow(), StyleLists::FirstSizeRow);
}

void Form4002::deleteStyle(sheet::SheetGrid *grid, int row, int firstRow)
{
    if (row < firstRow)
        return;
    if (MessageService::box(QStringLiteral("确认是否删除？"), Title, MessageButtons::OkCancel, MessageIcon::Question)
        != MessageAnswer::Ok)
        return;
    DeleteOutcome outcome;
    {
        DbScope scope;
        // Column 0 holds the key of the style in both grids, which is why one method can serve
        // them. The row is removed from the grid only after the catalogue has deleted the style.
        outcome = StyleCatalogue::DeleteStyle(scope, grid->cellText(row, 0));
    }
    if (outcome == DeleteOutcome::Missing)
        ShowDatabaseFailure(QStringLiteral("该记录已不存在"));
    if (outcome != DeleteOutcome::Deleted)
        return;
    grid->removeItem(row);
    MessageService::box(QStringLiteral("删除成功！"), Title, MessageButtons::Ok, MessageIcon::Information);
}

void Form4002::Grid1_Click()
{
    // The click acts on the remembered row, not on the mouse position. Without a chosen style row
    // the picture on show is left as it is.
    const int row = chosenVolumeStyleRow();
    if (row == 0)
        return;
    showPicture(Grid1->cellText(row, 4));
}

void Form4002::showPicture(const QString &storedPath)
{
    const QString file = StylePicture::Resolve(storedPath);
    // A path that resolves to nothing and a file that cannot be read both end as a null image, so
    // one branch clears the picture for both.
    const QImage image = file.isEmpty() ? QImage() : QImageReader(file).read();
    if (image.isNull()) {
        Image1->clear();
        return;
    }
    // The picture is fitted inside the label without distortion: one of 1000 by 500 pixels in a
    // label of 500 by 320 becomes 500 by 250.
    Image1->setPixmap(QPixmap::fromImage(image).scaled(Image1->size(), Qt::KeepAspectRatio,
                                                       Qt::SmoothTransformation));
}

void Form4002::Image1_Click()
{
    const int row = chosenVolumeStyleRow();
    if (row == 0)
        return;
    const QString source = MessageService::openFile(QStringLiteral("请选择文件"), ProgramFolder::path(),
                                                    QStringLiteral("图片文件 (*.jpg)"));
    if (source.isEmpty())
        return;
    // The file is copied before the database is touched, so the path that gets stored refers to a
    // copy already made. The steps after this work with copy.path, not with the file the user
    // picked.
    const StylePicture::Copy copy = StylePicture::CopyIn(source);
    if (copy.outcome == StylePicture::Copy::Outcome::NotAPicture) {
        MessageService::box(QStringLiteral("所选文件不是可以读取的图片！"), Title, MessageButtons::Ok,
                            MessageIcon::Information);
        return;
    }
    if (copy.outcome == StylePicture::Copy::Outcome::Failed) {
        ShowDatabaseFailure(copy.error);
        return;
    }
    StyleCatalogue::Result<StyleCatalogue::Style> stored;
    {
        DbScope scope;
        stored = StyleCatalogue::SetPicturePath(scope, Grid1->cellText(row, 0), copy.path);
    }
    if (stored.outcome == StyleCatalogue::Outcome::Failed) {
        // The path was not stored, so the new copy would be left without a style; it is removed
        // before the failure is shown.
        QFile::remove(copy.path);
        ShowDatabaseFailure(stored.error);
        return;
    }
    showPicture(copy.path);
    // A style that has left the table shows its new picture, but keeps no path.
    if (stored.outcome == StyleCatalogue::Outcome::Stored)
        Grid1->setCellText(row, 4, copy.path);
}

bool Form4002::customerKey(QLineEdit *box, QKeyEvent *key)
{
    const QString typed = key->text();
    // A key that does not open the picker is left to the box, so ordinary editing goes on.
    if (!Form001::opensFor(typed))
        return false;
    const bool numberBox = box == Text[3];
    // Both boxes open the same picker on kh_table, but Text(3) searches by kh_id and Text(4) by
    // kh_pym. The picker is handed Lab_code, and a change of its text runs Lab_code_Change().
    const QString statement = PickerStatement(QStringLiteral("kh_table"), QStringLiteral("kh_code"),
                                              numberBox ? QStringLiteral("kh_id") : QStringLiteral("kh_pym"),
                                              QStringLiteral("kh_name"));
    Form001::open(this, box, numberBox, statement, Lab_code, typed);
    // The typed character opened the picker; it never reaches the box.
    return true;
}

void Form4002::Lab_code_Change()
{
    QString number;
    QString name;
    {
        DbScope scope;
        DbResult rs = RunSql(scope, QStringLiteral("select kh_id, kh_name from kh_table where kh_code = ?"),
                             {Lab_code->text()});
        if (!rs) {
            customerFailure(rs.errorText());
            return;
        }
        // When no customer has this code, number and name stay empty and both boxes are emptied
        // below. A failed query has returned earlier and leaves the boxes untouched.
        if (!rs->eof()) {
            number = rs->text(QStringLiteral("kh_id"));
            name = rs->text(QStringLiteral("kh_name"));
        }
        rs->close();
    }
    // Without this flag, writing an empty number would look to Text_Change() like the user
    // emptying the box, and it would clear Lab_code in the middle of the load.
    m_loadingCustomer = true;
    Text[3]->setText(number);
    Text[4]->setText(name);
    m_loadingCustomer = false;
}

void Form4002::Text_Change(int index)
{
    if ((index == 3 || index == 4) && Text[index]->text().isEmpty() && !m_loadingCustomer && !m_clearingCustomer) {
        // Emptying one customer box empties the other and the code as well. The setText() calls
        // come back into this method with empty text, and the flag stops them from starting the
        // clearing again.
        m_clearingCustomer = true;
        Text[3]->setText(QString());
        Text[4]->setText(QString());
        Lab_code->setText(QString());
        m_clearingCustomer = false;
    }
    // The dimensions are in millimetres, so dividing by 1e9 gives cubic metres: 2000 x 1000 x 30
    // is 60,000,000, which becomes 0.060. Writing Text(5) calls this method once more, but the
    // same text then raises no further signal, so it ends there.
    const double volume = Val(Text[0]->text()) * Val(Text[1]->text()) * Val(Text[2]->text()) / 1e9;
    Text[5]->setText(Format(volume, u"#########0.000"));
}
