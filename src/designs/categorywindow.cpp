/*
 * Shows a category table twice, as a tree and as a list, and runs the add, modify, delete and
 * refresh commands on it. load() lays out the list first and then starts two delayed loads, one
 * for the tree and one for the rows. Modify and delete both start from the record code in the
 * hidden column 0 of the current row. The dialogs write their results back through appendRecord()
 * and rewriteRow(), which rely on the same column order as fillList(): code, top, middle, leaf.
 */
#include "designs/categorywindow.h"

#include "core/databasefailure.h"
#include "core/runsql.h"
#include "core/tablestatements.h"
#include "grids/columnpersistence.h"
#include "grids/gridlayout.h"
#include "platform/commandbutton.h"
#include "designs/categorydialog.h"
#include "designs/categorytable.h"
#include "designs/categorytree.h"
#include "designs/keyedtree.h"
#include "designs/recorddeletion.h"
#include "platform/grid/sheetgrid.h"
#include "platform/keypreview.h"
#include "platform/loadtimer.h"
#include "platform/messageservice.h"
#include "platform/parameterlabel.h"
#include "platform/twips.h"
#include "platform/waitpicture.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

namespace {

const QString Title = QStringLiteral("系统提示");

// Rows the window or a dialog writes are 23 high.
constexpr int ListRowHeight = 23;

// Places the buttons in a row by index, 1230 twips apart: index 0 starts at 120, index 2 at 2580.
QPushButton *button(const QString &name, const QString &caption, int index, QWidget *parent)
{
    return CommandButton(parent, name, caption, 120 + index * 1230, 180);
}

QFrame *frame(const QString &name, QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    return f;
}

} // namespace

CategoryWindow::CategoryWindow(CategoryWindowDescriptor descriptor)
    : Frame1(ButtonFrame(this, 0))
    , Command1(button(QStringLiteral("Command1"), QStringLiteral("新增(F6)"), 0, Frame1))
    , Command2(button(QStringLiteral("Command2"), QStringLiteral("修改(F7)"), 1, Frame1))
    , command3(button(QStringLiteral("command3"), QStringLiteral("删除(F8)"), 2, Frame1))
    , command4(button(QStringLiteral("command4"), QStringLiteral("刷新(F5)"), 3, Frame1))
    , Command5(button(QStringLiteral("Command5"), QStringLiteral("关闭(Esc)"), 4, Frame1))
    , TreeView1(new KeyedTree(this))
    , Grid1(new sheet::SheetGrid(this))
    , Frame2(frame(QStringLiteral("Frame2"), this))
    , Label2(new QLabel(QStringLiteral("数量"), Frame2))
    , Text1(new QLineEdit(Frame2))
    , Picture1(frame(QStringLiteral("Picture1"), this))
    , Label1(new QLabel(descriptor.note, Picture1))
    , picLOAD(new WaitPicture(QStringLiteral("正在处理数据，请稍候......"), this))
    , Timer1(nullptr)
    , Timer2(nullptr)
    , m_descriptor(std::move(descriptor))
    , m_keys(new KeyPreview(this))
{
    setObjectName(m_descriptor.name);
    setWindowTitle(m_descriptor.caption);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Text1->setObjectName(QStringLiteral("Text1"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: red;"));
    picLOAD->hide();
    bindList(Grid1, Text1, picLOAD);

    Frame2->setFrameShape(QFrame::StyledPanel);
    Twips::setGeometry(Label2, 120, 210, 600, 300);
    Twips::setGeometry(Text1, 720, 165, 1500, 330);
    Picture1->setFrameShape(QFrame::StyledPanel);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Grid1->applyListPreset();
    Grid1->setAllowUserSort(true);
    // One row means the header alone; data rows start at index 1, which the row checks and the
    // count below depend on.
    Grid1->setRows(1);
    // A descriptor without a layout gives a null settings table here.
    const GridSettingsTable *settings = m_descriptor.layout ? m_descriptor.layout->table : nullptr;
    // Receives the address of CurrentRow, the same variable that chosenCode() and the delete read,
    // so it must stay a member that lives as long as the grid.
    ConnectColumnPersistence(*Grid1, {settings, false, true}, &CurrentRow);
    // The count follows the list's data cells only: laying out the header
    // leaves an empty table with an empty count box.
    connect(Grid1, &sheet::SheetGrid::cellChanged, this, [this](int row, int) {
        // The header is taken off the count: four grid rows show as 3.
        if (row >= Grid1->fixedRows())
            setCount(Grid1->rows() - 1);
    });

    connect(Command1, &QPushButton::clicked, this, &CategoryWindow::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &CategoryWindow::Command2_Click);
    connect(command3, &QPushButton::clicked, this, &CategoryWindow::command3_Click);
    connect(command4, &QPushButton::clicked, this, &CategoryWindow::command4_Click);
    connect(Command5, &QPushButton::clicked, this, &CategoryWindow::Command5_Click);
    m_keys->map(Qt::Key_F6, [this] { Command1_Click(); });
    m_keys->map(Qt::Key_F7, [this] { Command2_Click(); });
    m_keys->map(Qt::Key_F8, [this] { command3_Click(); });
    m_keys->map(Qt::Key_F5, [this] { command4_Click(); });
    m_keys->map(Qt::Key_Escape, [this] { Command5_Click(); });

    resize(Twips::size(15360, 11520));
}

// The columns are laid out before either timer is created, so the rows arrive in a list that is
// already set up. Until this has run, Timer1 is null.
void CategoryWindow::load()
{
    layOutList();
    // Both loads wait 500 ms, so the window shows at once with its wait picture.
    Timer1 = new LoadTimer(this, 500, picLOAD, [this] { buildTree(); });
    Timer2 = new LoadTimer(this, 500, picLOAD, [this] { fillList(); });
    Timer2->timer()->setObjectName(QStringLiteral("Timer2"));
}

// Clears the tree before the query, so a failed read leaves it empty rather than showing old nodes
// next to an error.
void CategoryWindow::buildTree()
{
    TreeView1->removeAll();
    const CategoryTable &table = *m_descriptor.table;
    QList<CategoryRow> rows;
    {
        // The inner block ends the scope and its recordset once the rows are in memory; the tree
        // is built without holding them.
        DbScope scope;
        DbResult result = RunSql(scope, table.selectAll());
        if (!result) {
            ShowDatabaseFailure(result);
            return;
        }
        for (; !result->eof(); result->moveNext()) {
            rows.append(CategoryRow{result->text(table.code), result->text(table.top),
                                    result->text(table.middle), result->text(table.leaf)});
        }
        result->close();
    }
    // A child names its parent by key, so each parent is added before its children. Roots pass an
    // empty parent key.
    for (const CategoryNode &top : BuildCategoryTree(rows)) {
        TreeView1->addNode(QString(), top.key, top.text);
        for (const CategoryNode &middle : top.children) {
            TreeView1->addNode(top.key, middle.key, middle.text);
            for (const CategoryNode &leaf : middle.children)
                TreeView1->addNode(middle.key, leaf.key, leaf.text);
        }
    }
}

// Starts again from the header row, so a repeated fill does not add the rows twice.
void CategoryWindow::fillList()
{
    Grid1->setRows(1);
    const CategoryTable &table = *m_descriptor.table;
    DbScope scope;
    DbResult result = RunSql(scope, table.selectAll());
    if (!result) {
        ShowDatabaseFailure(result);
        return;
    }
    // Redraw is switched off only after the query has succeeded, so the early return above has
    // nothing to restore. Any exit added inside the loop must switch it on again.
    Grid1->setRedraw(false);
    for (; !result->eof(); result->moveNext()) {
        // The row count before growing is the index of the new row: with only the header, r is 1
        // and the grid grows to two rows.
        const int r = Grid1->rows();
        Grid1->setRows(r + 1);
        Grid1->setRowHeight(r, ListRowHeight);
        Grid1->setCellText(r, 0, result->text(table.code));
        Grid1->setCellText(r, 1, result->text(table.top));
        Grid1->setCellText(r, 2, result->text(table.middle));
        Grid1->setCellText(r, 3, result->text(table.leaf));
    }
    result->close();
    Grid1->setRedraw(true);
}

// Gives the empty text when CurrentRow is the header or lies past the end, for instance when the
// list has no data. Modify and delete both take an empty code as nothing chosen and do nothing.
QString CategoryWindow::chosenCode() const
{
    if (CurrentRow < 1 || CurrentRow >= Grid1->rows())
        return QString();
    return Grid1->cellText(CurrentRow, 0);
}

void CategoryWindow::Command1_Click()
{
    // The callback may be unset or may return null; in both cases the command does nothing.
    if (QDialog *dialog = m_descriptor.addDialog ? m_descriptor.addDialog() : nullptr)
        dialog->exec();
}

// Reads the row again from the database instead of copying the grid cells, so the dialog starts
// from the stored values and later compares against them. The descriptor's modifyDialog must
// return a dialog built with modifies set, because the Lab_ labels filled here are null otherwise.
void CategoryWindow::Command2_Click()
{
    const QString code = chosenCode();
    if (code.isEmpty() || !m_descriptor.modifyDialog)
        return;
    const CategoryTable &table = *m_descriptor.table;
    // Declared outside the block so that the scope and recordset are gone before exec(), which
    // blocks for as long as the user keeps the dialog open.
    CategoryDialog *dialog = nullptr;
    {
        DbScope scope;
        DbResult result = RunSql(scope, TableStatements::selectByKey(table.def(), table.code), {code});
        if (!result) {
            ShowDatabaseFailure(result);
            return;
        }
        // The row may have been deleted since the list was filled; no dialog is created then.
        if (result->eof())
            return;
        dialog = m_descriptor.modifyDialog();
        dialog->Text[0]->setText(result->text(table.leaf));
        dialog->Text[1]->setText(result->text(table.middle));
        dialog->Text[2]->setText(result->text(table.top));
        dialog->Lab_row->setText(QString::number(CurrentRow));
        dialog->Lab_code->setText(result->text(table.code));
        // Keeps the leaf name as loaded, apart from the editable box, so the save can tell a
        // rename from an unchanged name.
        dialog->Lab_name->setText(result->text(table.leaf));
        dialog->setLoadedRecord(*result);
        result->close();
    }
    dialog->exec();
}

// Asks first, then deletes by code, and removes the grid row only when the database reports the
// record as deleted. Any other outcome leaves the list as it was.
void CategoryWindow::command3_Click()
{
    const QString code = chosenCode();
    if (code.isEmpty())
        return;
    if (MessageService::box(QStringLiteral("确认是否删除？"), Title, MessageButtons::OkCancel,
                            MessageIcon::Question)
        != MessageAnswer::Ok)
        return;
    DbScope scope;
    const DeleteOutcome outcome =
        DeleteRecordByCode(scope, m_descriptor.table->def(), m_descriptor.table->code, code);
    // A record another user has deleted meanwhile is reported, and its row
    // stays until the list is opened again.
    if (outcome == DeleteOutcome::Missing)
        MessageService::box(m_descriptor.deleteMissing, Title, MessageButtons::Ok,
                            MessageIcon::Information);
    if (outcome != DeleteOutcome::Deleted)
        return;
    Grid1->removeItem(CurrentRow);
    MessageService::box(QStringLiteral("删除成功！"), Title, MessageButtons::Ok,
                        MessageIcon::Information);
}

void CategoryWindow::command4_Click()
{
    // Null until load() has created the timer, so an earlier F5 is ignored.
    if (Timer1)
        Timer1->start();
}

void CategoryWindow::Command5_Click()
{
    close();
}

void CategoryWindow::layOutList()
{
    if (m_descriptor.layout) {
        DbScope scope;
        QString error;
        // The result is kept instead of being reported at once, so the code column is hidden even
        // when loading the layout fails, before the message appears.
        const bool laidOut = LoadGridLayout(scope, *Grid1, *m_descriptor.layout, &error);
        // The record code stays in the list for modify and delete, out of sight.
        Grid1->setColumnWidth(0, 0);
        if (!laidOut)
            ShowDatabaseFailure(error);
    }
}

// Adds the row a dialog has just stored at the end of the list, without another query. The record
// must carry all four columns of the table. Nothing here reports failure, so the error text is
// left untouched.
bool CategoryWindow::appendRecord(DbScope &, const RecordSet &record, QString *)
{
    const CategoryTable &table = *m_descriptor.table;
    const int r = Grid1->rows();
    Grid1->setRows(r + 1);
    Grid1->setRowHeight(r, ListRowHeight);
    Grid1->setCellText(r, 0, record.text(table.code));
    Grid1->setCellText(r, 1, record.text(table.top));
    Grid1->setCellText(r, 2, record.text(table.middle));
    Grid1->setCellText(r, 3, record.text(table.leaf));
    return true;
}

// Column 0 is not rewritten because a modify leaves the record code as it is.
bool CategoryWindow::rewriteRow(int row, DbScope &, const RecordSet &record, QString *)
{
    // With four grid rows, 1 to 3 are accepted. Any other row is skipped and still returns true,
    // so the dialog reports no error for a list row that is gone.
    if (row < 1 || row >= Grid1->rows())
        return true;
    const CategoryTable &table = *m_descriptor.table;
    Grid1->setCellText(row, 1, record.text(table.top));
    Grid1->setCellText(row, 2, record.text(table.middle));
    Grid1->setCellText(row, 3, record.text(table.leaf));
    return true;
}

void CategoryWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

// Works in twips from top to bottom: buttons, then tree and grid side by side, then the count
// frame, then the note. Each later part is placed from the actual geometry of the one before, so
// the order of the steps matters, and a part whose size check fails keeps its last position.
void CategoryWindow::layOut()
{
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    // Inside an MDI area the width of the surrounding subwindow counts, otherwise the window's own
    // frame; sw and sh below measure the inside.
    const double w = Twips::fromPixels(sub ? sub->width() : frameGeometry().width());
    const double sw = Twips::fromPixels(width());
    const double sh = Twips::fromPixels(height());

    Twips::setGeometry(Frame1, 60, -30, w - 220, 645);
    // Sets aside 2550 twips of height for the parts above and below. With sh = 10000 the tree is
    // 7450 high and ends at 8095, which puts the count frame at 8045 and the note at 8690, before
    // rounding to pixels.
    if (sh - 2550 > 0)
        Twips::setGeometry(TreeView1, 60, 645, sw / 4, sh - 2550);
    const QRect tree = Twips::geometry(TreeView1);
    // With sw = 12000 the tree is 3000 wide, so the grid starts at 3110, is 8850 wide and ends at
    // 11960.
    const double gridWidth = sw - tree.width() - 150;
    if (gridWidth > 0 && sh - 2550 > 0)
        Twips::setGeometry(Grid1, tree.left() + tree.width() + 50, 645, gridWidth, sh - 2550);
    const QRect grid = Twips::geometry(Grid1);
    if (w - 220 > 0)
        Twips::setGeometry(Frame2, 60, grid.top() + grid.height() - 50, w - 220, 645);
    const QRect count = Twips::geometry(Frame2);
    Twips::setGeometry(Picture1, 60, count.top() + count.height(), w - 220, 1400);
    const int margin = Twips::toPixels(120);
    // The lower limit of 0 keeps the label from getting a negative size when the frame is smaller
    // than its two margins.
    Label1->setGeometry(margin, margin, std::max(0, Picture1->width() - 2 * margin),
                        std::max(0, Picture1->height() - 2 * margin));
    const QRect wait = Twips::geometry(picLOAD);
    Twips::setGeometry(picLOAD, sw / 2 - wait.width() / 2.0, sh / 2 - wait.height() / 2.0, 4905, 660);
}
