/*
 * Collects the conditions of the usage summary and starts it on the open Form4010. The constructor
 * builds the controls and then connects them; load() sets the dates, fills the workshop list and
 * centres the dialog. A key typed into the product box can open the product picker, whose key
 * arrives in the hidden Lab_code and is turned into a name by Lab_code_Change(). Command1_Click()
 * gathers the controls through conditions() and passes them on without closing the dialog.
 */
#include "statistics/form4011.h"

#include "core/databasefailure.h"
#include "core/runsql.h"
#include "grids/form001.h"
#include "platform/commandbutton.h"
#include "platform/fieldorder.h"
#include "platform/keypreview.h"
#include "platform/parameterlabel.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "statistics/form4010.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

// Sizes such as 10.5 are fractional, so the size is set with setPointSizeF(); setPointSize() takes
// whole points only.
QFont songti(double points)
{
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(points);
    return font;
}

QLabel *label(QWidget *parent, const QString &name, const QString &text, double left, double top)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(songti(12));
    Twips::move(l, left, top);
    // The size is taken after the font is set, so the label fits its text at 12 points.
    l->adjustSize();
    return l;
}

QDateEdit *datePicker(QWidget *parent, const QString &name, double left, double top)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setFont(songti(10.5));
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->setCalendarPopup(true);
    // The pickers share one size, 1545 by 330 twips, so callers give only the position.
    Twips::setGeometry(d, left, top, 1545, 330);
    return d;
}

QCheckBox *checkBox(QWidget *parent, const QString &name, double left, double top)
{
    auto *c = new QCheckBox(parent);
    c->setObjectName(name);
    Twips::setGeometry(c, left, top, 675, 255);
    return c;
}

QLineEdit *optionName(QWidget *parent, const QString &name, const QString &text, double top)
{
    auto *t = new QLineEdit(text, parent);
    t->setObjectName(name);
    t->setFont(songti(10.5));
    // The box only names an attribute. It stays read-only after its check box enables it, so
    // enabling it never lets the name be edited.
    t->setReadOnly(true);
    t->setEnabled(false);
    Twips::setGeometry(t, 1965, top, 3585, 330);
    return t;
}

QFrame *line(QWidget *parent, double left, double top, double width)
{
    auto *l = new QFrame(parent);
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Sunken);
    Twips::setGeometry(l, left, top, width, 30);
    return l;
}

} // namespace

Form4011::Form4011()
    : m_keys(new KeyPreview(this))
{
    setObjectName(QStringLiteral("Form4011"));
    setWindowTitle(QStringLiteral("汇总统计条件设置"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    // Closing the dialog destroys it, so no pointer to it may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Twips::size(7560, 5865));
    // The controls must exist before connectControls(), which uses their pointers directly.
    createControls();
    connectControls();
}

void Form4011::createControls()
{
    QFrame *bar = ButtonFrame(this, 7470);
    Twips::setGeometry(bar, 45, -45, 7470, 645);
    Command1 = CommandButton(bar, QStringLiteral("Command1"), QStringLiteral("汇总统计(F3)"), 60, 165, 1380, 375);
    Command2 = CommandButton(bar, QStringLiteral("Command2"), QStringLiteral("关闭(Esc)"), 1485, 165, 1170, 375);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame2"));
    frame->setFrameShape(QFrame::StyledPanel);
    Twips::setGeometry(frame, 45, 570, 7470, 5250);
    // The frame is a sibling of the controls, not their parent. The bar ends at -45 + 645 = 600
    // and the frame starts at 570, so without lower() it would lie over the bar's lower edge.
    frame->lower();

    Label5 = label(this, QStringLiteral("Label5"), QStringLiteral("生产日期"), 735, 1020);
    // In both date pairs index 0 is the start and index 1 the end; conditions() reads them that
    // way.
    DT_sc[0] = datePicker(this, QStringLiteral("DT_sc(0)"), 1965, 960);
    Label4 = label(this, QStringLiteral("Label4"), QStringLiteral("至"), 3645, 1020);
    DT_sc[1] = datePicker(this, QStringLiteral("DT_sc(1)"), 4005, 960);
    Check1 = checkBox(this, QStringLiteral("Check1"), 5820, 990);

    Label1 = label(this, QStringLiteral("Label1"), QStringLiteral("制单日期"), 735, 1605);
    DT_zd[0] = datePicker(this, QStringLiteral("DT_zd(0)"), 1965, 1550);
    Label6 = label(this, QStringLiteral("Label6"), QStringLiteral("至"), 3660, 1605);
    DT_zd[1] = datePicker(this, QStringLiteral("DT_zd(1)"), 4020, 1550);
    Check2 = checkBox(this, QStringLiteral("Check2"), 5820, 1575);

    Label2 = label(this, QStringLiteral("Label2"), QStringLiteral("产品名称"), 735, 2190);
    TXT_cpmc = new QLineEdit(this);
    TXT_cpmc->setObjectName(QStringLiteral("TXT_cpmc"));
    TXT_cpmc->setFont(songti(10.5));
    Twips::setGeometry(TXT_cpmc, 1965, 2140, 4065, 330);

    Label3 = label(this, QStringLiteral("Label3"), QStringLiteral("生产车间"), 735, 2775);
    Com_CJ = new QComboBox(this);
    Com_CJ->setObjectName(QStringLiteral("Com_CJ"));
    Com_CJ->setEditable(true);
    // A typed workshop is used as it stands but is not added to the list when Enter is pressed.
    Com_CJ->setInsertPolicy(QComboBox::NoInsert);
    Com_CJ->setFont(songti(10.5));
    Twips::setGeometry(Com_CJ, 1965, 2730, 4065, 330);

    line(this, 180, 3405, 7200);
    Label7 = label(this, QStringLiteral("Label7"), QStringLiteral("是否区分下列原料属性统计"), 705, 3690);
    Text1 = optionName(this, QStringLiteral("Text1"), QStringLiteral("原料型号"), 4095);
    Check3 = checkBox(this, QStringLiteral("Check3"), 5820, 4140);
    Text2 = optionName(this, QStringLiteral("Text2"), QStringLiteral("原料规格"), 4650);
    Check4 = checkBox(this, QStringLiteral("Check4"), 5820, 4695);
    Text3 = optionName(this, QStringLiteral("Text3"), QStringLiteral("原料产地"), 5205);
    Check5 = checkBox(this, QStringLiteral("Check5"), 5820, 5250);

    // Never shown: it receives the key of the picked product, and its change signal starts the
    // name lookup.
    Lab_code = new ParameterLabel(QStringLiteral("Lab_code"), this);
    Lab_code->hide();

    const QList<QWidget *> tabOrder{Check1, Check2, TXT_cpmc, Com_CJ, Check3, Check4, Check5, Command2,
                                    Command1, DT_sc[0], DT_sc[1], DT_zd[0], DT_zd[1], Text1, Text2, Text3};
    // setTabOrder() links two widgets at a time, so the pairs must be set from front to back:
    // Check1 to Check2, Check2 to TXT_cpmc, and so on down the list.
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));

    // A second, shorter order beside the tab chain: it leaves out the date pickers and the
    // attribute names. The casts give the braced list one element type, which the loop needs
    // because the fields are of different classes.
    auto *order = new FieldOrder(this);
    for (QWidget *field : {static_cast<QWidget *>(Check1), static_cast<QWidget *>(Check2),
                           static_cast<QWidget *>(TXT_cpmc), static_cast<QWidget *>(Com_CJ),
                           static_cast<QWidget *>(Check3), static_cast<QWidget *>(Check4),
                           static_cast<QWidget *>(Check5)})
        order->add(field);
    order->setButton(Command1);
    order->setFirstField(Check1);
}

void Form4011::connectControls()
{
    connect(Command1, &QPushButton::clicked, this, &Form4011::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form4011::Command2_Click);
    // clicked comes from the user's action and not from setChecked(), so code that ticks a box
    // must set the pickers' state itself. Both ends of the range are switched together.
    connect(Check1, &QCheckBox::clicked, this, [this](bool on) {
        DT_sc[0]->setEnabled(on);
        DT_sc[1]->setEnabled(on);
    });
    connect(Check2, &QCheckBox::clicked, this, [this](bool on) {
        DT_zd[0]->setEnabled(on);
        DT_zd[1]->setEnabled(on);
    });
    // The new check state goes straight into setEnabled(), so unticking a box greys its attribute
    // name again.
    connect(Check3, &QCheckBox::clicked, Text1, &QWidget::setEnabled);
    connect(Check4, &QCheckBox::clicked, Text2, &QWidget::setEnabled);
    connect(Check5, &QCheckBox::clicked, Text3, &QWidget::setEnabled);
    connect(Lab_code, &ParameterLabel::textChanged, this, &Form4011::Lab_code_Change);
    // The filter lets the dialog see a key before the line edit does, which eventFilter() needs to
    // keep a character out of the box.
    TXT_cpmc->installEventFilter(this);
    m_keys->map(Qt::Key_Escape, [this] { Command2_Click(); });
    m_keys->map(Qt::Key_F3, [this] { Command1_Click(); });
}

void Form4011::load()
{
    const QDate today = QDate::currentDate();
    for (QDateEdit *picker : {DT_sc[0], DT_sc[1], DT_zd[0], DT_zd[1]})
        picker->setDate(today);
    fillWorkshops();
    // Subtracting the dialog's own centre turns the screen's centre into a top left corner. For a
    // 500 by 400 pixel dialog on an area centred at (960, 520), rect().center() is (249, 199) and
    // the dialog moves to (711, 321).
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void Form4011::fillWorkshops()
{
    DbScope scope;
    DbResult rows = RunSql(scope, QStringLiteral("select * from sccj_table order by sccj_id"));
    if (!rows) {
        // The list stays empty; a workshop can still be typed.
        ShowDatabaseFailure(rows);
        return;
    }
    for (; !rows->eof(); rows->moveNext())
        Com_CJ->addItem(rows->text(QStringLiteral("sccj_name")));
    rows->close();
    // A combo box selects the first item added to it. Without this reset that workshop would stand
    // in the box and enter the conditions unasked.
    Com_CJ->setCurrentIndex(-1);
    Com_CJ->setEditText(QString());
}

// The dates are copied whether or not their boxes are ticked; the productionDates and orderDates
// flags carry the ticks alongside them.
UsageConditions Form4011::conditions() const
{
    UsageConditions c;
    c.productionDates = Check1->isChecked();
    c.productionFrom = DT_sc[0]->date();
    c.productionTo = DT_sc[1]->date();
    c.orderDates = Check2->isChecked();
    c.orderFrom = DT_zd[0]->date();
    c.orderTo = DT_zd[1]->date();
    c.product = TXT_cpmc->text();
    // currentText() returns typed text as well, so a workshop that is not in the list still
    // reaches the run.
    c.workshop = Com_CJ->currentText();
    // Filled by position: model, specification, origin. The order must follow the members of
    // UsageSplit.
    c.split = {Check3->isChecked(), Check4->isChecked(), Check5->isChecked()};
    return c;
}

void Form4011::Command1_Click()
{
    // Nothing happens when no Form4010 is open, since the results have no list to go to.
    if (Form4010 *summary = WindowRegistry::find<Form4010>())
        summary->runStatistics(conditions());
}

void Form4011::Command2_Click()
{
    close();
}

// Runs when the text of the key label changes. A key that finds no product empties the name, while
// a failed query leaves the name as it was.
void Form4011::Lab_code_Change()
{
    DbScope scope;
    DbResult product = RunSql(scope, QStringLiteral("select cpsx_name from cpsx_table where cpsx_code = ?"),
                              {Lab_code->text()});
    if (!product) {
        ShowDatabaseFailure(product);
        return;
    }
    TXT_cpmc->setText(product->eof() ? QString() : product->text(QStringLiteral("cpsx_name")));
    product->close();
}

bool Form4011::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses in the product box are examined. Other events, and keys that do not open
    // the picker, go on to the base class, so ordinary typing still reaches the box.
    if (watched == TXT_cpmc && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        if (Form001::opensFor(typed)) {
            const QString statement = PickerStatement(QStringLiteral("cpsx_table"), QStringLiteral("cpsx_code"),
                                                      QStringLiteral("cpsx_pym"), QStringLiteral("cpsx_name"));
            // The picker gets Lab_code for the key, so a pick reaches the product box through
            // Lab_code_Change().
            Form001::open(this, TXT_cpmc, false, statement, Lab_code, typed);
            // The typed character only opened the picker.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
