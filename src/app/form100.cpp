/*
 * Builds a page of clickable tiles from a table and fits a group box around them. The constructor
 * makes one ConsoleTile per row and connects those that name a window to WindowOpeners; load()
 * then sets the starting size and enables the tiles whose windows can be opened. Size changes,
 * from the program or the user, end in placeFrame(), which works in twips from outerSize().
 */
#include "app/form100.h"

#include "app/consoletile.h"
#include "app/windowopeners.h"
#include "platform/keypreview.h"
#include "platform/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>

namespace {

struct Tile
{
    // Also identifies the tile: updateTiles() looks up picture 3 as "Picture3", so each row needs
    // a number of its own.
    int picture;
    QStringView label;
    QStringView caption;
    // Position in twips inside Frame1, not in the window.
    int left;
    int top;
    // The window the tile opens; empty for a tile without an action.
    QStringView window;
};

const Tile tiles[] = {
    {3, u"Label2", u"原料属性表", 675, 765, u"Form1001"},
    {1, u"Label1", u"生产指令单", 4070, 765, u"Form4001"},
    {17, u"Label9", u"锁定软件", 7515, 765, u"Form007"},
    {7, u"Label4", u"产品属性表", 675, 1875, u"Form1030"},
    {19, u"Label10", u"指令单查询", 4070, 1875, u"Form4007"},
    {5, u"Label3", u"系统设置", 7515, 1875, {}},
    {11, u"Label6", u"客户档案", 675, 2970, u"Form1011"},
    {21, u"Label11", u"原料使用统计", 4070, 2970, u"Form4010"},
    {15, u"Label8", u"产品配方", 675, 4080, u"Form3001"},
    {13, u"Label7", u"样板记录", 4070, 4080, u"Form5001"},
};

} // namespace

Form100::Form100()
    : Frame1(new QGroupBox(this))
{
    setObjectName(QStringLiteral("Form100"));
    setWindowTitle(QStringLiteral("      控制台      "));
    Frame1->setObjectName(QStringLiteral("Frame1"));

    for (const Tile &t : tiles) {
        auto *tile = new ConsoleTile(t.picture, t.label.toString(), t.caption.toString(), Frame1);
        Twips::move(tile, t.left, t.top);
        const QString window = t.window.toString();
        if (!window.isEmpty())
            connect(tile, &ConsoleTile::clicked, this, [window] { WindowOpeners::open(window); });
        m_tiles.insert(tile->objectName(), tile);
    }

    auto *keys = new KeyPreview(this);
    keys->map(Qt::Key_Escape, [this] { close(); });
}

void Form100::load()
{
    setOuterSize(15000, 8000);
    updateTiles();
}

// A tile whose window is not part of the program yet stays disabled.
void Form100::updateTiles()
{
    for (const Tile &t : tiles) {
        // The name built here must match the object name used as key in the constructor, as
        // value() returns null for an unknown one.
        if (!t.window.isEmpty())
            m_tiles.value(QStringLiteral("Picture%1").arg(t.picture))->setEnabled(WindowOpeners::canOpen(t.window));
    }
}

QWidget *Form100::outerWidget()
{
    // Once in an MDI area the page is the content of a QMdiSubWindow, which carries the frame;
    // otherwise the page is its own outer window.
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    return sub ? static_cast<QWidget *>(sub) : this;
}

const QWidget *Form100::outerWidget() const
{
    return const_cast<Form100 *>(this)->outerWidget();
}

QSizeF Form100::outerSize() const
{
    const QWidget *outer = outerWidget();
    const QSize pixels = outer == this ? frameGeometry().size() : outer->size();
    // Converting back from pixels would drift: at 15 twips to the pixel, 8000 becomes 533 pixels
    // and returns as 7995.
    if (pixels == Twips::size(m_outerTwips.width(), m_outerTwips.height()))
        return m_outerTwips;
    return QSizeF(Twips::fromPixels(pixels.width()), Twips::fromPixels(pixels.height()));
}

void Form100::setOuterSize(double width, double height)
{
    // Stored before the resize, because a resize event may call placeFrame() at once and
    // outerSize() compares with this value.
    m_outerTwips = QSizeF(width, height);
    Twips::resize(outerWidget(), width, height);
    placeFrame();
}

void Form100::placeFrame()
{
    const QSizeF outer = outerSize();
    const double w = outer.width();
    const double h = outer.height();
    // An outer size of 15000 by 8000 gives a box of 14800 by 7450; a window too small for the
    // margins leaves the box as it was.
    if (w - 200 > 0 && h - 550 > 0)
        Twips::setGeometry(Frame1, 40, 0, w - 200, h - 550);
}

void Form100::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeFrame();
}

// Shown as a child window it has gained a frame: the rule works from the
// outer size.
void Form100::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    placeFrame();
}
