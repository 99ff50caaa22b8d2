#pragma once

// The saves the reliability tests drive: the rows each starts from and the
// rows it writes, read back as text.

#include "reliabilitycases.h"

#include "support/datafixtures.h"

namespace reliability {

// The rows each save writes, read back for one key.
inline QStringList storedState(const QString &save, const QString &key, const QString &extra)
{
    DbScope scope;
    QString error;
    QStringList state;
    auto add = [&](const QString &part, const QString &sql, const QVariantList &params, const QStringList &skipped) {
        for (const QString &row : rowTexts(scope, sql, params, skipped, &error))
            state << part + QLatin1Char(':') + row;
    };
    if (save == QLatin1String("order")) {
        add("header", "select * from scd_table where scd_code = ?", {key}, {"scd_dh"});
        add("task", "select * from scd_mx_table where scd_mx_sscode = ?", {key}, {"scd_mx_dh"});
        add("material", "select * from scd_pf_table where scd_pf_sscode = ?", {key}, {"scd_pf_dh"});
    } else if (save == QLatin1String("receipt")) {
        add("header", "select * from cgrk_table where cgrk_code = ?", {key}, {"cgrk_id"});
        add("line", "select * from cgrk_mx_table where cgrk_mx_id in (select cgrk_id from cgrk_table where cgrk_code = ?)",
            {key}, {"cgrk_mx_id"});
        // The window's working lines (their codes come with the key): the
        // save removes them with the rest.
        for (const QString &line : extra.split(QLatin1Char(','), Qt::SkipEmptyParts))
            add("working", "select * from ls_cgrk_table where ls_cgrk_code = ?", {line}, {});
    } else if (save == QLatin1String("formula")) {
        add("product", "select * from cpsx_table where cpsx_code = ?", {key}, {});
        add("line", "select * from cppf_table where cppf_sscp = ?", {key}, {});
    } else if (save == QLatin1String("column settings") || save == QLatin1String("column order")) {
        add("column", "select * from ylsx_grid_set", {}, {});
    } else if (save == QLatin1String("review") || save == QLatin1String("review task")) {
        // The change counter goes up with every save; the rows' contents
        // are what the two states differ in.
        add("header", "select * from scd_table where scd_code = ?", {key}, {"scd_ver"});
        add("task", "select * from scd_mx_table where scd_mx_sscode = ?", {key}, {});
        add("material", "select * from scd_pf_table where scd_pf_sscode = ?", {key}, {});
    } else if (save == QLatin1String("material modify")) {
        add("material", "select * from ylsx_table where ylsx_code = ?", {key}, {});
    } else if (save == QLatin1String("code list")) {
        add("unit", "select * from jldw_table", {}, {});
    }
    if (!error.isEmpty())
        return {QStringLiteral("unreadable: ") + error};
    return state;
}

inline bool storeFixtures(const QString &save)
{
    if (save == QLatin1String("order") || save == QLatin1String("formula"))
        return storeRows(QStringLiteral("cpsx_table"), {productRow()})
               && storeRows(QStringLiteral("cppf_table"),
                            {formulaLineRow(1, 50.0), formulaLineRow(2, 30.0), formulaLineRow(3, 20.0)});
    if (save == QLatin1String("code list"))
        return storeRows(QStringLiteral("jldw_table"), unitRows());
    if (save == QLatin1String("review") || save == QLatin1String("review task"))
        return storeRows(QStringLiteral("cpsx_table"), {productRow()})
               && storeRows(QStringLiteral("cppf_table"),
                            {formulaLineRow(1, 50.0), formulaLineRow(2, 30.0), formulaLineRow(3, 20.0)})
               && storeRows(QStringLiteral("scd_table"), reviewedHeader())
               && storeRows(QStringLiteral("scd_mx_table"), reviewedTasks())
               && storeRows(QStringLiteral("scd_pf_table"), reviewedMaterialLines());
    if (save == QLatin1String("material modify")) {
        DbScope scope;
        return !RunSql(scope, QStringLiteral("insert into ylsx_table (ylsx_code, ylsx_id, ylsx_name, ylsx_jhdj, "
                                             "ylsx_kcsx, ylsx_kcxx) values (?, ?, ?, 0, 0, 0)"),
                       {MaterialCode, QStringLiteral("NO1"), QStringLiteral("石英砂")})
                    .failed();
    }
    return true;
}

// Working rows a killed receipt window leaves are its own; the next
// window starts without them, as after a restart.
inline bool clearWorkingRows(const QString &save)
{
    if (save != QLatin1String("receipt"))
        return true;
    DbScope scope;
    return !RunSql(scope, QStringLiteral("delete from ls_cgrk_table")).failed();
}

} // namespace reliability
