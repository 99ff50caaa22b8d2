#pragma once

// What the reliability tests and their child program share: the fixed rows
// a save starts from, the values each save writes, and how a stored state
// is read back as text that two runs of the same save give alike.

#include "core/defaultunits.h"
#include "core/displayformats.h"
#include "core/numberformat.h"
#include "core/runsql.h"

#include <QDate>
#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <QVariantList>

#include <utility>

namespace reliability {

inline QString testCode(int n)
{
    return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

inline const QString ProductCode = testCode(100);

inline const QString MaterialCode = testCode(301);

// A saved order with one task and two material lines, as the review
// window opens it.
inline const QString ReviewedOrder = testCode(600);
inline const QString ReviewedTask = testCode(631);

inline QList<QVariantList> reviewedHeader()
{
    return {{ReviewedOrder, QStringLiteral("20261220007"), QDate(2026, 12, 21), QStringLiteral("李四"),
             QDate(2026, 12, 20), QStringLiteral("CP01"), QStringLiteral("石英石板"), ProductCode,
             QStringLiteral("一车间"), QStringLiteral("旧备注"), 0.07, QStringLiteral("立方米"), 175.0,
             QStringLiteral("千克"), 175.0, QStringLiteral("千克"), QStringLiteral("工艺"), QStringLiteral("1")}};
}

inline QList<QVariantList> reviewedTasks()
{
    return {{ReviewedTask, QStringLiteral("20261220007"), QDate(2026, 12, 21), QStringLiteral("李四"),
             QDate(2026, 12, 20), QStringLiteral("CP01"), QStringLiteral("石英石板"), ProductCode,
             QStringLiteral("一车间"), QStringLiteral("旧备注"), QStringLiteral("方形"), QStringLiteral("自定义"),
             QString(), 10.0, 600.0, 600.0, 20.0, 0.007, 0.07, QStringLiteral("立方米"), 17.5, 175.0,
             QStringLiteral("千克"), ReviewedOrder}};
}

inline QList<QVariantList> reviewedMaterialLines()
{
    QList<QVariantList> lines;
    for (int n = 1; n <= 2; ++n)
        lines.append({testCode(640 + n), QStringLiteral("20261220007"), QDate(2026, 12, 21), QStringLiteral("李四"),
                      QDate(2026, 12, 20), QStringLiteral("CP01"), QStringLiteral("石英石板"),
                      QStringLiteral("一车间"), QStringLiteral("旧备注"), QStringLiteral("0%1").arg(n),
                      QStringLiteral("YL%1").arg(n), QStringLiteral("原料%1").arg(n), QString(), 50.0, 87.5,
                      QStringLiteral("千克"), QString(), QString(), QString(), ReviewedOrder, 87.5,
                      QStringLiteral("千克"), 1.0, QStringLiteral("千克"), 87.5});
    return lines;
}

// The remark and workshop a review save gives the order.
inline std::pair<QString, QString> reviewVariant(int variant)
{
    return variant == 0 ? std::pair{QStringLiteral("复核甲"), QStringLiteral("一车间")}
                        : std::pair{QStringLiteral("复核乙"), QStringLiteral("二车间")};
}

// The alias a raw-material modify gives the material.
inline QString materialAlias(int variant)
{
    return variant == 0 ? QStringLiteral("乙站别名一") : QStringLiteral("乙站别名二");
}

inline QString formulaLineCode(int n)
{
    return testCode(200 + n);
}

// Two decimals for quantities, money and percentages, three for volumes,
// and the shipped default units.
inline void useTestFormats()
{
    FmtQuantity = FmtMoney = FmtPercent = FormatForDecimals(2);
    FmtVolume = FormatForDecimals(3);
    DecQuantity = DecMoney = DecPercent = 2;
    DecVolume = 3;
    DefaultVolumeUnit = QStringLiteral("立方米");
    DefaultWeightUnit = QStringLiteral("千克");
}

inline QVariantList productRow()
{
    return {ProductCode, QStringLiteral("CP01"), QStringLiteral("石英石板"), QString(), QString(), QString(), QString(),
            QString(), QString(), 0.0, 0.0, 0.0, QString(), QString(), QString(), QString(), QString(), QString(),
            QString(), QStringLiteral("SYSB"), 1.0, 2500.0, QStringLiteral("立方米"), QStringLiteral("千克"),
            QStringLiteral("先混料\n再压制成型")};
}

inline QVariantList formulaLineRow(int n, double share)
{
    return {formulaLineCode(n), QStringLiteral("0%1").arg(n), QStringLiteral("YL%1").arg(n),
            QStringLiteral("原料%1").arg(n), QStringLiteral("别名%1").arg(n), share, QStringLiteral("XH%1").arg(n),
            QStringLiteral("GG%1").arg(n), QStringLiteral("产地%1").arg(n), QString(), QStringLiteral("千克"),
            QString(), QString(), ProductCode, 1.0 + n};
}

// A task row as the style chooser's adders write it.
inline QStringList orderTask(int n, const QString &code)
{
    return {code, QStringLiteral("方形"), QStringLiteral("样式%1").arg(n), QStringLiteral("客户%1").arg(n),
            QString::number(n), QStringLiteral("1000"), QStringLiteral("500"), QStringLiteral("20"),
            QStringLiteral("0.010"), QString::number(0.01 * n, 'f', 3), QStringLiteral("立方米"),
            QStringLiteral("25.00"), QString::number(25.0 * n, 'f', 2), QStringLiteral("千克")};
}

using ReceiptLine = QList<std::pair<QString, QString>>;

inline QList<ReceiptLine> receiptLines()
{
    return {{{"ls_cgrk_id", "Y1"}, {"ls_cgrk_ylmc", "石英砂Y1"}, {"ls_cgrk_sl", "4.00"},
             {"ls_cgrk_grdj", "12.50"}, {"ls_cgrk_je", "50.00"}},
            {{"ls_cgrk_id", "Y2"}, {"ls_cgrk_ylmc", "石英砂Y2"}, {"ls_cgrk_sl", "1.00"},
             {"ls_cgrk_grdj", "3.00"}, {"ls_cgrk_je", "3.00"}}};
}

// The two formulas a formula save writes in turn.
struct FormulaVariant
{
    QString weight;
    QStringList percents;
};

inline FormulaVariant formulaVariant(int variant)
{
    if (variant == 0)
        return {QStringLiteral("2.00"), {QStringLiteral("50.00"), QStringLiteral("30.00"), QStringLiteral("20.00")}};
    return {QStringLiteral("3.00"), {QStringLiteral("45.00"), QStringLiteral("35.00"), QStringLiteral("20.00")}};
}

// The caption a column settings save gives the column of system name `name1`.
inline QString settingsCaption(const QString &name1, int variant)
{
    return variant == 0 ? name1 : name1 + QStringLiteral("乙");
}

// The name a code list save gives the unit of sequence `id`.
inline QString unitName(const QString &id, int variant)
{
    return QStringLiteral("单位%1%2").arg(id, variant == 0 ? QStringLiteral("甲") : QStringLiteral("乙"));
}

inline QList<QVariantList> unitRows()
{
    return {{testCode(501), QStringLiteral("1"), unitName(QStringLiteral("1"), 0)},
            {testCode(502), QStringLiteral("2"), unitName(QStringLiteral("2"), 0)},
            {testCode(503), QStringLiteral("3"), unitName(QStringLiteral("3"), 0)}};
}

// The rows a select gives, each as "column=value" texts, sorted, leaving
// out `skipped` columns and every record code (new ones each run).
inline QStringList rowTexts(DbScope &scope, const QString &sql, const QVariantList &params,
                            const QStringList &skipped, QString *error)
{
    static const QRegularExpression guid(QStringLiteral("^\\{[0-9A-F-]{36}\\}$"));
    QStringList rows;
    DbResult rs = RunSql(scope, sql, params);
    if (!rs) {
        *error = rs.errorText();
        return {};
    }
    for (; !rs->eof(); rs->moveNext()) {
        QStringList cells;
        for (int c = 0; c < rs->fieldCount(); ++c) {
            const QString name = rs->fieldName(c).toLower();
            const QString value = rs->text(rs->fieldName(c));
            if (skipped.contains(name) || guid.match(value).hasMatch())
                continue;
            cells << name + QLatin1Char('=') + value;
        }
        rows << cells.join(QLatin1Char('|'));
    }
    rows.sort();
    return rows;
}

} // namespace reliability
