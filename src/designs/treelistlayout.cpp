/*
 * Arranges a window with a tree beside a list from top to bottom, in twips. The parts below the
 * button bar take their position from bounds read back from the part placed before them, so the
 * steps must keep their order.
 */
#include "designs/treelistlayout.h"

#include "platform/twips.h"

#include <QLabel>
#include <QMdiSubWindow>

#include <algorithm>

void LayOutTreeList(const QWidget &window, const TreeListParts &parts)
{
    const auto *sub = qobject_cast<const QMdiSubWindow *>(window.parentWidget());
    const double w = Twips::fromPixels(sub ? sub->width() : window.frameGeometry().width());
    const double sw = Twips::fromPixels(window.width());
    const double sh = Twips::fromPixels(window.height());

    Twips::setGeometry(parts.buttonBar, 60, -30, w - 220, 645);
    if (sh - 2550 > 0)
        Twips::setGeometry(parts.tree, 60, 645, sw / 4, sh - 2550);
    // Read back after the placing, so a tree that kept its old size still gives a usable edge. At
    // sw 12000 the tree takes 3000 and the list about 12000 - 3000 - 150 = 8850.
    const QRect tree = Twips::geometry(parts.tree);
    const double gridWidth = sw - tree.width() - 150;
    if (gridWidth > 0 && sh - 2550 > 0)
        Twips::setGeometry(parts.list, tree.left() + tree.width() + 50, 645, gridWidth, sh - 2550);
    const QRect grid = Twips::geometry(parts.list);
    if (w - 220 > 0)
        Twips::setGeometry(parts.countBar, 60, grid.top() + grid.height() - 50, w - 220, 645);
    const QRect count = Twips::geometry(parts.countBar);
    Twips::setGeometry(parts.notePanel, 60, count.top() + count.height(), w - 220, 1400);
    const int margin = Twips::toPixels(120);
    parts.note->setGeometry(margin, margin, std::max(0, parts.notePanel->width() - 2 * margin),
                            std::max(0, parts.notePanel->height() - 2 * margin));
    const QRect wait = Twips::geometry(parts.waitPicture);
    Twips::setGeometry(parts.waitPicture, sw / 2 - wait.width() / 2.0, sh / 2 - wait.height() / 2.0,
                       4905, 660);
}
