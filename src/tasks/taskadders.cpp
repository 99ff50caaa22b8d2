/*
 * Connects the style chooser with AddTaskToCaller. Each adder first checks that the chooser's
 * layout and row suit its kind of task, then asks for the quantity, and only then collects the
 * request from the chooser's boxes and lists. Slab and size style tasks also pass on the maker of
 * their drawing; volume styles have none. InstallTaskAdders registers the adders, the function
 * that opens the chooser and the one that redraws a drawing.
 */
#include "tasks/taskadders.h"

#include "orders/taskchooser.h"
#include "orders/taskdrawingmaker.h"
#include "platform/grid/sheetgrid.h"
#include "platform/parameterlabel.h"
#include "platform/windowregistry.h"
#include "tasks/form9002.h"
#include "tasks/taskadd.h"
#include "tasks/taskquantity.h"

#include <QLineEdit>

namespace {

TaskRequest requestFrom(Form4002 &chooser)
{
    // Fills only what the three kinds of task share; the adder must still set the source.
    TaskRequest request;
    request.productCode = chooser.productCode();
    request.customerCode = chooser.Lab_code->text();
    request.callerTag = chooser.callerTag();
    return request;
}

// A slab's dimensions and shown volume from the slab panel.
void slabFrom(Form4002 &chooser, TaskSource *source)
{
    // Boxes 0 to 2 hold the dimensions and box 5 the volume, which is taken as shown and not
    // worked out again.
    source->length = chooser.Text.at(0)->text();
    source->width = chooser.Text.at(1)->text();
    source->height = chooser.Text.at(2)->text();
    source->volume = chooser.Text.at(5)->text();
}

void addCustomSlab(Form4002 &chooser)
{
    // The slab panel is hidden in the volume layout: its boxes are no task.
    if (!chooser.showsSizeStyles())
        return;
    const qint16 quantity = AskTaskQuantity();
    if (quantity == 0)
        return;
    TaskRequest request = requestFrom(chooser);
    request.source.kind = TaskSource::Kind::CustomSlab;
    request.source.category = SlabCategory;
    request.source.style = CustomSlabStyle;
    slabFrom(chooser, &request.source);
    AddTaskToCaller(request, quantity, CaptureTaskDrawing);
}

void addVolumeStyle(Form4002 &chooser, int row)
{
    // The category is the one whose styles the list shows.
    if (chooser.showsSizeStyles() || row != chooser.chosenVolumeStyleRow() || row == 0
        || chooser.keptCategory().isEmpty())
        return;
    const qint16 quantity = AskTaskQuantity();
    if (quantity == 0)
        return;
    TaskRequest request = requestFrom(chooser);
    request.source.kind = TaskSource::Kind::VolumeStyle;
    request.source.category = chooser.keptCategory();
    request.source.style = chooser.Grid1->cellText(row, 1);
    request.source.volume = chooser.Grid1->cellText(row, 2);
    // A volume style brings its own unit, which ComposeTask shows beside the total and the product
    // look-up converts from.
    request.source.volumeUnit = chooser.Grid1->cellText(row, 3);
    AddTaskToCaller(request, quantity);
}

void addSizeStyle(Form4002 &chooser, int row)
{
    if (!chooser.showsSizeStyles() || row != chooser.chosenSizeStyleRow() || row == 0)
        return;
    // The chooser has copied the style's dimensions into the slab panel.
    const qint16 quantity = AskTaskQuantity();
    if (quantity == 0)
        return;
    TaskRequest request = requestFrom(chooser);
    request.source.kind = TaskSource::Kind::SizeStyle;
    request.source.category = chooser.keptCategory();
    request.source.style = chooser.Grid2->cellText(row, 1);
    // Called here for the volume, for which the size list has no column. The dimensions it also
    // sets are replaced below by those of the list row.
    slabFrom(chooser, &request.source);
    request.source.length = chooser.Grid2->cellText(row, 2);
    request.source.width = chooser.Grid2->cellText(row, 3);
    request.source.height = chooser.Grid2->cellText(row, 4);
    AddTaskToCaller(request, quantity, CaptureTaskDrawing);
}

void openChooser(const QString &productCode, const QString &callerTag)
{
    Form4002 *chooser = WindowRegistry::get<Form4002>();
    // Both must be set before exec, which returns only when the chooser closes: the adders run
    // meanwhile and read the product code and caller tag from it.
    chooser->cp_code->setText(productCode);
    chooser->Label14->setText(callerTag);
    chooser->exec();
}

} // namespace

Form4002::Hooks TaskAdderHooks()
{
    // The hooks are matched by position. The volume and size adders have the same signature, so
    // swapping them would compile.
    return {addCustomSlab, addVolumeStyle, addSizeStyle};
}

void InstallTaskAdders()
{
    Form4002::setDefaultHooks(TaskAdderHooks());
    SetTaskChooserOpener(openChooser);
    SetTaskDrawingMaker(RedrawTaskDrawing);
}
