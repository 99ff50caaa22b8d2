/*
 * Copies the parts of an order view that a failed write must undo, and puts them back. The task
 * grid is remembered only by its row count, the material grid by its cell texts.
 */
#include "tasks/orderviewstate.h"

#include "orders/orderview.h"
#include "platform/grid/sheetgrid.h"

#include <QLineEdit>

OrderViewState OrderViewState::take(const OrderView &view)
{
    OrderViewState state;
    state.m_taskRows = view.Grid1->rows();
    state.m_volumeTotal = view.Text1->text();
    state.m_weightTotal = view.Text2->text();
    state.m_materialTotal = view.Text3->text();
    const sheet::SheetGrid &materials = *view.Grid2;
    // Row 0 and column 0 are left out, so saved entry 0 belongs to grid row 1.
    for (int r = 1; r < materials.rows(); ++r) {
        QStringList row;
        for (int c = 1; c < materials.cols(); ++c)
            row << materials.cellText(r, c);
        state.m_materials << row;
    }
    return state;
}

void OrderViewState::restore(OrderView &view) const
{
    // Only cuts rows off; task rows that were removed since are not brought back.
    if (view.Grid1->rows() > m_taskRows)
        view.Grid1->setRows(m_taskRows);
    view.Text1->setText(m_volumeTotal);
    view.Text2->setText(m_weightTotal);
    view.Text3->setText(m_materialTotal);
    sheet::SheetGrid &materials = *view.Grid2;
    // Drops the current material rows before making room for the saved ones.
    materials.setRows(1);
    materials.setRows(1 + int(m_materials.size()));
    for (int r = 0; r < m_materials.size(); ++r) {
        const QStringList &row = m_materials.at(r);
        for (int c = 0; c < row.size() && c + 1 < materials.cols(); ++c)
            materials.setCellText(r + 1, c + 1, row.at(c));
    }
}
