#include "samples/form5001.h"

#include "platform/grid/sheetgrid.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "printing/printsheetbuild.h"
#include "samples/form5002.h"
#include "samples/form5003.h"
#include "samples/form5004.h"
#include "samples/sampledesign.h"
#include "samples/samplereportsheet.h"
#include "samples/sampletotals.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLabel *caption(const QString &name, const QString &text, double left, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    Twips::move(label, left, 240);
    label->adjustSize();
    return label;
}

QLineEdit *totalBox(const QString &name, double left, const QLineEdit *like, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFont(like->font());
    Twips::setGeometry(box, left, 180, 1200, 315);
    return box;
}

} // namespace

ListWindowDescriptor Form5001::design()
{
    ListWindowDescriptor d;
    d.name = QStringLiteral("Form5001");
    d.title = QStringLiteral("     样板记录     ");
    d.note = QStringLiteral("注释：对样板发放记录的管理，包括“添加”、“修改”、“删除”等操作。");
    d.dataTable = QStringLiteral("ybjl_table");
    d.keyColumn = QStringLiteral("ybjl_code");
    d.layout = &SampleDesign::layout();
    d.columnSettingsKey = QStringLiteral("form5001");
    d.lastColumn = 17;
    d.addDialog = [] { return WindowRegistry::get<Form5002>(); };
    d.modifyDialog = [] { return WindowRegistry::get<Form5003>(); };
    d.queryDialog = [] { return WindowRegistry::get<Form5004>(); };
    d.modifyCopies = SampleDesign::modifyCopies();
    d.modifyCopiesLast = {SampleDesign::customerKeyCopy()};
    d.extraButton = {QStringLiteral("Command7"), QStringLiteral("导出打印(F9)"), 6360, 1365, Qt::Key_F9,
                     [](ListWindow &list) { static_cast<Form5001 &>(list).Command7_Click(); }};
    d.rowsChanged = [](ListWindow &list, ListRowsChange change) {
        static_cast<Form5001 &>(list).rowsChanged(change);
    };
    return d;
}

Form5001::Form5001()
    : ListWindow(design())
{
    Command7 = extraButton;
    Twips::move(Command6, 7935, 165);
    Twips::move(Line2, 7815, 135);
    Label2->setText(QStringLiteral("记录数"));
    Label2->adjustSize();
    Twips::move(Text1, 780, 180);
    Label3 = caption(QStringLiteral("Label3"), QStringLiteral("押金合计"), 2280, Frame2);
    Text2 = totalBox(QStringLiteral("Text2"), 3105, Text1, Frame2);
    Label4 = caption(QStringLiteral("Label4"), QStringLiteral("销售合计"), 4890, Frame2);
    Text3 = totalBox(QStringLiteral("Text3"), 5715, Text1, Frame2);
    QWidget::setTabOrder(Text1, Text2);
    QWidget::setTabOrder(Text2, Text3);
    QWidget::setTabOrder(Text3, Command1);
    Grid1->setFixedCols(2);
}

void Form5001::rowsChanged(ListRowsChange change)
{
    // The three boxes start empty.
    if (change == ListRowsChange::Loaded) {
        Text1->clear();
        return;
    }
    // Every change leaves the boxes matching the rows the list holds; a
    // rewritten row leaves the count alone.
    if (change != ListRowsChange::Rewritten)
        Text1->setText(QString::number(Grid1->rows() - 1));
    ShowSampleTotals(*Grid1, Text2, Text3);
}

void Form5001::Command7_Click()
{
    PrintSheetBuild build = PrintSheetBuild::onCurrentSheet();
    if (!build)
        return;
    SampleReportSheet(*Grid1, {Text1->text(), Text2->text(), Text3->text()}, build.sheet());
}

void FrmInit5001()
{
    if (Form5001 *window = WindowRegistry::find<Form5001>())
        window->columnSettingsSaved();
}
