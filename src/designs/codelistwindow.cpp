/*
 * Edits a short table of codes, sequence texts and names directly in a grid. load() prepares an
 * empty grid and starts a timer that runs fill(), which lists the records and keeps a copy of each
 * in m_loaded. Adding inserts a blank record at once and notes its code in m_unsavedAdds, while
 * typed text stays in the grid until writeRows() stores it in one transaction. Closing deletes the
 * codes still in that set, so a successful save has to empty it before it calls close().
 */
#include "designs/codelistwindow.h"

#include "core/databasefailure.h"
#include "core/guidcode.h"
#include "core/runsql.h"
#include "core/schema.h"
#include "core/tablestatements.h"
#include "designs/recorddeletion.h"
#include "grids/gridlayout.h"
#include "platform/commandbutton.h"
#include "platform/grid/sheetgrid.h"
#include "platform/keypreview.h"
#include "platform/loadtimer.h"
#include "platform/messageservice.h"
#include "platform/twips.h"
#include "platform/waitpicture.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

const QString Title = QStringLiteral("系统提示");
constexpr int RowHeight = 20;
constexpr int HeaderHeight = 25;

void inform(const QString &text)
{
    MessageService::box(text, Title, MessageButtons::Ok, MessageIcon::Information);
}

bool confirm(const QString &text)
{
    return MessageService::box(text, Title, MessageButtons::OkCancel, MessageIcon::Question)
           == MessageAnswer::Ok;
}

// An unknown table name ends the program through qFatal, so callers use the returned reference
// without a check.
const TableDef &tableDef(const QString &name)
{
    const TableDef *def = Schema::shipped().table(name);
    if (!def)
        qFatal("No code list table %s in the schema", qPrintable(name));
    return *def;
}

QPushButton *button(QWidget *bar, const char *name, const char *caption, double left)
{
    return CommandButton(bar, QString::fromLatin1(name), QString::fromUtf8(caption), left, 180, 1110, 360);
}

} // namespace

// With the prefix "jldw" the table becomes jldw_table and the columns jldw_code, jldw_id and
// jldw_name. The object name and caption stay empty for the caller to set; modality and positions
// keep the descriptor's defaults.
CodeListDescriptor CodeListOfPrefix(const QString &prefix, const QString &nameHeader)
{
    CodeListDescriptor d;
    d.table = prefix + QLatin1String("_table");
    d.codeColumn = prefix + QLatin1String("_code");
    d.idColumn = prefix + QLatin1String("_id");
    d.nameColumn = prefix + QLatin1String("_name");
    d.nameHeader = nameHeader;
    d.note = QStringLiteral("注释：“添加”或“修改”") + nameHeader + QStringLiteral("后，请点击“保存”按钮，对所做修改进行保存。");
    return d;
}

CodeListWindow::CodeListWindow(CodeListDescriptor descriptor)
    : Frame1(ButtonFrame(this, 6855))
    , Command1(button(Frame1, "Command1", "添加(F6)", 75))
    , Command2(button(Frame1, "Command2", "修改(F7)", 1230))
    , command4(button(Frame1, "command4", "保存(F12)", 2385))
    , command3(button(Frame1, "command3", "删除(F8)", 3540))
    , Command5(button(Frame1, "Command5", "关闭(Esc)", 4845))
    , Grid1(new sheet::SheetGrid(this))
    , Frame2(new QFrame(this))
    , Picture1(new QFrame(this))
    , Label1(new QLabel(descriptor.note, Picture1))
    , picLOAD(new WaitPicture(QStringLiteral("正在处理数据，请稍候......"), this))
    , m_descriptor(std::move(descriptor))
    , m_keys(new KeyPreview(this))
{
    const CodeListDescriptor &d = m_descriptor;
    setObjectName(d.name);
    setWindowTitle(d.caption);
    setModal(d.modal);
    setFixedSize(Twips::size(d.clientWidth, 6210));

    Twips::move(Frame1, d.frame1.x(), d.frame1.y());
    auto *line1 = new QFrame(Frame1);
    line1->setObjectName(QStringLiteral("Line1"));
    line1->setFrameShape(QFrame::VLine);
    line1->setFrameShadow(QFrame::Sunken);
    // The divider stands in the gap before the close button: the delete button ends at 3540 + 1110
    // = 4650, the line is at 4740, and the close button starts at 4845.
    Twips::setGeometry(line1, 4740, 135, 15, 450);

    Grid1->setObjectName(QStringLiteral("Grid1"));
    Twips::setGeometry(Grid1, d.grid.x(), d.grid.y(), 6840, 4380);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameShape(QFrame::HLine);
    Frame2->setFrameShadow(QFrame::Sunken);
    Twips::setGeometry(Frame2, d.frame2.x(), d.frame2.y(), 12240, 135);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Twips::setGeometry(Picture1, d.picture1.x(), d.picture1.y(), d.clientWidth, 1125);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: red;"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Twips::setGeometry(Label1, 105, 90, 6840 - 105, 900);
    Twips::move(picLOAD, d.picLoad.x(), d.picLoad.y());
    picLOAD->hide();

    // Grid1 first, then the buttons in bar order.
    setTabOrder(Grid1, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, command4);
    setTabOrder(command4, command3);
    setTabOrder(command3, Command5);

    connect(Grid1, &sheet::SheetGrid::currentCellChanged, this, [this](int row, int) { CurrentRow = row; });
    connect(Command1, &QPushButton::clicked, this, &CodeListWindow::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &CodeListWindow::Command2_Click);
    connect(command3, &QPushButton::clicked, this, &CodeListWindow::command3_Click);
    connect(command4, &QPushButton::clicked, this, [this] { command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, &CodeListWindow::Command5_Click);
    // close() raises a close event, so this path also passes through closeEvent and its removal of
    // unsaved adds.
    m_keys->map(Qt::Key_Escape, [this] { close(); });
    m_keys->map(Qt::Key_F6, [this] { Command1_Click(); });
    m_keys->map(Qt::Key_F7, [this] { Command2_Click(); });
    m_keys->map(Qt::Key_F8, [this] { command3_Click(); });
    m_keys->map(Qt::Key_F12, [this] { command4_Click(); });
}

void CodeListWindow::load()
{
    Grid1->setCols(3);
    // Row 0 is the header. fill() and Command1_Click append after it, so data rows run from 1 to
    // rows() - 1.
    Grid1->setRows(1);
    Grid1->setDefaultFont(QFont(QStringLiteral("Tahoma"), 8));
    Grid1->setRowHeight(0, HeaderHeight);
    ApplyListColors(*Grid1);
    // Zero width hides the record code, yet the cell still holds it: delete and save read the code
    // from column 0 to find the record.
    Grid1->setColumnWidth(0, 0);
    Grid1->setColumnWidth(1, 200);
    Grid1->setColumnWidth(2, 200);
    Grid1->setCellText(0, 1, QStringLiteral("序号"));
    Grid1->setCellText(0, 2, m_descriptor.nameHeader);
    // A row is typed with Enter alone: 序号, Enter, name, Enter, next row.
    Grid1->setEnterMovesOn(true);
    setEditing(false);
    Grid1->setFocus();
    Timer1 = new LoadTimer(this, 500, picLOAD, [this] { fill(); });
}

// The lock on column 1 is the only record of the editing state. setEditing changes columns 1 and 2
// together, so testing one of them is enough.
bool CodeListWindow::isEditing() const
{
    return !Grid1->columnLocked(1);
}

void CodeListWindow::setEditing(bool editing)
{
    Grid1->setColumnLocked(1, !editing);
    Grid1->setColumnLocked(2, !editing);
}

void CodeListWindow::fill()
{
    const CodeListDescriptor &d = m_descriptor;
    DbScope scope;
    // The rows are sorted again below, so the order given here survives only among equal 序号 texts,
    // which the stable sort leaves in place.
    DbResult result = RunSql(scope, QStringLiteral("select * from %1 order by %2").arg(d.table, d.idColumn));
    if (!result) {
        ShowDatabaseFailure(result);
        return;
    }
    struct Row
    {
        QString code, id, name;
    };
    QList<Row> rows;
    for (; !result->eof(); result->moveNext()) {
        rows.append({result->text(d.codeColumn), result->text(d.idColumn), result->text(d.nameColumn)});
        // The copy is taken from the record the result stands on, so it has to happen before
        // moveNext(). writeRows later hands it to ReadRecordForChange.
        m_loaded[rows.constLast().code].take(*result);
    }
    result->close();
    // The 序号 is text: "10" before "9" and an empty one first, compared by
    // code unit so that both engines list alike.
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.id < b.id; });
    for (const Row &row : rows) {
        // The old row count is the index of the new row: with only the header present, rows() is 1
        // and the first record lands in row 1.
        const int r = Grid1->rows();
        Grid1->setRows(r + 1);
        Grid1->setRowHeight(r, RowHeight);
        Grid1->setCellText(r, 1, row.id);
        Grid1->setCellText(r, 2, row.name);
        Grid1->setCellText(r, 0, row.code);
    }
    CurrentRow = Grid1->currentRow();
}

// The record exists in the database before anything is typed, with empty sequence and name. The
// later save can therefore treat new and old rows alike, as updates found by code.
void CodeListWindow::Command1_Click()
{
    const CodeListDescriptor &d = m_descriptor;
    const QString code = NewGuidCode();
    DbScope scope;
    const DbResult inserted = RunSql(scope, QStringLiteral("insert into %1 (%2, %3, %4) values (?, ?, ?)")
                                                .arg(d.table, d.codeColumn, d.idColumn, d.nameColumn),
                                     {code, QString(), QString()});
    if (inserted.failed()) {
        ShowDatabaseFailure(inserted);
        return;
    }
    // Noted as soon as the insert succeeds, ahead of the steps that follow, so that closing
    // without a save still removes the record.
    m_unsavedAdds.insert(code);
    // Read back so that m_loaded holds the new record as the database stored it, giving the save
    // the same kind of copy to compare with as for a listed row.
    DbResult stored = RunSql(scope, TableStatements::selectByKey(tableDef(d.table), d.codeColumn), {code});
    if (stored && !stored->eof())
        m_loaded[code].take(*stored);
    const int r = Grid1->rows();
    Grid1->setRows(r + 1);
    Grid1->setCellText(r, 0, code);
    Grid1->setRowHeight(r, RowHeight);
    setEditing(true);
    Grid1->setFocus();
}

void CodeListWindow::Command2_Click()
{
    setEditing(true);
}

void CodeListWindow::command3_Click()
{
    // Row 0 is the header, and after the last row is removed CurrentRow may equal rows(). With a
    // header and three records, only 1 to 3 pass.
    if (CurrentRow < 1 || CurrentRow >= Grid1->rows())
        return;
    if (!confirm(QStringLiteral("确认是否删除？")))
        return;
    const QString code = Grid1->cellText(CurrentRow, 0);
    DbScope scope;
    const DeleteOutcome outcome = DeleteRecordByCode(scope, tableDef(m_descriptor.table), m_descriptor.codeColumn, code);
    // Gone meanwhile: said so, and the row stays until the list is opened again.
    if (outcome == DeleteOutcome::Missing)
        inform(QStringLiteral("该记录已不存在，未删除，请重新操作！"));
    if (outcome != DeleteOutcome::Deleted)
        return;
    // The record is gone, so its code must leave both collections; otherwise closing would try to
    // delete an unsaved add a second time.
    m_unsavedAdds.remove(code);
    m_loaded.remove(code);
    Grid1->removeItem(CurrentRow);
    inform(QStringLiteral("删除成功！"));
}

bool CodeListWindow::command4_Click()
{
    // A cell still being typed into counts as typed.
    Grid1->commitEditor();
    // Cancel writes nothing and leaves the window as it was, still editing.
    if (!confirm(QStringLiteral("是否保存？")))
        return false;
    // On failure the window stays open and unlocked with the typed text in the grid, and
    // m_unsavedAdds keeps its codes for a later save or close.
    if (!writeRows())
        return false;
    // This must precede close(): closeEvent deletes the records whose codes are still in the set,
    // which would now be the rows just saved.
    m_unsavedAdds.clear();
    setEditing(false);
    inform(QStringLiteral("保存成功！"));
    close();
    return true;
}

bool CodeListWindow::writeRows()
{
    const CodeListDescriptor &d = m_descriptor;
    const TableDef &def = tableDef(d.table);
    DbScope scope;
    // Declared after the scope, so it is destroyed before the scope it works on. The early returns
    // below leave without a commit.
    DbTransaction transaction(scope);
    if (!transaction.isActive()) {
        ShowDatabaseFailure(transaction.errorText());
        return false;
    }
    const int rows = Grid1->rows();
    for (int i = 1; i < rows; ++i) {
        const QString code = Grid1->cellText(i, 0);
        // The record is read anew by code inside the transaction and checked against the loaded
        // copy. A code with no entry in m_loaded passes a default-constructed one.
        RecordForChange change = ReadRecordForChange(scope, def, d.codeColumn, code, m_loaded.value(code));
        // A record deleted elsewhere is passed over.
        if (change.state == RecordForChange::State::Missing)
            continue;
        if (change.state != RecordForChange::State::Ready)
            return false;
        DbResult &row = change.result;
        // The chain stops at the first failure, so update() runs only when both fields were
        // accepted.
        const bool written = row->setField(d.idColumn, Grid1->cellText(i, 1))
                             && row->setField(d.nameColumn, Grid1->cellText(i, 2)) && row->update();
        if (!written) {
            ShowDatabaseFailure(row->errorText());
            return false;
        }
        row->close();
    }
    if (!transaction.commit()) {
        ShowDatabaseFailure(transaction.errorText());
        return false;
    }
    return true;
}

void CodeListWindow::Command5_Click()
{
    // While the columns are unlocked, closing goes through the save question: Cancel or a failed
    // write leaves the window open, and a successful save closes it.
    if (!isEditing()) {
        close();
        return;
    }
    command4_Click();
}

// The event goes on to QDialog whatever the removal did, so a database failure is shown but does
// not by itself keep the window open.
void CodeListWindow::closeEvent(QCloseEvent *event)
{
    removeUnsavedAdds();
    QDialog::closeEvent(event);
}

void CodeListWindow::removeUnsavedAdds()
{
    if (m_unsavedAdds.isEmpty())
        return;
    const TableDef &def = tableDef(m_descriptor.table);
    DbScope scope;
    DbTransaction transaction(scope);
    for (const QString &code : std::as_const(m_unsavedAdds)) {
        const DbResult removed = RunSql(scope, TableStatements::deleteByKey(def, m_descriptor.codeColumn), {code});
        if (removed.failed()) {
            // One failed delete undoes those before it. The set is left as it was, so another
            // close event would try all its codes again.
            transaction.rollback();
            ShowDatabaseFailure(removed);
            return;
        }
    }
    if (!transaction.commit())
        ShowDatabaseFailure(transaction.errorText());
    m_unsavedAdds.clear();
}
