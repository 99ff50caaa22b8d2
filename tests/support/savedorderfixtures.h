/*
 * Builds the database rows of one saved order and the requests that add further tasks to it. The
 * row builders return plain values by position, so their order has to match the columns of the
 * table that store names for them. The rows are tied together by shared codes: Product links the
 * product, its formula lines, the header and the task, while Code links the header to its task and
 * material lines. Amounts are written out as literals that agree with each other, so changing one
 * means changing the others.
 */
#pragma once

#include "support/orderfixtures.h"

#include "core/programfolder.h"
#include "support/savedorderview.h"
#include "tasks/taskadd.h"
#include "orders/taskdrawingfile.h"

#include <QDir>
#include <QFile>

// A saved order of one product with a two-line formula, as the review
// window opens it: one task of 0.070 立方米 and 175.00 千克, two stored
// material lines of an older formula.
namespace SavedOrder {

// The numbers only have to differ from each other; 531, 541 and 542 are also taken, by the stored
// task and the two stored material lines.
inline const QString Code = testCode(500);
inline const QString Product = testCode(501);
inline const QString LineA = testCode(511);
inline const QString LineB = testCode(512);
inline const QString Customer = testCode(521);
inline const QString ReviewTag = QStringLiteral("指令单查看");

inline QVariantList product(double weight, double volume)
{
    return {Product, QStringLiteral("CP01"), QStringLiteral("石英石板"), QString(), QString(), QString(), QString(),
            QString(), QString(), 0.0, 0.0, 0.0, QString(), QString(), QString(), QString(), QString(), QString(),
            QString(), QStringLiteral("SYSB"), volume, weight, QStringLiteral("立方米"), QStringLiteral("千克"),
            QStringLiteral("工艺")};
}

inline QVariantList formulaLine(const QString &code, const QString &number, const QString &name, double share,
                                const QString &unit, double price)
{
    return {code, number, QStringLiteral("YL") + number, name, QStringLiteral("别名") + number, share,
            QStringLiteral("XH"), QStringLiteral("GG"), QStringLiteral("产地"), QString(), unit, QString(), QString(),
            Product, price};
}

// Only the unit's text varies: the 175.0 before it is not converted, so passing 克 stores 175 克.
inline QVariantList header(const QString &materialUnit)
{
    return {Code, QStringLiteral("20261220007"), QDate(2026, 12, 21), QStringLiteral("李四"), QDate(2026, 12, 20),
            QStringLiteral("CP01"), QStringLiteral("石英石板"), Product, QStringLiteral("一车间"),
            QStringLiteral("旧备注"), 0.07, QStringLiteral("立方米"), 175.0, QStringLiteral("千克"), 175.0,
            materialUnit, QStringLiteral("工艺"), QStringLiteral("1")};
}

inline QVariantList storedTask()
{
    return {testCode(531), QStringLiteral("20261220007"), QDate(2026, 12, 21), QStringLiteral("李四"),
            QDate(2026, 12, 20), QStringLiteral("CP01"), QStringLiteral("石英石板"), Product,
            QStringLiteral("一车间"), QStringLiteral("旧备注"), QStringLiteral("方形"), QStringLiteral("自定义"),
            QString(), 10.0, 600.0, 600.0, 20.0, 0.007, 0.07, QStringLiteral("立方米"), 17.5, 175.0,
            QStringLiteral("千克"), Code};
}

// Each line takes a share of 50 of the 175 千克, which is 87.5, so the two together make up the
// header's material total. The name 旧原料 matches neither current formula line, which shows whether
// old or new lines are on display.
inline QVariantList storedLine(int n, const QString &number)
{
    return {testCode(540 + n), QStringLiteral("20261220007"), QDate(2026, 12, 21), QStringLiteral("李四"),
            QDate(2026, 12, 20), QStringLiteral("CP01"), QStringLiteral("石英石板"), QStringLiteral("一车间"),
            QStringLiteral("旧备注"), number, QStringLiteral("OLD"), QStringLiteral("旧原料"), QString(), 50.0, 87.5,
            QStringLiteral("千克"), QString(), QString(), QString(), Code, 87.5, QStringLiteral("千克"), 1.0,
            QStringLiteral("千克"), 87.5};
}

// The shipped database plus the order; the material total in `materialUnit`.
inline bool store(const QString &materialUnit = QStringLiteral("千克"))
{
    return storeRows(QStringLiteral("cpsx_table"), {product(50, 0.02)})
           && storeRows(QStringLiteral("cppf_table"),
                        {formulaLine(LineB, "02", "原料B", 40, QStringLiteral("克"), 0.01),
                         formulaLine(LineA, "01", "原料A", 60, QStringLiteral("千克"), 2)})
           && storeRows(QStringLiteral("kh_table"),
                        {{Customer, QStringLiteral("K01"), QStringLiteral("客户甲"), QString(), QString(), QString(),
                          QString(), QString(), QString(), QString()}})
           && storeRows(QStringLiteral("scd_table"), {header(materialUnit)})
           && storeRows(QStringLiteral("scd_mx_table"), {storedTask()})
           && storeRows(QStringLiteral("scd_pf_table"), {storedLine(1, "01"), storedLine(2, "02")});
}

inline TaskRequest sizeStyle(const QString &length, const QString &width, const QString &height)
{
    TaskRequest request;
    request.source.kind = TaskSource::Kind::SizeStyle;
    request.source.category = QStringLiteral("方形");
    request.source.style = QStringLiteral("600方");
    request.source.length = length;
    request.source.width = width;
    request.source.height = height;
    // Worked out from the same three texts, so the volume follows the size a test passes.
    request.source.volume = SlabVolumeText(length, width, height);
    request.productCode = Product;
    request.customerCode = Customer;
    request.callerTag = ReviewTag;
    return request;
}

inline TaskRequest volumeStyle(const QString &volume, const QString &unit)
{
    // No size and no customer are set here, unlike in sizeStyle; the volume is the caller's own
    // text with its unit.
    TaskRequest request;
    request.source.kind = TaskSource::Kind::VolumeStyle;
    request.source.category = QStringLiteral("异形");
    request.source.style = QStringLiteral("圆柱");
    request.source.volume = volume;
    request.source.volumeUnit = unit;
    request.productCode = Product;
    request.callerTag = ReviewTag;
    return request;
}

// A drawing stand-in that writes the file the capture writes.
inline bool writeDrawingFile(const QStringList &cells)
{
    // Opening a file for writing does not create its folder, so the folder has to come first.
    QDir().mkpath(ProgramFolder::file(QStringLiteral("Temp")));
    // The first cell is the task's code, which names the file, so cells must not be empty.
    QFile file(TaskDrawingPath(cells.at(0)));
    return file.open(QIODevice::WriteOnly) && file.write("BM") == 2;
}

} // namespace SavedOrder
