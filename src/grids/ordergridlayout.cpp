/*
 * Lays out the task grid and the raw-material grid of an order window from their own settings
 * tables. The task grid then gets its merged two-row header, and the second grid is laid out even
 * if the first failed.
 */
#include "grids/ordergridlayout.h"

#include "grids/gridlayout.h"
#include "platform/grid/sheetgrid.h"

namespace {

struct Group
{
    int first;
    const char16_t *caption;
};

void mergeTaskHeaders(sheet::SheetGrid &grid)
{
    // The task rows are addressed by position, so a settings table with
    // fewer rows still gets all fourteen columns.
    if (grid.cols() <= TaskGridLastColumn)
        grid.setCols(TaskGridLastColumn + 1);
    // Repeated here because columns added just above were not yet there when LoadGridLayout
    // centred the headers.
    grid.range(0, 1, 1, grid.cols() - 1).setAlignment(int(sheet::Align::CenterCenter));
    for (int c = 2; c <= 5; ++c)
        grid.range(0, c, 1, c).merge();
    // Each group spans three columns of row 0 only: 6 covers 6 to 8, and their own captions stay
    // in row 1.
    for (const Group &group : {Group{6, u"尺寸(mm)"}, Group{9, u"体积"}, Group{12, u"重量"}}) {
        grid.range(0, group.first, 0, group.first + 2).merge();
        grid.setCellText(0, group.first, QString::fromUtf16(group.caption));
    }
}

} // namespace

bool LoadOrderGridLayouts(DbScope &scope, sheet::SheetGrid &tasks, sheet::SheetGrid &materials,
                          QString *errorText)
{
    const bool tasksLaidOut = LoadGridLayout(scope, tasks, GridLayouts::scTx(), errorText);
    mergeTaskHeaders(tasks);
    QString materialError;
    const bool materialsLaidOut = LoadGridLayout(scope, materials, GridLayouts::scPf(), &materialError);
    // If both fail, the task grid's message is kept.
    if (!materialsLaidOut && tasksLaidOut && errorText)
        *errorText = materialError;
    return tasksLaidOut && materialsLaidOut;
}
