/*
 * Turns a 32-bit colour value into a QColor, reading system colours from the application palette
 * at the time of the call, so a later palette change affects new results only.
 */
#include "platform/grid/colorvalue.h"

#include <QGuiApplication>
#include <QPalette>

namespace sheet {

QColor colorFromValue(quint32 value)
{
    // For 0x8000000F the low byte is 15, which gives the palette's Button colour.
    if (value & 0x80000000u) {
        const QPalette palette = QGuiApplication::palette();
        switch (value & 0xFFu) {
        case 5: return palette.color(QPalette::Base);          // window background
        case 8: return palette.color(QPalette::Text);          // window text
        case 13: return palette.color(QPalette::Highlight);
        case 14: return palette.color(QPalette::HighlightedText);
        case 15: return palette.color(QPalette::Button);       // button face
        case 16: return palette.color(QPalette::Dark);         // button shadow
        case 18: return palette.color(QPalette::ButtonText);
        default: return palette.color(QPalette::Window);
        }
    }
    // Bits 24 to 30 are ignored here, so 0x0000FF00 and 0x0100FF00 both give pure green.
    return QColor(int(value & 0xFFu), int((value >> 8) & 0xFFu), int((value >> 16) & 0xFFu));
}

} // namespace sheet
