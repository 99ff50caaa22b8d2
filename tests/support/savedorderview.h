#pragma once

#include "orders/orderview.h"

#include <QString>
#include <QWidget>

// A saved order shown as the review window shows it: header boxes, task and
// material grids laid out from their column settings and filled from the
// stored rows, totals and units from the header row. While it exists it is
// the view that tasks for a reviewed order go to.
class SavedOrderView final : public QWidget
{
public:
    SavedOrderView();
    ~SavedOrderView() override;

    // Reads the order of `code` from the database; false with *error when a
    // statement fails or there is no such header row.
    bool load(const QString &code, QString *error);

    OrderView &view() { return m_view; }

private:
    OrderView m_view;
};
