#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPointF>
#include <QRect>

#include <optional>

class QPaintDevice;
class QPainter;
class QPrinter;

namespace sheet {

class PageSetup;
class SheetModel;

// The six list colours: fixed cells, cells, selection, current row while the
// grid has no focus, every second data row, grid lines. Invalid colours fall
// back to the cell colour (or draw no grid lines).
struct ListColors {
    QColor fixed{236, 233, 216};
    QColor cell{Qt::white};
    QColor selection{231, 235, 247};
    QColor currentRowNoFocus{231, 235, 247};
    QColor alternate;
    QColor gridLine{208, 215, 229};
};

// What a painted area shows besides the sheet itself. The defaults are the
// paper: no list colours, no selection, no headings.
struct RenderOptions {
    bool screen = false;            // list colours, selection and current cell
    bool gridLines = false;         // light lines on every cell boundary
    bool boldFixedCells = true;
    bool headings = false;          // empty fixed cells show A, B, ... and 1, 2, ...
    bool greyScale = false;
    ListColors colors;
    QRect selection;                // cells; empty: none
    int currentRow = -1;
    int currentCol = -1;
    bool rowSelection = false;
    bool focused = false;
    QColor selectionBorderColor;    // invalid: no frame
    qreal floorPoints = 6;            // the smallest size a text is reduced to, in sheet points
};

// Paints an area of a sheet onto any painter, 1 sheet unit to 1 painter
// unit (scale the painter for paper). Only the given cells are touched, so
// the cost follows the area, not the sheet.
class SheetRenderer
{
public:
    explicit SheetRenderer(const SheetModel &model);

    // Paints the cells of `cells` (x = columns, y = rows) with the top-left
    // corner of its first cell at `origin`, clipped to the area. Merged
    // blocks reaching into the area are painted whole and clipped.
    void paint(QPainter *painter, const QRect &cells, QPointF origin, const RenderOptions &options) const;

    // Whether the cell's block shows its whole text when painted on
    // `device` (false: cut with "…", or a number shown as "#" marks).
    bool showsWholeText(int r, int c, QPaintDevice *device, const RenderOptions &options) const;

    // The rectangle, in the area's coordinates, of a block of cells.
    QRectF blockRect(const QRect &block, const QRect &cells, QPointF origin) const;

    // What goes on paper: the non-fixed rows and columns up to the last used
    // one; a sheet with nothing used gives one empty cell, so one page.
    QRect printArea() const;
    // The pages of the printed area as blocks of cells, down then across.
    // Breaks fall between rows (columns); a break that would cut a merged
    // block goes before it when the block fits on one page.
    QList<QRect> paginate(const PageSetup &setup) const;
    // A printed area wider than the page's printable width prints scaled
    // down to it, but never so far that the sheet's own font would reach
    // the paper under 6 points (wider still: pages across).
    qreal printScale(const PageSetup &setup) const;
    // Paints one page, footer and header included, on a painter in sheet
    // units with the paper's top-left corner at (0, 0).
    void paintPage(QPainter *painter, const PageSetup &setup, const QRect &page, int pageNo, int pageCount) const;
    // The one way a sheet goes on paper (preview, printer, PDF): sets the
    // printer up from the sheet's page setup and prints every page.
    // False when the printer cannot be started.
    bool print(QPrinter *printer) const;
    static void preparePrinter(QPrinter *printer, const PageSetup &setup);

private:
    // What a cell's text shows in its box: the text in its font when it
    // fits, a wrapping cell's text on as many whole lines as it needs; else
    // in the largest smaller font that fits, down to the floor; at the
    // floor a number becomes "#" marks filling the box and any other text
    // is cut after its last whole character that fits, ending in "…": a
    // wrapped text keeps the whole lines its box holds, the last of them
    // ending in "…". Wrapped texts come back as their lines joined by line
    // breaks, to be drawn as they are.
    struct ShownText {
        QFont font;
        QString text;
        int flags = 0;
        bool clip = false;     // even one line at the floor is too high for the box
        bool whole = true;     // the whole text, not cut or replaced by marks
    };
    ShownText fitText(const QString &text, int flags, bool number, const QRectF &box, QPaintDevice *device,
                      qreal floorPoints) const;
    // The font of the cell's text (a fixed cell's bold caption included),
    // made the renderer's current one.
    void useCellFont(int r, int c, bool fixed, const RenderOptions &o) const;
    int textFlags(int r, int c, const QString &text) const;
    void paintPicture(QPainter *p, const QImage &image, const QRectF &rect, const RenderOptions &o) const;
    void paintBlock(QPainter *p, int r, int c, const QRectF &rect, const RenderOptions &o) const;
    void paintGridLines(QPainter *p, const QRect &cells, QPointF origin, const RenderOptions &o) const;
    void paintBorders(QPainter *p, const QRect &cells, QPointF origin, const RenderOptions &o) const;
    void paintCurrentFrame(QPainter *p, const QRect &cells, QPointF origin, const RenderOptions &o) const;
    QColor background(int r, int c, const RenderOptions &o) const;
    QString headingText(int r, int c) const;
    bool isFixed(int r, int c) const;

    const SheetModel &m_model;
    // The font and pen last set while painting one area: most cells share
    // them, and setting them again costs the paper engines dearly.
    mutable QFont m_font;
    mutable QFont m_unitFont;
    mutable bool m_unitSet = false;
    mutable QFont m_paintedFont;
    mutable bool m_fontSet = false;
    // Metrics of m_unitFont on the painted device, and its characters'
    // advances: their sum, with a margin, spares measuring most texts.
    mutable std::optional<QFontMetricsF> m_metrics;
    mutable QHash<char16_t, qreal> m_advances;
    // The smaller sizes of m_unitFont tried so far, by pixel size.
    struct Sized {
        QFont font;
        std::optional<QFontMetricsF> metrics;
        qreal mark = 0;    // width of "#"
    };
    mutable QHash<int, Sized> m_sized;
    mutable QPaintDevice *m_metricsDevice = nullptr;
    // The print scale of the sheet being printed, worked out once.
    mutable std::optional<qreal> m_printScale;
    mutable QColor m_penColor;
};

// Column heading of the sheet: 1 -> "A", 26 -> "Z", 27 -> "AA".
QString columnLetters(int number);

} // namespace sheet
