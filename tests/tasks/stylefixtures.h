/*
 * Builds rows for the style and category tables, opens the style chooser without a caller, and
 * reads or clicks its tree. Rows are stored before openChooser(), which returns only once the tree
 * is built; after that nodes can be looked up and clicked by text.
 */
#pragma once

#include "support/orderfixtures.h"

#include "platform/loadtimer.h"
#include "tasks/form4002.h"
#include "tasks/stylecatalogue.h"

#include <QDir>
#include <QSet>
#include <QTimer>
#include <QTreeWidget>

// Lets lists be compared without regard to order; duplicates fall together.
inline QSet<QString> asSet(const QStringList &texts)
{
    return QSet<QString>(texts.begin(), texts.end());
}

// A stored category row.
inline QVariantList categoryRow(int n, const QString &name)
{
    return {testCode(700 + n), name};
}

// A stored size style of "方形".
inline QVariantList sizeStyleRow(int n, const QString &name, double l, double w, double h)
{
    // Shares the codes testCode(800 + n) and the column order with volumeStyleRow(), so the two
    // need different n within one table.
    return {testCode(800 + n), name, l, w, h, QVariant(), QVariant(), QVariant(), StyleCatalogue::SquareSlab};
}

// A stored volume style of `category`.
inline QVariantList volumeStyleRow(int n, const QString &name, double volume, const QString &category,
                                   const QString &path = QString())
{
    return {testCode(800 + n), name, QVariant(), QVariant(), QVariant(), volume, QStringLiteral("立方米"), path,
            category};
}

// An empty tree never counts as built, even when the timer is idle and nothing is loading.
inline bool treeBuilt(Form4002 *window)
{
    return window->Timer1 && !window->Timer1->timer()->isActive() && !window->Timer1->isLoading()
           && window->TreeView1->topLevelItemCount() > 0;
}

// The style chooser opened on its own, not modally, with its tree built.
inline Form4002 *openChooser()
{
    Form4002 *window = WindowRegistry::get<Form4002>();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    // Returns null after 5 s without a built tree, so callers have to check the result.
    if (!QTest::qWaitFor([window] { return treeBuilt(window); }, 5000))
        return nullptr;
    return window;
}

inline QStringList nodeTexts(const QTreeWidget *tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(0);
    return texts;
}

inline QTreeWidgetItem *node(const QTreeWidget *tree, const QString &text)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->text(0) == text)
            return tree->topLevelItem(i);
    }
    return nullptr;
}

// A user's click on the node of that text.
inline bool clickNode(Form4002 *window, const QString &text)
{
    QTreeWidgetItem *item = node(window->TreeView1, text);
    // False means that no top-level node has this text and nothing was clicked.
    if (!item)
        return false;
    QTest::mouseClick(window->TreeView1->viewport(), Qt::LeftButton, {},
                      window->TreeView1->visualItemRect(item).center());
    return true;
}

inline QStringList rowTexts(const sheet::SheetGrid &grid, int row)
{
    QStringList texts;
    for (int c = 0; c < grid.cols(); ++c)
        texts << grid.cellText(row, c);
    return texts;
}

// Does nothing without the screenshot folder, and saves for the local backend only, so a second
// backend does not overwrite the picture.
inline void saveChooserShot(QWidget *window, const QString &name, Backend backend)
{
    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    if (!shots.isEmpty() && backend == Backend::Local)
        QVERIFY(window->grab().save(QDir(shots).filePath(name)));
}
