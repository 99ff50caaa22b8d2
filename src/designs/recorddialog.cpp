/*
 * Builds a modal dialog for adding or changing one record from a descriptor, and stores what its
 * boxes hold. The constructor creates the buttons, boxes and labels; load() then puts in the
 * captions from the settings table and the combo lists. Saving first checks the number boxes, then
 * adds a row or rewrites the existing one, and afterwards passes the stored record to the owner's
 * list. For a change, the caller must first hand over the record with setLoadedRecord() and put
 * its code in Lab_code and its list row in Lab_row.
 */
#include "designs/recorddialog.h"

#include "core/databasefailure.h"
#include "core/guidcode.h"
#include "core/numberformat.h"
#include "core/numberparse.h"
#include "core/pinyincode.h"
#include "core/runsql.h"
#include "core/schema.h"
#include "core/tablestatements.h"
#include "designs/loadedrecord.h"
#include "grids/form001.h"
#include "grids/gridsettingstable.h"
#include "platform/commandbutton.h"
#include "platform/fieldorder.h"
#include "platform/grid/sheetgrid.h"
#include "platform/keypreview.h"
#include "platform/messageservice.h"
#include "platform/numberbox.h"
#include "platform/parameterlabel.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {

// Geometry, in twips: a client area of 808 by 486 pixels.
constexpr int DialogWidth = 12120;
constexpr int DialogHeight = 7290;
constexpr int RowTop = 900;
constexpr int RowStep = 555;
constexpr int RowHeight = 345;
constexpr int LabelWidth = 1260;
constexpr int BoxWidth = 4200;
constexpr int LeftLabel = 360;
// Boxes in the right column start at 6360 + 1260 + 60 = 7680, which leaves 4440 up to the dialog's
// right edge for the box and a fixed label beside it.
constexpr int RightLabel = 6360;
constexpr int LabelGap = 60;
constexpr int RuleTop = 6060;
constexpr int PanelTop = 6150;
// 7290 - 6150 = 1140; createNote() keeps this height when it moves the panel down.
constexpr int PanelHeight = DialogHeight - PanelTop;
constexpr int FixedLabelGap = 60;
constexpr int FixedLabelWidth = 300;

const QDate FirstDate(1601, 1, 1);
const QDate LastDate(9999, 12, 31);

// A combo box whose list is made afresh each time it opens, from code
// (entering the field) or by the user.
class DropDownCombo final : public QComboBox
{
public:
    DropDownCombo(QWidget *parent, std::function<void()> beforeOpen)
        : QComboBox(parent)
        , m_beforeOpen(std::move(beforeOpen))
    {
    }

    // The hook must finish before the base class opens the popup, or the popup would show the list
    // from the time before.
    void showPopup() override
    {
        m_beforeOpen();
        QComboBox::showPopup();
    }

private:
    std::function<void()> m_beforeOpen;
};

void showSaved(const QString &text)
{
    MessageService::box(text, QStringLiteral("系统提示"), MessageButtons::Ok,
                        MessageIcon::Information);
}

} // namespace

RecordDialog::RecordDialog(RecordDialogDescriptor descriptor)
    : m_descriptor(std::move(descriptor))
    , m_keys(new KeyPreview(this))
    , m_order(new FieldOrder(this))
{
    setObjectName(m_descriptor.name);
    setWindowTitle(m_descriptor.caption);
    setModal(true);

    QFrame *frame1 = ButtonFrame(this, DialogWidth - 120);
    Command1 = CommandButton(frame1, QStringLiteral("Command1"), m_descriptor.saveCaption, 120, 180);
    Command2 = CommandButton(frame1, QStringLiteral("Command2"), m_descriptor.closeCaption, 1350, 180);
    // The order matters: the fields need Command1 for the Enter and Tab order, the fixed labels
    // are placed beside finished boxes, and createNote() works out m_height, which setFixedSize()
    // uses below.
    createFields();
    createPickLabel();
    createFixedLabels();
    createNote();
    // These labels exist only when a record is changed. In an adding dialog they stay null, which
    // updateRecord() allows for.
    if (m_descriptor.save == RecordDialogDescriptor::Save::Update) {
        Lab_code = new ParameterLabel(m_descriptor.codeLabelName, this);
        Lab_row = new ParameterLabel(QStringLiteral("Lab_row"), this);
        Lab_code->hide();
        Lab_row->hide();
    }
    // Labels are stored in the descriptor's order, with or without a hook, because setFields()
    // pairs them with their columns by index.
    for (const RecordKeyLabel &key : m_descriptor.keyLabels) {
        auto *label = new ParameterLabel(key.name, this);
        label->hide();
        if (key.changed) {
            connect(label, &ParameterLabel::textChanged, this,
                    [this, changed = key.changed](const QString &text) { changed(*this, text); });
        }
        m_keyLabels.push_back(label);
    }
    for (const RecordField &f : m_descriptor.fields) {
        // A box with a picker already has this filter from createBox(). Qt keeps one entry per
        // filter object, so such a box still reports each key once.
        if (f.onKeyPress && !f.choice && !f.date)
            Text[f.box]->installEventFilter(this);
    }
    setFixedSize(Twips::size(DialogWidth, m_height));

    connect(Command1, &QPushButton::clicked, this, &RecordDialog::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &RecordDialog::Command2_Click);
    if (m_descriptor.keyMap) {
        m_keys->map(Qt::Key_F12, [this] { Command1_Click(); });
        m_keys->map(Qt::Key_Escape, [this] { Command2_Click(); });
    }
}

// One label serves all the fields that have a picker. It is made only when there is such a field,
// and eventFilter() takes a null PickLabel as a sign that there is nothing to open.
void RecordDialog::createPickLabel()
{
    bool picks = false;
    for (const RecordField &f : m_descriptor.fields)
        picks = picks || !f.picker.table.isEmpty();
    if (!picks)
        return;
    PickLabel = new ParameterLabel(QStringLiteral("Lab_code"), this);
    Twips::setGeometry(PickLabel, LeftLabel, RowTop - 300, 1095, 255);
    // The picker answers by writing the chosen code into the label, and the text change passes it
    // on. onPicked receives the code but not the field it was picked for.
    connect(PickLabel, &ParameterLabel::textChanged, this, [this](const QString &code) {
        if (m_descriptor.onPicked)
            m_descriptor.onPicked(*this, code);
    });
}

// Returning true keeps the key from the box; falling through to QDialog lets the box handle it as
// usual.
bool RecordDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A field's own key hook first, then a box that opens the record picker.
    if (event->type() == QEvent::KeyPress) {
        for (const RecordField &f : m_descriptor.fields) {
            if (!f.onKeyPress || f.choice || f.date || Text[f.box] != watched)
                continue;
            // A hook that returns false has not used the key, so the same key may still open the
            // picker below.
            if (f.onKeyPress(*this, Text[f.box], static_cast<QKeyEvent *>(event)->text()))
                return true;
        }
    }
    if (event->type() == QEvent::KeyPress && PickLabel) {
        for (const RecordField &f : m_descriptor.fields) {
            if (f.picker.table.isEmpty() || f.choice || f.date || Text[f.box] != watched)
                continue;
            const QString typed = static_cast<QKeyEvent *>(event)->text();
            // A key that does not open the picker leaves the loop and reaches the box as normal
            // typing.
            if (!Form001::opensFor(typed))
                break;
            const RecordPicker &p = f.picker;
            Form001::open(this, Text[f.box], p.numberMode,
                          PickerStatement(p.table, p.codeColumn, p.searchedColumn, p.nameColumn), PickLabel,
                          typed);
            // The key went to the picker's search, never into the box.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Makes one input and stores it at f.box in the vector of its kind, which must already be large
// enough. A field marked as both date and choice becomes a date picker.
QWidget *RecordDialog::createBox(const RecordField &f)
{
    if (f.date) {
        auto *picker = new QDateEdit(this);
        picker->setObjectName(QStringLiteral("DT(%1)").arg(f.box));
        picker->setDateRange(FirstDate, LastDate);
        picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        picker->setCalendarPopup(true);
        picker->setDate(f.startDate.isValid() ? f.startDate : QDate::currentDate());
        DT[f.box] = picker;
        return picker;
    }
    if (f.choice) {
        QComboBox *combo = nullptr;
        if (f.dropDownRules.isEmpty()) {
            combo = new QComboBox(this);
        } else {
            // Keeps the column name rather than a reference to the field, and finds the field
            // again each time the list opens.
            const QString column = f.column;
            combo = new DropDownCombo(this, [this, column] {
                if (const RecordField *field = fieldOf(column))
                    rebuildList(*field);
            });
        }
        combo->setObjectName(QStringLiteral("Combo(%1)").arg(f.box));
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        Combo[f.box] = combo;
        return combo;
    }
    QLineEdit *edit = nullptr;
    if (f.format) {
        auto *number = new NumberBox(this);
        number->setNumericCheck([](const QString &text) { return IsNumeric(text); });
        // The format is held as a pointer and read at each formatting, so a changed format applies
        // without making the box again; the string must outlive the dialog. An empty format leaves
        // the text as typed.
        const QString *format = f.format;
        number->setFormatter([format](const QString &text) {
            return format->isEmpty() ? text : Format(Val(text), *format);
        });
        // onLeave is connected for number boxes only; a field without a format gets no such hook.
        if (f.onLeave)
            number->setLeftHook([this, hook = f.onLeave] { hook(*this); });
        edit = number;
    } else {
        edit = new QLineEdit(this);
    }
    edit->setObjectName(QStringLiteral("Text(%1)").arg(f.box));
    edit->setText(f.initialText);
    if (!f.picker.table.isEmpty())
        edit->installEventFilter(this);
    Text[f.box] = edit;
    return edit;
}

// Creates the caption labels and all inputs, places them in two columns, and sets the Enter and
// Tab order. Labels start hidden, and those no field or fixed label claims stay so.
void RecordDialog::createFields()
{
    Lab.assign(std::max(0, m_descriptor.labels), nullptr);
    for (int k = 0; k < int(Lab.size()); ++k) {
        Lab[k] = new QLabel(this);
        Lab[k]->setObjectName(QStringLiteral("Lab(%1)").arg(k));
        Lab[k]->hide();
    }
    int texts = 0;
    int combos = 0;
    int dates = 0;
    for (const RecordField &f : m_descriptor.fields) {
        // Each kind needs its highest box number plus one: text boxes 0 and 3 give a size of 4,
        // with 1 and 2 left null.
        int &count = f.date ? dates : f.choice ? combos : texts;
        count = std::max(count, f.box + 1);
    }
    Text.assign(texts, nullptr);
    Combo.assign(combos, nullptr);
    DT.assign(dates, nullptr);

    QList<QWidget *> order;
    for (int i = 0; i < m_descriptor.fields.size(); ++i) {
        const RecordField &f = m_descriptor.fields.at(i);
        const bool left = i < m_descriptor.leftRows;
        // With 9 rows on the left, field 11 is in row 11 - 9 = 2 of the right column; at a row
        // step of 555 its top is 900 + 2 * 555 = 2010.
        const int top = RowTop + (left ? i : i - m_descriptor.leftRows) * m_descriptor.rowStep;
        const int labelLeft = left ? LeftLabel : RightLabel;
        QWidget *input = createBox(f);
        Twips::setGeometry(input, labelLeft + LabelWidth + LabelGap, top, m_descriptor.boxWidth,
                           RowHeight);
        m_order->add(input);
        order.append(input);
        // A field whose label number is out of range still gets its box, only without a caption.
        if (f.label >= 0 && f.label < int(Lab.size())) {
            QLabel *label = Lab[f.label];
            label->setText(f.caption);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            label->setBuddy(input);
            Twips::setGeometry(label, labelLeft, top, LabelWidth, RowHeight);
            label->show();
        }
    }
    m_order->setButton(Command1);
    // A field's Enter hook runs before the focus moves to the next field.
    for (int i = 0; i < m_descriptor.fields.size(); ++i) {
        const RecordField &f = m_descriptor.fields.at(i);
        if (!f.onEnter)
            continue;
        // Can be fixed now because all inputs exist. The last field leads to Command1, so Enter
        // there ends at the save button.
        QWidget *next = i + 1 < order.size() ? order.at(i + 1) : nullptr;
        if (i + 1 >= m_descriptor.fields.size())
            next = Command1;
        m_order->setNext(order.at(i), [this, hook = f.onEnter, next] {
            hook(*this);
            return next;
        });
    }
    if (m_descriptor.closeFirstInTabOrder) {
        order.append(Command2);
        order.append(Command1);
    } else {
        order.append(Command1);
        order.append(Command2);
    }
    // Each setTabOrder() call links one pair, and the pairs must be made from front to back; in
    // another order a later call would undo an earlier link.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

// Places short texts to the right of a box. They use labels from the same Lab list as the
// captions, so a settings row with the same label number replaces the text in load().
void RecordDialog::createFixedLabels()
{
    for (const RecordFixedLabel &fixed : m_descriptor.fixedLabels) {
        const RecordField *field = fieldOf(fixed.besideColumn);
        if (!field || fixed.label < 0 || fixed.label >= int(Lab.size()))
            continue;
        const QWidget *box = field->date ? static_cast<QWidget *>(DT[field->box])
                             : field->choice ? static_cast<QWidget *>(Combo[field->box])
                                             : static_cast<QWidget *>(Text[field->box]);
        // For a box at 1680 that is 4200 wide, the label runs from 1680 + 4200 + 60 = 5940 to
        // 6240, just short of the right column at 6360.
        const QRect at = Twips::geometry(box);
        QLabel *label = Lab[fixed.label];
        label->setText(fixed.text);
        QFont font = label->font();
        font.setPointSizeF(fixed.pointSize);
        font.setBold(fixed.bold);
        label->setFont(font);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Twips::setGeometry(label, at.left() + at.width() + FixedLabelGap, at.top(), FixedLabelWidth,
                           at.height());
        label->show();
    }
}

void RecordDialog::createNote()
{
    // Below the taller of the two columns, never above the usual place.
    const int rows = std::max<int>(m_descriptor.leftRows,
                                   int(m_descriptor.fields.size()) - m_descriptor.leftRows);
    // At a row step of 555, nine rows give 900 + 4995 + 60 = 5955, so the rule stays at 6060. Ten
    // rows give 6510: the panel moves to 6600 and the dialog grows to 7740.
    const int ruleTop = std::max(RuleTop, RowTop + rows * m_descriptor.rowStep + 60);
    const int panelTop = ruleTop + (PanelTop - RuleTop);
    m_height = panelTop + PanelHeight;
    auto *frame2 = new QFrame(this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    frame2->setFrameShape(QFrame::HLine);
    frame2->setFrameShadow(QFrame::Sunken);
    Twips::setGeometry(frame2, 0, ruleTop, DialogWidth, 60);
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Picture1"));
    Twips::setGeometry(panel, 0, panelTop, DialogWidth, PanelHeight);
    Label1 = new QLabel(m_descriptor.note, panel);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: red;"));
    Label1->setWordWrap(true);
    Twips::setGeometry(Label1, 360, 240, DialogWidth - 720, 600);
}

// Without a settings table the captions from the descriptor stay. A failed read is shown and ends
// the method, so lists further down remain empty.
void RecordDialog::load()
{
    const GridSettingsTable *settings = m_descriptor.settings;
    DbScope scope;
    if (settings) {
        DbResult rs = RunSql(scope, QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %4")
                                        .arg(settings->column("label"), settings->column("name2"),
                                             settings->tableName(), settings->column("id")));
        if (!rs) {
            ShowDatabaseFailure(rs);
            return;
        }
        // A later row naming the same label wins; a label outside the
        // dialog's is not one of its fields.
        for (; !rs->eof(); rs->moveNext()) {
            // Rows whose label entry gives no number are passed over.
            const std::optional<int> label = SettingsNumber(rs->field(settings->column("label")));
            if (!label)
                continue;
            const int k = *label;
            if (k >= 0 && k < int(Lab.size()))
                Lab[k]->setText(rs->text(settings->column("name2")));
        }
        rs->close();
    }
    for (const RecordField &f : m_descriptor.fields) {
        if (!f.choice)
            continue;
        if (!f.words.isEmpty()) {
            Combo[f.box]->addItems(f.words);
            // Qt selects the first entry added to an empty combo box, so the choice is taken back
            // and the box starts blank.
            Combo[f.box]->setCurrentIndex(-1);
            Combo[f.box]->setEditText(QString());
        }
        // A list rebuilt on opening starts empty.
        if (f.listTable.isEmpty() || !f.dropDownRules.isEmpty())
            continue;
        // Appended after the fixed words, if the field has both. The column is then read by name
        // from each row.
        DbResult rs = RunSql(scope, QStringLiteral("SELECT * FROM %1").arg(f.listTable));
        if (!rs) {
            ShowDatabaseFailure(rs);
            return;
        }
        QComboBox *combo = Combo[f.box];
        for (; !rs->eof(); rs->moveNext())
            combo->addItem(rs->text(f.listColumn));
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
        rs->close();
    }
}

// Dates come out as yyyy-MM-dd, the same form that setFieldText() reads back.
QString RecordDialog::boxText(const RecordField &field) const
{
    if (field.date)
        return DT[field.box]->date().toString(Qt::ISODate);
    if (field.choice)
        return Combo[field.box]->currentText();
    return Text[field.box]->text();
}

// Dates go to the record as real dates. Numbers go as the text in the box, so converting or
// refusing them is left to setField().
QVariant RecordDialog::boxValue(const RecordField &field) const
{
    if (field.date)
        return DT[field.box]->date();
    return boxText(field);
}

// Returns the first field with this column, or null. The pointer refers into the descriptor's own
// list and is good only while that list is unchanged.
const RecordField *RecordDialog::fieldOf(const QString &column) const
{
    for (const RecordField &f : m_descriptor.fields) {
        if (f.column == column)
            return &f;
    }
    return nullptr;
}

// An unknown column gives the same empty string as an empty box, so callers cannot tell the two
// apart.
QString RecordDialog::fieldText(const QString &column) const
{
    const RecordField *f = fieldOf(column);
    return f ? boxText(*f) : QString();
}

// An unknown column is ignored. A text that is not an ISO date gives an invalid QDate, which
// QDateEdit does not accept, so the picker keeps its date.
void RecordDialog::setFieldText(const QString &column, const QString &text)
{
    const RecordField *f = fieldOf(column);
    if (!f)
        return;
    if (f->date)
        DT[f->box]->setDate(QDate::fromString(text, Qt::ISODate));
    else if (f->choice)
        Combo[f->box]->setEditText(text);
    else
        Text[f->box]->setText(text);
}

ParameterLabel *RecordDialog::keyLabel(const QString &name) const
{
    for (ParameterLabel *label : m_keyLabels) {
        if (label->objectName() == name)
            return label;
    }
    return nullptr;
}


// The first rule that applies gives the list; the other boxes' texts are
// bound, the names come from the descriptor. Ordered by name so that both
// back ends list alike.
void RecordDialog::rebuildList(const RecordField &field)
{
    QComboBox *combo = Combo[field.box];
    // clear() also empties the edit line, so the user's text is saved and put back at once; if the
    // query below fails, it is still there.
    const QString kept = combo->currentText();
    combo->clear();
    combo->setEditText(kept);
    QString where;
    QVariantList params;
    // A rule without whenFilled applies at once and gives the full list. A rule whose other box is
    // empty is skipped; if no rule is left, where stays empty, which also gives the full list.
    for (const ChoiceRule &rule : field.dropDownRules) {
        if (!rule.whenFilled.isEmpty()) {
            const QString other = fieldText(rule.whenFilled);
            if (other.isEmpty())
                continue;
            where = QStringLiteral(" WHERE %1 = ?").arg(rule.matchColumn);
            params = {other};
        }
        break;
    }
    DbScope scope;
    DbResult rs = RunSql(scope, QStringLiteral("SELECT %1 FROM %2%3 GROUP BY %1 ORDER BY %1")
                                    .arg(field.listColumn, field.listTable, where),
                         params);
    if (!rs) {
        ShowDatabaseFailure(rs);
        return;
    }
    QStringList items;
    for (; !rs->eof(); rs->moveNext())
        items << rs->text(field.listColumn);
    rs->close();
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    // Adding the entries made the first one current and changed the text, so the kept text is
    // restored a second time.
    combo->setEditText(kept);
}

// Every field from its box, untrimmed, and the pinyin code of the name. A
// number column refuses a text that is not a number, so the save fails
// before anything is stored.
bool RecordDialog::setFields(RecordSet &record)
{
    // Stays empty when no field has the pinyinSource column; the code is then made from an empty
    // text.
    QString pinyinText;
    for (const RecordField &f : m_descriptor.fields) {
        if (!record.setField(f.column, boxValue(f)))
            return false;
        if (f.column == m_descriptor.pinyinSource)
            pinyinText = boxText(f);
    }
    // m_keyLabels and the descriptor's keyLabels run in parallel, so index k means the same key in
    // both.
    for (int k = 0; k < int(m_keyLabels.size()); ++k) {
        if (!record.setField(m_descriptor.keyLabels.at(k).column, m_keyLabels[k]->text()))
            return false;
    }
    if (!m_descriptor.pinyinColumn.isEmpty()
        && !record.setField(m_descriptor.pinyinColumn, PinyinCode(pinyinText)))
        return false;
    return true;
}

// Adds the record under a new code and then shows it in the owner's list. A false return means
// nothing was added to that list, and the caller leaves the dialog as it is.
bool RecordDialog::insertRecord()
{
    DbScope scope;
    // An empty result is enough to add to; the new row is read back from it.
    DbResult rs = RunSql(scope, TableStatements::selectNone(dataTable()));
    if (!rs) {
        ShowDatabaseFailure(rs);
        return false;
    }
    RecordSet &record = *rs;
    // The chain stops at the first step that fails, so the fields are not set when the row could
    // not be begun or did not take its code.
    bool ok = record.addNew() && record.setField(m_descriptor.keyColumn, NewGuidCode())
              && setFields(record);
    for (const RecordInsertValue &extra : m_descriptor.insertValues) {
        if (!ok)
            break;
        // An entry without a function stores a null value.
        ok = record.setField(extra.column, extra.value ? extra.value() : QVariant());
    }
    // update() is reached only when every value was accepted. Either failure leaves its text in
    // the record, so one message serves both.
    if (!ok || !record.update()) {
        ShowDatabaseFailure(record.errorText());
        return false;
    }

    if (OwnerList *owner = m_descriptor.owner ? m_descriptor.owner() : nullptr) {
        // The record is stored; only its row in the list may be incomplete.
        if (QString error; !owner->appendRecord(scope, record, &error))
            ShowDatabaseFailure(error);
    }
    // Closed only now, because appendRecord() is still given the open record.
    record.close();
    return true;
}

// Reads the record again inside a transaction, checks it against what the dialog was opened with,
// writes the boxes and commits. The owner's list is touched only after the commit, so it never
// shows values that were not stored.
bool RecordDialog::updateRecord()
{
    DbScope scope;
    // The check that nobody changed the record and the write are one step.
    DbTransaction transaction(scope);
    if (!transaction.isActive()) {
        ShowDatabaseFailure(transaction.errorText());
        return false;
    }
    RecordForChange change = ReadRecordForChange(scope, dataTable(), m_descriptor.keyColumn,
                                                 Lab_code ? Lab_code->text() : QString(), m_loaded);
    if (change.state == RecordForChange::State::Missing) {
        // Removed since the list was filled: nothing to change, the row stays.
        ShowDatabaseFailure(QStringLiteral("该记录已不存在"));
        return false;
    }
    if (change.state != RecordForChange::State::Ready)
        return false;
    // Refers to the result held by change, so change must live until the record is closed.
    RecordSet &record = *change.result;
    if (!setFields(record) || !record.update()) {
        ShowDatabaseFailure(record.errorText());
        return false;
    }
    if (!transaction.commit()) {
        ShowDatabaseFailure(transaction.errorText());
        return false;
    }
    // What is stored now is what a further save of this dialog starts from.
    m_loaded.take(record);

    if (OwnerList *owner = m_descriptor.owner ? m_descriptor.owner() : nullptr) {
        // The list row is handed over as text: "12" gives row 12, and without the label the row is
        // 0.
        const int row = Lab_row ? int(Val(Lab_row->text())) : 0;
        if (QString error; !owner->rewriteRow(row, scope, record, &error))
            ShowDatabaseFailure(error);
    }
    record.close();
    return true;
}

// Keeps the record as it was when the dialog opened. updateRecord() gives this to
// ReadRecordForChange() as the state to compare with, so it has to be set before the first save.
void RecordDialog::setLoadedRecord(const RecordSet &record)
{
    m_loaded.take(record);
}

// A table name missing from the schema is an error in the program itself, so qFatal ends it here;
// the dereference below is reached only with a real table.
const TableDef &RecordDialog::dataTable() const
{
    const TableDef *table = Schema::shipped().table(m_descriptor.dataTable);
    if (!table)
        qFatal("No table %s in the schema", qPrintable(m_descriptor.dataTable));
    return *table;
}

// A number box that still holds a non-number (the save came before the box
// was left) is refused with its caption, and gets the focus back.
bool RecordDialog::numbersAreValid()
{
    // Only text boxes with a format are tested, and the first bad one ends the check, so the user
    // gets one message at a time.
    for (const RecordField &f : m_descriptor.fields) {
        if (f.choice || f.date || !f.format)
            continue;
        QLineEdit *box = Text[f.box];
        if (IsNumeric(box->text()))
            continue;
        // Prefers the label's present text, since load() may have replaced the descriptor's
        // caption; a field without a label falls back to that caption.
        const QString caption = f.label >= 0 && f.label < int(Lab.size()) ? Lab[f.label]->text()
                                                                          : f.caption;
        MessageService::box(caption + QStringLiteral("不是有效的数字，请重新输入！"),
                            QStringLiteral("系统提示"), MessageButtons::Ok, MessageIcon::Information);
        box->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// Both kinds of save start here. When a check or the save fails, the method returns early, and the
// dialog stays open with what was typed.
void RecordDialog::Command1_Click()
{
    if (!numbersAreValid())
        return;
    if (m_descriptor.save == RecordDialogDescriptor::Save::Update) {
        if (!updateRecord())
            return;
        showSaved(QStringLiteral("修改成功！"));
        if (m_descriptor.staysOnSave)
            Command1->setFocus();
        else
            close();
        return;
    }
    if (!insertRecord())
        return;
    showSaved(QStringLiteral("添加成功！"));
    // After adding, the dialog stays open in both cases. staysOnSave only decides whether the
    // focus goes to the save button or to the first text box, ready for the next record.
    if (m_descriptor.staysOnSave) {
        Command1->setFocus();
    } else if (!Text.empty() && Text[0]) {
        Text[0]->setFocus();
        // Selected so that typing replaces the old entry: a text of 30 characters is selected
        // whole, one of 240 only in its first 100.
        Text[0]->setSelection(0, std::min<int>(100, Text[0]->text().size()));
    }
}

void RecordDialog::Command2_Click()
{
    close();
}
