#pragma once

#include "benchdatabase.h"

// What the order save benchmarks store before they measure: a product's
// formula and earlier days' orders, so that the day's number is counted
// among many.

// `lines` formula lines of `product`, each an equal share of it.
inline bool SeedFormulaLines(DbScope &scope, const QString &product, int lines)
{
    bool ok = true;
    for (int i = 1; ok && i <= lines; ++i) {
        ok = RunReported(scope,
                         QStringLiteral("insert into cppf_table (cppf_code, cppf_num, cppf_ID, cppf_name, cppf_ylyl, "
                                        "cppf_jldw, cppf_sscp, cppf_cbdj) values (?, ?, ?, ?, ?, '千克', ?, 1.5)"),
                         {QStringLiteral("L%1").arg(i), QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')),
                          QStringLiteral("YL%1").arg(i), QStringLiteral("原料%1").arg(i), 100.0 / lines, product});
    }
    return ok;
}

// `orders` bare order headers of 2024-01-01's numbers.
inline bool SeedStoredOrders(DbScope &scope, int orders)
{
    bool ok = true;
    for (int i = 1; ok && i <= orders; ++i) {
        ok = RunReported(scope, QStringLiteral("insert into scd_table (scd_code, scd_dh, scd_zt) values (?, ?, '1')"),
                         {QStringLiteral("O%1").arg(i), QStringLiteral("20240101%1").arg(i, 3, 10, QLatin1Char('0'))});
    }
    return ok;
}
