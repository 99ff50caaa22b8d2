/*
 * Fills the database with a small known data set and drives the formula windows over it for tests.
 * storeAll writes the tables through store, and the keys made by code tie their rows together.
 * openBrowser and openEditor then fetch a window from WindowRegistry, show it and wait for its
 * load timer to report. The picker helper only finds a window that is already open. stored reads a
 * value back from the database, and closeAllWindows empties the registry again.
 */
#pragma once

#include "support/datafixtures.h"
#include "support/guiactions.h"

#include "core/displayformats.h"
#include "designs/keyedtree.h"
#include "formulas/form3001.h"
#include "formulas/form3003.h"
#include "formulas/form3004.h"
#include "platform/grid/sheetgrid.h"
#include "platform/loadtimer.h"
#include "platform/parameterlabel.h"
#include "platform/windowregistry.h"

#include <QDir>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

// Three product categories (one of them under a top name holding "\"), three
// products, product A's three formula lines and one raw material.
namespace Fixture {

// Pads n with zeros to 12 digits, so code(101) ends in 000000000101 and has the length of a braced
// GUID.
inline QString code(int n)
{
    return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

inline const QString ProductA = code(101);
inline const QString ProductB = code(102);
inline const QString ProductC = code(103);
inline const QString Material = code(301);
inline const QString Quartz = QStringLiteral("石英石");
inline const QString Acrylic = QStringLiteral("亚克力");  // no products
inline const QString Shaped = QStringLiteral("异形");      // under "人造\石"

// Line keys start after 200, between the products at 101 to 103 and the material at 301, so
// lineCode(1) is code(201).
inline QString lineCode(int n) { return code(200 + n); }

// Values go in by position, 25 in all: 13 here, 7 empty ones from the loop and 5 at the end. The
// leaf is the category name that storeAll also writes to cplb_table.
inline QVariantList product(const QString &key, const QString &id, const QString &name, const QString &leaf)
{
    QVariantList row{key, id, name, name + QStringLiteral("别名"), QString(), QString(), QString(), QString(), leaf,
                     1.0, 0.0, 0.0, QString()};
    for (int i = 0; i < 7; ++i)
        row << QString();
    row << 2.0 << 60.0 << QStringLiteral("立方米") << QStringLiteral("千克") << name + QStringLiteral("工艺");
    return row;
}

// A formula line: code, number, name, percentage and cost price.
inline QVariantList line(const QString &key, const QString &number, const QString &name, double percent,
                         const QString &owner = ProductA)
{
    // The owner is the product's key, the 14th of 15 values; it ties the line to its product.
    return {key, number, QStringLiteral("Y") + number, name, QString(), percent, QString(), QString(),
            QString(), QString(), QStringLiteral("千克"), QStringLiteral("砂料"), QString(), owner, 1.5};
}

// A failure is logged with its error text here, so callers only need to pass the false on.
inline bool store(const QString &table, const QList<QVariantList> &rows)
{
    QString error;
    if (!replaceRows(table, rows, &error)) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    return true;
}

inline bool storeLines(const QList<QVariantList> &lines)
{
    return store(QStringLiteral("cppf_table"), lines);
}

inline bool storeAll()
{
    QList<QVariantList> material{{Material, QStringLiteral("Y001"), QStringLiteral("石英砂"), QStringLiteral("砂"),
                                  QStringLiteral("X1"), QStringLiteral("G1"), QStringLiteral("广州"),
                                  QStringLiteral("袋"), QStringLiteral("千克"), QStringLiteral("砂料"), 12.5, 0.0,
                                  0.0, QStringLiteral("细")}};
    // Brings the material row from 14 values to 20.
    for (int i = 0; i < 6; ++i)
        material.first() << QString();
    // The && chain stops at the first table that fails, and tables stored before it are not undone
    // here. Product A's percentages add up to 100 (50 + 30 + 20).
    return store(QStringLiteral("cplb_table"),
                 {{code(1), QStringLiteral("人造石"), QStringLiteral("板材"), Quartz},
                  {code(2), QStringLiteral("人造石"), QStringLiteral("板材"), Acrylic},
                  {code(3), QStringLiteral("人造\\石"), QStringLiteral("异形类"), Shaped}})
           && store(QStringLiteral("cpsx_table"),
                    {product(ProductA, QStringLiteral("P1"), QStringLiteral("产品A"), Quartz),
                     product(ProductB, QStringLiteral("P2"), QStringLiteral("产品B"), Quartz),
                     product(ProductC, QStringLiteral("P3"), QStringLiteral("产品C"), Shaped)})
           && store(QStringLiteral("yllb_table"),
                    {{code(4), QStringLiteral("原料"), QStringLiteral("砂"), QStringLiteral("砂料")}})
           && store(QStringLiteral("ylsx_table"), material)
           && storeLines({line(lineCode(1), QStringLiteral("01"), QStringLiteral("石英砂"), 50),
                          line(lineCode(2), QStringLiteral("02"), QStringLiteral("树脂"), 30),
                          line(lineCode(3), QStringLiteral("03"), QStringLiteral("颜料"), 20)});
}

// Looks the caption up in row 0, the heading row; the first match wins and -1 means no such
// column.
inline int column(const sheet::SheetGrid &grid, const QString &caption)
{
    for (int c = 0; c < grid.cols(); ++c) {
        if (grid.cellText(0, c) == caption)
            return c;
    }
    return -1;
}

// The grid's texts of one column, rows 1 on.
inline QStringList columnTexts(const sheet::SheetGrid &grid, int col)
{
    QStringList texts;
    for (int r = 1; r < grid.rows(); ++r)
        texts << grid.cellText(r, col);
    return texts;
}

// Returns false if no loaded signal arrives within 5 seconds. The window must not be null, as its
// Timer1 is read at once.
template<class W>
bool waitForLoad(W *window, const std::function<void()> &arm = {})
{
    // The spy has to exist before arm runs, because it counts only signals sent after its
    // creation.
    QSignalSpy loaded(window->Timer1, &LoadTimer::loaded);
    if (arm)
        arm();
    return QTest::qWaitFor([&] { return loaded.count() >= 1; }, 5000);
}

inline Form3001 *openBrowser()
{
    Form3001 *window = WindowRegistry::get<Form3001>();
    window->resize(1200, 700);
    window->show();
    return waitForLoad(window) ? window : nullptr;
}

inline Form3003 *openEditor(const QString &product)
{
    // The decimals the main window reads at start-up.
    DbScope scope;
    if (!loadNumberFormats(scope))
        return nullptr;
    Form3003 *editor = WindowRegistry::get<Form3003>();
    if (!waitForLoad(editor, [&] {
            // The product code is set before show, so it is in place by the time the window
            // appears.
            editor->Lab_code->setText(product);
            editor->resize(1200, 760);
            editor->show();
        }))
        return nullptr;
    return editor;
}

// The picker opened by 添加原料, its tree built and the material's leaf listed
// and chosen.
inline Form3004 *pickerWithMaterialChosen()
{
    // find does not create the picker, so a test must have opened it first; otherwise the result
    // is null.
    Form3004 *picker = WindowRegistry::find<Form3004>();
    if (!picker || !QTest::qWaitFor([&] { return picker->TreeView1->nodeCount() > 0; }, 5000))
        return nullptr;
    // code(4) is the key of the 砂料 row in yllb_table, the category the one raw material names.
    picker->TreeView1_NodeClick(picker->TreeView1->node(code(4)));
    // Two rows are the heading and that single material.
    if (picker->Grid1->rows() != 2)
        return nullptr;
    clickCell(*picker->Grid1, 1, 3);
    return picker->CurrentRow == 1 ? picker : nullptr;
}

// Gives the first field of the first row. A failed query and an empty result both give an invalid
// QVariant, so a test cannot tell them apart by it.
inline QVariant stored(const QString &sql, const QVariantList &params = {})
{
    DbScope scope;
    DbResult rs = RunSql(scope, sql, params);
    return rs && !rs->eof() ? rs->field(0) : QVariant();
}

inline void saveShot(QWidget *window, const QString &name, Backend backend)
{
    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    // Saves only when the variable is set and the backend is Local. A failed QVERIFY marks the
    // test failed but returns only from this helper, so the caller runs on.
    if (!shots.isEmpty() && backend == Backend::Local)
        QVERIFY(window->grab().save(QDir(shots).filePath(name)));
}

inline void closeAllWindows()
{
    // Closing one window may destroy another, so guarded pointers are collected first; one whose
    // window is gone reads as null and is skipped.
    QList<QPointer<QWidget>> left;
    for (QWidget *window : WindowRegistry::windows())
        left.append(window);
    for (const QPointer<QWidget> &window : std::as_const(left)) {
        if (window)
            window->close();
    }
    // Keeps the event loop running while it retries, so windows that leave the registry only after
    // close returns still count.
    QTRY_VERIFY(WindowRegistry::windows().isEmpty());
}

} // namespace Fixture
