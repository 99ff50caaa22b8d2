#pragma once

#include <QList>
#include <QWidget>

class QLabel;

// A status bar of five text panels side by side, numbered 1 to 5 from the
// left. The owner sets their widths; a panel keeps its width even when its
// text is longer. A click on a panel reports the panel's number.
class StatusPanels final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Count = 5;

    explicit StatusPanels(QWidget *parent = nullptr);

    QString panelText(int panel) const;
    void setPanelText(int panel, const QString &text);

    int panelWidth(int panel) const;
    // One width per panel, left to right, in pixels.
    void setPanelWidths(const QList<int> &widths);

    QSize sizeHint() const override;

signals:
    void panelClicked(int panel);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *label(int panel) const;
    // The panel under a point, 0 when none.
    int panelAt(const QPoint &point) const;
    void placePanels();

    QList<QLabel *> m_labels;
    QList<int> m_widths;
    int m_pressed = 0;
};
