/*
 * Builds a list window from a descriptor: a button bar, a grid, a band of totals and a note. The
 * constructor creates the widgets and connects them, load() lays out the columns, and the click
 * methods open the descriptor's dialogs or delete the chosen record. Column 1 of the grid holds
 * the record code, and CurrentRow with chosenCode() links a grid row to its record. Changes to the
 * rows are passed to the descriptor's rowsChanged callback, so a particular list can react without
 * subclassing.
 */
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
#include "platform/fittingtextbox.h"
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
QPushButton *barButton(const QString &name, const QString &caption, double left, QWidget *parent)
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
    // The line is a plain frame one pixel wide, filled with the palette's Mid colour. It needs
    // autoFillBackground, since a frame without a shape draws nothing itself.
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

// A format applies only to a value that converts to a number. Null values, text that is not
// numeric and copies without a format fall back to the record's own text.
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
    // The first ten characters hold the yyyy-MM-dd part, so a time after it does not spoil the
    // parse. Text that is no date gives an invalid QDate, which Command2_Click skips.
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

// A control of another type, or a null one, is left alone without notice. QDateEdit is among the
// types not handled, so dates are set by the picker branch in Command2_Click.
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
    // The order matters: createListAndCount puts the finished buttons into the tab order, and
    // connectActions pairs them with their descriptors.
    createButtons();
    createListAndCount();
    connectActions();
    resize(Twips::size(15360, 11520));
}

// The bar used when a descriptor lists no buttons. Lefts and widths are in twips: the first button
// ends at 105 + 1170 = 1275 and the next starts at 1327, with wider gaps after the third (3720 to
// 3900) and the fifth (6300 to 6480).
QList<ListButton> ListWindow::standardButtons()
{
    return {
        {QStringLiteral("Command1"), QStringLiteral("新增(F6)"), 105, 1170, Qt::Key_F6,
         [](ListWindow &w) { w.Command1_Click(); }},
        {QStringLiteral("Command2"), QStringLiteral("修改(F7)"), 1327, 1170, Qt::Key_F7,
         [](ListWindow &w) { w.Command2_Click(); }},
        {QStringLiteral("command3"), QStringLiteral("删除(F8)"), 2550, 1170, Qt::Key_F8,
         [](ListWindow &w) { w.command3_Click(); }},
        {QStringLiteral("command4"), QStringLiteral("查询(F3)"), 3900, 1170, Qt::Key_F3,
         [](ListWindow &w) { w.command4_Click(); }},
        settingsButton(5130),
        closeButton(6480),
    };
}

ListButton ListWindow::settingsButton(double left)
{
    return {QStringLiteral("Command5"), QStringLiteral("表格(F2)"), left, 1170, Qt::Key_F2,
            [](ListWindow &w) { w.Command5_Click(); }};
}

ListButton ListWindow::closeButton(double left)
{
    return {QStringLiteral("Command6"), QStringLiteral("关闭(Esc)"), left, 1170, Qt::Key_Escape,
            [](ListWindow &w) { w.Command6_Click(); }};
}

void ListWindow::createButtons()
{
    Frame1 = frame(QStringLiteral("Frame1"), this);
    // The default bar is written back into the descriptor, because connectActions reads the
    // actions and keys from there.
    if (m_descriptor.buttons.isEmpty())
        m_descriptor.buttons = standardButtons();
    for (const ListButton &b : std::as_const(m_descriptor.buttons)) {
        QPushButton *pushButton = barButton(b.name, b.caption, b.left, Frame1);
        Twips::setGeometry(pushButton, b.left, 165, b.width, 375);
        // Entry i of m_buttons belongs to entry i of m_descriptor.buttons; connectActions relies
        // on the two lists staying in step.
        m_buttons.append(pushButton);
    }
    // A bar of its own may leave out some of these names, and the matching member is then null.
    // Code that uses these pointers has to allow for that.
    Command1 = this->button(QStringLiteral("Command1"));
    Command2 = this->button(QStringLiteral("Command2"));
    command3 = this->button(QStringLiteral("command3"));
    command4 = this->button(QStringLiteral("command4"));
    Command5 = this->button(QStringLiteral("Command5"));
    Command6 = this->button(QStringLiteral("Command6"));
    // Only the first two dividers get a member. A third is still created, but is reachable only as
    // the child of Frame1 named Line3.
    QList<QFrame **> lines{&Line1, &Line2};
    for (qsizetype i = 0; i < m_descriptor.dividers.size(); ++i) {
        QFrame *line = divider(QStringLiteral("Line%1").arg(i + 1), m_descriptor.dividers.at(i), Frame1);
        if (i < lines.size())
            *lines.at(i) = line;
    }
}

void ListWindow::createTotals()
{
    Frame2 = frame(QStringLiteral("Frame2"), this);
    if (m_descriptor.totals.isEmpty())
        m_descriptor.totals = {ListTotalBox::box(QStringLiteral("Label2"), QStringLiteral("数量"), 150,
                                                 QStringLiteral("Text1"), 600, 1020, 270)};
    QFont boxFont(QStringLiteral("宋体"));
    boxFont.setPointSizeF(10.5);
    boxFont.setBold(true);
    for (const ListTotalBox &t : std::as_const(m_descriptor.totals)) {
        auto *label = new QLabel(t.caption, Frame2);
        label->setObjectName(t.labelName);
        Twips::move(label, t.labelLeft, 240);
        label->adjustSize();
        auto *box = new FittingTextBox(QStringLiteral("0"), Frame2);
        box->setObjectName(t.boxName);
        box->setFont(boxFont);
        Twips::setGeometry(box, t.boxLeft, 180, t.boxWidth, t.boxHeight);
        // Each box is followed by its unit combo, if it has one. This order becomes the tab order
        // of the band.
        m_bandControls.append(box);
        if (!t.unitName.isEmpty()) {
            auto *unit = new QComboBox(Frame2);
            unit->setObjectName(t.unitName);
            unit->setEditable(true);
            unit->setInsertPolicy(QComboBox::NoInsert);
            unit->addItems(t.units);
            // The unit text comes from an optional callback that is asked once, while the window
            // is being built; without it the combo starts empty.
            unit->setEditText(t.unitText ? t.unitText() : QString());
            Twips::setGeometry(unit, t.unitLeft, 180, t.unitWidth, t.boxHeight);
            m_bandControls.append(unit);
        }
    }
    Label2 = totalLabel(QStringLiteral("Label2"));
    Text1 = totalBox(QStringLiteral("Text1"));
}

QPushButton *ListWindow::button(const QString &name) const
{
    for (QPushButton *b : m_buttons) {
        if (b->objectName() == name)
            return b;
    }
    return nullptr;
}

QLineEdit *ListWindow::totalBox(const QString &name) const
{
    // The empty name is caught first because findChild with a null name matches any object of the
    // type, which would return an unrelated box.
    return name.isEmpty() ? nullptr : Frame2->findChild<QLineEdit *>(name, Qt::FindDirectChildrenOnly);
}

QLabel *ListWindow::totalLabel(const QString &name) const
{
    return name.isEmpty() ? nullptr : Frame2->findChild<QLabel *>(name, Qt::FindDirectChildrenOnly);
}

QComboBox *ListWindow::unitBox(const QString &name) const
{
    return name.isEmpty() ? nullptr : Frame2->findChild<QComboBox *>(name, Qt::FindDirectChildrenOnly);
}

void ListWindow::createListAndCount()
{
    Grid1 = new sheet::SheetGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    // Has to run before bindList below, since totalBox searches Frame2, which createTotals
    // creates. An empty countBox gives bindList a null box.
    createTotals();
    Picture1 = frame(QStringLiteral("Picture1"), this);
    Label1 = new QLabel(m_descriptor.note, Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: red;"));
    Twips::move(Label1, 150, 90);
    Label1->adjustSize();
    picLOAD = new WaitPicture(QStringLiteral("正在处理数据，请稍候......"), this);
    picLOAD->hide();
    bindList(Grid1, totalBox(m_descriptor.countBox), picLOAD);

    // The grid comes first in the tab order, so it has the focus on opening;
    // then the band, then the bar from left to right.
    Grid1->setFocusPolicy(Qt::StrongFocus);
    // setTabOrder links widgets in pairs, so the whole sequence is collected first and then
    // chained from each widget to the next.
    QList<QWidget *> tabOrder{Grid1};
    tabOrder += m_bandControls;
    for (QPushButton *b : std::as_const(m_buttons))
        tabOrder.append(b);
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));
    Grid1->setFocus();

    Grid1->applyListPreset();
    Grid1->setAllowUserSort(true);
    Grid1->setSelectionBorderColor(QColor(0x80, 0x80, 0x80));
    Grid1->setBoldFixedCells(false);
    Grid1->setSelectionMode(sheet::SelectionMode::ByRow);
    Grid1->setMultiSelect(m_descriptor.multiSelect);
    // Columns 0 and 1 keep their places when the user reorders the list. chosenCode() depends on
    // this, as it reads the record code from column 1.
    Grid1->setFirstMovableColumn(2);
    Grid1->setRows(1);
    const GridSettingsTable *settings = m_descriptor.layout ? m_descriptor.layout->table : nullptr;
    // A window without a layout passes null settings here. CurrentRow goes by address; the click
    // methods below only read it.
    ConnectColumnPersistence(*Grid1, {settings, m_descriptor.storesOrder, m_descriptor.storesWidth},
                             &CurrentRow);
}

void ListWindow::connectActions()
{
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        const ListButton &b = m_descriptor.buttons.at(i);
        // A button without an action gets neither a click handler nor a shortcut, even if it names
        // a key. A key of 0 means the button works by click only.
        if (!b.action)
            continue;
        // The lambdas hold their own copy of the action, so they do not depend on the descriptor's
        // list staying as it is.
        const auto action = b.action;
        connect(m_buttons.at(i), &QPushButton::clicked, this, [this, action] { action(*this); });
        if (b.key)
            m_keys->map(Qt::Key(b.key), [this, action] { action(*this); });
    }
    // The column settings dialog lays this list out again after a save.
    if (!m_descriptor.columnSettingsKey.isEmpty())
        LayoutCallers::add(m_descriptor.columnSettingsKey, this, [this] { columnSettingsSaved(); });
}

// The callback is told Loaded even when the layout failed; the failure itself has already been
// shown by layOutColumns.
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
    // Drops the data rows before the columns change, because their cells were placed by the old
    // layout. Without a layout this reset and the count are all that happens, and the result is
    // true.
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
    // Without a layout there are no settings to map fields to columns, so nothing is added and the
    // call still counts as a success.
    if (!m_descriptor.layout)
        return true;
    const int row = Grid1->rows();
    Grid1->setRows(row + 1);
    Grid1->setRowHeight(row, AppendedRowHeight);
    // The code is written here because FillListRow fills columns from 2 on only. Without it the
    // new row could not be modified or deleted.
    Grid1->setCellText(row, 1, record.text(m_descriptor.keyColumn));
    // If the settings cannot be read, the row stays with only its code, the callback still runs,
    // and the caller gets false with the error text.
    const bool filled = FillListRow(scope, *Grid1, row, record, *m_descriptor.layout->table,
                                    m_descriptor.lastColumn, errorText);
    rowsChanged(ListRowsChange::Appended);
    return filled;
}

bool ListWindow::rewriteRow(int row, DbScope &scope, const RecordSet &record, QString *errorText)
{
    // A row inside the header or past the end is ignored and reported as success. Column 1 is not
    // rewritten, so the row keeps the code it had.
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
    // With a header and three records rows() is 4, so 1 to 3 are accepted. The upper bound matters
    // when rows were removed and CurrentRow still points past the end.
    if (CurrentRow <= 0 || CurrentRow >= Grid1->rows())
        return {};
    return Grid1->cellText(CurrentRow, 1);
}

void ListWindow::Command1_Click()
{
    // Both a missing callback and one that returns null mean that nothing opens.
    if (QDialog *dialog = m_descriptor.addDialog ? m_descriptor.addDialog() : nullptr)
        dialog->exec();
}

void ListWindow::Command2_Click()
{
    // Row and code are taken together at the start, so that the number put into Lab_row belongs to
    // the record read below.
    const int row = CurrentRow;
    const QString code = chosenCode();
    if (code.isEmpty() || !m_descriptor.modifyDialog)
        return;
    const TableDef *table = dataTable(m_descriptor);
    if (!table)
        return;

    DbScope scope;
    // The dialog is filled from a fresh read by key and not from the grid, whose cells may be
    // outdated and hold only the listed columns.
    const DbResult result = RunSql(scope, TableStatements::selectByKey(*table, m_descriptor.keyColumn),
                                   {code});
    // A record another user removed meanwhile, or no answer at all: nothing to modify.
    if (!result || result->eof())
        return;

    RecordDialog *dialog = m_descriptor.modifyDialog();
    if (!dialog)
        return;
    // The dialog receives the whole record before its controls are filled. The result stays open
    // until exec() returns.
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
    // These copies come after all the others, so they win where a control is named in both lists
    // or where filling another control changed it. Date pickers are not served here.
    for (const ListModifyCopy &copy : m_descriptor.modifyCopiesLast) {
        if (QWidget *control = dialog->findChild<QWidget *>(copy.control))
            writeControl(control, copiedText(*result, copy));
    }
    dialog->exec();
    result->close();
}

void ListWindow::command3_Click()
{
    // Checked before the question, so the user is not asked to confirm a delete with no record
    // chosen.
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
    // Any outcome other than Deleted leaves the row, the count and the callback alone.
    if (outcome != DeleteOutcome::Deleted)
        return;

    Grid1->removeItem(row);
    MessageService::box(QStringLiteral("删除成功！"), Title, MessageButtons::Ok,
                        MessageIcon::Information);
    // The header row is not counted: four rows left in the grid mean three records. The count is
    // set before the callback, which can then read the new figure.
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
    // The column settings belong to the layout, so a window without one has nothing to open. A
    // layout must come with its table, which is dereferenced next.
    if (!m_descriptor.layout)
        return;
    const GridSettingsTable &settings = *m_descriptor.layout->table;
    // The first write creates the dialog, so its load runs before the labels hold these texts.
    Form002 *dialog = WindowRegistry::get<Form002>();
    dialog->Lab_SQL1->setText(ColumnSettingsStatements::listing(settings));
    dialog->Lab_SQL2->setText(ColumnSettingsStatements::rowPrefix(settings));
    // This is the key connectActions registered with LayoutCallers, which ties a save in the
    // dialog to this window's columnSettingsSaved().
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

// Stacks the bar, grid, totals and note from the top down, each placed from the geometry of the
// one above. For an outer size of 15360 by 11520 twips, before rounding to pixels, the grid is
// 15140 wide and 11520 - 645 - 2545 = 8330 high from 630, the totals start at 8910 and the note at
// 9555.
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
    // The grid needs an outer height above 645 + 2545 = 3190 twips. In a lower window it keeps its
    // last geometry, and the strips below follow that.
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
