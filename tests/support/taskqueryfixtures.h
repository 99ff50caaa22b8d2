#pragma once

#include "support/orderfixtures.h"

#include "review/form4007.h"
#include "review/form4008.h"

#include <QDateEdit>
#include <QDir>

// Three stored tasks of two orders across September and October, in
// three volume and weight units (one weight unit that converts to nothing).
namespace TaskQuery {

inline QVariantList task(int n, const QString &number, QDate day, const QString &workshop, const QString &customer,
                         double quantity, double volume, const QString &volumeUnit, double weight,
                         const QString &weightUnit, int order)
{
    return {testCode(n), number, day, QStringLiteral("李四"), day, QStringLiteral("CP01"),
            QStringLiteral("石英石板"), testCode(900), workshop, QString(), QStringLiteral("方形"),
            QStringLiteral("自定义"), customer, quantity, 600.0, 600.0, 20.0, volume / quantity, volume, volumeUnit,
            weight / quantity, weight, weightUnit, testCode(order)};
}

inline bool store()
{
    return storeRows(QStringLiteral("hs_table"),
                     {{QStringLiteral("立方厘米"), QStringLiteral("立方米"), 1e-06},
                      {QStringLiteral("克"), QStringLiteral("千克"), 0.001}})
           && storeRows(QStringLiteral("scd_mx_table"),
                        {task(801, QStringLiteral("20260930001"), QDate(2026, 9, 30), QStringLiteral("一车间"),
                              QStringLiteral("客户甲"), 10, 0.5, QStringLiteral("立方米"), 120, QStringLiteral("千克"),
                              811),
                         task(802, QStringLiteral("20261001001"), QDate(2026, 10, 1), QStringLiteral("二车间"),
                              QStringLiteral("O'Neil"), 1, 500000, QStringLiteral("立方厘米"), 80000,
                              QStringLiteral("克"), 812),
                         task(803, QStringLiteral("20261015001"), QDate(2026, 10, 15), QStringLiteral("一车间"),
                              QStringLiteral("客户丙"), 5, 0.2, QStringLiteral("立方米"), 30, QStringLiteral("磅"),
                              813)});
}

// Writes one condition row of the dialog (1-based): the field is chosen as
// a click would, then the relation, the comparison and the values.
inline void setCondition(Form4008 &dialog, int row, const QString &relation, const QString &field,
                         const QString &comparison, const QString &first, const QString &second = {})
{
    const int i = row - 1;
    if (dialog.Com_gx[i])
        dialog.Com_gx[i]->setEditText(relation);
    dialog.Com_zd[i]->setEditText(field);
    dialog.Com_zd[i]->setCurrentIndex(dialog.Com_zd[i]->findText(field));
    dialog.Com_zd_Click(i);
    dialog.Com_tj[i]->setEditText(comparison);
    if (!dialog.txt_nr1[i]->isHidden())
        dialog.txt_nr1[i]->setText(first);
    if (!dialog.Com_nr[i]->isHidden())
        dialog.Com_nr[i]->setEditText(first);
    if (!dialog.date_nr1[i]->isHidden()) {
        dialog.date_nr1[i]->setDate(QDate::fromString(first, Qt::ISODate));
        dialog.date_nr2[i]->setDate(QDate::fromString(second, Qt::ISODate));
    }
    if (!dialog.Txt_nr2[i]->isHidden()) {
        dialog.Txt_nr2[i]->setText(first);
        dialog.Txt_nr3[i]->setText(second);
    }
}

// The order numbers of the listed tasks, sorted, from the column captioned 生产单号.
inline QStringList listedNumbers(const Form4007 &list)
{
    const sheet::SheetGrid &grid = *list.Grid1;
    int column = -1;
    for (int c = 2; c < grid.cols(); ++c) {
        if (grid.cellText(0, c) == QStringLiteral("生产单号"))
            column = c;
    }
    QStringList numbers;
    for (int r = 1; r < grid.rows() && column > 0; ++r)
        numbers << grid.cellText(r, column);
    numbers.sort();
    return numbers;
}

// The list's row of a task, or 0.
inline int rowOfTask(const Form4007 &list, const QString &code)
{
    for (int r = 1; r < list.Grid1->rows(); ++r) {
        if (list.Grid1->cellText(r, 1) == code)
            return r;
    }
    return 0;
}

// Saves a picture of the window into the screenshot folder, when one is set.
inline bool saveShot(QWidget *window, const QString &name)
{
    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    return shots.isEmpty() || window->grab().save(QDir(shots).filePath(name));
}

} // namespace TaskQuery
