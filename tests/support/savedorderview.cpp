/*
 * Builds a stand-alone widget holding the controls an OrderView points to, and fills them from a
 * saved order in the database. The constructor creates the controls and registers the view, and
 * the destructor withdraws it. Between the two, load runs one DbScope through the grid layouts,
 * the header row, the task rows and the material rows, in that order. The layouts come first
 * because the material rows are placed by the captions found in the grid. A failure at any step
 * ends load with false, and whatever was filled before it stays on show.
 */
#include "support/savedorderview.h"

#include "core/displayformats.h"
#include "core/numberformat.h"
#include "core/runsql.h"
#include "grids/ordergridlayout.h"
#include "orders/ordercallers.h"
#include "platform/grid/sheetgrid.h"
#include "platform/parameterlabel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// Editable because load puts stored units in with setEditText, which has no effect on a QComboBox
// without a line edit; no list items are added here.
QComboBox *unitBox(QWidget *parent, const QString &name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    return box;
}

// Always returns false, so a caller can report the database's message and leave in one statement;
// a null error pointer is allowed.
bool failedWith(const DbResult &result, QString *error)
{
    if (error)
        *error = result.errorText();
    return false;
}

// A stored number as the task grid shows it: empty for 0.
QString shownNumber(const QVariant &value, const QString &format)
{
    const double number = value.toDouble();
    return number == 0 ? QString() : Format(number, format);
}

} // namespace

SavedOrderView::SavedOrderView()
{
    auto *layout = new QVBoxLayout(this);
    // load fills these boxes by index, 0 to 6, so their number and order must match the
    // assignments there.
    for (int i = 0; i < 7; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text(%1)").arg(i));
        m_view.Text << box;
        layout->addWidget(box);
    }
    m_view.DT0 = new QDateEdit(this);
    m_view.DT0->setObjectName(QStringLiteral("DT(0)"));
    m_view.Combo0 = unitBox(this, QStringLiteral("Combo(0)"));
    m_view.Lab_code = new ParameterLabel(QStringLiteral("Lab_code"), this);
    m_view.scd_code = new ParameterLabel(QStringLiteral("scd_code"), this);
    m_view.Grid1 = new sheet::SheetGrid(this);
    m_view.Grid2 = new sheet::SheetGrid(this);
    m_view.Text1 = new QLineEdit(this);
    m_view.Combo1 = unitBox(this, QStringLiteral("Combo1"));
    m_view.Text2 = new QLineEdit(this);
    m_view.Combo2 = unitBox(this, QStringLiteral("Combo2"));
    m_view.Text3 = new QLineEdit(this);
    m_view.Combo3 = unitBox(this, QStringLiteral("Combo3"));
    m_view.txt_zzgy = new QPlainTextEdit(this);
    // The element type is spelled out because the pointers are of different widget classes and no
    // common type would be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{m_view.DT0, m_view.Combo0, m_view.Grid1, m_view.Grid2,
                                                       m_view.Text1, m_view.Combo1, m_view.Text2, m_view.Combo2,
                                                       m_view.Text3, m_view.Combo3})
        layout->addWidget(w);
    m_view.Lab_code->hide();
    m_view.scd_code->hide();
    // Hands out the address of a member, so the registration must not outlive this object.
    RegisterReviewOrderView(&m_view);
}

SavedOrderView::~SavedOrderView()
{
    // Runs while m_view still exists, since members are destroyed only after the destructor body.
    RegisterReviewOrderView(nullptr);
}

bool SavedOrderView::load(const QString &code, QString *error)
{
    DbScope scope;
    if (!LoadOrderGridLayouts(scope, *m_view.Grid1, *m_view.Grid2, error))
        return false;
    DbResult header = RunSql(scope, QStringLiteral("select * from scd_table where scd_code = ?"), {code});
    if (!header)
        return failedWith(header, error);
    // A statement that succeeds without finding a row is a separate case from one that fails, and
    // gets its own message.
    if (header->eof()) {
        if (error)
            *error = QStringLiteral("no order ") + code;
        return false;
    }
    // The number is shown in two boxes: its first 8 characters and its last 3, so 20240305007
    // gives 20240305 and 007.
    const QString number = header->text(QStringLiteral("scd_dh"));
    m_view.Text.at(0)->setText(number.left(8));
    m_view.Text.at(1)->setText(number.right(3));
    m_view.Text.at(2)->setText(header->text(QStringLiteral("scd_zdr")));
    m_view.Text.at(3)->setText(header->field(QStringLiteral("scd_zdrq")).toDate().toString(Qt::ISODate));
    m_view.Text.at(4)->setText(header->text(QStringLiteral("scd_cpid")));
    m_view.Text.at(5)->setText(header->text(QStringLiteral("scd_cpmc")));
    m_view.Text.at(6)->setText(header->text(QStringLiteral("scd_sm")));
    m_view.DT0->setDate(header->field(QStringLiteral("scd_scrq")).toDate());
    m_view.Combo0->setEditText(header->text(QStringLiteral("scd_sccj")));
    m_view.Lab_code->setText(header->text(QStringLiteral("scd_cpcode")));
    m_view.scd_code->setText(code);
    // The totals go straight to Format, so a zero total is not blanked as zeros in the task grid
    // are.
    m_view.Text1->setText(Format(header->field(QStringLiteral("scd_tjhj")).toDouble(), FmtVolume));
    m_view.Combo1->setEditText(header->text(QStringLiteral("scd_tjdw")));
    m_view.Text2->setText(Format(header->field(QStringLiteral("scd_zlhj")).toDouble(), FmtQuantity));
    m_view.Combo2->setEditText(header->text(QStringLiteral("scd_zldw")));
    m_view.Text3->setText(Format(header->field(QStringLiteral("scd_ylzlhj")).toDouble(), FmtQuantity));
    m_view.Combo3->setEditText(header->text(QStringLiteral("scd_ylzldw")));
    header->close();

    DbResult tasks = RunSql(scope, QStringLiteral("select * from scd_mx_table where scd_mx_sscode = ?"), {code});
    if (!tasks)
        return failedWith(tasks, error);
    sheet::SheetGrid &taskGrid = *m_view.Grid1;
    // Drops the rows of an earlier load and keeps rows 0 and 1 as headings, so the first task
    // lands in row 2.
    taskGrid.setRows(2);
    for (; !tasks->eof(); tasks->moveNext()) {
        const auto field = [&](const char *name) { return tasks->field(QString::fromLatin1(name)); };
        const auto text = [&](const char *name) { return tasks->text(QString::fromLatin1(name)); };
        // The order of this list is the column order: the 14 cells go to columns 1 to 14 by
        // position, whatever the captions say.
        const QStringList cells{text("scd_mx_code"), text("scd_mx_yslb"), text("scd_mx_ysmc"), text("scd_mx_khmc"),
                                text("scd_mx_sl"), shownNumber(field("scd_mx_cd"), QString()),
                                shownNumber(field("scd_mx_kd"), QString()), shownNumber(field("scd_mx_gd"), QString()),
                                shownNumber(field("scd_mx_tj"), FmtVolume), shownNumber(field("scd_mx_tjhj"), FmtVolume),
                                text("scd_mx_tjdw"), shownNumber(field("scd_mx_zl"), FmtQuantity),
                                shownNumber(field("scd_mx_zlhj"), FmtQuantity), text("scd_mx_zldw")};
        // The row count before growing is the index of the row about to be added.
        const int row = taskGrid.rows();
        taskGrid.setRows(row + 1);
        for (int c = 1; c <= cells.size(); ++c)
            taskGrid.setCellText(row, c, cells.at(c - 1));
    }
    tasks->close();

    DbResult lines = RunSql(
        scope, QStringLiteral("select * from scd_pf_table where scd_pf_sscode = ? order by scd_pf_xuhao"), {code});
    if (!lines)
        return failedWith(lines, error);
    // Material columns are found by caption, so they may be laid out in any order; the percentage
    // and the amount are missing here because they need number formats.
    const QHash<QString, QString> columns{
        {QStringLiteral("序号"), QStringLiteral("scd_pf_xuhao")}, {QStringLiteral("编号"), QStringLiteral("scd_pf_ylid")},
        {QStringLiteral("原料名称"), QStringLiteral("scd_pf_ylmc")}, {QStringLiteral("别名"), QStringLiteral("scd_pf_bm")},
        {QStringLiteral("计量单位"), QStringLiteral("scd_pf_jldw")}, {QStringLiteral("型号"), QStringLiteral("scd_pf_xh")},
        {QStringLiteral("规格"), QStringLiteral("scd_pf_gg")}, {QStringLiteral("产地"), QStringLiteral("scd_pf_cd")}};
    sheet::SheetGrid &materials = *m_view.Grid2;
    // This grid has a single heading row, so materials start at row 1.
    materials.setRows(1);
    for (; !lines->eof(); lines->moveNext()) {
        const int row = materials.rows();
        materials.setRows(row + 1);
        materials.setCellText(row, 1, lines->text(QStringLiteral("scd_pf_code")));
        // Column 1 already holds the row's code, so the caption lookup starts at 2. A caption
        // matching no case, such as 备注, leaves its cell empty.
        for (int c = 2; c < materials.cols(); ++c) {
            const QString caption = materials.cellText(0, c);
            QString cell;
            if (caption == QStringLiteral("百分比"))
                cell = Format(lines->field(QStringLiteral("scd_pf_bfb")).toDouble(), FmtPercent);
            else if (caption == QStringLiteral("用量"))
                cell = Format(lines->field(QStringLiteral("scd_pf_yl")).toDouble(), FmtQuantity);
            else if (columns.contains(caption))
                cell = lines->text(columns.value(caption));
            materials.setCellText(row, c, cell);
        }
    }
    lines->close();
    return true;
}
