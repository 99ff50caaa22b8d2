/*
 * Runs a window where choosing a third-level category in the tree lists the matching rows in the
 * grid. The constructor builds and binds the controls, then load() sets up the grid's columns and
 * starts the timer that fills the tree. A click on a leaf goes through listLeaf() to the database,
 * and chosenCode() hands out the code of the current row. CurrentRow is the shared state: zero
 * means no row, because row 0 of the grid is the heading.
 */
#include "designs/treelistwindow.h"

#include "core/databasefailure.h"
#include "core/dbscope.h"
#include "designs/categorytable.h"
#include "designs/keyedtree.h"
#include "designs/listselect.h"
#include "designs/loadcategorytree.h"
#include "designs/treelistlayout.h"
#include "grids/columnpersistence.h"
#include "grids/gridlayout.h"
#include "grids/gridsettingstable.h"
#include "platform/commandbutton.h"
#include "platform/grid/sheetgrid.h"
#include "platform/keypreview.h"
#include "platform/loadtimer.h"
#include "platform/twips.h"
#include "platform/waitpicture.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QFrame *frame(const QString &name, QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

// A leaf category node: the third level of the tree.
constexpr int LeafLevel = 3;

} // namespace

// Members initialise in declaration order, so m_descriptor must stay declared after Note, which
// reads the parameter's text before it is moved away.
TreeListWindow::TreeListWindow(TreeListWindowDescriptor descriptor)
    : Frame1(ButtonFrame(this, 0))
    , TreeView1(new KeyedTree(this))
    , Grid1(new sheet::SheetGrid(this))
    , Frame2(frame(QStringLiteral("Frame2"), this))
    , Label2(new QLabel(QStringLiteral("数量"), Frame2))
    , Text1(new QLineEdit(Frame2))
    , Picture1(frame(QStringLiteral("Picture1"), this))
    , Note(new QLabel(descriptor.note, Picture1))
    , picLOAD(new WaitPicture(QStringLiteral("正在处理数据，请稍候......"), this))
    , m_descriptor(std::move(descriptor))
    , m_keys(new KeyPreview(this))
{
    setObjectName(m_descriptor.name);
    setWindowTitle(m_descriptor.caption);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Text1->setObjectName(QStringLiteral("Text1"));
    Note->setObjectName(m_descriptor.noteName);
    Note->setStyleSheet(QStringLiteral("color: red;"));
    Note->setWordWrap(true);
    Note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picLOAD->hide();
    bindList(Grid1, Text1, picLOAD);
    Twips::setGeometry(Label2, 120, 210, 600, 300);
    Twips::setGeometry(Text1, 720, 165, 1500, 330);

    Grid1->applyListPreset();
    Grid1->setSelectionMode(sheet::SelectionMode::ByRow);
    Grid1->setRows(1);
    // Column moves and widths are not stored from these windows.
    const GridSettingsTable *settings = m_descriptor.layout ? m_descriptor.layout->table : nullptr;
    ConnectColumnPersistence(*Grid1, {settings, false, false}, &CurrentRow);
    connect(TreeView1, &KeyedTree::nodeChosen, this, [this](QTreeWidgetItem *node) { TreeView1_NodeClick(node); });

    if (m_descriptor.fixedSize.isEmpty()) {
        resize(Twips::size(15360, 11520));
    } else {
        // Qt holds back the resize event of a hidden window until it is shown, so this branch lays
        // out the parts at once.
        setFixedSize(Twips::size(m_descriptor.fixedSize.width(), m_descriptor.fixedSize.height()));
        layOut();
    }
}

QPushButton *TreeListWindow::addButton(const QString &name, const QString &caption, Qt::Key key,
                                       std::function<void()> action)
{
    // Counted from 0, the buttons stand at 120, 1350 and 2580 twips.
    QPushButton *button = CommandButton(Frame1, name, caption, 120 + m_buttons++ * 1230, 180);
    // The click takes a copy of the action; moving it into the key map first would leave the
    // button an empty function.
    connect(button, &QPushButton::clicked, this, action);
    m_keys->map(key, std::move(action));
    return button;
}

void TreeListWindow::load()
{
    if (m_descriptor.layout) {
        DbScope scope;
        QString error;
        if (!LoadGridLayout(scope, *Grid1, *m_descriptor.layout, &error))
            ShowDatabaseFailure(error);
    }
    // The tree is filled in the timer's callback, even when the grid layout failed to load.
    Timer1 = new LoadTimer(this, 500, picLOAD,
                           [this] { LoadCategoryTree(*TreeView1, *m_descriptor.tree); });
}

void TreeListWindow::refreshTree()
{
    if (Timer1)
        Timer1->start();
}

void TreeListWindow::TreeView1_NodeClick(QTreeWidgetItem *node)
{
    if (!node || KeyedTree::levelOf(node) != LeafLevel)
        return;
    picLOAD->appear();
    listLeaf(node->text(0));
    setCount(Grid1->rows() - 1);
    picLOAD->hide();
}

void TreeListWindow::listLeaf(const QString &leaf)
{
    // The selection and the old rows go first, so after any early return chosenCode() gives no
    // code from the previous category.
    CurrentRow = 0;
    Grid1->setRows(1);
    if (!m_descriptor.layout)
        return;
    const GridSettingsTable &t = *m_descriptor.layout->table;
    DbScope scope;
    QHash<QString, QueryField> fields;
    QString error;
    if (!ReadListFields(scope, t, &fields, &error)) {
        ShowDatabaseFailure(error);
        return;
    }
    const std::optional<ListSelect> select = BuildListSelect(*Grid1, fields, t, m_descriptor.keyColumn);
    if (!select) {
        ShowDatabaseFailure(QStringLiteral("列设置中的字段无效"));
        return;
    }
    // The leaf's text is a bound value, but the column name becomes part of the SQL and must stay
    // program text.
    if (FillList(scope, *Grid1, *select, t.dataTable,
                 QStringLiteral(" WHERE %1 = ?").arg(m_descriptor.categoryColumn), {leaf}, &error)
        != ListFill::Filled)
        ShowDatabaseFailure(error);
}

QString TreeListWindow::chosenCode() const
{
    // CurrentRow may lie past the end once the list has shrunk; with 5 rows, 1 to 4 are accepted.
    if (CurrentRow < 1 || CurrentRow >= Grid1->rows())
        return {};
    return Grid1->cellText(CurrentRow, 1);
}

void TreeListWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void TreeListWindow::layOut()
{
    // The order must match the members of TreeListParts: most are plain widgets, so two swapped
    // ones would still compile.
    LayOutTreeList(*this, {Frame1, TreeView1, Grid1, Frame2, Picture1, Note, picLOAD});
}
