/*
 * Builds a category table's add or modify dialog from a descriptor and carries its save through to
 * the database and the owner's list. Buttons and shortcut keys end in the same two handlers; the
 * save handler tests for blank boxes, then goes to saveNew() or saveChange() by the descriptor's
 * modifies flag. Both look for a duplicate leaf name before writing, and hand the stored record to
 * the owner list only after the write has succeeded. A modify dialog depends on its opener: the
 * Lab_ labels, the name boxes and setLoadedRecord() must be filled before the first save, because
 * saveChange() finds and compares the row through them.
 */
#include "designs/categorydialog.h"

#include "core/databasefailure.h"
#include "core/guidcode.h"
#include "core/runsql.h"
#include "core/tablestatements.h"
#include "designs/categorytable.h"
#include "designs/loadedrecord.h"
#include "platform/commandbutton.h"
#include "platform/fieldorder.h"
#include "platform/grid/sheetgrid.h"
#include "platform/keypreview.h"
#include "platform/messageservice.h"
#include "platform/parameterlabel.h"
#include "platform/twips.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

const QString Title = QStringLiteral("系统提示");

void inform(const QString &text)
{
    MessageService::box(text, Title, MessageButtons::Ok, MessageIcon::Information);
}

// The three levels drawn as a small expanded tree: each level a node one
// step to the right of its parent, with tree lines and minus boxes.
class LevelPicture final : public QWidget
{
public:
    LevelPicture(QStringList levels, QWidget *parent)
        : QWidget(parent)
        , m_levels(std::move(levels))
    {
        setObjectName(QStringLiteral("Picture2"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Each level sits 22 pixels right of and below the one before. For i = 1 the box starts at
        // (30, 30) and its centre is (34, 34); the parent's centre is at x = 12, so the dotted
        // line runs down from y = 16, the lower edge of the parent's box, to y = 34 and then right
        // to x = 43.
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const int step = 22;
        const int box = 9;
        const QFontMetrics metrics(font());
        for (int i = 0; i < m_levels.size(); ++i) {
            const int x = 8 + i * step;
            const int y = 8 + i * step;
            const QPoint centre(x + box / 2, y + box / 2);
            painter.setPen(QPen(Qt::gray, 1, Qt::DotLine));
            if (i > 0) {
                const int parentX = centre.x() - step;
                painter.drawLine(parentX, centre.y() - step + box / 2, parentX, centre.y());
                painter.drawLine(parentX, centre.y(), centre.x() + box, centre.y());
            }
            // Only a level with another below it gets a minus box, so the last one is a bare leaf.
            // The box is filled white after the dotted lines are drawn, which hides the part of
            // the line running beneath it.
            const bool hasChild = i + 1 < m_levels.size();
            if (hasChild) {
                painter.setPen(Qt::gray);
                painter.setBrush(Qt::white);
                painter.drawRect(x, y, box - 1, box - 1);
                painter.setPen(Qt::black);
                painter.drawLine(x + 2, centre.y(), x + box - 3, centre.y());
            }
            painter.setPen(Qt::black);
            // drawText takes the baseline, not the top, so half the ascent is added to bring the
            // text level with the middle of the box.
            painter.drawText(x + box + 8, centre.y() + metrics.ascent() / 2 - 1, m_levels.at(i));
        }
    }

private:
    QStringList m_levels;
};

} // namespace

// Label1 is declared before m_descriptor and so is initialised first, while descriptor.note still
// holds its text. Moving m_descriptor ahead of Label1 in the class would make the label read a
// moved-from string.
CategoryDialog::CategoryDialog(CategoryDialogDescriptor descriptor)
    : Label1(new QLabel(descriptor.note, this))
    , m_descriptor(std::move(descriptor))
    , m_keys(new KeyPreview(this))
    , m_fields(new FieldOrder(this))
{
    setObjectName(m_descriptor.name);
    setWindowTitle(m_descriptor.caption);
    setModal(true);
    setFixedSize(Twips::size(6690, 4515));
    Label1->setObjectName(QStringLiteral("Label1"));

    QFrame *frame1 = ButtonFrame(this, 6570);
    Command1 = CommandButton(frame1, QStringLiteral("Command1"), QStringLiteral("保存(F12)"), 120, 180);
    Command2 = CommandButton(frame1, QStringLiteral("Command2"), QStringLiteral("关闭(Esc)"), 1350, 180);

    // Index i means the same level in labels, blankMessages, Lab and Text: 0 leaf, 1 middle, 2
    // top. The rows start at 945, 1445 and 1945 twips, leaf uppermost.
    for (int i = 0; i < 3; ++i) {
        Lab[i] = new QLabel(m_descriptor.labels[i], this);
        Lab[i]->setObjectName(QStringLiteral("Lab(%1)").arg(i));
        Lab[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Twips::setGeometry(Lab[i], 600, 945 + i * 500, 1200, 330);
        Text[i] = new QLineEdit(this);
        Text[i]->setObjectName(QStringLiteral("Text(%1)").arg(i));
        Twips::setGeometry(Text[i], 1920, 945 + i * 500, 3240, 330);
        m_fields->add(Text[i]);
    }
    m_fields->setButton(Command1);
    // Each call places its second widget after its first, so the pairs must be chained in this
    // order to give leaf, middle, top, save, close.
    setTabOrder(Text[0], Text[1]);
    setTabOrder(Text[1], Text[2]);
    setTabOrder(Text[2], Command1);
    setTabOrder(Command1, Command2);

    auto *picture1 = new QFrame(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setFrameShape(QFrame::StyledPanel);
    Twips::setGeometry(picture1, 60, 2460, 6570, 1995);
    // The label was created on the dialog because this frame did not exist yet. Once moved, its
    // geometry counts from the frame's corner, so the new parent has to be set before the
    // position.
    Label1->setParent(picture1);
    Label1->setStyleSheet(QStringLiteral("color: red;"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Twips::setGeometry(Label1, 120, 120, 6330, 600);
    if (!m_descriptor.pictureLeaf.isEmpty()) {
        Picture2 = new LevelPicture({QStringLiteral("爷分类"), QStringLiteral("父分类"),
                                     m_descriptor.pictureLeaf},
                                    picture1);
        Twips::setGeometry(Picture2, 1920, 600, 2400, 1200);
    }

    // On an add dialog these stay null, so code that fills them must know that the descriptor has
    // modifies set.
    if (m_descriptor.modifies) {
        Lab_code = new ParameterLabel(QStringLiteral("Lab_code"), this);
        Lab_row = new ParameterLabel(QStringLiteral("Lab_row"), this);
        Lab_name = new ParameterLabel(QStringLiteral("Lab_name"), this);
    }

    connect(Command1, &QPushButton::clicked, this, &CategoryDialog::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &CategoryDialog::Command2_Click);
    m_keys->map(Qt::Key_F12, [this] { Command1_Click(); });
    m_keys->map(Qt::Key_Escape, [this] { Command2_Click(); });
}

// Must be called before the first save of a modify dialog, since saveChange() passes m_loaded on
// for the comparison with the stored row.
void CategoryDialog::setLoadedRecord(const RecordSet &record)
{
    m_loaded.take(record);
}

void CategoryDialog::load()
{
}

void CategoryDialog::Command1_Click()
{
    if (!checkBlanks())
        return;
    if (m_descriptor.modifies)
        saveChange();
    else
        saveNew();
}

void CategoryDialog::Command2_Click()
{
    close();
}

// Stops at the first blank box, leaf first, and puts the focus there, so one message appears per
// attempt. Trimming serves the test only: a box of spaces is refused, but " a " passes and is
// saved with its spaces.
bool CategoryDialog::checkBlanks()
{
    for (int i = 0; i < 3; ++i) {
        if (Text[i]->text().trimmed().isEmpty()) {
            inform(m_descriptor.blankMessages[i]);
            Text[i]->setFocus();
            return false;
        }
    }
    return true;
}

void CategoryDialog::saveNew()
{
    const CategoryTable &table = *m_descriptor.table;
    // Read once, so the name checked for duplicates is the very name written below.
    const QString leaf = Text[0]->text();
    DbScope scope;
    DbResult same = RunSql(scope, table.selectByLeaf(), {leaf});
    if (!same) {
        ShowDatabaseFailure(same);
        return;
    }
    if (!same->eof()) {
        inform(QStringLiteral("分类名称[") + leaf + QStringLiteral("]已存在！"));
        return;
    }
    same->close();

    // This recordset serves only to take the new row through addNew().
    DbResult row = RunSql(scope, TableStatements::selectNone(table.def()));
    if (!row) {
        ShowDatabaseFailure(row);
        return;
    }
    // The chain stops at the first step that fails, so update() runs only when all four fields
    // were accepted, and errorText() is read right after the failing step.
    const bool written = row->addNew() && row->setField(table.code, NewGuidCode())
                         && row->setField(table.top, Text[2]->text())
                         && row->setField(table.middle, Text[1]->text())
                         && row->setField(table.leaf, leaf) && row->update();
    if (!written) {
        ShowDatabaseFailure(row->errorText());
        return;
    }
    // The callback may be unset or may return null; the row is then stored without a list being
    // updated. A failure in the list is shown but does not undo the stored row.
    if (OwnerList *owner = m_descriptor.owner ? m_descriptor.owner() : nullptr) {
        if (QString error; !owner->appendRecord(scope, *row, &error))
            ShowDatabaseFailure(error);
    }
    row->close();
    inform(QStringLiteral("添加成功!"));
    // The boxes keep their text, so another leaf under the same two parents needs only a new first
    // name. Saving again unchanged meets the duplicate message.
    Text[0]->setFocus();
}

void CategoryDialog::saveChange()
{
    const CategoryTable &table = *m_descriptor.table;
    const QString leaf = Text[0]->text();
    DbScope scope;
    // With an unchanged name the query would find the row being edited and report it as its own
    // duplicate. Lab_name holds the leaf name as it was loaded, so only a real rename is checked.
    if (leaf != Lab_name->text()) {
        DbResult same = RunSql(scope, table.selectByLeaf(), {leaf});
        if (!same) {
            ShowDatabaseFailure(same);
            return;
        }
        if (!same->eof()) {
            inform(m_descriptor.duplicateOnModify);
            Text[0]->setFocus();
            return;
        }
        same->close();
    }

    // The check that nobody changed the row and the write are one step.
    DbTransaction transaction(scope);
    if (!transaction.isActive()) {
        ShowDatabaseFailure(transaction.errorText());
        return;
    }
    RecordForChange change = ReadRecordForChange(scope, table.def(), table.code, Lab_code->text(), m_loaded);
    // Deleted by another user while the dialog was open: nothing to change,
    // and the list row is left as it is.
    if (change.state == RecordForChange::State::Missing) {
        inform(m_descriptor.modifyMissing);
        return;
    }
    // Any other state ends the save here with nothing written, and the dialog stays open with the
    // user's input.
    if (change.state != RecordForChange::State::Ready)
        return;
    DbResult &row = change.result;
    const bool written = row->setField(table.top, Text[2]->text())
                         && row->setField(table.middle, Text[1]->text())
                         && row->setField(table.leaf, leaf) && row->update();
    if (!written) {
        ShowDatabaseFailure(row->errorText());
        return;
    }
    // The list and m_loaded are touched only after the commit, so neither can show values that the
    // database did not keep.
    if (!transaction.commit()) {
        ShowDatabaseFailure(transaction.errorText());
        return;
    }
    m_loaded.take(*row);
    bool isNumber = false;
    // The opener writes the grid row as decimal text. Text that is not a number, such as an empty
    // label, leaves isNumber false and the list untouched, instead of passing on the 0 that
    // toInt() returns.
    const int r = Lab_row->text().toInt(&isNumber);
    OwnerList *owner = m_descriptor.owner ? m_descriptor.owner() : nullptr;
    if (owner && isNumber) {
        if (QString error; !owner->rewriteRow(r, scope, *row, &error))
            ShowDatabaseFailure(error);
    }
    row->close();
    inform(QStringLiteral("修改成功！"));
    close();
}
