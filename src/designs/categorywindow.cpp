#include "designs/categorywindow.h"

#include "core/databasefailure.h"
#include "core/rowstream.h"
#include "core/runsql.h"
#include "core/tablestatements.h"
#include "grids/columnpersistence.h"
#include "grids/gridlayout.h"
#include "platform/commandbutton.h"
#include "designs/categorydialog.h"
#include "designs/categorytable.h"
#include "designs/keyedtree.h"
#include "designs/loadcategorytree.h"
#include "designs/treelistlayout.h"
#include "designs/recorddeletion.h"
#include "platform/grid/rowblock.h"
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
#include <QPushButton>
#include <QTimer>

#include <numeric>

namespace {

const QString Title = QStringLiteral("系统提示");

// Rows a dialog writes are 23 high.
constexpr int ListRowHeight = 23;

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
    Grid1->setRows(1);
    const GridSettingsTable *settings = m_descriptor.layout ? m_descriptor.layout->table : nullptr;
    ConnectColumnPersistence(*Grid1, {settings, false, m_descriptor.storesWidths}, &CurrentRow);
    // The count follows the list's data cells only: laying out the header
    // leaves an empty table with an empty count box.
    if (m_descriptor.countFollowsCells) {
        connect(Grid1, &sheet::SheetGrid::cellChanged, this, [this](int row, int) {
            if (row >= Grid1->fixedRows())
                setCount(Grid1->rows() - 1);
        });
    }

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

void CategoryWindow::load()
{
    layOutList();
    // Both loads wait 500 ms, so the window shows at once with its wait picture.
    if (m_descriptor.oneTimer) {
        Timer1 = new LoadTimer(this, 500, picLOAD, [this] {
            buildTree();
            fillList();
            setCount(Grid1->rows() - 1);
        });
        return;
    }
    Timer1 = new LoadTimer(this, 500, picLOAD, [this] { buildTree(); });
    Timer2 = new LoadTimer(this, 500, picLOAD, [this] { fillList(); });
    Timer2->timer()->setObjectName(QStringLiteral("Timer2"));
}

QStringList CategoryWindow::listFields() const
{
    if (!m_descriptor.listFields.isEmpty())
        return m_descriptor.listFields;
    const CategoryTable &table = *m_descriptor.table;
    return {table.top, table.middle, table.leaf};
}

void CategoryWindow::buildTree()
{
    LoadCategoryTree(*TreeView1, *m_descriptor.table, m_descriptor.depth, m_descriptor.leafOrder);
}

void CategoryWindow::fillList()
{
    Grid1->setRows(1);
    const CategoryTable &table = *m_descriptor.table;
    const QStringList fields = listFields();
    const QString select = QStringLiteral("select %1, %2 from %3").arg(table.code, fields.join(QStringLiteral(", ")), table.table);
    DbScope scope;
    if (m_descriptor.codeColumn > 0) {
        // Rows go from the engine into the grid a block at a time, the code
        // and then the fields from column codeColumn on.
        RowStream stream(scope, select);
        QList<int> cells(m_descriptor.codeColumn - 1, -1);
        for (int i = 0; i <= fields.size(); ++i)
            cells.append(i);
        Grid1->setRedraw(false);
        sheet::RowBlock block;
        while (stream.read(block, cells))
            Grid1->addRows(block);
        Grid1->addRows(block);
        if (stream.failed())
            Grid1->setRows(1);
        Grid1->setRedraw(true);
        Grid1->refresh();
        CurrentRow = Grid1->currentRow();
        if (stream.failed())
            ShowDatabaseFailure(stream.errorText());
        return;
    }
    DbResult result = RunSql(scope, select);
    if (!result) {
        ShowDatabaseFailure(result);
        return;
    }
    Grid1->setRedraw(false);
    for (; !result->eof(); result->moveNext()) {
        const int r = Grid1->rows();
        Grid1->setRows(r + 1);
        if (m_descriptor.fillRowHeight > 0)
            Grid1->setRowHeight(r, m_descriptor.fillRowHeight);
        Grid1->setCellText(r, 0, result->text(table.code));
        writeFields(r, *result);
    }
    result->close();
    Grid1->setRedraw(true);
    CurrentRow = Grid1->currentRow();
}

void CategoryWindow::writeFields(int row, const RecordSet &record)
{
    const QStringList fields = listFields();
    for (int i = 0; i < fields.size(); ++i)
        Grid1->setCellText(row, m_descriptor.codeColumn + 1 + i, record.text(fields.at(i)));
}

QString CategoryWindow::chosenCode() const
{
    if (CurrentRow < 1 || CurrentRow >= Grid1->rows())
        return QString();
    return Grid1->cellText(CurrentRow, m_descriptor.codeColumn);
}

void CategoryWindow::Command1_Click()
{
    if (QDialog *dialog = m_descriptor.addDialog ? m_descriptor.addDialog() : nullptr)
        dialog->exec();
}

void CategoryWindow::Command2_Click()
{
    const QString code = chosenCode();
    if (code.isEmpty() || !m_descriptor.modifyDialog)
        return;
    const CategoryTable &table = *m_descriptor.table;
    CategoryDialog *dialog = nullptr;
    {
        DbScope scope;
        DbResult result = RunSql(scope, TableStatements::selectByKey(table.def(), table.code), {code});
        if (!result) {
            ShowDatabaseFailure(result);
            return;
        }
        if (result->eof())
            return;
        dialog = m_descriptor.modifyDialog();
        dialog->showRecord(CurrentRow, *result);
        result->close();
    }
    dialog->exec();
}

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
        const bool laidOut = LoadGridLayout(scope, *Grid1, *m_descriptor.layout, &error);
        // The record code stays in the list for modify and delete, out of sight.
        Grid1->setColumnWidth(0, 0);
        if (!laidOut)
            ShowDatabaseFailure(error);
    }
}

bool CategoryWindow::appendRecord(DbScope &, const RecordSet &record, QString *)
{
    const int r = Grid1->rows();
    Grid1->setRows(r + 1);
    Grid1->setRowHeight(r, ListRowHeight);
    Grid1->setCellText(r, m_descriptor.codeColumn, record.text(m_descriptor.table->code));
    writeFields(r, record);
    return true;
}

bool CategoryWindow::rewriteRow(int row, DbScope &, const RecordSet &record, QString *)
{
    if (row < 1 || row >= Grid1->rows())
        return true;
    writeFields(row, record);
    return true;
}

void CategoryWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void CategoryWindow::layOut()
{
    LayOutTreeList(*this, {Frame1, TreeView1, Grid1, Frame2, Picture1, Label1, picLOAD});
}
