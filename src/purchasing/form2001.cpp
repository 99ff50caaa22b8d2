/*
 * Runs the purchase receipt entry window: a header, a grid of working lines from ls_cgrk_table and
 * a total. load() starts a blank receipt, and a short timer then reserves its number through
 * ReceiptPlaceholder. Lab_stcode holds the receipt's code and m_lineCodes the codes of the lines
 * entered; saving, laying out the grid again and closing work from these two. Lines arrive through
 * appendRecord() and rewriteRow(), which refresh the total. A successful save begins the next
 * receipt in the same window, while closing gives back what was not saved.
 */
#include "purchasing/form2001.h"

#include "core/columntotal.h"
#include "core/databasefailure.h"
#include "core/displayformats.h"
#include "core/guidcode.h"
#include "core/numberformat.h"
#include "core/numberparse.h"
#include "core/runsql.h"
#include "core/schema.h"
#include "core/tablestatements.h"
#include "designs/filllistrow.h"
#include "designs/recorddeletion.h"
#include "grids/columnpersistence.h"
#include "grids/columnsettingsstatements.h"
#include "grids/form001.h"
#include "grids/form002.h"
#include "grids/gridlayout.h"
#include "grids/gridsettingstable.h"
#include "grids/layoutcallers.h"
#include "platform/commandbutton.h"
#include "platform/fieldorder.h"
#include "platform/fittingtextbox.h"
#include "platform/grid/sheetgrid.h"
#include "platform/messageservice.h"
#include "platform/parameterlabel.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "purchasing/form2002.h"
#include "purchasing/form2003.h"
#include "purchasing/receiptplaceholder.h"
#include "purchasing/receiptsave.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

const QString Title = QStringLiteral("系统提示");
const QString NewDocument = QStringLiteral("新单据");
const QString ColumnSettingsKey = QStringLiteral("form2001");
constexpr int LastLineColumn = 19;
constexpr int AppendedRowHeight = 23;
constexpr double FieldHeight = 300;
constexpr double FirstBandHeight = 645;

// Built on the first call and kept, so the grid's column persistence, its row filling and the
// settings dialog work from the same settings table.
const GridLayout &lineLayout()
{
    static const GridLayout layout{&GridSettingsTables::get(u"ls_cgrk"),
                                   2,
                                   {{QStringLiteral("weight"), &DecQuantity}, {QStringLiteral("money"), &DecMoney}},
                                   true};
    return layout;
}

const TableDef &lineTable()
{
    return *Schema::shipped().table(QStringLiteral("ls_cgrk_table"));
}

QFrame *frame(const QString &name, QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

// Sets the caption 45 twips below the given top, so a label and a box can be passed the same row
// value: row 300 puts the label at 345 and the box at 300.
QLabel *label(const QString &name, const QString &text, QWidget *parent, double left, double top)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    Twips::move(l, left, top + 45);
    l->adjustSize();
    return l;
}

// Box selects the widget class to create, a plain line edit unless stated; the total box passes
// FittingTextBox. The result is handed back as a QLineEdit either way.
template<class Box = QLineEdit>
QLineEdit *box(const QString &name, QWidget *parent, double left, double top, double width)
{
    auto *edit = new Box(parent);
    edit->setObjectName(name);
    Twips::setGeometry(edit, left, top, width, FieldHeight);
    return edit;
}

double atLeastZero(double twips)
{
    return std::max(0.0, twips);
}

} // namespace

// The create steps must come before connectActions(), which uses the widgets they make, and
// bindList() needs Grid1 to exist. The window is still blank afterwards; load() starts the
// receipt.
Form2001::Form2001()
    : m_fields(new FieldOrder(this))
{
    setObjectName(QStringLiteral("Form2001"));
    setWindowTitle(QStringLiteral("    采购入库    "));
    createTopBar();
    createHeader();
    createLines();
    connectActions();
    bindList(Grid1, nullptr, nullptr);
    resize(Twips::size(15360, 11520));
}

// Besides the buttons, this makes the hidden widgets that carry state. Combo4 tells whether the
// window holds a new document, Lab_code receives the supplier code from the picker, and Lab_stcode
// keeps the receipt's own code.
void Form2001::createTopBar()
{
    Frame1 = ButtonFrame(this, 15140);
    Command1 = CommandButton(Frame1, QStringLiteral("Command1"), QStringLiteral("保存()"), 105, 165);
    Command6 = CommandButton(Frame1, QStringLiteral("Command6"), QStringLiteral("关闭()"), 3870, 165);
    Combo4 = new QComboBox(Frame1);
    Combo4->setObjectName(QStringLiteral("Combo4"));
    Combo4->setEditable(true);
    Combo4->hide();
    Lab_code = new ParameterLabel(QStringLiteral("Lab_code"), Frame1);
    Lab_code->hide();
    Lab_stcode = new ParameterLabel(QStringLiteral("Lab_stcode"), Frame1);
    Lab_stcode->hide();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One start gives one firing, so a receipt is numbered once; startReceipt() starts the timer
    // again for the next one.
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);
}

// Lab, Text, DT and Combo are filled by appending, so the order of these statements decides the
// index by which the other methods reach a field. Text(0) and Text(1) are the two halves of the
// receipt number, and Text(4) and Text(5) the supplier's number and name.
void Form2001::createHeader()
{
    Frame2 = frame(QStringLiteral("Frame2"), this);
    const double row1 = 300;
    const double row2 = 900;
    Lab << label(QStringLiteral("Lab(0)"), QStringLiteral("入库单号"), Frame2, 500, row1);
    QFont bold = Lab.at(0)->font();
    bold.setBold(true);
    Lab.at(0)->setFont(bold);
    Lab.at(0)->adjustSize();
    Text << box(QStringLiteral("Text(0)"), Frame2, 1545, row1, 1155);
    Text << box(QStringLiteral("Text(1)"), Frame2, 2715, row1, 660);
    Lab << label(QStringLiteral("Lab(1)"), QStringLiteral("采购日期"), Frame2, 4050, row1);
    auto *date = new QDateEdit(QDate::currentDate(), Frame2);
    date->setObjectName(QStringLiteral("DT(0)"));
    date->setCalendarPopup(true);
    date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    Twips::setGeometry(date, 5080, row1, 1830, FieldHeight);
    DT << date;
    Lab << label(QStringLiteral("Lab(2)"), QStringLiteral("采购员"), Frame2, 7750, row1);
    Text << box(QStringLiteral("Text(2)"), Frame2, 8615, row1, 1830);
    Lab << label(QStringLiteral("Lab(3)"), QStringLiteral("制单日期"), Frame2, 11100, row1);
    Text << box(QStringLiteral("Text(3)"), Frame2, 12150, row1, 1830);

    Lab << label(QStringLiteral("Lab(4)"), QStringLiteral("供应商代码"), Frame2, 300, row2);
    Text << box(QStringLiteral("Text(4)"), Frame2, 1545, row2, 1830);
    Lab << label(QStringLiteral("Lab(5)"), QStringLiteral("供应商名称"), Frame2, 3850, row2);
    Text << box(QStringLiteral("Text(5)"), Frame2, 5080, row2, 5385);
    Command7 = new QPushButton(QStringLiteral(".."), Text.at(5));
    Command7->setObjectName(QStringLiteral("Command7"));
    // Clicking the button leaves the keyboard focus where it was.
    Command7->setFocusPolicy(Qt::NoFocus);
    // The button is a child of Text(5), so its position counts from that box: it starts at 5055
    // and ends at 5355, 30 twips short of the right edge.
    Twips::setGeometry(Command7, 5385 - 330, 15, 300, FieldHeight - 30);
    Lab << label(QStringLiteral("Lab(6)"), QStringLiteral("支付方式"), Frame2, 11100, row2);
    auto *payment = new QComboBox(Frame2);
    payment->setObjectName(QStringLiteral("Combo(0)"));
    payment->setEditable(true);
    // Typed payment texts are accepted but do not join the list when Enter is pressed.
    payment->setInsertPolicy(QComboBox::NoInsert);
    Twips::setGeometry(payment, 12150, row2, 1860, FieldHeight);
    Combo << payment;
}

void Form2001::createLines()
{
    Frame3 = frame(QStringLiteral("Frame3"), this);
    Command8 = CommandButton(Frame3, QStringLiteral("Command8"), QStringLiteral("新增()"), 105, 165);
    Command9 = CommandButton(Frame3, QStringLiteral("Command9"), QStringLiteral("修改()"), 1327, 165);
    Command10 = CommandButton(Frame3, QStringLiteral("Command10"), QStringLiteral("删除()"), 2550, 165);
    Command12 = CommandButton(Frame3, QStringLiteral("Command12"), QStringLiteral("表格()"), 3885, 165);

    Grid1 = new sheet::SheetGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->applyListPreset();
    Grid1->setSelectionMode(sheet::SelectionMode::ByRow);
    Grid1->setAllowUserSort(false);
    Grid1->setFirstMovableColumn(2);
    Grid1->setRows(1);
    ConnectColumnPersistence(*Grid1, {lineLayout().table, true, true}, &CurrentRow);

    Frame4 = frame(QStringLiteral("Frame4"), this);
    label(QStringLiteral("Label2"), QStringLiteral("金额"), Frame4, 150, 170);
    Text1 = box<FittingTextBox>(QStringLiteral("Text1"), Frame4, 750, 170, 1800);
    QFont bold = Text1->font();
    bold.setBold(true);
    Text1->setFont(bold);
    Text1->setText(QStringLiteral("0"));

    Picture1 = frame(QStringLiteral("Picture1"), this);
    Label1 = new QLabel(QStringLiteral("注释："), Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: red;"));
    Twips::move(Label1, 150, 200);
    Label1->adjustSize();
}

// Runs once, after the widgets exist. The entry order given to m_fields and the Tab order differ:
// m_fields begins with the number boxes but names the date as its first field, while the Tab order
// puts the number boxes last.
void Form2001::connectActions()
{
    connect(Command1, &QPushButton::clicked, this, &Form2001::Command1_Click);
    connect(Command6, &QPushButton::clicked, this, &Form2001::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &Form2001::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &Form2001::Command8_Click);
    connect(Command9, &QPushButton::clicked, this, &Form2001::Command9_Click);
    connect(Command10, &QPushButton::clicked, this, &Form2001::Command10_Click);
    connect(Command12, &QPushButton::clicked, this, &Form2001::Command12_Click);
    connect(Timer1, &QTimer::timeout, this, &Form2001::Timer1_Timer);
    // Lab_code works as a signal: a changed code written there loads the supplier.
    connect(Lab_code, &ParameterLabel::textChanged, this, &Form2001::Lab_code_Change);

    using Entry = FieldOrder::Entry;
    m_fields->add(Text.at(0), Entry::SelectText);
    m_fields->add(Text.at(1), Entry::SelectText);
    m_fields->add(DT.at(0), Entry::Nothing);
    for (int i = 2; i <= 5; ++i)
        m_fields->add(Text.at(i), Entry::SelectText);
    m_fields->add(Combo.at(0), Entry::OpenList);
    m_fields->setButton(Command8);
    m_fields->setFirstField(DT.at(0));
    const QList<QWidget *> tabOrder{DT.at(0), Text.at(2), Text.at(3), Text.at(4), Text.at(5), Combo.at(0),
                                    Command8, Command1, Text.at(0), Text.at(1)};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));
    // The supplier boxes alone are watched, because typing in them opens the picker.
    for (int i : {4, 5})
        Text.at(i)->installEventFilter(this);
    // The key is the one Command12_Click() hands to the column settings dialog, so both must stay
    // the same.
    LayoutCallers::add(ColumnSettingsKey, this, [this] { layOutLines(); });
}

// Call once per window: a second call would append the six payment choices again.
void Form2001::load()
{
    Combo.at(0)->addItems({QStringLiteral("挂帐"), QStringLiteral("汇款"), QStringLiteral("免收"),
                           QStringLiteral("托收"), QStringLiteral("现金"), QStringLiteral("支票")});
    startReceipt();
    DT.at(0)->setFocus();
}

// The state of a freshly opened receipt window; the timer numbers it.
void Form2001::startReceipt()
{
    CurrentRow = 0;
    m_lineCodes.clear();
    Lab_stcode->setText(QString());
    Text.at(0)->setText(QString());
    Text.at(1)->setText(QString());
    DT.at(0)->setDate(QDate::currentDate());
    Text.at(2)->setText(QString());
    Text.at(3)->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    Text.at(4)->setText(QString());
    Text.at(5)->setText(QString());
    Combo.at(0)->setCurrentIndex(-1);
    Combo.at(0)->setEditText(QString());
    Text1->setText(QStringLiteral("0"));
    layOutLines();
    Timer1->start();
}

// Reserves the number for a new document with whatever the header holds at this moment. The number
// is counted for today's date, not for the purchase date in DT(0). If the reservation fails,
// Lab_stcode stays empty and Command1_Click() supplies a code when saving.
void Form2001::Timer1_Timer()
{
    Timer1->stop();
    if (Combo4->currentText() != NewDocument)
        return;
    ReceiptHeader header;
    header.purchaseDate = DT.at(0)->date();
    header.buyer = Text.at(2)->text();
    header.madeDate = Text.at(3)->text();
    header.supplierId = Text.at(4)->text();
    header.supplierName = Text.at(5)->text();
    header.payment = Combo.at(0)->currentText();
    header.amount = Text1->text();
    const ReceiptPlaceholder::Reservation reservation = ReceiptPlaceholder::reserve(header, QDate::currentDate());
    // Shown before the outcome is checked, so a failed reservation still leaves the date half of
    // the number on screen.
    Text.at(0)->setText(reservation.datePart);
    if (!reservation.ok) {
        Text.at(1)->setText(QString());
        // Running out of attempts has a message of its own; other failures are reported as
        // database errors.
        if (reservation.exhausted)
            MessageService::box(QStringLiteral("入库单号分配失败，请重新操作！"), Title, MessageButtons::Ok,
                                MessageIcon::Information);
        else
            ShowDatabaseFailure(reservation.error);
        return;
    }
    Text.at(1)->setText(reservation.sequence);
    Lab_stcode->setText(reservation.code);
}

void Form2001::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

// Places the bands from top to bottom and gives the grid the height left over, measuring the MDI
// frame when there is one. At an outer height of 11520 the grid gets 11520 - 645 - 2800 - 2000 =
// 6075 and ends at 9120; Frame4 starts 50 higher at 9070 and Picture1 at 9715. Heights of 5445 or
// less leave nothing for the grid.
void Form2001::layOut()
{
    const QWidget *outer = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
    const double W = Twips::fromPixels(outer->frameGeometry().width());
    const double H = Twips::fromPixels(outer->frameGeometry().height());
    const double gridHeight = H - FirstBandHeight - 2800 - 2000;
    // Minimised or too small for the fixed bands: the layout waits.
    if (W - 220 <= 0 || gridHeight <= 0)
        return;
    const double width = W - 220;
    Twips::setGeometry(Frame1, 60, -30, width, FirstBandHeight);
    Twips::setGeometry(Frame2, 60, 650, width, 1490);
    Twips::setGeometry(Frame3, 60, 2370, width, 645);
    Twips::setGeometry(Grid1, 60, 3045, width, gridHeight);
    Twips::setGeometry(Frame4, 60, 3045 + gridHeight - 50, width, 645);
    Twips::setGeometry(Picture1, 60, 3045 + gridHeight - 50 + 645, atLeastZero(width), 1400);
}

// Form001::opensFor() decides which typed texts start a supplier search. Other keys fall through
// to the box as usual.
bool Form2001::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == Text.at(4) || watched == Text.at(5))) {
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        if (Form001::opensFor(typed)) {
            openSupplierPicker(watched == Text.at(4) ? 4 : 5, typed);
            // The typed character went to the picker's search, never into the box.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Box 4 searches by supplier number (gys_id) and box 5 by gys_pym; both pass gys_name as well. The
// choice comes back through Lab_code, whose change runs Lab_code_Change(), so nothing is read here
// after the picker opens.
void Form2001::openSupplierPicker(int box, const QString &typed)
{
    const bool numberBox = box == 4;
    const QString statement = PickerStatement(QStringLiteral("gys_table"), QStringLiteral("gys_code"),
                                              numberBox ? QStringLiteral("gys_id") : QStringLiteral("gys_pym"),
                                              QStringLiteral("gys_name"));
    Form001::open(this, Text.at(box), numberBox, statement, Lab_code, typed);
}

void Form2001::Command7_Click()
{
    // The button has no typed character to pass on, so the search starts with an empty text.
    openSupplierPicker(5, QString());
}

// Fills the supplier number, name and payment method from the picked code. A code without a row
// empties the three fields, whereas a failed read leaves them as they were. The supplier's own
// payment method replaces one already entered.
void Form2001::Lab_code_Change()
{
    DbScope scope;
    DbResult supplier = RunSql(scope, QStringLiteral("select * from gys_table where gys_code = ?"), {Lab_code->text()});
    if (!supplier) {
        ShowDatabaseFailure(supplier);
        return;
    }
    const bool found = !supplier->eof();
    Text.at(4)->setText(found ? supplier->text(QStringLiteral("gys_id")) : QString());
    Text.at(5)->setText(found ? supplier->text(QStringLiteral("gys_name")) : QString());
    Combo.at(0)->setEditText(found ? supplier->text(QStringLiteral("gys_jsfs")) : QString());
    supplier->close();
}

// Saves the header together with the grid and the line codes. After a refusal or a failure the
// window keeps its contents, and a code made here stays in Lab_stcode, so the next click saves
// under the same one.
void Form2001::Command1_Click()
{
    // A window whose number could not be reserved still saves under a code of its own.
    if (Lab_stcode->text().isEmpty())
        Lab_stcode->setText(NewGuidCode());
    ReceiptHeader header;
    header.code = Lab_stcode->text();
    header.number = Text.at(0)->text() + Text.at(1)->text();
    header.purchaseDate = DT.at(0)->date();
    header.buyer = Text.at(2)->text();
    header.madeDate = Text.at(3)->text();
    header.supplierId = Text.at(4)->text();
    header.supplierName = Text.at(5)->text();
    header.payment = Combo.at(0)->currentText();
    header.amount = Text1->text();
    const ReceiptSave save = SaveReceipt(header, *Grid1, m_lineCodes);
    // A refusal carries its own message for the user and is therefore handled before the general
    // failure below.
    if (!save.refusal.isEmpty()) {
        MessageService::box(save.refusal, Title, MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    if (!save.ok) {
        // Nothing was stored: the receipt stays on screen as it is.
        ShowDatabaseFailure(save.error);
        return;
    }
    MessageService::box(QStringLiteral("保存成功!"), Title, MessageButtons::Ok, MessageIcon::Information);
    // The saved receipt is done; the window starts the next one.
    startReceipt();
    DT.at(0)->setFocus();
}

void Form2001::Command6_Click()
{
    close();
}

void Form2001::Command8_Click()
{
    WindowRegistry::get<Form2002>()->exec();
}

// Opens the selected line for editing. The record is read again by the code in column 1, so the
// dialog starts from the stored values and not from the grid's formatted texts. The row goes along
// because it tells which grid row the record belongs to.
void Form2001::Command9_Click()
{
    if (CurrentRow < Grid1->fixedRows() || CurrentRow >= Grid1->rows())
        return;
    const int row = CurrentRow;
    const QString code = Grid1->cellText(row, 1);
    DbScope scope;
    DbResult line = RunSql(scope, TableStatements::selectByKey(lineTable(), QStringLiteral("ls_cgrk_code")), {code});
    if (!line || line->eof())
        return;
    Form2003 *dialog = WindowRegistry::get<Form2003>();
    dialog->showLine(*line, row);
    // Closed before exec(), which blocks for as long as the dialog is open.
    line->close();
    dialog->exec();
}

// Asks first, then deletes the stored line. The grid row and the code go only once the database
// reports the deletion, so after any other outcome the line stays on screen.
void Form2001::Command10_Click()
{
    if (CurrentRow < Grid1->fixedRows() || CurrentRow >= Grid1->rows())
        return;
    if (MessageService::box(QStringLiteral("确认是否删除？"), Title, MessageButtons::OkCancel, MessageIcon::Question)
        != MessageAnswer::Ok)
        return;
    const int row = CurrentRow;
    const QString code = Grid1->cellText(row, 1);
    DbScope scope;
    const DeleteOutcome outcome = DeleteRecordByCode(scope, lineTable(), QStringLiteral("ls_cgrk_code"), code);
    if (outcome == DeleteOutcome::Missing)
        ShowDatabaseFailure(QStringLiteral("该记录已不存在"));
    if (outcome != DeleteOutcome::Deleted)
        return;
    Grid1->removeItem(row);
    // Without this, layOutLines() would look the deleted line up again and closeEvent() would
    // still pass its code on.
    m_lineCodes.removeAll(code);
    MessageService::box(QStringLiteral("删除成功！"), Title, MessageButtons::Ok, MessageIcon::Information);
    retotal();
}

// Hands the column settings dialog the statements for this grid's settings table and the key under
// which connectActions() registered layOutLines().
void Form2001::Command12_Click()
{
    const GridSettingsTable &settings = *lineLayout().table;
    Form002 *dialog = WindowRegistry::get<Form002>();
    dialog->Lab_SQL1->setText(ColumnSettingsStatements::listing(settings));
    dialog->Lab_SQL2->setText(ColumnSettingsStatements::rowPrefix(settings));
    dialog->Lab_Form->setText(ColumnSettingsKey);
    dialog->exec();
}

// Adds one line at the bottom of the grid. Rows count from 0, so the old row count is the index of
// the new row: with 3 rows the line goes into row 3. Column 1 takes the code, by which the modify
// and delete buttons find the record.
bool Form2001::appendRecord(DbScope &scope, const RecordSet &record, QString *errorText)
{
    const int row = Grid1->rows();
    Grid1->setRows(row + 1);
    Grid1->setRowHeight(row, AppendedRowHeight);
    const QString code = record.text(QStringLiteral("ls_cgrk_code"));
    Grid1->setCellText(row, 1, code);
    // Noted before the row is filled, so a line whose filling fails is still given back on
    // closing. The check keeps a code from being listed twice.
    if (!m_lineCodes.contains(code))
        m_lineCodes << code;
    const bool filled = FillListRow(scope, *Grid1, row, record, *lineLayout().table, LastLineColumn, errorText);
    retotal();
    return filled;
}

// Refills an existing row after its record was changed. A row outside the data rows counts as
// success with nothing done, and the error text is left alone.
bool Form2001::rewriteRow(int row, DbScope &scope, const RecordSet &record, QString *errorText)
{
    if (row < Grid1->fixedRows() || row >= Grid1->rows())
        return true;
    const bool filled = FillListRow(scope, *Grid1, row, record, *lineLayout().table, LastLineColumn, errorText);
    retotal();
    return filled;
}

// The total of the column captioned "金额"; without that settings row the
// box keeps its value.
void Form2001::retotal()
{
    DbScope scope;
    DbResult rs = RunSql(scope, QStringLiteral("select ls_cgrk_grid_id from ls_cgrk_grid_set where ls_cgrk_grid_name2 = ?"),
                         {QStringLiteral("金额")});
    if (!rs) {
        ShowDatabaseFailure(rs);
        return;
    }
    const std::optional<int> id = rs->eof() ? std::nullopt : SettingsNumber(rs->field(0));
    rs->close();
    // The settings number lies 10 above the grid column: an id of 25 totals column 15. An empty id
    // leaves the box unchanged.
    if (id)
        Text1->setText(Format(ColumnTotal(*Grid1, *id - 10), FmtMoney));
}

// Applies the stored column settings and then reads the entered lines again from ls_cgrk_table.
// With no lines entered it ends after the layout, without touching the total.
void Form2001::layOutLines()
{
    DbScope scope;
    QString error;
    if (!LoadGridLayout(scope, *Grid1, lineLayout(), &error)) {
        ShowDatabaseFailure(error);
        return;
    }
    if (m_lineCodes.isEmpty())
        return;
    // The lines entered so far come back under the new captions.
    const QStringList codes = m_lineCodes;
    // appendRecord() enters the codes again while the loop runs, so the loop walks a copy and the
    // list starts empty. A line no longer in the table thus drops out of the list too.
    m_lineCodes.clear();
    for (const QString &code : codes) {
        DbResult line = RunSql(scope, TableStatements::selectByKey(lineTable(), QStringLiteral("ls_cgrk_code")), {code});
        if (!line) {
            ShowDatabaseFailure(line);
            return;
        }
        if (!line->eof() && !appendRecord(scope, *line, &error))
            ShowDatabaseFailure(error);
        line->close();
    }
    // appendRecord() already totals after each line; this call covers the case where none of the
    // lines came back.
    retotal();
}

// m_unloaded makes the release happen once, even if another close event arrives. The timer is
// stopped first, so that no number is reserved after the release. A window not marked as a new
// document passes an empty receipt code but still its line codes. A failed release is reported and
// the window closes anyway.
void Form2001::closeEvent(QCloseEvent *event)
{
    if (!m_unloaded) {
        m_unloaded = true;
        Timer1->stop();
        // An unsaved receipt gives back its number and its working rows.
        QString error;
        const QString code = Combo4->currentText() == NewDocument ? Lab_stcode->text() : QString();
        if (!ReceiptPlaceholder::remove(code, m_lineCodes, &error))
            ShowDatabaseFailure(error);
    }
    event->accept();
}

// Lays out the open receipt window again, keeping its lines; find() returns nothing when it is not
// open, and then nothing happens.
void FrmInit2001()
{
    if (Form2001 *window = WindowRegistry::find<Form2001>())
        window->layOutLines();
}
