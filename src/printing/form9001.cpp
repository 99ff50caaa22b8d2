/*
 * Runs a print view window: a spreadsheet grid under a menu bar, a toolbar and two font boxes that
 * format and print the sheet. The constructor builds the widgets and menus, load() then fills the
 * font lists and sheet defaults into them, and showView() brings the window up. Commands from
 * toolbar, menus and font boxes pass through guarded(), which drops them while m_building is set;
 * keyPressEvent and closeEvent test the same flag themselves. Formatting commands wrap
 * commandBlock() in a Range on the grid's model, while file and print commands call the grid
 * directly. The grid reports failure as a false result plus lastError(), which is then shown in a
 * message box.
 */
#include "printing/form9001.h"

#include "core/numberparse.h"
#include "core/programfolder.h"
#include "platform/grid/range.h"
#include "platform/grid/sheetgrid.h"
#include "platform/grid/sheetmodel.h"
#include "platform/messageservice.h"
#include "platform/twips.h"
#include "platform/waitpicture.h"
#include "platform/windowregistry.h"
#include "printing/form003.h"
#include "printing/printsettings.h"
#include "printing/printviewicons.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <cmath>
#include <limits>

using sheet::Edge;
using sheet::Line;
using sheet::Range;

namespace {

// Height kept between the menu bar and the grid for the toolbar and the font boxes. A twip is
// 1/1440 inch, so at 96 dpi this is 73 pixels.
constexpr int kSheetTopTwips = 1095;

// Returns a reference to one function-local static, so setShowHook() can assign through it and all
// views in the process share the same hook.
std::function<void(form9001 *)> &showHook()
{
    static std::function<void(form9001 *)> hook;
    return hook;
}

QString appTitle()
{
    return QCoreApplication::applicationName();
}

void exclaim(const QString &text, const QString &title)
{
    MessageService::box(text, title, MessageButtons::Ok, MessageIcon::Exclamation);
}

} // namespace

// Combo1 and Combo2 are created inside Picture15 and Picture16, so those two members must be
// initialised before them; members are initialised in the order the class declares them, not in
// the order written here. The font lists stay empty until load() runs.
form9001::form9001()
    : Toolbar1(new QToolBar(this))
    , Picture15(new QWidget(this))
    , Combo1(new QComboBox(Picture15))
    , Picture16(new QWidget(this))
    , Combo2(new QComboBox(Picture16))
    , lstFont(new QListWidget(this))
    , Grid1(new sheet::SheetGrid(this))
    , picLOAD(new WaitPicture(QStringLiteral("正在处理数据，请稍候......"), this))
    , menuBar(new QMenuBar(this))
    , mnuFile(menuBar->addMenu(QStringLiteral("文件(&F)")))
    , mnuAction(menuBar->addMenu(QStringLiteral("表格设置(&A)")))
{
    setObjectName(QStringLiteral("form9001"));
    // The view deletes itself once a close is accepted, so it must live on the heap and a pointer
    // to it must not be used after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("    打印查看    "));
    // Lets the window itself take the focus by click or Tab; keyPressEvent handles its keys only
    // in that state.
    setFocusPolicy(Qt::StrongFocus);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Picture15->setObjectName(QStringLiteral("Picture15"));
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Picture16->setObjectName(QStringLiteral("Picture16"));
    Combo2->setObjectName(QStringLiteral("Combo2"));
    lstFont->setObjectName(QStringLiteral("lstFont"));
    lstFont->hide();
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->applySheetPreset();
    Grid1->newFile();   // a new view's sheet is the grid's empty default sheet
    picLOAD->setObjectName(QStringLiteral("picLOAD"));
    picLOAD->hide();
    menuBar->setObjectName(QStringLiteral("menuBar"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuAction->setObjectName(QStringLiteral("mnuAction"));
    // Editable, so it can show the sheet's "宋体" where that name is only a
    // substitute for an installed font.
    Combo1->setEditable(true);
    // A font name typed into the box is not added to the list of installed fonts.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo2->setEditable(false);
    Combo1->setGeometry(0, 0, 180, 24);
    Combo2->setGeometry(0, 0, 60, 24);

    // The builders create objects load() depends on: buildFileMenu() sets mnuSample1 and
    // mnuSample2, and buildActionMenu() creates the empty font name menu.
    buildToolbar();
    buildFileMenu();
    buildActionMenu();

    // The block is read when the user picks a font, not when the signal is connected. activated is
    // emitted for user choices only, so setCurrentText() calls elsewhere never reformat cells.
    connect(Combo1, &QComboBox::activated, this, [this] {
        guarded([this] { Range(Grid1->model(), commandBlock()).setFontName(Combo1->currentText()); });
    });
    connect(Combo2, &QComboBox::activated, this, [this] {
        guarded([this] {
            Range(Grid1->model(), commandBlock()).setFontSize(Combo2->currentText().toDouble());
        });
    });
    // Keeps the size box in step with the current cell. This handler does not go through
    // guarded(), so it also runs while m_building is set.
    connect(Grid1, &sheet::SheetGrid::currentCellChanged, this, [this](int row, int col) {
        const double size = Grid1->model()->cellFont(row, col).pointSizeF();
        // Fractions are cut off, so a 10.5 point cell shows 10. Combo2 is not editable, so a size
        // without a matching entry, such as 48, leaves the box as it was.
        Combo2->setCurrentText(QString::number(int(std::trunc(size))));
    });
    resize(Twips::toPixels(12000), Twips::toPixels(8000));
}

form9001::~form9001() = default;

// The hook applies to every view shown afterwards; passing an empty function brings back normal
// showing.
void form9001::setShowHook(std::function<void(form9001 *)> hook)
{
    showHook() = std::move(hook);
}

void form9001::showView()
{
    // An installed hook replaces showing altogether: it receives the view, and the window is not
    // made visible here.
    if (showHook()) {
        showHook()(this);
        return;
    }
    show();
    raise();
    activateWindow();
}

// Second stage of set-up, after the constructor. It fills the font boxes and the font name menu,
// gives the sheet its defaults and puts the sample paths on their menu entries.
void form9001::load()
{
    // The hidden list holds the font families in one fixed order; the combo box and the menu are
    // both filled from it below, so index i means the same font in each.
    lstFont->clear();
    Combo1->clear();
    for (const QString &family : QFontDatabase::families())
        lstFont->addItem(family);
    for (int size = 1; size <= 40; ++size)
        Combo2->addItem(QString::number(size));
    // Must follow the loop that adds the sizes: a non-editable combo box can only select text that
    // is already among its entries.
    Combo2->setCurrentText(QStringLiteral("9"));
    // Every installed font, in the box and in the menu.
    QMenu *names = mnuAction->findChild<QMenu *>(QStringLiteral("mnuSetFont_Name"));
    // The menu looked up above hangs two levels below mnuAction, which works because findChild
    // searches recursively. The loop uses the pointer without a check, so buildActionMenu() must
    // keep that object name.
    for (int i = 0; i < lstFont->count(); ++i) {
        const QString family = lstFont->item(i)->text();
        Combo1->addItem(family);
        QAction *entry = names->addAction(family);
        entry->setObjectName(QStringLiteral("mnuSetFontName(%1)").arg(i));
        // The family is captured by value because the action outlives this loop; the cell block is
        // still worked out at the moment of the click.
        connect(entry, &QAction::triggered, this, [this, family] {
            guarded([this, family] { Range(Grid1->model(), commandBlock()).setFontName(family); });
        });
    }
    // Combo1 is editable, so this text is shown even when no list entry has that name. Together
    // with size 9 above it matches the default font NewSheetDefaults() sets.
    Combo1->setCurrentText(QStringLiteral("宋体"));
    NewSheetDefaults(1);
    AppFolder = QDir::toNativeSeparators(ProgramFolder::path());
    // A path such as a drive root already ends in a separator, so one is added only where it is
    // missing.
    if (!AppFolder.endsWith(QDir::separator()))
        AppFolder += QDir::separator();
    // These paths are captions only; openSample() works out the file to open through
    // ProgramFolder.
    mnuSample1->setText(AppFolder + QStringLiteral("Sample.cel"));
    mnuSample2->setText(AppFolder + QStringLiteral("Sample.xml"));
}

// Applies the sheet defaults as 15 numbered steps, starting at step from and running to the end.
// Calling it with 14 sets only the footer font's family and size; values below 1 run everything
// and values above 15 do nothing.
void form9001::NewSheetDefaults(int from)
{
    sheet::SheetModel *m = Grid1->model();
    sheet::PageSetup &ps = m->pageSetup();
    // The position in this array is the step number, so inserting or reordering entries changes
    // what a given from value covers. The font steps copy the default font, change one property
    // and set it back, which keeps the other properties.
    const std::function<void()> steps[15] = {
        [m] { QFont f = m->defaultFont(); f.setFamily(QStringLiteral("宋体")); m->setDefaultFont(f); },
        [m] { QFont f = m->defaultFont(); f.setPointSizeF(9); m->setDefaultFont(f); },
        [m] { m->setSheetOption(1, 1); },
        [m] { m->setSheetOption(2, 1); },
        [&ps] { ps.setPaperSize(9); },
        [&ps] { ps.setMargin(sheet::Margin::Left, 2); },
        [&ps] { ps.setMargin(sheet::Margin::Top, 3); },
        [&ps] { ps.setMargin(sheet::Margin::Right, 2); },
        [&ps] { ps.setMargin(sheet::Margin::Bottom, 3); },
        [&ps] { ps.setMargin(sheet::Margin::Header, 2); },
        [&ps] { ps.setMargin(sheet::Margin::Footer, 2); },
        [&ps] { ps.footer = QStringLiteral("Page &P Of &N"); },
        [&ps] { ps.setFooterAlignment(2); },
        [&ps] { ps.footerFont.setFamily(QStringLiteral("Courier New")); },
        [&ps] { ps.footerFont.setPointSizeF(8); },
    };
    // Steps count from 1 and the array from 0, hence i - 1; the lower clamp keeps the index from
    // going negative.
    for (int i = std::max(from, 1); i <= 15; ++i)
        steps[i - 1]();
}

// ---- toolbar and menus ------------------------------------------------------

void form9001::buildToolbar()
{
    struct Button {
        const char16_t *key;
        const char16_t *caption;
    };
    const Button buttons[] = {
        {u"T_new", u"新建(F6)"},         {u"T_open", u"打开(F7)"},          {u"T_save", u"保存(F4)"},
        {u"T_print", u"打印(F10)"},      {u"T_yl", u"打印预览(F9)"},        {u"T_hbdyg", u"合并单元格"},
        {u"T_cfdyg", u"取消合并单元格"}, {u"T_delerow", u"删除行"},         {u"T_insertrow", u"插入行"},
        {u"T_delecol", u"删除列"},       {u"T_insertcol", u"插入列"},       {u"T_printset", u"打印设置"},
        {u"T_close", u"关闭"},
    };
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Toolbar1->setIconSize(QSize(24, 24));
    Toolbar1->setMovable(false);
    for (const Button &b : buttons) {
        const QString key = QString::fromUtf16(b.key);
        QAction *action = Toolbar1->addAction(PrintViewIcon(key), QString::fromUtf16(b.caption));
        // The key serves three purposes: it selects the icon, names the action and is the string
        // toolbarCommand() compares. Renaming one means changing it in the table and in that chain
        // of comparisons.
        action->setObjectName(key);
        connect(action, &QAction::triggered, this, [this, key] { toolbarCommand(key); });
    }
}

// Creates one menu entry whose action runs behind guarded(), so callers pass the bare command. The
// action is returned for callers that change it later, as load() does with the two sample entries.
QAction *form9001::addCommand(QMenu *menu, const QString &name, const QString &caption, std::function<void()> run,
                              const QKeySequence &shortcut)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        // Limits the key to the time when the focus is in this window or one of its children, so
        // two open views do not compete for the same shortcut. This context goes by the widgets an
        // action belongs to, which is why the action is added to the form as well as the menu.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    connect(action, &QAction::triggered, this, [this, run = std::move(run)] { guarded(run); });
    return action;
}

void form9001::buildFileMenu()
{
    QMenu *m = mnuFile;
    addCommand(m, QStringLiteral("mnuNewFile"), QStringLiteral("新建(&N)"), [this] { DoNewFile(); }, QKeySequence(Qt::CTRL | Qt::Key_N));
    addCommand(m, QStringLiteral("mnuOpen"), QStringLiteral("打开(&O) ..."), [this] { DoOpen(); }, QKeySequence(Qt::CTRL | Qt::Key_O));
    addCommand(m, QStringLiteral("mnuSave"), QStringLiteral("保存(&S) ..."), [this] { DoSave(); }, QKeySequence(Qt::CTRL | Qt::Key_S));
    m->addSeparator()->setObjectName(QStringLiteral("mnuFileSplit1"));
    addCommand(m, QStringLiteral("mnuExportToExcel"), QStringLiteral("输出到Excel ..."), [this] { exportWith(&sheet::SheetGrid::exportToExcel); });
    addCommand(m, QStringLiteral("mnuExportToCSV"), QStringLiteral("输出到CSV..."), [this] { exportWith(&sheet::SheetGrid::exportToCsv); });
    addCommand(m, QStringLiteral("mnuExportHtml"), QStringLiteral("输出到HTML ..."), [this] { exportWith(&sheet::SheetGrid::exportToHtml); });
    // The XML commands have their own failure text, so they do not use exportWith().
    addCommand(m, QStringLiteral("mnuExportToXML"), QStringLiteral("输出到XML ..."), [this] {
        if (Grid1->exportToXml())
            exclaim(QStringLiteral("输出成功。"), QStringLiteral("提示"));
        else
            exclaim(QStringLiteral("不能输出XML文件，请检查文件名是否正确，系统中是否注册了msxml3.dll。"), QStringLiteral("提示"));
    });
    addCommand(m, QStringLiteral("mnuLoadFromXML"), QStringLiteral("导入XML文件 ..."), [this] {
        if (Grid1->loadFromXml())
            exclaim(QStringLiteral("导入成功。"), QStringLiteral("提示"));
        else
            exclaim(QStringLiteral("不能导入XML文件，请检查文件名是否正确，系统中是否注册了msxml3.dll。"), QStringLiteral("提示"));
    });
    m->addSeparator()->setObjectName(QStringLiteral("mnuFileSplit2"));
    addCommand(m, QStringLiteral("mnuPageSetup"), QStringLiteral("页面设置 ..."), [this] { showPrintSettings(); });
    addCommand(m, QStringLiteral("mnuPrintPreview"), QStringLiteral("打印预览(&V)"), [this] { DoPrintPreview(); });
    addCommand(m, QStringLiteral("mnuDirectPrint"), QStringLiteral("打印(&P)"), [this] { DoDirectPrint(); }, QKeySequence(Qt::CTRL | Qt::Key_P));
    m->addSeparator()->setObjectName(QStringLiteral("mnuFileSplit3"));
    // The captions stay blank here because load() fills them in once the program folder is known.
    mnuSample1 = addCommand(m, QStringLiteral("mnuSample1"), QString(), [this] { openSample(false); });
    mnuSample2 = addCommand(m, QStringLiteral("mnuSample2"), QString(), [this] { openSample(true); });
    m->addSeparator()->setObjectName(QStringLiteral("mnuFileSplit4"));
    addCommand(m, QStringLiteral("mnuQuit"), QStringLiteral("退出(&X)"), [this] { close(); });
}

void form9001::buildActionMenu()
{
    QMenu *m = mnuAction;
    // Turns a function on a Range into a menu command that takes the block afresh at each click.
    // The returned closure copies f, so it remains valid after this builder returns. Results of f
    // are discarded; a command that must report failure, such as merging, is written out instead.
    auto onBlock = [this](auto f) {
        return [this, f] { f(Range(Grid1->model(), commandBlock())); };
    };
    QMenu *fore = m->addMenu(QStringLiteral("设置文字颜色"));
    fore->setObjectName(QStringLiteral("mnuSetTextColor"));
    const std::tuple<const char *, const char *, QColor> foreColors[] = {
        {"mnuSetTextColor_Red", "红色", QColor(255, 0, 0)},
        {"mnuSetTextColor_Green", "绿色", QColor(0, 255, 0)},
        {"mnuSetTextColor_Blue", "蓝色", QColor(0, 0, 255)},
        {"mnuSetTextColor_Black", "黑色", QColor(0, 0, 0)},
    };
    for (const auto &[name, caption, color] : foreColors)
        addCommand(fore, QString::fromLatin1(name), QString::fromUtf8(caption), onBlock([color](Range r) { r.setForeColor(color); }));
    QMenu *back = m->addMenu(QStringLiteral("设置背景颜色"));
    back->setObjectName(QStringLiteral("mnuSetBackColor"));
    const std::tuple<const char *, const char *, QColor> backColors[] = {
        {"mnuSetBackColor_Red", "红色", QColor(255, 0, 0)},
        {"mnuSetBackColor_Green", "绿色", QColor(0, 255, 0)},
        {"mnuSetBackColor_Blue", "蓝色", QColor(0, 0, 255)},
        {"mnuSetBackColor_Grey", "灰色", QColor(224, 224, 224)},
        {"mnuSetBackColor_White", "白色", QColor(255, 255, 255)},
    };
    for (const auto &[name, caption, color] : backColors)
        addCommand(back, QString::fromLatin1(name), QString::fromUtf8(caption), onBlock([color](Range r) { r.setBackColor(color); }));
    QMenu *align = m->addMenu(QStringLiteral("设置对齐方式"));
    align->setObjectName(QStringLiteral("mnuSetAlignment"));
    // The codes follow a pattern: 4, 8 or 12 for left, centre or right, plus 1, 2 or 3 for top,
    // centre or bottom. RightCenter is 12 + 2 = 14. The caption also completes the action's object
    // name.
    const std::pair<const char *, int> aligns[] = {
        {"LeftTop", 5},    {"LeftCenter", 6},    {"LeftBottom", 7},    {"CenterTop", 9},     {"CenterCenter", 10},
        {"CenterBottom", 11}, {"RightTop", 13}, {"RightCenter", 14}, {"RightBottom", 15},
    };
    for (const auto &[caption, code] : aligns)
        addCommand(align, QStringLiteral("mnuSetAlignment_") + QString::fromLatin1(caption), QString::fromLatin1(caption),
                   onBlock([code](Range r) { r.setAlignment(code); }));
    QMenu *font = m->addMenu(QStringLiteral("设置字体"));
    font->setObjectName(QStringLiteral("mnuSetFont"));
    // Left empty on purpose at this stage; load() finds it by this object name and adds the
    // installed fonts.
    font->addMenu(QStringLiteral("名称"))->setObjectName(QStringLiteral("mnuSetFont_Name"));
    QMenu *sizes = font->addMenu(QStringLiteral("大小"));
    sizes->setObjectName(QStringLiteral("mnuSetFont_Size"));
    const int sizeList[9] = {8, 9, 10, 12, 14, 16, 18, 24, 36};
    // The object name carries the position, not the size: mnuSetFontSize(3) is the 12 point entry.
    for (int i = 0; i < 9; ++i) {
        const int size = sizeList[i];
        addCommand(sizes, QStringLiteral("mnuSetFontSize(%1)").arg(i), QString::number(size),
                   onBlock([size](Range r) { r.setFontSize(size); }));
    }
    addCommand(font, QStringLiteral("mnuSetFont_B"), QStringLiteral("粗体"), [this] { toggleFont(0); });
    addCommand(font, QStringLiteral("mnuSetFont_I"), QStringLiteral("斜体"), [this] { toggleFont(1); });
    addCommand(font, QStringLiteral("mnuSetFont_U"), QStringLiteral("下划线"), [this] { toggleFont(2); });
    m->addSeparator();
    addCommand(m, QStringLiteral("mnuSetWrapText"), QStringLiteral("设置自动换行"), onBlock([](Range r) { r.setWrapText(true); }));
    addCommand(m, QStringLiteral("mnuCancelWrapText"), QStringLiteral("取消自动换行"), onBlock([](Range r) { r.setWrapText(false); }));
    m->addSeparator();
    QMenu *borders = m->addMenu(QStringLiteral("设置单元格边框"));
    borders->setObjectName(QStringLiteral("mnuSetBorder_P"));
    struct BorderEntry {
        const char *caption;
        std::vector<std::pair<Edge, Line>> edges;
        QKeySequence shortcut;
    };
    // Each entry lists the edges to draw and their line style, applied in the order given. Inside
    // edges and outer edges are separate, so an outline leaves the inside lines as they are.
    const BorderEntry borderEntries[9] = {
        {"上边框", {{Edge::Top, Line::Thin}}, {}},
        {"下边框", {{Edge::Bottom, Line::Thin}}, {}},
        {"左边框", {{Edge::Left, Line::Thin}}, {}},
        {"右边框", {{Edge::Right, Line::Thin}}, {}},
        {"内部水平框线", {{Edge::InsideHorizontal, Line::Thin}}, {}},
        {"内部垂直框线", {{Edge::InsideVertical, Line::Thin}}, {}},
        {"内部框线", {{Edge::InsideHorizontal, Line::Thin}, {Edge::InsideVertical, Line::Thin}}, QKeySequence(Qt::CTRL | Qt::Key_I)},
        {"外框（细）", {{Edge::Left, Line::Thin}, {Edge::Right, Line::Thin}, {Edge::Top, Line::Thin}, {Edge::Bottom, Line::Thin}}, {}},
        {"外框（粗）", {{Edge::Left, Line::Thick}, {Edge::Right, Line::Thick}, {Edge::Top, Line::Thick}, {Edge::Bottom, Line::Thick}}, QKeySequence(Qt::CTRL | Qt::Key_B)},
    };
    for (int i = 0; i < 9; ++i) {
        // Copied so that the action owns its list; borderEntries is local and gone by the time the
        // entry is clicked.
        const auto edges = borderEntries[i].edges;
        addCommand(borders, QStringLiteral("mnuSetBorder(%1)").arg(i), QString::fromUtf8(borderEntries[i].caption),
                   onBlock([edges](Range r) {
                       for (const auto &[edge, line] : edges)
                           r.setBorder(edge, line);
                   }),
                   borderEntries[i].shortcut);
    }
    // Clears the four outer edges and both inside directions, since setBorder() takes one kind of
    // edge at a time.
    addCommand(m, QStringLiteral("mnuCancelBorder"), QStringLiteral("取消单元格边框"), onBlock([](Range r) {
                   for (Edge e : {Edge::Left, Edge::Right, Edge::Top, Edge::Bottom, Edge::InsideHorizontal, Edge::InsideVertical})
                       r.setBorder(e, Line::None);
               }));
    m->addSeparator();
    addCommand(m, QStringLiteral("mnuMergeCell"), QStringLiteral("合并单元格"), [this] {
        if (!Range(Grid1->model(), commandBlock()).merge())
            reportError(Grid1->lastError());
    }, QKeySequence(Qt::CTRL | Qt::Key_M));
    addCommand(m, QStringLiteral("mnuCancelMerge"), QStringLiteral("取消合并单元格"), onBlock([](Range r) { r.unmerge(); }));
    m->addSeparator();
    addCommand(m, QStringLiteral("mnuLockCell"), QStringLiteral("锁定单元格"), onBlock([](Range r) { r.setLocked(true); }),
               QKeySequence(Qt::CTRL | Qt::Key_L));
    addCommand(m, QStringLiteral("mnuCancelLockCell"), QStringLiteral("取消锁定单元格"), onBlock([](Range r) { r.setLocked(false); }));
    m->addSeparator();
    addCommand(m, QStringLiteral("mnuClearAll"), QStringLiteral("清除全部"), onBlock([](Range r) { r.clearAll(); }));
    addCommand(m, QStringLiteral("mnuClearFormat"), QStringLiteral("清除格式"), onBlock([](Range r) { r.clearFormat(); }));
    addCommand(m, QStringLiteral("mnuClearText"), QStringLiteral("清除文字"), onBlock([](Range r) { r.clearText(); }));
    m->addSeparator();
    addCommand(m, QStringLiteral("mnuDeleteByRow"), QStringLiteral("整行删除单元格"), [this] { deleteRows(); });
    addCommand(m, QStringLiteral("mnuDeleteByCol"), QStringLiteral("整列删除单元格"), [this] { deleteCols(); });
    m->addSeparator();
    // Inserting works from selection(), the selection as made, whereas the formatting commands use
    // commandBlock().
    addCommand(m, QStringLiteral("mnuInsertRows"), QStringLiteral("插入行"), [this] { Grid1->selection().insertRows(); });
    addCommand(m, QStringLiteral("mnuInsertCols"), QStringLiteral("插入列"), [this] { Grid1->selection().insertCols(); });
    m->addSeparator();
    addCommand(m, QStringLiteral("mnuSetRows"), QStringLiteral("设置行数"), [this] { setRowOrColumnCount(true); });
    addCommand(m, QStringLiteral("mnuSetCols"), QStringLiteral("设置列数"), [this] { setRowOrColumnCount(false); });
}

// Carries out the toolbar button named by key; an unknown key does nothing. The whole chain runs
// inside one guarded() call, so the branches need no check of their own.
void form9001::toolbarCommand(const QString &key)
{
    guarded([this, &key] {
        const Range selection(Grid1->model(), commandBlock());
        bool ok = true;
        if (key == u"T_new")
            DoNewFile();
        else if (key == u"T_open")
            DoOpen();
        else if (key == u"T_save")
            DoSave();
        else if (key == u"T_print")
            DoDirectPrint();
        else if (key == u"T_yl")
            DoPrintPreview();
        else if (key == u"T_hbdyg")
            ok = Range(selection).merge();
        else if (key == u"T_cfdyg")
            Range(selection).unmerge();
        else if (key == u"T_delerow")
            deleteRows();
        else if (key == u"T_insertrow")
            ok = Grid1->selection().insertRows();
        else if (key == u"T_delecol")
            deleteCols();
        else if (key == u"T_insertcol")
            ok = Grid1->selection().insertCols();
        else if (key == u"T_printset")
            showPrintSettings();
        else if (key == u"T_close")
            close();
        // Only merging and the two inserts set ok. The other commands show their own messages, so
        // a failure is not reported twice.
        if (!ok)
            reportError(Grid1->lastError());
    });
}

// Common gate for user commands: while m_building is set the command is dropped silently, not
// queued for later. New menu entries get this through addCommand(); other signal handlers have to
// call it themselves.
void form9001::guarded(const std::function<void()> &run)
{
    if (m_building)
        return;
    run();
}

void form9001::reportError(const QString &text)
{
    exclaim(text, appTitle());
}

// ---- file commands ----------------------------------------------------------

void form9001::DoNewFile()
{
    // The font boxes keep what they show.
    const QString size = Combo2->currentText();
    // The size was saved first because replacing the sheet can fire currentCellChanged, whose
    // handler rewrites Combo2.
    Grid1->newFile();
    // Has to come after newFile() so that the defaults land on the new sheet.
    NewSheetDefaults(1);
    Grid1->refresh();
    Combo2->setCurrentText(size);
}

void form9001::DoOpen()
{
    // A false result also covers a dialog the user cancelled, and that case stays silent. DoSave()
    // and exportWith() make the same distinction.
    if (!Grid1->openFile() && !Grid1->lastDialogCancelled())
        exclaim(QStringLiteral("不能打开文件。") + u'\n' + Grid1->lastError(), QStringLiteral("错误"));
}

void form9001::DoSave()
{
    if (Grid1->saveFile())
        exclaim(QStringLiteral("保存成功。"), QStringLiteral("提示"));
    else if (!Grid1->lastDialogCancelled())
        reportError(Grid1->lastError());
}

// Shared body of the Excel, CSV and HTML exports, which differ only in the grid method called; the
// pointer must name a SheetGrid member with exactly this signature.
void form9001::exportWith(bool (sheet::SheetGrid::*exporter)(const QString &))
{
    if ((Grid1->*exporter)(QString()))
        exclaim(QStringLiteral("输出成功。"), QStringLiteral("提示"));
    else if (!Grid1->lastDialogCancelled())
        reportError(Grid1->lastError());
}

void form9001::openSample(bool xml)
{
    const QString path = ProgramFolder::file(xml ? QStringLiteral("Sample.xml") : QStringLiteral("Sample.cel"));
    // Checked first so that a missing sample gets its own message instead of the general one for a
    // failed open.
    if (!QFile::exists(path)) {
        exclaim(QStringLiteral("文件不存在。"), QStringLiteral("错误"));
        return;
    }
    const bool ok = xml ? Grid1->loadFromXml(path) : Grid1->openFile(path);
    if (!ok)
        exclaim(QStringLiteral("不能打开文件。"), QStringLiteral("错误"));
}

void form9001::DoPrintPreview()
{
    // The saved settings go into the model before the footer text is derived from it and before
    // the preview opens; both later steps then see the same page setup.
    ApplyPrintSettings(*Grid1->model(), [this](const QString &error) { reportError(error); });
    // Replaces the footer pattern NewSheetDefaults() put there.
    Grid1->model()->pageSetup().footer = PageFooterText(*Grid1->model());
    if (!Grid1->printPreview())
        reportError(Grid1->lastError());
}

void form9001::DoDirectPrint()
{
    if (!Grid1->directPrint())
        reportError(Grid1->lastError());
}

void form9001::showPrintSettings()
{
    // The dialog is modeless, so this returns while it is still open, and nothing is applied to
    // the sheet here. DoPrintPreview() applies the print settings when it next runs.
    Form003 *dialog = WindowRegistry::get<Form003>();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

// ---- sheet commands ---------------------------------------------------------

QRect form9001::commandBlock() const
{
    // The rectangle holds columns as x and rows as y, with inclusive ends: deleteRows() reads
    // bottom() as the last row and deleteCols() reads right() as the last column.
    return Grid1->selectionInUse().rect();
}

// Toggles bold for 0, italic for 1 and underline for any other value. The current cell alone
// decides the direction: if it is bold, the whole block becomes not bold, even where the block was
// mixed.
void form9001::toggleFont(int which)
{
    const QFont active = Grid1->model()->cellFont(Grid1->currentRow(), Grid1->currentCol());
    Range r(Grid1->model(), commandBlock());
    if (which == 0)
        r.setFontBold(!active.bold());
    else if (which == 1)
        r.setFontItalic(!active.italic());
    else
        r.setFontUnderline(!active.underline());
}

void form9001::deleteRows()
{
    // Rows past the content are empty: they go by shortening the sheet.
    const QRect selected = Grid1->selection().rect();
    const QRect content = commandBlock();
    sheet::SheetModel *m = Grid1->model();
    // Counts the selected rows below the content. With rows 5 to 12 selected and content ending at
    // row 8 it is 12 - max(8, 4) = 4. With rows 20 to 22 selected it is 22 - max(8, 19) = 3, so
    // the gap between content and selection is not counted.
    const int beyond = selected.bottom() - std::max(content.bottom(), selected.top() - 1);
    bool ok = true;
    // Skipped when the selection lies wholly below the content. In the first example this deletes
    // rows 5 to 8.
    if (content.bottom() >= selected.top())
        ok = Range(m, selected.top(), selected.left(), content.bottom(), selected.right()).deleteRows();
    // Runs only if the deletion succeeded, and never shortens the sheet below its fixed rows.
    if (ok && beyond > 0)
        ok = m->setRows(std::max(m->fixedRows(), m->rows() - beyond));
    if (!ok)
        reportError(Grid1->lastError());
}

void form9001::deleteCols()
{
    const QRect selected = Grid1->selection().rect();
    const QRect content = commandBlock();
    sheet::SheetModel *m = Grid1->model();
    // Same reckoning as in deleteRows(), by column: with columns 3 to 9 selected and content
    // ending at column 5 it is 9 - max(5, 2) = 4, so columns 3 to 5 are deleted and the sheet then
    // loses 4 more.
    const int beyond = selected.right() - std::max(content.right(), selected.left() - 1);
    bool ok = true;
    if (content.right() >= selected.left())
        ok = Range(m, selected.top(), selected.left(), selected.bottom(), content.right()).deleteCols();
    if (ok && beyond > 0)
        ok = m->setCols(std::max(m->fixedCols(), m->cols() - beyond));
    if (!ok)
        reportError(Grid1->lastError());
}

// Asks for a new row or column count, offering the present one as the answer. Cancelling or
// clearing the box changes nothing.
void form9001::setRowOrColumnCount(bool rows)
{
    const int count = rows ? Grid1->rows() : Grid1->cols();
    const std::optional<QString> answer = MessageService::input(
        rows ? QStringLiteral("请输入行数（范围1~10,000,000）：") : QStringLiteral("请输入列数（范围1~10,000,000）："),
        appTitle(), QString::number(count));
    if (!answer || answer->isEmpty())
        return;
    // Fractions go to the nearest whole number, with halves going to the even one under the
    // default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    const double n = std::nearbyint(Val(*answer));
    // An unchanged or out-of-range count is ignored without a message. Testing the double before
    // the casts below keeps them within what an int can hold.
    if (n == count || n > 10'000'000 || n < 1)
        return;
    if (rows)
        Grid1->setRows(int(n));
    else
        Grid1->setCols(int(n));
}

// ---- window -----------------------------------------------------------------

void form9001::keyPressEvent(QKeyEvent *event)
{
    // Key preview is off: the window keys act only while the window itself
    // has the focus.
    if (QApplication::focusWidget() != this || m_building) {
        QWidget::keyPressEvent(event);
        return;
    }
    // These calls bypass guarded(), which is sound only because m_building was tested above.
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        break;
    case Qt::Key_F6:
        DoNewFile();
        break;
    case Qt::Key_F7:
        DoOpen();
        break;
    case Qt::Key_F12:
        DoSave();
        break;
    case Qt::Key_F10:
        DoDirectPrint();
        break;
    case Qt::Key_F9:
        DoPrintPreview();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void form9001::closeEvent(QCloseEvent *event)
{
    // Escape, the toolbar and the menu arrive here through close(), as does the window frame.
    // Ignoring the event keeps the window open and so also stops WA_DeleteOnClose from deleting it
    // while m_building is set.
    if (m_building) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// Places all child widgets by hand, as no layout manager is used. The resize() in the constructor
// takes effect here when the window is first shown.
void form9001::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int menuHeight = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, width(), menuHeight);
    const int sheetTop = menuHeight + Twips::toPixels(kSheetTopTwips);
    // Caps the toolbar so that 26 pixels remain above the grid: a 1 pixel gap, the 24 pixel font
    // boxes and 1 pixel below. With 73 pixels available the toolbar gets at most 47.
    const int toolbarHeight = std::min(Toolbar1->sizeHint().height(), sheetTop - menuHeight - 26);
    Toolbar1->setGeometry(0, menuHeight, width(), toolbarHeight);
    Picture15->setGeometry(2, menuHeight + toolbarHeight + 1, Combo1->width(), 24);
    // right() is the last pixel inside the box, so adding 4 leaves a gap of 3: Picture15 covers 2
    // to 181 and Picture16 starts at 185.
    Picture16->setGeometry(Picture15->geometry().right() + 4, Picture15->y(), Combo2->width(), 24);
    // In a window shorter than the bars the remaining height would be negative, so it stops at 0.
    Grid1->setGeometry(0, sheetTop, width(), std::max(0, height() - sheetTop));
    const QSize panel(Twips::toPixels(4935), Twips::toPixels(660));
    picLOAD->setGeometry(width() / 2 - panel.width() / 2, height() / 2 - panel.height() / 2, panel.width(), panel.height());
}
