#pragma once

#include "platform/grid/sheetmodel.h"

#include <QFont>
#include <QString>
#include <QTest>

// The renderer's rule for a text that may not fit its cell, one case a
// sheet: the cell under test is (1, 1), its block `width` x `height` units,
// in 9-point WenQuanYi Micro Hei (12 pixels to the 1/96 inch).
namespace fitcase {

// Cut: one line at the floor, its start up to the last whole character
// that fits, then "…". CutLines: the whole lines the box holds, the last
// ending in "…".
enum class Expect { Whole, Smaller, Marks, Wrapped, Cut, CutLines };

struct Case {
    QString text;
    int width;
    int height;
    int align;          // 0 general
    bool wrap;
    bool numberFormat;  // a number column with two decimals: the cell holds a number
    Expect expect;
};

inline const QString longName = QStringLiteral("厦门鑫磊装饰工程有限公司");

inline void addRows()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("align");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<bool>("numberFormat");
    QTest::addColumn<int>("expect");
    auto row = [](const char *name, const Case &c) {
        QTest::newRow(name) << c.text << c.width << c.height << c.align << c.wrap << c.numberFormat << int(c.expect);
    };
    row("number that fits", {QStringLiteral("1224.00"), 80, 24, 0, false, false, Expect::Whole});
    row("number in a smaller font", {QStringLiteral("1224.00"), 40, 24, 14, false, false, Expect::Smaller});
    row("formatted number in a smaller font", {QStringLiteral("18480"), 44, 24, 0, false, true, Expect::Smaller});
    row("number at the floor: # marks", {QStringLiteral("9999999.99"), 30, 24, 14, false, true, Expect::Marks});
    row("code of digits cut, never # marks", {QStringLiteral("123456789012"), 30, 24, 14, false, false, Expect::Cut});
    row("model number cut after a whole character", {QStringLiteral("MEKP-M50"), 24, 24, 0, false, false, Expect::Cut});
    row("wrapping text", {longName, 90, 40, 5, true, false, Expect::Wrapped});
    row("wrapped text keeps the whole lines its height holds", {longName + longName, 60, 30, 5, true, false, Expect::CutLines});
    row("text reduced", {QStringLiteral("不饱和聚酯树脂"), 70, 24, 10, false, false, Expect::Smaller});
    row("right-aligned text cut at the right", {longName, 40, 24, 14, false, false, Expect::Cut});
    row("surrogate pairs cut whole", {QStringLiteral("\U00010400\U00010401\U00010402\U00010403\U00010404\U00010405\U00010406\U00010407\U00010408\U00010409"), 40, 24, 0, false, false, Expect::Cut});
}

// The current row of addRows() as a case.
inline Case fetch()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, align);
    QFETCH(bool, wrap);
    QFETCH(bool, numberFormat);
    QFETCH(int, expect);
    return {text, width, height, align, wrap, numberFormat, Expect(expect)};
}

// A sheet of one cell under test, its frame columns and rows at width 0.
inline void build(sheet::SheetModel &m, const Case &c)
{
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPointSizeF(9);
    m.setDefaultFont(font);
    m.reset(3, 3);
    m.setColumnWidth(0, 0);
    m.setRowHeight(0, 0);
    m.setColumnWidth(1, c.width);
    m.setRowHeight(1, c.height);
    // A neighbour on either side, so a text running out shows on it.
    m.setColumnWidth(2, 60);
    m.setText(1, 1, c.text);
    m.setCellAlignment(1, 1, c.align);
    m.setCellWrap(1, 1, c.wrap);
    if (c.numberFormat) {
        m.setColumnFormat(1, 5);
        m.setColumnDecimals(1, 2);
    }
    m.setText(2, 2, QStringLiteral(" "));
}

} // namespace fitcase
