#pragma once

#include "orders/orderheader.h"

#include <QString>
#include <QStringList>

#include <memory>

class DbScope;
class PreparedStatement;
namespace sheet { class SheetGrid; }

// The writers of an order's task lines (scd_mx_table) and material lines
// (scd_pf_table). Each runs in the caller's scope, so a save puts them in
// its one transaction, and reports a failure through *error. Number
// columns take a cell's number when it is numeric and 0 otherwise; date
// columns take dates.

// Stores task rows of a task grid (columns 1 to 14: code, style category,
// style, customer, quantity, length, width, height, unit volume, total
// volume, volume unit, unit weight, total weight, weight unit) under one
// order, through one prepared insert.
class TaskLineWriter
{
public:
    TaskLineWriter(DbScope &scope, const OrderHeader &header);
    ~TaskLineWriter();
    TaskLineWriter(const TaskLineWriter &) = delete;
    TaskLineWriter &operator=(const TaskLineWriter &) = delete;

    bool write(const sheet::SheetGrid &tasks, int row, QString *error);

private:
    const OrderHeader &m_header;
    std::unique_ptr<PreparedStatement> m_insert;
};

// One task line from row `row` of a task grid, for an order already stored.
bool InsertTaskLine(DbScope &scope, const sheet::SheetGrid &tasks, int row, const OrderHeader &header,
                    QString *error);

// Stores one material line per row (from row 1) of a material grid, whose
// columns are found by their captions in row 0 and whose column 1 holds the
// formula line's code: the quantity in kilograms and the cost price and
// amount come from the conversion table and the formula line. The only
// writer of scd_pf_table. The new lines' codes, in row order, go to *codes
// when given.
bool InsertMaterialLines(DbScope &scope, const sheet::SheetGrid &materials, const OrderHeader &header,
                         const QString &orderCode, QString *error, QStringList *codes = nullptr);

// Deletes every material line of an order.
bool DeleteMaterialLines(DbScope &scope, const QString &orderCode, QString *error);
