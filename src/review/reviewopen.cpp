/*
 * Loads one stored order and shows it in the review window, starting from the code of any of its
 * tasks. The task row gives the order's code, and that code selects the header, the tasks and the
 * material lines. Each statement's result is held in memory as a Rows, and the write functions
 * turn it into box and cell texts only after the reads have succeeded. Helpers for text, numbers
 * and dates settle how null, zero and missing values appear.
 */
#include "review/reviewopen.h"

#include "core/databasefailure.h"
#include "core/displayformats.h"
#include "core/numberformat.h"
#include "core/runsql.h"
#include "core/valuetext.h"
#include "platform/childwindows.h"
#include "platform/grid/sheetgrid.h"
#include "platform/messageservice.h"
#include "platform/parameterlabel.h"
#include "platform/windowregistry.h"
#include "review/form4009.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVariant>

#include <functional>

namespace {

// One read row: its values, and the statement's columns by lower-case name.
struct Row
{
    // Points into the Rows that owns this row, so that Rows must stay in place and outlive it. It
    // must be set before value is called; a column name that is not found gives index -1 and thus
    // an invalid QVariant, not an error.
    const QHash<QString, int> *columns = nullptr;
    QVariantList values;

    QVariant value(const QString &column) const { return values.value(columns->value(column, -1)); }
};

struct Rows
{
    QHash<QString, int> columns;
    QList<Row> rows;
};

// The rows of a statement; a failure is shown.
bool readRows(DbScope &scope, const QString &sql, const QString &key, Rows *read)
{
    // The statement must have exactly one placeholder, for the key. Rows are appended to what the
    // caller passes in, so each call needs a fresh Rows.
    DbResult rs = RunSql(scope, sql, {key});
    if (!rs) {
        ShowDatabaseFailure(rs);
        return false;
    }
    const int count = rs->fieldCount();
    // Names are stored in lower case because the lookup is case-sensitive; callers must ask in
    // lower case whatever case the database reports.
    for (int i = 0; i < count; ++i)
        read->columns.insert(rs->fieldName(i).toLower(), i);
    for (; !rs->eof(); rs->moveNext()) {
        read->rows.append(Row{&read->columns, rs->rowValues()});
    }
    rs->close();
    return true;
}

QString text(const Row &row, const char *column)
{
    return ValueText(row.value(QLatin1String(column)));
}

double number(const Row &row, const char *column)
{
    return row.value(QLatin1String(column)).toDouble();
}

bool isZero(const Row &row, const char *column)
{
    const QVariant v = row.value(QLatin1String(column));
    // Text that does not parse as a number converts to 0 as well, so it counts as zero here.
    return !v.isValid() || v.isNull() || v.toDouble() == 0;
}

QString formatted(const Row &row, const char *column, const QString &format)
{
    return Format(number(row, column), format);
}

// The cell of a stored number: empty when 0 or null.
QString unlessZero(const Row &row, const char *column, const QString &shown)
{
    return isZero(row, column) ? QString() : shown;
}

QDate dateOf(const QVariant &value)
{
    // Some columns may arrive as text. Then the first ten characters are read as an ISO date, so
    // 2024-03-05 08:30:00 gives 2024-03-05, and anything unreadable gives an invalid date that
    // callers must test for.
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return value.toDate();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

void writeHeader(Form4009 &w, const Row &h)
{
    w.Lab_code->setText(text(h, "scd_cpcode"));
    // The date part is the first eight characters; the sequence is all the
    // rest, so the two boxes give back the stored number whatever its length.
    const QString number = text(h, "scd_dh");
    // A stored 20240305012 splits into 20240305 and 012. A number of eight characters or fewer
    // leaves the second box empty.
    w.Text.at(0)->setText(number.left(8));
    w.Text.at(1)->setText(number.mid(8));
    if (const QDate day = dateOf(h.value(QStringLiteral("scd_scrq"))); day.isValid())
        w.DT.at(0)->setDate(day);
    w.Text.at(2)->setText(text(h, "scd_zdr"));
    const QDate made = dateOf(h.value(QStringLiteral("scd_zdrq")));
    w.Text.at(3)->setText(made.isValid() ? made.toString(Qt::ISODate) : QString());
    w.Text.at(4)->setText(text(h, "scd_cpid"));
    w.Text.at(5)->setText(text(h, "scd_cpmc"));
    // The stored text goes into the edit field as it is, so a workshop or unit that is not among
    // the box's items still shows.
    w.Combo.at(0)->setEditText(text(h, "scd_sccj"));
    w.Text.at(6)->setText(text(h, "scd_sm"));
    w.Text1->setText(formatted(h, "scd_tjhj", FmtVolume));
    w.Combo1->setEditText(text(h, "scd_tjdw"));
    w.Text2->setText(formatted(h, "scd_zlhj", FmtQuantity));
    w.Combo2->setEditText(text(h, "scd_zldw"));
    w.Text3->setText(formatted(h, "scd_ylzlhj", FmtQuantity));
    w.Combo3->setEditText(text(h, "scd_ylzldw"));
    w.txt_zzgy->setPlainText(text(h, "scd_zzgy"));
    // A null counter becomes 0. This value is what a later save or delete compares with the stored
    // row.
    w.scd_ver->setText(QString::number(h.value(QStringLiteral("scd_ver")).toInt()));
}

void writeTasks(sheet::SheetGrid &grid, const QList<Row> &tasks)
{
    // Shrinking to the two rows above the tasks drops the earlier order's rows before the new ones
    // are added.
    grid.setRows(2);
    grid.setRows(2 + int(tasks.size()));
    int r = 2;
    for (const Row &t : tasks) {
        // The position in this list decides the column: entry 0 goes to column 1, so the volume
        // total at entry 9 lands in column 10. Form4009 sums columns 10 and 13 with their units in
        // 11 and 14, so entries must not be reordered or inserted without changing it too.
        const QStringList cells{
            text(t, "scd_mx_code"),
            text(t, "scd_mx_yslb"),
            text(t, "scd_mx_ysmc"),
            text(t, "scd_mx_khmc"),
            text(t, "scd_mx_sl"),
            unlessZero(t, "scd_mx_cd", text(t, "scd_mx_cd")),
            unlessZero(t, "scd_mx_kd", text(t, "scd_mx_kd")),
            unlessZero(t, "scd_mx_gd", text(t, "scd_mx_gd")),
            unlessZero(t, "scd_mx_tj", formatted(t, "scd_mx_tj", FmtVolume)),
            unlessZero(t, "scd_mx_tjhj", formatted(t, "scd_mx_tjhj", FmtVolume)),
            text(t, "scd_mx_tjdw"),
            unlessZero(t, "scd_mx_zl", formatted(t, "scd_mx_zl", FmtQuantity)),
            unlessZero(t, "scd_mx_zlhj", formatted(t, "scd_mx_zlhj", FmtQuantity)),
            text(t, "scd_mx_zldw"),
        };
        for (int c = 0; c < cells.size() && c + 1 < grid.cols(); ++c)
            grid.setCellText(r, c + 1, cells.at(c));
        ++r;
    }
}

void writeMaterials(sheet::SheetGrid &grid, const QList<Row> &lines)
{
    using Cell = std::function<QString(const Row &)>;
    // Material columns are matched by caption, not by position, so the grid may show them in
    // another order or leave some out. A column with a caption not listed here is not filled.
    const QHash<QString, Cell> byCaption{
        {QStringLiteral("序号"), [](const Row &l) { return text(l, "scd_pf_xuhao"); }},
        {QStringLiteral("编号"), [](const Row &l) { return text(l, "scd_pf_ylid"); }},
        {QStringLiteral("原料名称"), [](const Row &l) { return text(l, "scd_pf_ylmc"); }},
        {QStringLiteral("别名"), [](const Row &l) { return text(l, "scd_pf_bm"); }},
        {QStringLiteral("百分比"), [](const Row &l) { return formatted(l, "scd_pf_bfb", FmtPercent); }},
        {QStringLiteral("用量"), [](const Row &l) { return formatted(l, "scd_pf_yl", FmtQuantity); }},
        {QStringLiteral("计量单位"), [](const Row &l) { return text(l, "scd_pf_jldw"); }},
        {QStringLiteral("型号"), [](const Row &l) { return text(l, "scd_pf_xh"); }},
        {QStringLiteral("规格"), [](const Row &l) { return text(l, "scd_pf_gg"); }},
        {QStringLiteral("产地"), [](const Row &l) { return text(l, "scd_pf_cd"); }},
    };
    grid.setRows(1);
    grid.setRows(1 + int(lines.size()));
    int r = 1;
    for (const Row &l : lines) {
        // The line's code goes to column 1 whatever its caption; matching by caption starts at
        // column 2. The captions in row 0 must already be in place, or no further cell is filled.
        grid.setCellText(r, 1, text(l, "scd_pf_code"));
        for (int c = 2; c < grid.cols(); ++c) {
            const auto cell = byCaption.constFind(grid.cellText(0, c));
            if (cell != byCaption.cend())
                grid.setCellText(r, c, (*cell)(l));
        }
        ++r;
    }
}

} // namespace

bool OpenOrderForReview(const QString &taskCode)
{
    // Declared outside the inner block so that the results outlive the database scope, which ends
    // before the window is touched.
    Rows task, header, tasks, lines;
    {
        DbScope scope;
        if (!readRows(scope, QStringLiteral("select scd_mx_sscode from scd_mx_table where scd_mx_code = ?"),
                      taskCode, &task))
            return false;
        if (task.rows.isEmpty())
            return false;
        // The key passed in names a task, but the reads that follow need the code of the order
        // that owns it.
        const QString order = text(task.rows.first(), "scd_mx_sscode");
        if (!readRows(scope, QStringLiteral("select * from scd_table where scd_code = ?"), order, &header))
            return false;
        if (header.rows.isEmpty()) {
            // Another order's header over this order's lines would mislead.
            MessageService::box(OrderGoneText, QStringLiteral("系统提示"), MessageButtons::Ok,
                                MessageIcon::Exclamation);
            return false;
        }
        if (!readRows(scope, QStringLiteral("select * from scd_mx_table where scd_mx_sscode = ?"), order, &tasks)
            || !readRows(scope,
                         QStringLiteral("select * from scd_pf_table where scd_pf_sscode = ? order by scd_pf_xuhao"),
                         order, &lines))
            return false;
    }

    Form4009 *window = WindowRegistry::get<Form4009>();
    window->scd_code->setText(text(header.rows.first(), "scd_code"));
    writeHeader(*window, header.rows.first());
    // Both grids paint once, when filled.
    for (sheet::SheetGrid *grid : {window->Grid1, window->Grid2})
        grid->setRedraw(false);
    writeTasks(*window->Grid1, tasks.rows);
    writeMaterials(*window->Grid2, lines.rows);
    for (sheet::SheetGrid *grid : {window->Grid1, window->Grid2}) {
        grid->setRedraw(true);
        grid->refresh();
    }
    // A row number kept from the earlier order could point to a task of this one. With 0, below
    // the first task row, the delete command asks for a selection first.
    window->SelectedTaskRow = 0;
    ChildWindows::showMaximised(window);
    return true;
}
