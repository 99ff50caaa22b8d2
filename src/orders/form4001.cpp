/*
 * Runs the entry window for a new production order, mostly through change signals. The picker is
 * handed Lab_code, whose change loads the product, its units and process text and then fills the
 * material lines; a change of the weight total in Text2 fills them again. Timer1 reserves the
 * order's number with a placeholder row, which closing the window asks to have removed. Three
 * flags keep the handlers from reacting to the window's own writes, so code that sets the product
 * boxes or Text2 has to consider them.
 */
#include "orders/form4001.h"

#include "core/databasefailure.h"
#include "core/defaultunits.h"
#include "core/displayformats.h"
#include "core/numberformat.h"
#include "core/runsql.h"
#include "grids/columnpersistence.h"
#include "grids/form001.h"
#include "grids/gridsettingstable.h"
#include "grids/ordergridlayout.h"
#include "orders/formulafill.h"
#include "orders/graphicordersheet.h"
#include "orders/orderplaceholder.h"
#include "orders/ordersave.h"
#include "orders/ordertasks.h"
#include "orders/plainordersheet.h"
#include "orders/taskchooser.h"
#include "platform/commandbutton.h"
#include "platform/fieldorder.h"
#include "platform/grid/sheetgrid.h"
#include "platform/keypreview.h"
#include "platform/messageservice.h"
#include "platform/parameterlabel.h"
#include "platform/twips.h"
#include "platform/waitpicture.h"
#include "platform/windowregistry.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

const QString Title = QStringLiteral("系统提示");
const QString NewDocument = QStringLiteral("新单据");
// Rows 0 and 1 of Grid1 hold no task, so two rows mean an order without tasks. A grid of five rows
// has three, in rows 2 to 4.
constexpr int FirstTaskRow = 2;

QString today()
{
    return QDate::currentDate().toString(Qt::ISODate);
}

OrderWindowConfig Form4001Config()
{
    OrderWindowConfig c;
    c.name = QStringLiteral("Form4001");
    c.title = QStringLiteral("    生产指令单    ");
    c.note = QStringLiteral("注释：请先填写产品名称后，再添加生产任务。否则添加图形的重量无法计算。");
    c.secondNote = QStringLiteral("打印方式有两种，一种为普通式打印(“普通单据查看”按钮)，另一种为图形式打印(“图形单据查看”按钮)。");
    return c;
}

} // namespace

Form4001::Form4001()
    : OrderWindow(Form4001Config())
{
    // Never shown by this window: its text only tells Timer1_Timer and closeEvent whether this is
    // a new document.
    Combo4 = new QComboBox(Frame1);
    Combo4->setObjectName(QStringLiteral("Combo4"));
    Combo4->setEditable(true);
    Combo4->hide();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Fires once per start. The delay gives the opener time to write Combo4 after load() has
    // started the timer.
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);
    connectActions();
}

void Form4001::connectActions()
{
    connect(Command2, &QPushButton::clicked, this, &Form4001::Command2_Click);
    connect(Command8, &QPushButton::clicked, this, &Form4001::Command8_Click);
    connect(Timer1, &QTimer::timeout, this, &Form4001::Timer1_Timer);
    m_keys->map(Qt::Key_F5, [this] { Command8_Click(); });
    m_keys->map(Qt::Key_F7, [this] { Command2_Click(); });

    using Entry = FieldOrder::Entry;
    // The order of these calls is the order of the fields, with the date between the second and
    // third text boxes.
    m_fields->add(Text.at(0), Entry::SelectText);
    m_fields->add(Text.at(1), Entry::SelectText);
    m_fields->add(DT.at(0), Entry::Nothing);
    for (int i = 2; i <= 5; ++i)
        m_fields->add(Text.at(i), Entry::SelectText);
    m_fields->add(Combo.at(0), Entry::OpenList);
    m_fields->add(Text.at(6), Entry::SelectText);
    m_fields->setButton(Command9);

    // Box 4 takes the product number and box 5 the product name; both open the picker and both
    // clear the product when emptied.
    for (int i : {4, 5}) {
        Text.at(i)->installEventFilter(this);
        connect(Text.at(i), &QLineEdit::textChanged, this, &Form4001::productBoxChanged);
    }
    connect(Lab_code, &ParameterLabel::textChanged, this, &Form4001::Lab_code_Change);
    connect(Text2, &QLineEdit::textChanged, this, &Form4001::Text2_Change);
}

void Form4001::Command10_Click()
{
    PlainOrderSheet(m_view);
}

void Form4001::Command12_Click()
{
    GraphicOrderSheet(m_view);
}

void Form4001::load()
{
    DT.at(0)->setDate(QDate::currentDate());
    Text.at(3)->setText(today());
    Text.at(2)->setText(QString());
    Combo1->addItems({QStringLiteral("立方米"), QStringLiteral("立方厘米"), QStringLiteral("立方毫米")});
    Combo2->addItems({QStringLiteral("公斤"), QStringLiteral("千克"), QStringLiteral("克")});
    loadWorkshops();
    // Written after the items are added, because filling an empty combo box selects its first item
    // and would replace the default.
    Combo1->setEditText(DefaultVolumeUnit);
    Combo2->setEditText(DefaultWeightUnit);
    Combo3->setEditText(DefaultWeightUnit);
    FrmInit4001();
    Timer1->start();
}

// Sends a key typed into either product box to the picker. The number box searches by cpsx_ID, the
// name box by cpsx_pym; a code written to Lab_code then runs Lab_code_Change.
bool Form4001::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == Text.at(4) || watched == Text.at(5))) {
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        if (Form001::opensFor(typed)) {
            const bool numberBox = watched == Text.at(4);
            const QString statement = PickerStatement(QStringLiteral("cpsx_table"), QStringLiteral("cpsx_code"),
                                                      numberBox ? QStringLiteral("cpsx_ID") : QStringLiteral("cpsx_pym"),
                                                      QStringLiteral("cpsx_name"));
            Form001::open(this, static_cast<QWidget *>(watched), numberBox, statement, Lab_code, typed);
            // The typed character opened the picker; it never reaches the box.
            return true;
        }
    }
    return OrderWindow::eventFilter(watched, event);
}

// Emptying one product box drops the whole product: the other box and Lab_code go too, and
// Lab_code's change brings the material lines up to date. Non-empty text is ignored, since a
// product is only set through Lab_code.
void Form4001::productBoxChanged(const QString &text)
{
    if (!text.isEmpty() || m_loadingProduct || m_clearingProduct)
        return;
    // Emptying the other box raises this signal again; the flag ends that nested call at once.
    m_clearingProduct = true;
    Text.at(4)->setText(QString());
    Text.at(5)->setText(QString());
    m_clearingProduct = false;
    Lab_code->setText(QString());
}

// Loads the product behind the new code, then fills the material lines. If the read fails, the
// message is shown and the boxes, units and lines stay as they were.
void Form4001::Lab_code_Change()
{
    bool found = false;
    bool unitsChanged = false;
    {
        DbScope scope;
        DbResult product = RunSql(scope, QStringLiteral("select * from cpsx_table where cpsx_code = ?"),
                                  {Lab_code->text()});
        if (!product) {
            ShowDatabaseFailure(product);
            return;
        }
        found = !product->eof();
        if (found) {
            // A product without a number empties the number box; that is
            // the product's own value, not the user clearing the product.
            m_loadingProduct = true;
            const QString volumeUnit = product->text(QStringLiteral("cpsx_bztjdw"));
            const QString weightUnit = product->text(QStringLiteral("cpsx_bzzldw"));
            // Compared before the combo boxes are overwritten below; afterwards the old units
            // would be gone and the tasks would keep totals in them.
            unitsChanged = volumeUnit != Combo1->currentText() || weightUnit != Combo2->currentText();
            Text.at(4)->setText(product->text(QStringLiteral("cpsx_ID")));
            Text.at(5)->setText(product->text(QStringLiteral("cpsx_name")));
            Combo1->setEditText(volumeUnit);
            Combo2->setEditText(weightUnit);
            Combo3->setEditText(weightUnit);
            txt_zzgy->setPlainText(product->text(QStringLiteral("cpsx_zzgy")));
            m_loadingProduct = false;
        }
        // The result and its scope are finished before FormulaFill opens a scope of its own.
        product->close();
    }
    // Emptying a filled box runs productBoxChanged, which clears Lab_code as well, so a code
    // without a product does not stay behind.
    if (!found) {
        Text.at(4)->setText(QString());
        Text.at(5)->setText(QString());
    }
    // Totals shown beside new units are counted again in those units first.
    if (unitsChanged && Grid1->rows() > FirstTaskRow) {
        // Retotalling writes Text2, and each change would fill the lines again. The flag holds
        // those fills back; the single call at the end does the work with the final total.
        m_fillHeld = true;
        RetotalTasks(m_view);
        m_fillHeld = false;
    }
    FormulaFill(m_view);
}

void Form4001::Text2_Change()
{
    if (!m_fillHeld)
        FormulaFill(m_view);
}

// Saves, then either prepares the window for another order or closes it.
void Form4001::Command1_Click()
{
    const OrderSave save = SaveOrder(m_view, QDate::currentDate());
    if (!save.ok) {
        // Nothing was stored: the order stays on screen as it is.
        ShowDatabaseFailure(save.error);
        return;
    }
    // Shows the number actually stored, which the save may have had to reserve itself if the
    // timer's reservation failed.
    scd_code->setText(save.code);
    Text.at(1)->setText(save.sequence);
    const MessageAnswer answer = MessageService::box(QStringLiteral("保存成功,是否继续添加？"), Title,
                                                     MessageButtons::OkCancel, MessageIcon::Question);
    if (answer == MessageAnswer::Ok)
        resetForNextOrder();
    else
        close();
}

// Brings the window back to an empty order without reopening it. Emptying Text2 and the product
// boxes sets off the same handlers as user input, so the material lines are refilled along the
// way.
void Form4001::resetForNextOrder()
{
    DT.at(0)->setDate(QDate::currentDate());
    Combo1->setEditText(DefaultVolumeUnit);
    Combo2->setEditText(DefaultWeightUnit);
    Combo3->setEditText(DefaultWeightUnit);
    Grid1->setRows(2);
    Grid2->setRows(1);
    Text1->setText(QStringLiteral("0"));
    Text2->setText(QStringLiteral("0"));
    Text.at(4)->setText(QString());
    Text.at(5)->setText(QString());
    Text.at(6)->setText(QString());
    Lab_code->setText(QString());
    // After the emptied product's fill, which shows its own zero.
    Text3->setText(QStringLiteral("0"));
    Combo.at(0)->setEditText(QString());
    txt_zzgy->setPlainText(QString());
    // Reserves a number for the next order just as after opening; Combo4 still holds its text.
    Timer1->start();
    Text.at(0)->setFocus();
}

// Removes the tasks but keeps the product. Changing Text2 to zero refills the material lines with
// zero usage.
void Form4001::Command2_Click()
{
    Grid1->setRows(2);
    Text1->setText(Format(0, FmtVolume));
    Text2->setText(Format(0, FmtQuantity));
}

void Form4001::Command5_Click()
{
    close();
}

void Form4001::Command8_Click()
{
    RefreshFormula(m_view);
}

void Form4001::Command9_Click()
{
    OpenTaskChooser(Lab_code->text(), OrderEntryCaller);
}

void Form4001::AddTask(const QStringList &cells)
{
    AppendTask(m_view, cells);
}

// Deletes the remembered task row after a confirmation. With four grid rows, only 2 and 3 are
// accepted; anything else asks the user to choose a task.
void Form4001::Command11_Click()
{
    // A remembered row may have gone with a clear, a save or a delete.
    if (SelectedTaskRow < FirstTaskRow || SelectedTaskRow >= Grid1->rows()) {
        MessageService::box(QStringLiteral("请选择删除任务！"), Title, MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    if (MessageService::box(QStringLiteral("确定是否删除？"), Title, MessageButtons::OkCancel, MessageIcon::Question)
        != MessageAnswer::Ok)
        return;
    Grid1->removeItem(SelectedTaskRow);
    // The totals still include the removed row until they are counted again; the change of Text2
    // then updates the material lines.
    RetotalTasks(m_view);
}

void Form4001::Timer1_Timer()
{
    Timer1->stop();
    // Without the new-document text no placeholder is reserved, and closeEvent tests the same text
    // before removing one.
    if (Combo4->currentText() != NewDocument)
        return;
    const QDate day = QDate::currentDate();
    // One date is used for the whole reservation, and the date box shows the date part that came
    // back with it, so number and display agree.
    const OrderPlaceholder::Reservation reservation = OrderPlaceholder::reserve(m_view.header(), day);
    Text.at(0)->setText(reservation.datePart);
    if (!reservation.ok) {
        // The save reserves a number of its own then.
        Text.at(1)->setText(QString());
        scd_code->setText(QString());
        ShowDatabaseFailure(reservation.error);
        return;
    }
    Text.at(1)->setText(reservation.sequence);
    scd_code->setText(reservation.code);
}

void Form4001::closeEvent(QCloseEvent *event)
{
    // The flag limits the removal to one run, even if another close event arrives.
    if (!m_unloaded && Combo4->currentText() == NewDocument) {
        m_unloaded = true;
        // A window closed before the timer fires would otherwise leave a pending reservation.
        Timer1->stop();
        QString error;
        // A failed removal is reported but does not keep the window open.
        if (!OrderPlaceholder::remove(scd_code->text(), &error))
            ShowDatabaseFailure(error);
    }
    event->accept();
}

void FrmInit4001()
{
    if (Form4001 *window = WindowRegistry::find<Form4001>())
        window->loadGridLayouts();
}
