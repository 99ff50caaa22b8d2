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
            const bool hasChild = i + 1 < m_levels.size();
            if (hasChild) {
                painter.setPen(Qt::gray);
                painter.setBrush(Qt::white);
                painter.drawRect(x, y, box - 1, box - 1);
                painter.setPen(Qt::black);
                painter.drawLine(x + 2, centre.y(), x + box - 3, centre.y());
            }
            painter.setPen(Qt::black);
            painter.drawText(x + box + 8, centre.y() + metrics.ascent() / 2 - 1, m_levels.at(i));
        }
    }

private:
    QStringList m_levels;
};

// The three boxes of a category table: leaf, middle, top; the leaf unique.
QList<CategoryDialogField> threeLevelFields(const CategoryDialogDescriptor &d)
{
    const CategoryTable &table = *d.table;
    const QString leafClash = d.duplicateOnModify;
    CategoryDialogField leaf{0, d.labels[0], table.leaf, d.blankMessages[0],
                             ClashMessage(QStringLiteral("分类名称[")),
                             [leafClash](const QString &, const RecordSet &) { return leafClash; },
                             QStringLiteral("Lab_name")};
    CategoryDialogField middle{1, d.labels[1], table.middle, d.blankMessages[1], {}, {}, {}};
    CategoryDialogField top{2, d.labels[2], table.top, d.blankMessages[2], {}, {}, {}};
    return {leaf, middle, top};
}

} // namespace

std::function<QString(const QString &, const RecordSet &)> ClashMessage(const QString &prefix)
{
    return [prefix](const QString &typed, const RecordSet &) {
        return prefix + typed + QStringLiteral("]已存在！");
    };
}

CategoryDialog::CategoryDialog(CategoryDialogDescriptor descriptor)
    : Label1(new QLabel(descriptor.note, this))
    , m_descriptor(std::move(descriptor))
    , m_keys(new KeyPreview(this))
    , m_fields(new FieldOrder(this))
{
    if (m_descriptor.fields.isEmpty())
        m_descriptor.fields = threeLevelFields(m_descriptor);
    const QList<CategoryDialogField> &fields = m_descriptor.fields;
    setObjectName(m_descriptor.name);
    setWindowTitle(m_descriptor.caption);
    setModal(true);
    setFixedSize(Twips::size(m_descriptor.clientWidth, m_descriptor.clientHeight));
    Label1->setObjectName(QStringLiteral("Label1"));

    QFrame *frame1 = ButtonFrame(this, m_descriptor.clientWidth - 120);
    Command1 = CommandButton(frame1, QStringLiteral("Command1"), QStringLiteral("保存(F12)"), 120, 180);
    Command2 = CommandButton(frame1, QStringLiteral("Command2"), QStringLiteral("关闭(Esc)"), 1350, 180);

    int boxes = 0;
    for (const CategoryDialogField &field : fields)
        boxes = std::max(boxes, field.box + 1);
    Text.fill(nullptr, boxes);
    Lab.fill(nullptr, boxes);
    QWidget *previous = nullptr;
    for (int i = 0; i < fields.size(); ++i) {
        const int box = fields.at(i).box;
        const double top = 945 + i * m_descriptor.fieldStep;
        Lab[box] = new QLabel(fields.at(i).label, this);
        Lab[box]->setObjectName(QStringLiteral("Lab(%1)").arg(box));
        Lab[box]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Twips::setGeometry(Lab[box], 600, top, 1200, 330);
        Text[box] = new QLineEdit(this);
        Text[box]->setObjectName(QStringLiteral("Text(%1)").arg(box));
        Twips::setGeometry(Text[box], 1920, top, 3240, 330);
        if (!m_descriptor.fieldFont.isEmpty()) {
            QFont font(m_descriptor.fieldFont);
            font.setPointSizeF(10.5);
            Lab[box]->setFont(font);
            Text[box]->setFont(font);
        }
        m_fields->add(Text[box]);
        if (previous)
            setTabOrder(previous, Text[box]);
        previous = Text[box];
    }
    m_fields->setButton(Command1);
    setTabOrder(previous, Command1);
    setTabOrder(Command1, Command2);

    auto *picture1 = new QFrame(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setFrameShape(QFrame::StyledPanel);
    const double pictureTop = 945 + (fields.size() - 1) * m_descriptor.fieldStep + 515;
    const double pictureHeight = m_descriptor.clientHeight - pictureTop - 60;
    Twips::setGeometry(picture1, 60, pictureTop, m_descriptor.clientWidth - 120, pictureHeight);
    Label1->setParent(picture1);
    Label1->setStyleSheet(QStringLiteral("color: red;"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Twips::setGeometry(Label1, 120, 120, m_descriptor.clientWidth - 360, 600);
    if (!m_descriptor.pictureLeaf.isEmpty()) {
        Picture2 = new LevelPicture(m_descriptor.pictureLevels + QStringList{m_descriptor.pictureLeaf},
                                    picture1);
        Twips::setGeometry(Picture2, 1920, 600, 2400, std::min(1200.0, pictureHeight - 660));
    }

    if (m_descriptor.modifies) {
        Lab_code = new ParameterLabel(QStringLiteral("Lab_code"), this);
        Lab_row = new ParameterLabel(QStringLiteral("Lab_row"), this);
        Lab_name = new ParameterLabel(QStringLiteral("Lab_name"), this);
        for (const CategoryDialogField &field : fields) {
            if (field.loadedLabel == QLatin1String("Lab_id"))
                Lab_id = new ParameterLabel(QStringLiteral("Lab_id"), this);
        }
    }

    connect(Command1, &QPushButton::clicked, this, &CategoryDialog::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &CategoryDialog::Command2_Click);
    m_keys->map(Qt::Key_F12, [this] { Command1_Click(); });
    m_keys->map(Qt::Key_Escape, [this] { Command2_Click(); });
}

void CategoryDialog::setLoadedRecord(const RecordSet &record)
{
    m_loaded.take(record);
}

void CategoryDialog::showRecord(int row, const RecordSet &record)
{
    QList<CategoryDialogField> byBox = m_descriptor.fields;
    std::sort(byBox.begin(), byBox.end(),
              [](const CategoryDialogField &a, const CategoryDialogField &b) { return a.box < b.box; });
    for (const CategoryDialogField &field : byBox)
        Text[field.box]->setText(record.text(field.column));
    Lab_row->setText(QString::number(row));
    Lab_code->setText(record.text(m_descriptor.table->code));
    for (const CategoryDialogField &field : m_descriptor.fields) {
        if (ParameterLabel *label = loadedLabel(field.loadedLabel))
            label->setText(record.text(field.column));
    }
    setLoadedRecord(record);
}

ParameterLabel *CategoryDialog::loadedLabel(const QString &name) const
{
    if (name == QLatin1String("Lab_name"))
        return Lab_name;
    if (name == QLatin1String("Lab_id"))
        return Lab_id;
    return nullptr;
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

bool CategoryDialog::checkBlanks()
{
    for (const CategoryDialogField &field : m_descriptor.fields) {
        if (Text[field.box]->text().trimmed().isEmpty()) {
            inform(field.blankMessage);
            Text[field.box]->setFocus();
            return false;
        }
    }
    return true;
}

bool CategoryDialog::checkUnique(DbScope &scope)
{
    const CategoryTable &table = *m_descriptor.table;
    for (const CategoryDialogField &field : m_descriptor.fields) {
        const auto &message = m_descriptor.modifies ? field.duplicateOnModify : field.duplicateOnAdd;
        if (!message)
            continue;
        const QString typed = Text[field.box]->text();
        const ParameterLabel *loaded = loadedLabel(field.loadedLabel);
        if (m_descriptor.modifies && loaded && typed == loaded->text())
            continue;
        DbResult same = RunSql(scope, QStringLiteral("select * from %1 where %2 = ?").arg(table.table, field.column),
                               {typed});
        if (!same) {
            ShowDatabaseFailure(same);
            return false;
        }
        if (!same->eof()) {
            inform(message(typed, *same));
            // The add leaves the focus where it was; the modify puts it on the box.
            if (m_descriptor.modifies)
                Text[field.box]->setFocus();
            return false;
        }
        same->close();
    }
    return true;
}

void CategoryDialog::saveNew()
{
    const CategoryTable &table = *m_descriptor.table;
    DbScope scope;
    if (!checkUnique(scope))
        return;

    DbResult row = RunSql(scope, TableStatements::selectNone(table.def()));
    if (!row) {
        ShowDatabaseFailure(row);
        return;
    }
    bool written = row->addNew() && row->setField(table.code, NewGuidCode());
    for (const CategoryDialogField &field : m_descriptor.fields)
        written = written && row->setField(field.column, Text[field.box]->text());
    written = written && row->update();
    if (!written) {
        ShowDatabaseFailure(row->errorText());
        return;
    }
    if (OwnerList *owner = m_descriptor.owner ? m_descriptor.owner() : nullptr) {
        if (QString error; !owner->appendRecord(scope, *row, &error))
            ShowDatabaseFailure(error);
    }
    row->close();
    inform(m_descriptor.addedMessage);
    Text[m_descriptor.focusAfterAdd]->setFocus();
}

void CategoryDialog::saveChange()
{
    const CategoryTable &table = *m_descriptor.table;
    DbScope scope;
    if (!checkUnique(scope))
        return;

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
    if (change.state != RecordForChange::State::Ready)
        return;
    DbResult &row = change.result;
    bool written = true;
    for (const CategoryDialogField &field : m_descriptor.fields)
        written = written && row->setField(field.column, Text[field.box]->text());
    written = written && row->update();
    if (!written) {
        ShowDatabaseFailure(row->errorText());
        return;
    }
    if (!transaction.commit()) {
        ShowDatabaseFailure(transaction.errorText());
        return;
    }
    m_loaded.take(*row);
    bool isNumber = false;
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
