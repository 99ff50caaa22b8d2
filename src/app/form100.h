#pragma once

#include <QHash>
#include <QSizeF>
#include <QWidget>

class ConsoleTile;
class QGroupBox;

// The console: the start page of the main window, a child window of fixed
// starting size whose tiles open the most used windows with one click. Esc
// closes it.
class Form100 final : public QWidget
{
    Q_OBJECT
public:
    Form100();

    void load();

    // The window's outer size in twips, the frame around it included when it
    // is a child window.
    QSizeF outerSize() const;
    void setOuterSize(double width, double height);

    ConsoleTile *tile(const QString &pictureName) const { return m_tiles.value(pictureName); }

    QGroupBox *Frame1;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *outerWidget();
    const QWidget *outerWidget() const;
    void placeFrame();
    void updateTiles();

    QHash<QString, ConsoleTile *> m_tiles;
    // The twips the program last asked for; pixels round, so this is the
    // size as long as the window has the pixel size it was given.
    QSizeF m_outerTwips;
};
