/*
 * Lays out a row of labels from a list of widths and turns mouse presses into panel numbers. The
 * labels ignore the mouse, so the bar itself receives press and release and finds the panel from
 * the label geometry. Labels and widths are parallel lists: index 0 belongs to panel 1. A changed
 * width list or a resize places the labels again.
 */
#include "app/statuspanels.h"

#include <QLabel>
#include <QMouseEvent>

StatusPanels::StatusPanels(QWidget *parent)
    : QWidget(parent)
{
    for (int panel = 1; panel <= Count; ++panel) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("Panel%1").arg(panel));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setContentsMargins(3, 0, 3, 0);
        // Clicks belong to the bar, which knows the panel's number.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_labels.append(label);
        // Panels start with no width, so nothing is visible until setPanelWidths is called.
        m_widths.append(0);
    }
    // Ignored makes the layout disregard the hint's width of 0 and give the bar whatever width
    // there is; the height stays at the hint.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QLabel *StatusPanels::label(int panel) const
{
    Q_ASSERT(panel >= 1 && panel <= Count);
    return m_labels.at(panel - 1);
}

QString StatusPanels::panelText(int panel) const
{
    return label(panel)->text();
}

void StatusPanels::setPanelText(int panel, const QString &text)
{
    label(panel)->setText(text);
}

int StatusPanels::panelWidth(int panel) const
{
    Q_ASSERT(panel >= 1 && panel <= Count);
    return m_widths.at(panel - 1);
}

void StatusPanels::setPanelWidths(const QList<int> &widths)
{
    Q_ASSERT(widths.size() == Count);
    m_widths = widths;
    placePanels();
}

QSize StatusPanels::sizeHint() const
{
    return {0, fontMetrics().height() + 8};
}

void StatusPanels::placePanels()
{
    int left = 0;
    for (int i = 0; i < Count; ++i) {
        // Each panel starts where the one before ends: widths 100 and 50 put the third panel at x
        // 150. Nothing is fitted to the bar's width, so panels beyond its right edge are cut off.
        m_labels.at(i)->setGeometry(left, 0, m_widths.at(i), height());
        left += m_widths.at(i);
    }
}

int StatusPanels::panelAt(const QPoint &point) const
{
    for (int i = 0; i < Count; ++i) {
        // A panel of width 0 contains no point and so can't be clicked.
        if (m_labels.at(i)->geometry().contains(point))
            return i + 1;
    }
    return 0;
}

void StatusPanels::mousePressEvent(QMouseEvent *event)
{
    // A press with another button, or outside the panels, stores 0, which cancels a click already
    // begun.
    m_pressed = event->button() == Qt::LeftButton ? panelAt(event->position().toPoint()) : 0;
}

void StatusPanels::mouseReleaseEvent(QMouseEvent *event)
{
    const int pressed = m_pressed;
    // Cleared before the signal goes out, so a handler finds no press pending.
    m_pressed = 0;
    // A click counts only when the left button is released over the panel where it went down;
    // dragging to another panel reports nothing.
    if (event->button() == Qt::LeftButton && pressed != 0
        && panelAt(event->position().toPoint()) == pressed)
        emit panelClicked(pressed);
}

void StatusPanels::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placePanels();
}
