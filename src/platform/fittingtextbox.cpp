#include "platform/fittingtextbox.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace {

// Below this a smaller font reads no better than a cut text; no value the
// program writes into a box gets near it.
constexpr int SmallestPixels = 5;

// The box's editor keeps this much beside the text on each side, and a
// cursor column after it.
constexpr int EditorMargin = 2;
constexpr int CursorRoom = 2;

} // namespace

FittingTextBox::FittingTextBox(QWidget *parent)
    : FittingTextBox(QString(), parent)
{
}

FittingTextBox::FittingTextBox(const QString &text, QWidget *parent)
    : QLineEdit(text, parent)
    , m_ownFont(font())
{
    connect(this, &QLineEdit::textChanged, this, &FittingTextBox::fit);
}

void FittingTextBox::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (m_fitting)
        return;
    if (event->type() == QEvent::FontChange) {
        m_ownFont = font();
        fit();
    } else if (event->type() == QEvent::StyleChange) {
        fit();
    }
}

void FittingTextBox::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    fit();
}

// The width the editor gives the text: the contents less the text margins,
// its own margins and the cursor.
int FittingTextBox::textRoom()
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins margins = textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * EditorMargin - CursorRoom;
}

void FittingTextBox::fit()
{
    if (m_fitting)
        return;
    m_fitting = true;
    const QString shown = displayText();
    const int room = textRoom();
    const auto fits = [&](const QFont &f) { return std::ceil(QFontMetricsF(f).horizontalAdvance(shown)) <= room; };
    QFont chosen = m_ownFont;
    if (!fits(chosen) && room > 0) {
        // Counted in pixels from the box's own size down, whether that size
        // was given in points or in pixels.
        for (int px = QFontInfo(m_ownFont).pixelSize() - 1; px >= SmallestPixels; --px) {
            chosen = m_ownFont;
            chosen.setPixelSize(px);
            if (fits(chosen))
                break;
        }
    }
    if (chosen != font())
        setFont(chosen);
    // Too long even at the smallest size: its start shows, not its tail.
    if (!fits(chosen) && !hasFocus())
        setCursorPosition(0);
    m_fitting = false;
}
