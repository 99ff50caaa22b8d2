/*
 * Builds a dialog of condition rows and runs them as one query whose result refills the owner's
 * grid. The constructor lays out the rows; load() must then be called once to fill the boxes, and
 * picking a field looks up its type, which decides which of the overlapping value editors shows.
 * Running the query reads the boxes into plain rows, has BuildQueryCondition turn them into a
 * WHERE text with bound values, and fills the grid by its current columns. The settings table must
 * outlive the dialog, since it is read through a pointer on each of these steps.
 */
#include "designs/querydialog.h"

#include "core/databasefailure.h"
#include "core/numberformat.h"
#include "core/numberparse.h"
#include "core/runsql.h"
#include "core/valuetext.h"
#include "designs/listselect.h"
#include "designs/querycondition.h"
#include "grids/gridsettingstable.h"
#include "platform/commandbutton.h"
#include "platform/fieldorder.h"
#include "platform/grid/sheetgrid.h"
#include "platform/keypreview.h"
#include "platform/messageservice.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

// Row geometry, in twips.
constexpr int RowTop = 1080;
constexpr int RowStep = 450;
constexpr int RowHeight = 345;
constexpr int RelationLeft = 180;
constexpr int RelationWidth = 1000;
constexpr int FieldLeft = 1260;
constexpr int FieldWidth = 1800;
constexpr int ConditionLeft = 3140;
constexpr int ConditionWidth = 1100;
constexpr int ValueLeft = 4320;
// The value column ends at 4320 + 3960 = 8280, which leaves 180 to the dialog's right edge, the
// same margin as RelationLeft gives on the left.
constexpr int ValueWidth = 3960;
constexpr int ToWidth = 360;
constexpr int DialogWidth = 8460;

// One general message for unreadable settings, rows that make no condition, and a statement that
// did not run.
void queryFailed()
{
    MessageService::box(QStringLiteral("查询条件错误!"), QStringLiteral("系统提示"),
                        MessageButtons::Ok, MessageIcon::Information);
}

} // namespace

QueryDialog::QueryDialog(QueryDialogDescriptor descriptor)
    : m_descriptor(std::move(descriptor))
    , m_keys(new KeyPreview(this))
    , m_fields(new FieldOrder(this))
{
    // The row count is clamped first because it is the upper limit for queriedRows: 12 rows with
    // 10 queried become 8 and 8. At least one row must exist, since Com_zd[0] is used below
    // without a test.
    m_descriptor.rows = std::clamp(m_descriptor.rows, 1, MaxRows);
    m_descriptor.queriedRows = std::clamp(m_descriptor.queriedRows, 0, m_descriptor.rows);
    const int rows = m_descriptor.rows;

    setObjectName(m_descriptor.name);
    setWindowTitle(m_descriptor.caption);
    setModal(m_descriptor.modal);

    QFrame *frame1 = ButtonFrame(this, DialogWidth - 120);
    Command1 = CommandButton(frame1, QStringLiteral("Command1"), QStringLiteral("查询(F3)"), 120, 180);
    Command2 = CommandButton(frame1, QStringLiteral("Command2"), QStringLiteral("关闭(Esc)"), 1350, 180);

    const struct { const char *text; int left; int width; } headers[] = {
        {"关系", RelationLeft, RelationWidth},
        {"字段内容", FieldLeft, FieldWidth},
        {"条件", ConditionLeft, ConditionWidth},
        {"查询内容", ValueLeft, ValueWidth},
    };
    for (const auto &h : headers) {
        auto *label = new QLabel(QString::fromUtf8(h.text), this);
        label->setAlignment(Qt::AlignCenter);
        Twips::setGeometry(label, h.left, 720, h.width, 300);
    }

    // Sized before the first buildRow(), which stores its widgets by index. Slots start as null,
    // and Com_gx[0] stays that way.
    Com_gx.assign(rows, nullptr);
    Com_zd.assign(rows, nullptr);
    Com_tj.assign(rows, nullptr);
    txt_nr1.assign(rows, nullptr);
    Com_nr.assign(rows, nullptr);
    date_nr1.assign(rows, nullptr);
    date_nr2.assign(rows, nullptr);
    Txt_nr2.assign(rows, nullptr);
    Txt_nr3.assign(rows, nullptr);
    Picture.assign(rows, nullptr);
    m_dateTo.assign(rows, nullptr);
    m_numberTo.assign(rows, nullptr);
    for (int i = 0; i < rows; ++i)
        buildRow(i, RowTop + i * RowStep);
    // Row 1 has no relation: its field box comes first.
    m_fields->setFirstField(Com_zd[0]);

    // With 8 rows the line sits at 1080 + 8 * 450 + 60 = 4740, and the dialog is 4740 + 720 = 5460
    // high.
    const int lineTop = RowTop + rows * RowStep + 60;
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    Twips::setGeometry(line, 60, lineTop, DialogWidth - 120, 30);
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Picture1"));
    panel->setFrameShape(QFrame::StyledPanel);
    Twips::setGeometry(panel, 60, lineTop + 60, DialogWidth - 120, 600);
    Label1 = new QLabel(QStringLiteral("注释：设置查询条件后，点击“查询”按钮，对应窗口会显示符合条件的记录。"),
                        panel);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: red;"));
    Label1->setWordWrap(true);
    Twips::setGeometry(Label1, 120, 120, DialogWidth - 360, 360);
    setFixedSize(Twips::size(DialogWidth, lineTop + 720));

    connect(Command1, &QPushButton::clicked, this, &QueryDialog::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QueryDialog::Command2_Click);
    m_keys->map(Qt::Key_F3, [this] { Command1_Click(); });
    m_keys->map(Qt::Key_Escape, [this] { Command2_Click(); });
}

// Creates the widgets of one row and links them for Enter. The editors of the different kinds lie
// on top of each other in one value cell, and showEditor() decides which are visible.
void QueryDialog::buildRow(int i, int top)
{
    const auto combo = [this](const QString &name) {
        auto *box = new QComboBox(this);
        box->setObjectName(name);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        m_fields->setEntry(box, FieldOrder::Entry::OpenList);
        return box;
    };
    // Object names count from 1, so index 0 is named "Com_zd(1)".
    const auto indexed = [i](const char *name) {
        return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i + 1);
    };

    // The first row gets no relation box, so code that walks Com_gx has to test for null.
    if (i > 0) {
        Com_gx[i] = combo(indexed("Com_gx"));
        Twips::setGeometry(Com_gx[i], RelationLeft, top, RelationWidth, RowHeight);
    }
    Com_zd[i] = combo(indexed("Com_zd"));
    Twips::setGeometry(Com_zd[i], FieldLeft, top, FieldWidth, RowHeight);
    Com_tj[i] = combo(indexed("Com_tj"));
    Twips::setGeometry(Com_tj[i], ConditionLeft, top, ConditionWidth, RowHeight);

    Picture[i] = new QWidget(this);
    Picture[i]->setObjectName(QStringLiteral("Picture%1").arg(i + 3));
    Twips::setGeometry(Picture[i], ValueLeft, top, ValueWidth, RowHeight);
    // (3960 - 360) / 2 = 1800: the first box covers 0 to 1800, the label 1800 to 2160, and the
    // second box 2160 to 3960.
    const int half = (ValueWidth - ToWidth) / 2;

    txt_nr1[i] = new QLineEdit(Picture[i]);
    txt_nr1[i]->setObjectName(indexed("txt_nr1"));
    Twips::setGeometry(txt_nr1[i], 0, 0, ValueWidth, RowHeight);

    Com_nr[i] = new QComboBox(Picture[i]);
    Com_nr[i]->setObjectName(indexed("Com_nr"));
    Com_nr[i]->setEditable(true);
    Com_nr[i]->setInsertPolicy(QComboBox::NoInsert);
    m_fields->setEntry(Com_nr[i], FieldOrder::Entry::OpenList);
    Twips::setGeometry(Com_nr[i], 0, 0, ValueWidth, RowHeight);

    // The descriptor has a start date by default, so today is used only when the caller clears it.
    const QDate start = m_descriptor.startDate.value_or(QDate::currentDate());
    const auto picker = [&](const char *name, int left) {
        auto *edit = new QDateEdit(start, Picture[i]);
        edit->setObjectName(indexed(name));
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        edit->setCalendarPopup(true);
        Twips::setGeometry(edit, left, 0, half, RowHeight);
        return edit;
    };
    date_nr1[i] = picker("date_nr1", 0);
    date_nr2[i] = picker("date_nr2", half + ToWidth);

    const auto box = [&](const char *name, int left) {
        auto *edit = new QLineEdit(Picture[i]);
        edit->setObjectName(indexed(name));
        Twips::setGeometry(edit, left, 0, half, RowHeight);
        return edit;
    };
    Txt_nr2[i] = box("Txt_nr2", 0);
    Txt_nr3[i] = box("Txt_nr3", half + ToWidth);

    // Loops over the addresses of the two slots, so that the new labels land in the vectors
    // themselves.
    for (auto *to : {&m_dateTo[i], &m_numberTo[i]}) {
        *to = new QLabel(QStringLiteral("至"), Picture[i]);
        (*to)->setAlignment(Qt::AlignCenter);
        Twips::setGeometry(*to, half, 0, ToWidth, RowHeight);
    }
    // Gives the row a single visible editor from the start, so Enter has somewhere to go even
    // before a field is picked.
    showEditor(i, QStringLiteral("text"));

    // Enter walks the row from left to right, then on to the next row's
    // relation; the last row keeps the focus.
    const int rows = m_descriptor.rows;
    // Looks up Com_gx[i + 1] when it is called: while row i is being built, the next row's boxes
    // are still null.
    const auto toNextRow = [this, i, rows]() -> QWidget * {
        return i + 1 < rows ? Com_gx[i + 1] : nullptr;
    };
    if (Com_gx[i])
        m_fields->setNext(Com_gx[i], [this, i] { return Com_zd[i]; });
    m_fields->setNext(Com_zd[i], [this, i] { return Com_tj[i]; });
    // The editor depends on the field picked later, so it is also looked up at the moment of the
    // move.
    m_fields->setNext(Com_tj[i], [this, i] { return shownEditor(i); });
    m_fields->setNext(date_nr1[i], [this, i] { return date_nr2[i]; });
    m_fields->setNext(Txt_nr2[i], [this, i] { return Txt_nr3[i]; });
    for (QWidget *last : {static_cast<QWidget *>(txt_nr1[i]), static_cast<QWidget *>(Com_nr[i]),
                          static_cast<QWidget *>(date_nr2[i]), static_cast<QWidget *>(Txt_nr3[i])})
        m_fields->setNext(last, toNextRow);

    // activated comes from the user's choice and not from setCurrentIndex(), so clearing the boxes
    // in load() runs no lookups.
    connect(Com_zd[i], &QComboBox::activated, this, [this, i] { Com_zd_Click(i); });
}

// Gives the widget that Enter should reach after the comparison box; for a range that is its first
// box. isHidden() tests the widget's own flag, so the answer is right even while the dialog itself
// is not on screen.
QWidget *QueryDialog::shownEditor(int i) const
{
    for (QWidget *editor : {static_cast<QWidget *>(txt_nr1[i]), static_cast<QWidget *>(Txt_nr2[i]),
                            static_cast<QWidget *>(Com_nr[i]), static_cast<QWidget *>(date_nr1[i])}) {
        if (!editor->isHidden())
            return editor;
    }
    return nullptr;
}

// Switches the value cell to the editor of a kind. A kind that is none of the known ones changes
// nothing, and the row keeps the editor it had.
void QueryDialog::showEditor(int i, const QString &kind)
{
    const bool text = kind == QLatin1String("text");
    const bool combo = kind == QLatin1String("combo");
    const bool date = kind == QLatin1String("date");
    const bool range = m_descriptor.rangeKinds.contains(kind);
    if (!text && !combo && !date && !range)
        return;
    txt_nr1[i]->setVisible(text);
    Com_nr[i]->setVisible(combo);
    date_nr1[i]->setVisible(date);
    date_nr2[i]->setVisible(date);
    m_dateTo[i]->setVisible(date);
    Txt_nr2[i]->setVisible(range);
    Txt_nr3[i]->setVisible(range);
    m_numberTo[i]->setVisible(range);
}

// Entries are appended, so a second call would list them twice. If the captions cannot be read,
// the relation and comparison boxes are still filled.
void QueryDialog::load()
{
    for (int i = 1; i < m_descriptor.rows; ++i)
        Com_gx[i]->addItems({QueryWords::And, QueryWords::Or});
    for (int i = 0; i < m_descriptor.rows; ++i)
        Com_tj[i]->addItems({QueryWords::Equal, QueryWords::NotEqual});
    const GridSettingsTable &t = *m_descriptor.settings;
    DbScope scope;
    DbResult rs = RunSql(scope, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                    .arg(t.column("name2"), t.tableName(), t.column("id")));
    if (!rs) {
        ShowDatabaseFailure(rs);
    } else {
        QStringList captions;
        // Captions follow the id order of the settings rows, and every row's field box gets the
        // same list.
        for (; !rs->eof(); rs->moveNext())
            captions << rs->text(t.column("name2"));
        for (QComboBox *box : Com_zd)
            box->addItems(captions);
    }
    // Editable boxes show their first entry once filled; they start empty.
    for (auto *list : {&Com_gx, &Com_zd, &Com_tj}) {
        for (QComboBox *box : *list) {
            if (box) {
                box->setCurrentIndex(-1);
                box->setEditText(QString());
            }
        }
    }
}

// Works in two steps: the caption's type in the settings selects the editor, then the descriptor's
// value lists fill the combo box. The index is checked because the method is public.
void QueryDialog::Com_zd_Click(int i)
{
    if (i < 0 || i >= m_descriptor.rows)
        return;
    // Emptied before anything is read, so a failed lookup cannot leave the previous field's words
    // under the new caption.
    Com_nr[i]->clear();
    Com_nr[i]->setEditText(QString());
    const QString caption = Com_zd[i]->currentText();
    const GridSettingsTable &t = *m_descriptor.settings;
    DbScope scope;
    DbResult rs = RunSql(scope, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                    .arg(t.column("type"), t.tableName(), t.column("name2")),
                         {caption});
    if (!rs) {
        ShowDatabaseFailure(rs);
        return;
    }
    // If several settings rows share the caption, the first one returned counts; if none has it,
    // the editor stays as it is.
    if (!rs->eof())
        showEditor(i, rs->text(t.column("type")));

    // The first list with this caption is used and ends the loop; later ones with the same caption
    // are not reached.
    for (const QueryValueList &list : m_descriptor.valueLists) {
        if (list.caption != caption)
            continue;
        Com_nr[i]->addItems(list.words);
        if (!list.table.isEmpty()) {
            // Names cannot be bound as parameters, so table and column are written into the text;
            // they come from the descriptor.
            QString sql = QStringLiteral("SELECT %1 FROM %2").arg(list.column, list.table);
            // Grouped lists are ordered by name, so both back ends list alike.
            if (list.grouped)
                sql += QStringLiteral(" GROUP BY %1 ORDER BY %1").arg(list.column);
            DbResult values = RunSql(scope, sql);
            if (!values) {
                ShowDatabaseFailure(values);
                break;
            }
            for (; !values->eof(); values->moveNext())
                Com_nr[i]->addItem(ValueText(values->field(0)));
        }
        // Qt makes the first entry added to an empty combo box current. Without this reset the row
        // would hold a value nobody chose.
        Com_nr[i]->setCurrentIndex(-1);
        Com_nr[i]->setEditText(QString());
        break;
    }
}

void QueryDialog::Command1_Click()
{
    m_guard.run([this] { runQuery(); });
}

void QueryDialog::Command2_Click()
{
    close();
}

// Reads the settings and the boxes, checks them, empties the grid and fills it again. Once the
// wait picture is up, each way out must call finish() exactly once.
void QueryDialog::runQuery()
{
    // Without an owner there is no grid to fill, so nothing happens, not even a message.
    OwnerList *owner = m_descriptor.owner ? m_descriptor.owner() : nullptr;
    if (!owner)
        return;
    sheet::SheetGrid &grid = owner->listGrid();
    const GridSettingsTable &t = *m_descriptor.settings;
    owner->showWaitPicture(true);
    // The heading row is left out of the count: 21 grid rows give 20, and an emptied grid gives 0.
    // It runs before a failure message opens, so the wait picture is gone by then.
    const auto finish = [&] {
        owner->setCount(grid.rows() - 1);
        owner->queryEnded();
        owner->showWaitPicture(false);
    };

    // Read afresh for every query: the column settings may have changed.
    DbScope scope;
    QHash<QString, QueryField> fields;
    if (QString error; !ReadListFields(scope, t, &fields, &error)) {
        finish();
        queryFailed();
        return;
    }

    QList<QueryConditionRow> conditionRows;
    // Rows shown below queriedRows are ignored. Hidden editors are read too; the type just read
    // from the settings, not the editor on screen, decides which value counts.
    for (int i = 0; i < m_descriptor.queriedRows; ++i) {
        // The order must match the members of QueryConditionRow. Most of them are QString, so two
        // swapped values would still compile.
        conditionRows.append({Com_gx[i] ? Com_gx[i]->currentText() : QString(), Com_zd[i]->currentText(),
                     Com_tj[i]->currentText(), txt_nr1[i]->text(), Com_nr[i]->currentText(),
                     date_nr1[i]->date(), date_nr2[i]->date(), Txt_nr2[i]->text(), Txt_nr3[i]->text()});
    }
    // Stops at the first error from the top, so BadBound comes back only if no earlier row failed
    // for another reason.
    const QueryCondition condition = BuildQueryCondition(conditionRows, fields, t, m_descriptor.rangeKinds);
    // A bound that is not a number is met while the conditions are read,
    // before the list is emptied; where the list keeps its rows then, the
    // query ends here.
    if (condition.error == QueryCondition::Error::BadBound && m_descriptor.badBoundKeepsList) {
        finish();
        queryFailed();
        return;
    }

    // Keeps the heading row alone. The old rows are lost from here on, whatever happens later.
    grid.setRows(1);
    owner->listEmptied();

    // The select list follows the grid's current columns.
    const std::optional<ListSelect> select =
        condition.isValid() ? BuildListSelect(grid, fields, t, m_descriptor.keyColumn) : std::nullopt;
    // An invalid condition and a select list that could not be built both arrive here as an empty
    // optional.
    if (!select) {
        finish();
        queryFailed();
        return;
    }

    QString error;
    // A valid condition has a non-empty where, so the text after WHERE is never blank. The values
    // go along separately, in the order of the "?" marks.
    const ListFill filled = FillList(scope, grid, *select, t.dataTable,
                                     QStringLiteral(" WHERE ") + condition.where, condition.values, &error);
    if (filled == ListFill::NotRun) {
        finish();
        queryFailed();
        return;
    }
    // The statement ran but the fill stopped early, so finish() counts the rows the grid holds at
    // this point.
    if (filled == ListFill::CutShort) {
        finish();
        ShowDatabaseFailure(error);
        return;
    }
    // The count is set before afterFill runs, so a totals row added there is not counted as a
    // record.
    finish();
    if (m_descriptor.afterFill)
        m_descriptor.afterFill(*owner);
}
