/*
 * Edits the formula of one product: header values, process text and raw material lines. load()
 * lays out the grid and creates Timer1, which runs loadFormula(); a new code in Lab_code or the
 * refresh button starts it again. loadFormula() fills the widgets and also m_records, the stored
 * values that saving, adding, deleting and clearing work against and keep in step. Those four
 * commands pass through guarded(), so none starts during a load or inside another. Row 0 of the
 * grid holds the captions, and hidden column 1 holds the line code that ties a row to its entry in
 * m_records.lines.
 */
#include "formulas/form3003.h"

#include "core/databasefailure.h"
#include "core/displayformats.h"
#include "core/guidcode.h"
#include "core/numberformat.h"
#include "core/numberparse.h"
#include "core/runsql.h"
#include "core/schema.h"
#include "core/tablestatements.h"
#include "designs/listselect.h"
#include "designs/recorddeletion.h"
#include "formulas/form3004.h"
#include "formulas/formulalines.h"
#include "grids/columnpersistence.h"
#include "grids/gridlayout.h"
#include "grids/gridsettingstable.h"
#include "platform/commandbutton.h"
#include "platform/fieldorder.h"
#include "platform/grid/sheetgrid.h"
#include "platform/keypreview.h"
#include "platform/loadtimer.h"
#include "platform/messageservice.h"
#include "platform/numberbox.h"
#include "platform/parameterlabel.h"
#include "platform/twips.h"
#include "platform/waitpicture.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>

// Columns are found by comparing these texts with row 0 of the grid, here and in the raw material
// picker. They must match the captions of the column settings; otherwise percentColumn() finds
// nothing and the total stops following the grid.
const QString Form3003::NumberCaption = QStringLiteral("序号");
const QString Form3003::PercentCaption = QStringLiteral("原料用量(%)");

namespace {

const QString Title = QStringLiteral("系统提示");
const QStringList WeightUnits{QStringLiteral("千克"), QStringLiteral("公斤"), QStringLiteral("斤"),
                              QStringLiteral("克")};
const QStringList VolumeUnits{QStringLiteral("立方毫米"), QStringLiteral("立方厘米"), QStringLiteral("立方米")};

const TableDef &lineTable()
{
    return *Schema::shipped().table(QStringLiteral("cppf_table"));
}

QFrame *band(const QString &name, QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

QLabel *caption(const QString &text, double left, double top, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    Twips::setGeometry(label, left, top, 1300, 330);
    return label;
}

bool confirmed(const QString &question)
{
    return MessageService::box(question, Title, MessageButtons::OkCancel, MessageIcon::Question)
           == MessageAnswer::Ok;
}

void tell(const QString &text)
{
    MessageService::box(text, Title, MessageButtons::Ok, MessageIcon::Information);
}

// The unit box shows the stored unit; one its list lacks joins the list, so
// that a save keeps it.
void showUnit(QComboBox *box, const QStringList &units, const QString &stored)
{
    // Clearing first drops a unit that an earlier product added. With 吨 stored, the weight box
    // gets five entries, 吨 last and selected; an empty unit likewise becomes an empty entry, so
    // that no other unit is shown in its place.
    box->clear();
    box->addItems(units);
    if (!units.contains(stored))
        box->addItem(stored);
    box->setCurrentText(stored);
}

} // namespace

Form3003::Form3003()
    : m_keys(new KeyPreview(this))
    , m_fields(new FieldOrder(this))
{
    setObjectName(QStringLiteral("Form3003"));
    setWindowTitle(QStringLiteral("    产品配方修改    "));
    // connectActions() needs the buttons, Grid1 and Lab_code to exist, and layOut(), run by resize
    // events, places nearly everything the first two calls create, so creation comes first.
    createHeader();
    createGridAndBands();
    connectActions();
    resize(Twips::size(15360, 11520));
}

void Form3003::createHeader()
{
    Frame1 = ButtonFrame(this, 0);
    // A step of 1410 with a width of 1350 leaves a gap of 60 twips: the button at index 2 runs
    // from 2940 to 4290 and the next starts at 4350.
    const auto button = [this](const char *name, const char *text, int index) {
        // "配方保存(F12)" needs the wider button.
        return CommandButton(Frame1, QString::fromLatin1(name), QString::fromUtf8(text), 120 + index * 1410, 180,
                             1350);
    };
    Command1 = button("Command1", "配方保存(F12)", 0);
    command3 = button("command3", "清空(F7)", 1);
    Command2 = button("Command2", "添加原料(F6)", 2);
    command4 = button("command4", "删除原料(F8)", 3);
    Command6 = button("Command6", "刷新(F5)", 4);
    Command5 = button("Command5", "关闭(Esc)", 5);

    Frame3 = band(QStringLiteral("Frame3"), this);
    const char *labels[] = {"编    号:", "产品名称:", "别    名:", "板材标准重量:", "板材标准体积:"};
    const double lefts[] = {240, 4440, 8640, 240, 4440};
    const double tops[] = {400, 400, 400, 1300, 1300};
    // Indexes 0 to 2 identify the product and are read-only; 3 and 4 are the weight and volume
    // that can be edited. Their boxes are narrower to leave room for the unit: the weight box ends
    // at 240 + 1340 + 1500 = 3080 and Combo1 starts at 3140.
    for (int i = 0; i < 5; ++i) {
        caption(QString::fromUtf8(labels[i]), lefts[i], tops[i] + 30, Frame3);
        if (i >= 3) {
            auto *box = new NumberBox(Frame3);
            // A non-number becomes "0" when the box is left; no reformatting.
            box->setNumericCheck([](const QString &text) { return IsNumeric(text); });
            Text[i] = box;
        } else {
            Text[i] = new QLineEdit(Frame3);
            Text[i]->setReadOnly(true);
        }
        Text[i]->setObjectName(QStringLiteral("Text(%1)").arg(i));
        Twips::setGeometry(Text[i], lefts[i] + 1340, tops[i], i >= 3 ? 1500 : 2700, 360);
    }
    Combo1 = new QComboBox(Frame3);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Twips::setGeometry(Combo1, 240 + 2900, 1300, 1100, 360);
    Combo2 = new QComboBox(Frame3);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Twips::setGeometry(Combo2, 4440 + 2900, 1300, 1300, 360);

    // The read-only boxes get an entry mode but stay out of the order, which runs weight, its
    // unit, volume, its unit.
    for (int i = 0; i < 3; ++i)
        m_fields->setEntry(Text[i], FieldOrder::Entry::SelectText);
    m_fields->add(Text[3]);
    m_fields->add(Combo1);
    m_fields->add(Text[4]);
    m_fields->add(Combo2);
    m_fields->setButton(Command1);
}

void Form3003::createGridAndBands()
{
    Grid1 = new sheet::SheetGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->applyListPreset();
    // Set after the preset so that the grid ends up editable, whatever the preset chose;
    // percentages are typed straight into the cells.
    Grid1->setReadOnly(false);
    // Columns 0 and 1 must keep their places: the line code is read from column 1 by number, while
    // columns from 2 on are found by caption.
    Grid1->setFirstMovableColumn(2);
    Grid1->setRows(1);
    // CurrentRow is handed over by address; the editor's own code only resets it to 0.
    ConnectColumnPersistence(*Grid1, {&GridSettingsTables::get(u"cppf"), true, true}, &CurrentRow);

    Label3 = new QLabel(QStringLiteral("制作工艺及方法"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setFrameShape(QFrame::StyledPanel);
    Text2 = new QPlainTextEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Frame2 = band(QStringLiteral("Frame2"), this);
    caption(QStringLiteral("原料用量"), 240, 180, Frame2);
    Text1 = new QLineEdit(Frame2);
    Text1->setObjectName(QStringLiteral("Text1"));
    Twips::setGeometry(Text1, 1340, 150, 1500, 330);
    caption(QStringLiteral("%"), 2900, 180, Frame2);

    Picture1 = band(QStringLiteral("Picture1"), this);
    Label1 = new QLabel(QStringLiteral("注释：原料用量=(板材标准重量÷板材标准体积)*原料所占百分比"), Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: red;"));
    Twips::move(Label1, 150, 120);
    Label1->adjustSize();

    Lab_code = new ParameterLabel(QStringLiteral("Lab_code"), this);
    Lab_code->hide();
    picLOAD = new WaitPicture(QStringLiteral("正在处理数据，请稍候......"), this);
    picLOAD->hide();
}

void Form3003::connectActions()
{
    const struct { QPushButton *button; Qt::Key key; void (Form3003::*action)(); } actions[] = {
        {Command1, Qt::Key_F12, &Form3003::Command1_Click}, {command3, Qt::Key_F7, &Form3003::command3_Click},
        {Command2, Qt::Key_F6, &Form3003::Command2_Click},  {command4, Qt::Key_F8, &Form3003::command4_Click},
        {Command6, Qt::Key_F5, &Form3003::Command6_Click},  {Command5, Qt::Key_Escape, &Form3003::Command5_Click},
    };
    // A click and its key run the same member function. The key's lambda copies the action because
    // the table is a local that is gone by the time a key is pressed.
    for (const auto &a : actions) {
        connect(a.button, &QPushButton::clicked, this, a.action);
        m_keys->map(a.key, [this, action = a.action] { (this->*action)(); });
    }
    connect(Grid1, &sheet::SheetGrid::cellChanged, this, &Form3003::percentChanged);
    // Another product in Lab_code is read at once, as 刷新 would: the shown
    // values and the saved product never part.
    connect(Lab_code, &ParameterLabel::textChanged, this, [this](const QString &code) {
        // Timer1 is null until load() has run. A code set before that starts nothing here and is
        // picked up by the first load, which reads Lab_code itself.
        if (code != m_records.product && Timer1)
            Timer1->start();
    });
}

void Form3003::load()
{
    {
        // A layout that can't be read is reported, but the window goes on: the code column is
        // locked, the unit boxes are filled and the timer is created all the same.
        DbScope scope;
        QString error;
        if (!LoadGridLayout(scope, *Grid1, GridLayouts::cppf(), &error))
            ShowDatabaseFailure(error);
    }
    // The code column stays out of sight and out of reach of typing.
    Grid1->setColumnLocked(1, true);
    Combo1->addItems(WeightUnits);
    Combo2->addItems(VolumeUnits);
    // Created last, when the grid is laid out, because loadFormula() builds its select from the
    // grid's columns. A non-null Timer1 also tells the other methods that load() has run.
    Timer1 = new LoadTimer(this, 500, picLOAD, [this] { loadFormula(); });
}

void Form3003::loadFormula()
{
    Grid1->setRows(1);
    // The rows are new: no line is chosen.
    CurrentRow = 0;
    const QString code = Lab_code->text();
    // The stored values are replaced before anything is read, so a load that fails part way leaves
    // no record or line of the previous product to save against.
    m_records = FormulaRecords{code, {}, {}};
    DbScope scope;
    {
        DbResult product = RunSql(scope, TableStatements::selectByKey(*Schema::shipped().table(
                                             QStringLiteral("cpsx_table"))),
                                  {code});
        if (!product) {
            ShowDatabaseFailure(product);
            return;
        }
        // A product that is gone leaves the header as it was; a save then
        // writes nothing.
        if (!product->eof()) {
            showProduct(*product);
            m_records.productRecord.take(*product);
        }
    }
    // The lines are read twice. This pass keeps each whole record under its line code for a later
    // save to compare with; FillList() below fetches them again for display, through a select
    // built from the grid's columns.
    DbResult stored = RunSql(scope, TableStatements::selectByKey(lineTable(), QStringLiteral("cppf_sscp")), {code});
    if (!stored) {
        ShowDatabaseFailure(stored);
        return;
    }
    for (; !stored->eof(); stored->moveNext())
        m_records.lines[stored->text(QStringLiteral("cppf_code"))].take(*stored);

    const GridSettingsTable &t = GridSettingsTables::get(u"cppf");
    QHash<QString, QueryField> fields;
    QString error;
    if (!ReadListFields(scope, t, &fields, &error)) {
        ShowDatabaseFailure(error);
        return;
    }
    const std::optional<ListSelect> select = BuildListSelect(*Grid1, fields, t, QStringLiteral("cppf_code"));
    if (!select) {
        ShowDatabaseFailure(QStringLiteral("列设置中的字段无效"));
        return;
    }
    // Any result but Filled is reported, yet the total is still worked out from whatever rows the
    // grid then holds.
    if (FillList(scope, *Grid1, *select, t.dataTable,
                 QStringLiteral(" WHERE cppf_sscp = ?") + FormulaLines::orderBy(), {code}, &error)
        != ListFill::Filled)
        ShowDatabaseFailure(error);
    showTotal();
}

void Form3003::showProduct(const RecordSet &product)
{
    Text[0]->setText(product.text(QStringLiteral("cpsx_ID")));
    Text[1]->setText(product.text(QStringLiteral("cpsx_name")));
    Text[2]->setText(product.text(QStringLiteral("cpsx_bm")));
    // Weight and volume go into the boxes as formatted text, and save() later passes on the text
    // of the boxes, not the number read here.
    Text[3]->setText(Format(product.field(QStringLiteral("cpsx_bzzlsl")).toDouble(), FmtQuantity));
    Text[4]->setText(Format(product.field(QStringLiteral("cpsx_bztjsl")).toDouble(), FmtVolume));
    showUnit(Combo1, WeightUnits, product.text(QStringLiteral("cpsx_bzzldw")));
    showUnit(Combo2, VolumeUnits, product.text(QStringLiteral("cpsx_bztjdw")));
    Text2->setPlainText(product.text(QStringLiteral("cpsx_zzgy")));
}

// Looked up afresh on each call because columns from 2 on can be moved. The result is -1 when no
// column carries the caption, and callers must allow for that.
int Form3003::percentColumn() const
{
    for (int c = 2; c < Grid1->cols(); ++c) {
        if (Grid1->cellText(0, c) == PercentCaption)
            return c;
    }
    return -1;
}

int Form3003::rowOfLine(const QString &code) const
{
    // An empty code would otherwise match a row whose column 1 is empty. Row 0 is the caption row,
    // so 0 can stand for not found.
    if (code.isEmpty())
        return 0;
    for (int r = 1; r < Grid1->rows(); ++r) {
        if (Grid1->cellText(r, 1) == code)
            return r;
    }
    return 0;
}

void Form3003::percentChanged(int row, int col)
{
    // Besides the caption row and other columns, this also ignores every change while the
    // percentage column is absent, since percentColumn() is then -1.
    if (row < 1 || col != percentColumn())
        return;
    if (!IsNumeric(Grid1->cellText(row, col))) {
        // The write reports a change of its own, which finds a number.
        Grid1->setCellText(row, col, QStringLiteral("0"));
        // Typing abc runs this method twice: the nested call, set off by writing 0, has already
        // refreshed the total, so the outer one has nothing left to do.
        return;
    }
    showTotal();
}

void Form3003::showTotal()
{
    // Without a percentage column Text1 keeps the text it had.
    const int col = percentColumn();
    if (col < 0)
        return;
    // Each cell's leading number; an empty or unpicked cell counts 0.
    double total = 0;
    for (int r = 1; r < Grid1->rows(); ++r)
        total += Val(Grid1->cellText(r, col));
    // Cells of 60, 39.5 and an empty one add up to 99.5 before formatting.
    Text1->setText(Format(total, FmtPercent));
}

// Commands stop at message boxes and database calls, so another click or key could arrive before
// the first is finished and change the rows it is working on. A command that arrives during a load
// is dropped, not queued. Before load() has run there is no timer to ask, and only m_guard
// applies.
template<class F>
void Form3003::guarded(F &&command)
{
    if (Timer1 && Timer1->isLoading())
        return;
    m_guard.run(std::forward<F>(command));
}

void Form3003::Command1_Click()
{
    guarded([this] { save(); });
}

void Form3003::command3_Click()
{
    guarded([this] { clearLines(); });
}

void Form3003::Command2_Click()
{
    guarded([this] { addLine(); });
}

void Form3003::command4_Click()
{
    guarded([this] { deleteLine(); });
}

void Form3003::Command6_Click()
{
    // Needs no guarded(), as it only starts the timer. The reload that follows replaces unsaved
    // edits with the stored values.
    if (Timer1)
        Timer1->start();
}

void Form3003::Command5_Click()
{
    close();
}

void Form3003::save()
{
    // The header carries no product code: the target comes from m_records, not from Lab_code, so a
    // code that has arrived but is not yet loaded can't receive the values of the product on
    // screen.
    const FormulaHeader header{Text[3]->text(), Text[4]->text(), Combo1->currentText(), Combo2->currentText(),
                               Text2->toPlainText()};
    if (SaveFormula(header, *Grid1, &m_records))
        tell(QStringLiteral("保存成功！"));
}

void Form3003::addLine()
{
    // Without a loaded product the new line would have nothing to belong to in cppf_sscp.
    if (m_records.product.isEmpty())
        return;
    // The line is stored at once, blank, and the raw material is chosen afterwards. Closing the
    // picker without a choice therefore leaves a blank line in both the table and the grid.
    const QString code = NewGuidCode();
    DbScope scope;
    DbResult line = RunSql(scope, TableStatements::selectNone(lineTable()));
    if (!line) {
        ShowDatabaseFailure(line);
        return;
    }
    // The cost price keeps the column's default.
    bool written = line->addNew() && line->setField(QStringLiteral("cppf_code"), code);
    // Each && skips the remaining fields once one is refused, so update() is reached only when
    // every value was accepted.
    for (const char *text : {"cppf_num", "cppf_ID", "cppf_name", "cppf_bm", "cppf_xh", "cppf_gg", "cppf_cd",
                             "cppf_bz", "cppf_jldw", "cppf_yllb", "cppf_sm"})
        written = written && line->setField(QString::fromLatin1(text), QString());
    written = written && line->setField(QStringLiteral("cppf_ylyl"), 0.0)
              && line->setField(QStringLiteral("cppf_sscp"), m_records.product) && line->update();
    if (!written) {
        ShowDatabaseFailure(line->errorText());
        return;
    }
    // What a later save compares with is what the database now holds.
    DbResult added = RunSql(scope, TableStatements::selectByKey(lineTable(), QStringLiteral("cppf_code")), {code});
    // An empty result counts as a failure too, as there would be nothing to compare with. The line
    // is then in the table but not in the grid, and the next load brings it in.
    if (!added || added->eof()) {
        ShowDatabaseFailure(added);
        return;
    }
    m_records.lines[code].take(*added);
    // The old row count is the new row's index: with the captions and two lines, rows() is 3, the
    // grid grows to 4 and the line goes into row 3. Its code must be in column 1 before the picker
    // opens, because the picker finds the row by it.
    const int r = Grid1->rows();
    Grid1->setRows(r + 1);
    Grid1->setCellText(r, 1, code);

    Form3004 *picker = WindowRegistry::get<Form3004>();
    picker->Label1->setText(QString::number(r));
    picker->Lab_code->setText(code);
    // show() doesn't wait for a choice, so the command ends here and the editor stays usable. The
    // row may move or vanish meanwhile, which is why the picker is given the code as well as the
    // row number.
    picker->show();
    picker->raise();
    picker->activateWindow();
}

void Form3003::deleteLine()
{
    // Row 0 is the caption row, and a number past the end may be left from a longer list.
    if (CurrentRow < 1 || CurrentRow >= Grid1->rows())
        return;
    if (!confirmed(QStringLiteral("确认是否删除？")))
        return;
    // Row and code are taken before anything is removed, since afterwards the same row number
    // belongs to the next line.
    const int row = CurrentRow;
    const QString code = Grid1->cellText(row, 1);
    DbScope scope;
    const DeleteOutcome outcome = DeleteRecordByCode(scope, lineTable(), QStringLiteral("cppf_code"), code);
    if (outcome == DeleteOutcome::Failed)
        return;
    // A line another user deleted meanwhile leaves the grid too, but the
    // user is told it was not this delete.
    Grid1->removeItem(row);
    m_records.lines.remove(code);
    // Once row 2 is removed, the former row 3 takes its number; without the reset, pressing F8
    // again could aim at a line the user never chose.
    CurrentRow = 0;
    showTotal();
    tell(outcome == DeleteOutcome::Deleted ? QStringLiteral("删除成功！")
                                           : QStringLiteral("该原料记录已被其他用户删除！"));
}

void Form3003::clearLines()
{
    if (!confirmed(QStringLiteral("确认是否清空？")))
        return;
    DbScope scope;
    // One transaction spans all the deletes, so a failure half way doesn't leave the formula
    // partly cleared.
    DbTransaction transaction(scope);
    if (!transaction.isActive()) {
        ShowDatabaseFailure(transaction.errorText());
        return;
    }
    // Lines are deleted by the codes in the grid, not by product, so a line another user added
    // since the load stays in the table.
    for (int r = 1; r < Grid1->rows(); ++r) {
        const DbResult removed = RunSql(scope, TableStatements::deleteByKey(lineTable(), QStringLiteral("cppf_code")),
                                        {Grid1->cellText(r, 1)});
        if (removed.failed()) {
            ShowDatabaseFailure(removed);
            return;
        }
    }
    if (!transaction.commit()) {
        ShowDatabaseFailure(transaction.errorText());
        return;
    }
    // Grid and stored values are emptied only after the commit, so after a failure the editor
    // still shows the lines.
    CurrentRow = 0;
    Grid1->setRows(1);
    m_records.lines.clear();
    // Written directly, because showTotal() would keep the old figure when the percentage column
    // is absent.
    Text1->setText(Format(0, FmtPercent));
    tell(QStringLiteral("删除成功！"));
}

void Form3003::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void Form3003::layOut()
{
    const auto *sub = qobject_cast<const QMdiSubWindow *>(parentWidget());
    // Inside an MDI area the subwindow's width counts, otherwise the window's with its frame; sw
    // and sh below measure the area inside.
    const double w = Twips::fromPixels(sub ? sub->width() : frameGeometry().width());
    const double sw = Twips::fromPixels(width());
    const double sh = Twips::fromPixels(height());

    Twips::setGeometry(Frame1, 60, -30, w - 220, 645);
    Twips::setGeometry(Frame3, 60, 615, w - 220, 2500);
    // The grid takes two thirds of the width and the process text the rest: for w = 15360 that is
    // 10240, leaving 15360 - 10240 - 250 = 4870 before rounding to pixels.
    const double gridWidth = w / 6 * 4;
    // In a window too low for a positive height the grid keeps its last geometry. At sh = 11520 it
    // gets 6470 and ends at 9585, so the total band starts at 9535 and the note at 10180.
    if (sh - 5050 > 0)
        Twips::setGeometry(Grid1, 60, 3115, gridWidth, sh - 5050);
    // Read back, not calculated, so the parts beside and below line up with the grid even when it
    // was not resized.
    const QRect grid = Twips::geometry(Grid1);
    const double side = w - grid.width() - 250;
    if (side > 0) {
        const double left = grid.left() + grid.width() + 50;
        Twips::setGeometry(Label3, left, grid.top(), side, 420);
        if (grid.height() > 420)
            Twips::setGeometry(Text2, left, grid.top() + 420, side, grid.height() - 420);
    }
    Twips::setGeometry(Frame2, 60, grid.top() + grid.height() - 50, w - 220, 645);
    const QRect total = Twips::geometry(Frame2);
    Twips::setGeometry(Picture1, 60, total.top() + total.height(), w - 220, 1400);
    const QRect wait = Twips::geometry(picLOAD);
    Twips::setGeometry(picLOAD, sw / 2 - wait.width() / 2.0, sh / 2 - wait.height() / 2.0, 4905, 660);
}
