/*
 * Lets the user edit the captions, alignment and visibility of a list's columns. The opener passes
 * its parameters as label texts: Lab_SQL1 selects the settings table, Lab_SQL2 must agree with it
 * before a save, and Lab_Form says whose layout to run again. The timer calls fill(), which loads
 * one grid row per settings row with the id in a hidden column. Command1_Click() checks the
 * captions and labels, has saveRows() write the rows in one transaction, and then reruns the
 * layout.
 */
#include "grids/form002.h"

#include "core/databasefailure.h"
#include "core/runsql.h"
#include "grids/columnsettingsstatements.h"
#include "grids/gridlayout.h"
#include "grids/layoutcallers.h"
#include "grids/gridsettingstable.h"
#include "platform/grid/colorvalue.h"
#include "platform/grid/sheetgrid.h"
#include "platform/grid/sheetmodel.h"
#include "platform/keypreview.h"
#include "platform/loadtimer.h"
#include "platform/messageservice.h"
#include "platform/parameterlabel.h"
#include "platform/twips.h"
#include "platform/waitpicture.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr quint32 SpareColumnColor = 0xFFFFC0;
// Paired by position with AlignmentCodes below: index 1 is 居中对齐 here and M there. fill() turns a
// code into a word and saveRows() turns it back, so both lists must keep the same order and
// length.
const QStringList AlignmentWords{QStringLiteral("左对齐"), QStringLiteral("居中对齐"),
                                 QStringLiteral("右对齐")};
const QStringList AlignmentCodes{QStringLiteral("L"), QStringLiteral("M"), QStringLiteral("R")};

QLabel *noteLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("color: red;"));
    return label;
}

void box(const QString &text, MessageIcon icon)
{
    MessageService::box(text, QStringLiteral("系统提示"), MessageButtons::Ok, icon);
}

} // namespace

Form002::Form002()
    : Command1(new QPushButton(QStringLiteral("保存(F6)"), this))
    , Command2(new QPushButton(QStringLiteral("关闭(Esc)"), this))
    , Grid1(new sheet::SheetGrid(this))
    , Label1(noteLabel(QStringLiteral("Label1"),
                       QStringLiteral("注释：设置表格列的对齐方式、是否显示等。当列名称为“自定义”时，用户可以自定"),
                       this))
    , Label2(noteLabel(QStringLiteral("Label2"),
                       QStringLiteral("义列改名称(表格颜色为    )。修改后请点击“保存”按钮。"), this))
    , picLOAD(new WaitPicture(QStringLiteral("正在加载数据，请稍候......"), this))
    , Lab_SQL1(new ParameterLabel(QStringLiteral("Lab_SQL1"), this))
    , Lab_SQL2(new ParameterLabel(QStringLiteral("Lab_SQL2"), this))
    , Lab_Form(new ParameterLabel(QStringLiteral("Lab_Form"), this))
    , m_swatch(nullptr)
    , m_timer(nullptr)
    , m_keys(new KeyPreview(this))
{
    setObjectName(QStringLiteral("Form002"));
    setWindowTitle(QStringLiteral("表格设置"));
    // Closing deletes the dialog along with its child widgets, so an opener must not use a pointer
    // to it afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setFixedSize(Twips::size(7125, 7155));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2->setObjectName(QStringLiteral("Command2"));
    Grid1->setObjectName(QStringLiteral("Grid1"));
    picLOAD->setObjectName(QStringLiteral("picLOAD"));
    picLOAD->hide();
    createLayout();
    createGrid();

    connect(Command1, &QPushButton::clicked, this, &Form002::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form002::Command2_Click);
    m_keys->map(Qt::Key_Escape, [this] { Command2_Click(); });
    m_keys->map(Qt::Key_F6, [this] { Command1_Click(); });

    // Created after createGrid(), because fill() appends its rows to a grid that must already have
    // its caption row and five columns.
    m_timer = new LoadTimer(this, 500, picLOAD, [this] { fill(); });
}

void Form002::createLayout()
{
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch();
    // The small square in the note shows the spare-column colour in the gap
    // that Label2 leaves inside its brackets.
    auto *swatch = new QLabel(this);
    swatch->setFixedSize(12, 12);
    swatch->setStyleSheet(QStringLiteral("background: %1; border: 1px solid gray;")
                              .arg(sheet::colorFromValue(SpareColumnColor).name()));
    auto *note = new QVBoxLayout;
    note->setSpacing(0);
    note->addWidget(Label1);
    auto *secondLine = new QHBoxLayout;
    secondLine->addWidget(Label2);
    secondLine->addStretch();
    note->addLayout(secondLine);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(Grid1, 1);
    layout->addLayout(note);
    // The swatch belongs to no layout; resizeEvent() places it by hand.
    m_swatch = swatch;
}

void Form002::createGrid()
{
    Grid1->setRows(1);
    Grid1->setCols(5);
    Grid1->setDefaultFont(QFont(QStringLiteral("Tahoma"), 8));
    Grid1->setRowHeight(0, 25);
    Grid1->setDefaultRowHeight(23);
    ApplyListColors(*Grid1);
    const int options[] = {1, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
        Grid1->setDialogGridOption(i + 1, options[i]);
    const QStringList headers{QString(), QStringLiteral("原名称"), QStringLiteral("自定义"),
                              QStringLiteral("对齐方式"), QStringLiteral("是否显示")};
    // Column 0 has no width: it carries the settings row's id, which saveRows() uses as the key of
    // its updates.
    const int widths[] = {0, 120, 120, 110, 75};
    for (int c = 0; c < 5; ++c) {
        Grid1->setCellText(0, c, headers.at(c));
        Grid1->setColumnWidth(c, widths[c]);
    }
    Grid1->setColumnLocked(1, true);
    Grid1->setColumnKind(3, sheet::CellKind::DropDown);
    // The choices are the same words saveRows() looks up, so a chosen entry always leads back to a
    // code.
    Grid1->setDropDownItems(3, AlignmentWords);
    Grid1->setColumnKind(4, sheet::CellKind::CheckBox);
}

void Form002::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The swatch stands in the blank of "(表格颜色为    )".
    layout()->activate();
    // This text must stay equal to the start of Label2's text up to the blank, since its measured
    // width decides where the swatch goes. The layout was activated just before so that Label2's
    // position is current.
    const QString before = QStringLiteral("义列改名称(表格颜色为");
    const int x = Label2->x() + Label2->fontMetrics().horizontalAdvance(before) + 3;
    // Centres the swatch on the label's height: with a label 16 pixels high and the swatch at 12,
    // it sits 2 pixels below the label's top.
    m_swatch->move(x, Label2->y() + (Label2->height() - m_swatch->height()) / 2);
    // The swatch overlaps Label2, so it has to be stacked above it to be seen.
    m_swatch->raise();
}

void Form002::load()
{
    // The grid is set up by the constructor; the rows come with the timer,
    // once the opener has written the labels.
}

void Form002::fill()
{
    // The label's text only selects a table; the query that runs is built again from that table. A
    // text that matches no listing leaves the grid with its caption row alone.
    const GridSettingsTable *table = ColumnSettingsStatements::tableOfListing(Lab_SQL1->text());
    if (!table)
        return;
    DbScope scope;
    DbResult rows = RunSql(scope, ColumnSettingsStatements::listing(*table));
    if (!rows) {
        ShowDatabaseFailure(rows);
        return;
    }
    Grid1->setRedraw(false);
    for (; !rows->eof(); rows->moveNext()) {
        // The old row count is the index of the row being added, so the first settings row lands
        // in row 1, below the captions.
        const int r = Grid1->rows();
        Grid1->setRows(r + 1);
        Grid1->setRowHeight(r, 23);
        const QString name1 = rows->field(1).toString();
        Grid1->setCellText(r, 0, rows->field(0).toString());
        Grid1->setCellText(r, 1, name1);
        // Only the first three characters count, so an original name such as 自定义2 is a spare
        // column too. Spare columns keep an editable, coloured caption cell; for other rows the
        // caption is locked.
        if (name1.left(3) != QStringLiteral("自定义"))
            Grid1->model()->setCellLocked(r, 2, true);
        else
            Grid1->model()->setCellBackColor(r, 2, sheet::colorFromValue(SpareColumnColor));
        Grid1->setCellText(r, 2, rows->field(2).toString());
        // A code outside the list leaves the alignment cell blank, which saveRows() takes as "do
        // not touch the alignment".
        const int word = AlignmentCodes.indexOf(rows->field(3).toString());
        if (word >= 0)
            Grid1->setCellText(r, 3, AlignmentWords.at(word));
        // Any value other than T leaves the box unticked, and saving the row then stores F.
        if (rows->field(4).toString() == QLatin1String("T"))
            Grid1->setCellText(r, 4, QStringLiteral("1"));
    }
    rows->close();
    Grid1->setRedraw(true);
}

// Compares each pair of data rows once. The match is exact, and two empty captions count as
// duplicates. Captions must differ because other code finds settings rows and fields by them:
// SaveColumnOrder, SaveColumnWidth and the formula save all do.
bool Form002::hasDuplicateCaption() const
{
    for (int i = 1; i < Grid1->rows(); ++i) {
        for (int j = i + 1; j < Grid1->rows(); ++j) {
            if (Grid1->cellText(i, 2) == Grid1->cellText(j, 2))
                return true;
        }
    }
    return false;
}

bool Form002::saveRows(const GridSettingsTable &table)
{
    DbScope scope;
    DbTransaction transaction(scope);
    if (!transaction.isActive()) {
        ShowDatabaseFailure(transaction.errorText());
        return false;
    }
    // Leaves out the alignment column, for rows whose alignment cell holds no known word; a value
    // this dialog cannot show is kept as stored.
    const QString setName = QStringLiteral("update %1 set %2 = ?, %3 = ? where %4 = ?")
                                .arg(table.tableName(), table.column("name2"), table.column("visible"),
                                     table.column("id"));
    const QString setAll = QStringLiteral("update %1 set %2 = ?, %3 = ?, %4 = ? where %5 = ?")
                               .arg(table.tableName(), table.column("name2"), table.column("visible"),
                                    table.column("alignment"), table.column("id"));
    for (int r = 1; r < Grid1->rows(); ++r) {
        const QString id = Grid1->cellText(r, 0);
        const QString caption = Grid1->cellText(r, 2);
        const QString visible = Grid1->cellText(r, 4) == QLatin1String("1") ? QStringLiteral("T")
                                                                            : QStringLiteral("F");
        const int word = AlignmentWords.indexOf(Grid1->cellText(r, 3));
        // A row whose id is no longer in the table changes nothing.
        const DbResult written = word >= 0
            ? RunSql(scope, setAll, {caption, visible, AlignmentCodes.at(word), id})
            : RunSql(scope, setName, {caption, visible, id});
        // Returning in the middle of the loop skips the commit, so the rows already updated are
        // not kept without the rest.
        if (written.failed()) {
            ShowDatabaseFailure(written);
            return false;
        }
    }
    if (!transaction.commit()) {
        ShowDatabaseFailure(transaction.errorText());
        return false;
    }
    return true;
}

void Form002::Command1_Click()
{
    // Checked before the labels are examined or anything is written, so the user can correct the
    // captions and save again.
    if (hasDuplicateCaption()) {
        box(QStringLiteral("保存失败，字段名称重复！"), MessageIcon::Critical);
        return;
    }
    const GridSettingsTable *table = ColumnSettingsStatements::tableOfListing(Lab_SQL1->text());
    // The null test comes first because rowPrefix() needs a table. Lab_SQL2 must then hold exactly
    // the prefix built for the table that Lab_SQL1 named, so two labels naming different tables
    // are refused.
    if (!table || Lab_SQL2->text() != ColumnSettingsStatements::rowPrefix(*table)) {
        // Only the known settings tables are ever written.
        box(QStringLiteral("表格设置的参数错误，未保存！"), MessageIcon::Critical);
        return;
    }
    // saveRows() has already shown the database failure, so no second message follows.
    if (!saveRows(*table))
        return;
    box(QStringLiteral("表格设置成功！"), MessageIcon::Information);
    // Runs only after the commit, so a layout that reads the settings table again finds the new
    // values.
    LayoutCallers::rerun(Lab_Form->text());
}

void Form002::Command2_Click()
{
    close();
}
