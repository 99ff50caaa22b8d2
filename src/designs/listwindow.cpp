#include "designs/listwindow.h"

#include "core/databasefailure.h"
#include "core/numberformat.h"
#include "core/runsql.h"
#include "core/schema.h"
#include "core/tablestatements.h"
#include "designs/filllistrow.h"
#include "designs/recorddeletion.h"
#include "designs/recorddialog.h"
#include "grids/columnpersistence.h"
#include "grids/columnsettingsstatements.h"
#include "grids/form002.h"
#include "grids/gridlayout.h"
#include "grids/layoutcallers.h"
#include "platform/commandbutton.h"
#include "platform/grid/sheetgrid.h"
#include "platform/keypreview.h"
#include "platform/messageservice.h"
#include "platform/parameterlabel.h"
#include "platform/twips.h"
#include "platform/waitpicture.h"
#include "platform/windowregistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPushButton>

namespace {

const QString Title = QStringLiteral("系统提示");

// A row a dialog appends stands out from the query's rows of 20.
constexpr int AppendedRowHeight = 23;

// The list's buttons take the focus only by Tab: a click leaves it in the grid.
QPushButton *button(const QString &name, const QString &caption, double left, QWidget *parent)
{
    QPushButton *b = CommandButton(parent, name, caption, left, 165);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QFrame *frame(const QString &name, QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

QFrame *divider(const QString &name, double x, QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::NoFrame);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Mid));
    line->setPalette(palette);
    Twips::setGeometry(line, x, 135, Twips::perPixel, 585 - 135);
    return line;
}

// The statements of the design are built from the table's own description,
// so only a table and key the schema knows can reach them.
const TableDef *dataTable(const ListWindowDescriptor &d)
{
    const TableDef *table = Schema::shipped().table(d.dataTable);
    if (!table || table->indexOf(d.keyColumn) < 0)
        return nullptr;
    return table;
}

QString copiedText(const RecordSet &record, const ListModifyCopy &copy)
{
    const QVariant value = record.field(copy.column);
    if (!copy.format || !value.isValid() || value.isNull())
        return record.text(copy.column);
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? Format(number, *copy.format) : record.text(copy.column);
}

// A stored date as the record holds it: a date, or its ISO text.
QDate copiedDate(const RecordSet &record, const ListModifyCopy &copy)
{
    const QVariant value = record.field(copy.column);
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return value.toDate();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

void writeControl(QWidget *control, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        edit->setText(text);
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        // The stored text shows even when the list no longer holds it.
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentText(text);
    } else if (auto *label = qobject_cast<ParameterLabel *>(control)) {
        label->setText(text);
    } else if (auto *plain = qobject_cast<QLabel *>(control)) {
        plain->setText(text);
    }
}

} // namespace

ListWindow::ListWindow(ListWindowDescriptor descriptor)
    : m_descriptor(std::move(descriptor))
    , m_keys(new KeyPreview(this))
{
    setObjectName(m_descriptor.name);
    setWindowTitle(m_descriptor.title);
    createButtons();
    createListAndCount();
    connectActions();
    resize(Twips::size(15360, 11520));
}

void ListWindow::createButtons()
{
    Frame1 = frame(QStringLiteral("Frame1"), this);
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("新增(F6)"), 105, Frame1);
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("修改(F7)"), 1327, Frame1);
    command3 = button(QStringLiteral("command3"), QStringLiteral("删除(F8)"), 2550, Frame1);
    command4 = button(QStringLiteral("command4"), QStringLiteral("查询(F3)"), 3900, Frame1);
    Command5 = button(QStringLiteral("Command5"), QStringLiteral("表格(F2)"), 5130, Frame1);
    Command6 = button(QStringLiteral("Command6"), QStringLiteral("关闭(Esc)"), 6480, Frame1);
    Line1 = divider(QStringLiteral("Line1"), 3795, Frame1);
    Line2 = divider(QStringLiteral("Line2"), 6375, Frame1);
    const ListExtraButton &extra = m_descriptor.extraButton;
    if (!extra.name.isEmpty()) {
        extraButton = button(extra.name, extra.caption, extra.left, Frame1);
        Twips::setGeometry(extraButton, extra.left, 165, extra.width, 375);
    }
}

void ListWindow::createListAndCount()
{
    Grid1 = new sheet::SheetGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Frame2 = frame(QStringLiteral("Frame2"), this);
    Label2 = new QLabel(QStringLiteral("数量"), Frame2);
    Label2->setObjectName(QStringLiteral("Label2"));
    Twips::move(Label2, 150, 240);
    Label2->adjustSize();
    Text1 = new QLineEdit(QStringLiteral("0"), Frame2);
    Text1->setObjectName(QStringLiteral("Text1"));
    Twips::setGeometry(Text1, 600, 180, 1020, 270);
    QFont countFont(QStringLiteral("宋体"));
    countFont.setPointSizeF(10.5);
    countFont.setBold(true);
    Text1->setFont(countFont);
    Picture1 = frame(QStringLiteral("Picture1"), this);
    Label1 = new QLabel(m_descriptor.note, Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: red;"));
    Twips::move(Label1, 150, 90);
    Label1->adjustSize();
    picLOAD = new WaitPicture(QStringLiteral("正在处理数据，请稍候......"), this);
    picLOAD->hide();
    bindList(Grid1, Text1, picLOAD);

    // The grid comes first in the tab order, so it has the focus on opening.
    Grid1->setFocusPolicy(Qt::StrongFocus);
    QList<QWidget *> tabOrder{Grid1, Text1, Command1, Command2, command3, command4, Command5, Command6};
    if (extraButton)
        tabOrder.insert(tabOrder.size() - 1, extraButton);
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));
    Grid1->setFocus();

    Grid1->applyListPreset();
    Grid1->setAllowUserSort(true);
    Grid1->setSelectionBorderColor(QColor(0x80, 0x80, 0x80));
    Grid1->setBoldFixedCells(false);
    Grid1->setSelectionMode(sheet::SelectionMode::ByRow);
    Grid1->setMultiSelect(m_descriptor.multiSelect);
    Grid1->setFirstMovableColumn(2);
    Grid1->setRows(1);
    const GridSettingsTable *settings = m_descriptor.layout ? m_descriptor.layout->table : nullptr;
    ConnectColumnPersistence(*Grid1, {settings, m_descriptor.storesOrder, m_descriptor.storesWidth},
                             &CurrentRow);
}

void ListWindow::connectActions()
{
    connect(Command1, &QPushButton::clicked, this, &ListWindow::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &ListWindow::Command2_Click);
    connect(command3, &QPushButton::clicked, this, &ListWindow::command3_Click);
    connect(command4, &QPushButton::clicked, this, &ListWindow::command4_Click);
    connect(Command5, &QPushButton::clicked, this, &ListWindow::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &ListWindow::Command6_Click);
    m_keys->map(Qt::Key_Escape, [this] { Command6_Click(); });
    m_keys->map(Qt::Key_F6, [this] { Command1_Click(); });
    m_keys->map(Qt::Key_F7, [this] { Command2_Click(); });
    m_keys->map(Qt::Key_F8, [this] { command3_Click(); });
    m_keys->map(Qt::Key_F3, [this] { command4_Click(); });
    m_keys->map(Qt::Key_F2, [this] { Command5_Click(); });
    if (extraButton && m_descriptor.extraButton.action) {
        connect(extraButton, &QPushButton::clicked, this, [this] { m_descriptor.extraButton.action(*this); });
        if (m_descriptor.extraButton.key)
            m_keys->map(Qt::Key(m_descriptor.extraButton.key),
                        [this] { m_descriptor.extraButton.action(*this); });
    }
    // The column settings dialog lays this list out again after a save.
    if (!m_descriptor.columnSettingsKey.isEmpty())
        LayoutCallers::add(m_descriptor.columnSettingsKey, this, [this] { columnSettingsSaved(); });
}

void ListWindow::load()
{
    layOutColumns();
    rowsChanged(ListRowsChange::Loaded);
}

void ListWindow::columnSettingsSaved()
{
    layOutColumns();
    rowsChanged(ListRowsChange::LaidOut);
}

bool ListWindow::layOutColumns()
{
    Grid1->setRows(1);
    bool laidOut = true;
    if (m_descriptor.layout) {
        DbScope scope;
        QString error;
        laidOut = LoadGridLayout(scope, *Grid1, *m_descriptor.layout, &error);
        if (!laidOut)
            ShowDatabaseFailure(error);
    }
    // The rows are gone with the old layout, so the count follows.
    setCount(Grid1->rows() - 1);
    return laidOut;
}

bool ListWindow::appendRecord(DbScope &scope, const RecordSet &record, QString *errorText)
{
    if (!m_descriptor.layout)
        return true;
    const int row = Grid1->rows();
    Grid1->setRows(row + 1);
    Grid1->setRowHeight(row, AppendedRowHeight);
    Grid1->setCellText(row, 1, record.text(m_descriptor.keyColumn));
    const bool filled = FillListRow(scope, *Grid1, row, record, *m_descriptor.layout->table,
                                    m_descriptor.lastColumn, errorText);
    rowsChanged(ListRowsChange::Appended);
    return filled;
}

bool ListWindow::rewriteRow(int row, DbScope &scope, const RecordSet &record, QString *errorText)
{
    if (!m_descriptor.layout || row < Grid1->fixedRows() || row >= Grid1->rows())
        return true;
    const bool filled = FillListRow(scope, *Grid1, row, record, *m_descriptor.layout->table,
                                    m_descriptor.lastColumn, errorText);
    rowsChanged(ListRowsChange::Rewritten);
    return filled;
}

void ListWindow::queryEnded()
{
    rowsChanged(ListRowsChange::Queried);
}

void ListWindow::rowsChanged(ListRowsChange change)
{
    if (m_descriptor.rowsChanged)
        m_descriptor.rowsChanged(*this, change);
}

QString ListWindow::chosenCode() const
{
    if (CurrentRow <= 0 || CurrentRow >= Grid1->rows())
        return {};
    return Grid1->cellText(CurrentRow, 1);
}

void ListWindow::Command1_Click()
{
    if (QDialog *dialog = m_descriptor.addDialog ? m_descriptor.addDialog() : nullptr)
        dialog->exec();
}

void ListWindow::Command2_Click()
{
    const int row = CurrentRow;
    const QString code = chosenCode();
    if (code.isEmpty() || !m_descriptor.modifyDialog)
        return;
    const TableDef *table = dataTable(m_descriptor);
    if (!table)
        return;

    DbScope scope;
    const DbResult result = RunSql(scope, TableStatements::selectByKey(*table, m_descriptor.keyColumn),
                                   {code});
    // A record another user removed meanwhile, or no answer at all: nothing to modify.
    if (!result || result->eof())
        return;

    RecordDialog *dialog = m_descriptor.modifyDialog();
    if (!dialog)
        return;
    dialog->setLoadedRecord(*result);
    for (const ListModifyCopy &copy : m_descriptor.modifyCopies) {
        QWidget *control = dialog->findChild<QWidget *>(copy.control);
        if (auto *picker = qobject_cast<QDateEdit *>(control)) {
            // A date outside the picker's range or none at all leaves its date.
            if (const QDate date = copiedDate(*result, copy); date.isValid())
                picker->setDate(date);
        } else if (control) {
            writeControl(control, copiedText(*result, copy));
        }
    }
    if (auto *label = dialog->findChild<ParameterLabel *>(QStringLiteral("Lab_row")))
        label->setText(QString::number(row));
    if (auto *label = dialog->findChild<ParameterLabel *>(QStringLiteral("Lab_code")))
        label->setText(result->text(m_descriptor.keyColumn));
    for (const ListModifyCopy &copy : m_descriptor.modifyCopiesLast) {
        if (QWidget *control = dialog->findChild<QWidget *>(copy.control))
            writeControl(control, copiedText(*result, copy));
    }
    dialog->exec();
    result->close();
}

void ListWindow::command3_Click()
{
    if (chosenCode().isEmpty())
        return;
    if (MessageService::box(QStringLiteral("确认是否删除？"), Title, MessageButtons::OkCancel,
                            MessageIcon::Question) != MessageAnswer::Ok)
        return;
    // The question was modal, but read the choice again rather than trust it.
    const int row = CurrentRow;
    const QString code = chosenCode();
    const TableDef *table = dataTable(m_descriptor);
    if (code.isEmpty() || !table)
        return;

    DbScope scope;
    const DeleteOutcome outcome = DeleteRecordByCode(scope, *table, m_descriptor.keyColumn, code);
    // A record that is already gone keeps its row, and the user is not told
    // the delete succeeded.
    if (outcome == DeleteOutcome::Missing)
        ShowDatabaseFailure(QStringLiteral("该记录已不存在"));
    if (outcome != DeleteOutcome::Deleted)
        return;

    Grid1->removeItem(row);
    MessageService::box(QStringLiteral("删除成功！"), Title, MessageButtons::Ok,
                        MessageIcon::Information);
    setCount(Grid1->rows() - 1);
    rowsChanged(ListRowsChange::Deleted);
}

void ListWindow::command4_Click()
{
    if (QDialog *dialog = m_descriptor.queryDialog ? m_descriptor.queryDialog() : nullptr)
        dialog->exec();
}

void ListWindow::Command5_Click()
{
    if (!m_descriptor.layout)
        return;
    const GridSettingsTable &settings = *m_descriptor.layout->table;
    // The first write creates the dialog, so its load runs before the labels hold these texts.
    Form002 *dialog = WindowRegistry::get<Form002>();
    dialog->Lab_SQL1->setText(ColumnSettingsStatements::listing(settings));
    dialog->Lab_SQL2->setText(ColumnSettingsStatements::rowPrefix(settings));
    dialog->Lab_Form->setText(m_descriptor.columnSettingsKey);
    dialog->exec();
}

void ListWindow::Command6_Click()
{
    close();
}

void ListWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOutContainers();
}

void ListWindow::layOutContainers()
{
    // W and H are the outer size, frame and title bar included; positions
    // are inside the window's client area.
    const auto *sub = qobject_cast<const QMdiSubWindow *>(parentWidget());
    const QSize outer = sub ? sub->size() : frameGeometry().size();
    const double w = Twips::fromPixels(outer.width());
    const double h = Twips::fromPixels(outer.height());

    Twips::setGeometry(Frame1, 60, -30, w - 220, 645);
    const double frameHeight = Twips::geometry(Frame1).height();
    const double gridHeight = h - frameHeight - 2545;
    if (gridHeight > 0 && w - 220 > 0)
        Twips::setGeometry(Grid1, 60, 630, w - 220, gridHeight);
    const QRect grid = Twips::geometry(Grid1);
    if (w - 220 > 0)
        Twips::setGeometry(Frame2, 60, grid.top() + grid.height() - 50, w - 220, 645);
    const QRect strip = Twips::geometry(Frame2);
    Twips::setGeometry(Picture1, 60, strip.top() + strip.height(), w - 220, 1400);
    const QRect wait = Twips::geometry(picLOAD);
    Twips::setGeometry(picLOAD, w / 2 - wait.width() / 2.0, h / 2 - wait.height() / 2.0, 4935, 660);
}
