#pragma once

#include "platform/grid/sheetmodel.h"
#include "platform/grid/sheetrenderer.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStringList>
#include <QTextItem>

#include <QHash>
#include <QTransform>

#include <cmath>
#include <memory>

// Checks a printed sheet the way a reader of the paper would: every page is
// painted as the printer gets it, at the printer's resolution, every text
// run the renderer draws is recorded in the font and at the scale it is
// drawn in, and each run must lie inside its cell's box, be no smaller
// than 6 points on paper, and together with the cell's other runs show the
// cell's whole text or a start of it that ends in "…"; "#" marks stand only
// for numbers.
namespace sheetinspection {

constexpr int PrinterDpi = 1200;

struct Run {
    QString text;
    QFont font;
    QRectF box;         // device pixels
    QRectF logical;     // painter units
    QTransform transform;
};

constexpr qreal FloorPoints = 6;
constexpr QChar Ellipsis(0x2026);

class RecordingEngine final : public QPaintEngine
{
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawLines(const QLineF *, int) override {}
    void drawRects(const QRectF *, int) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        const QTransform t = painter()->transform();
        const QRectF logical(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        runs.append({item.text(), item.font(), t.mapRect(logical), logical, t});
    }
    Type type() const override { return QPaintEngine::User; }

    QList<Run> runs;
};

class RecordingDevice final : public QPaintDevice
{
public:
    QPaintEngine *paintEngine() const override { return m_engine.get(); }
    RecordingEngine &engine() { return *m_engine; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
        case PdmHeight:
            return 1 << 20;
        case PdmWidthMM:
        case PdmHeightMM:
            return int((1 << 20) * 25.4 / PrinterDpi);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return PrinterDpi;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    std::unique_ptr<RecordingEngine> m_engine = std::make_unique<RecordingEngine>();
};

struct Result {
    int cells = 0;
    QStringList faults;
    QStringList marked;     // number cells too narrow, shown as "#" marks
    QStringList small;      // texts under 6 points on paper
};

inline QString withoutSpaces(QString s)
{
    s.remove(QLatin1Char(' '));
    s.remove(QLatin1Char('\n'));
    return s;
}

// The runs a cell's block paints, on its own, 1 sheet unit scaled to the
// printer's resolution.
inline QList<Run> paintedRuns(const sheet::SheetModel &model, const QRect &block)
{
    RecordingDevice device;
    {
        QPainter painter(&device);
        painter.scale(PrinterDpi / 96.0, PrinterDpi / 96.0);
        sheet::SheetRenderer(model).paint(&painter, block, QPointF(), sheet::RenderOptions());
    }
    return device.engine().runs;
}

// Points on paper of a run's font: its size in painter units through the
// painter's scale to the printer's pixels.
inline qreal paperPoints(const Run &run)
{
    const qreal units = run.font.pixelSize() > 0 ? run.font.pixelSize() : run.font.pointSizeF() * 96.0 / 72.0;
    const qreal scale = std::sqrt(std::abs(run.transform.determinant()));
    return units * scale / PrinterDpi * 72.0;
}

// Whether what a cell shows is its text, or a start of it ending in "…"
// (blanks and line breaks aside, as the lines of a wrapped text lose them).
inline bool showsWholeOrMarkedCut(const QString &shown, const QString &text)
{
    const QString s = withoutSpaces(shown);
    const QString t = withoutSpaces(text);
    if (s == t)
        return true;
    return s.endsWith(Ellipsis) && s.size() > 1 && t.startsWith(s.chopped(1)) && !s.chopped(1).back().isHighSurrogate();
}

inline Result inspect(const sheet::SheetModel &model, const QString &name)
{
    Result result;
    const sheet::SheetRenderer renderer(model);
    const sheet::PageSetup &setup = model.pageSetup();
    const QList<QRect> pages = renderer.paginate(setup);
    // The runs of each block, by its top-left cell, on each page (a block
    // split across pages is painted on each of them).
    QHash<QPoint, QList<QList<Run>>> shown;
    for (int i = 0; i < pages.size(); ++i) {
        const QRect &page = pages.at(i);
        RecordingDevice device;
        {
            QPainter painter(&device);
            painter.scale(PrinterDpi / 96.0, PrinterDpi / 96.0);
            renderer.paintPage(&painter, setup, page, i + 1, int(pages.size()));
        }
        QHash<QPoint, QList<Run>> onPage;
        for (const Run &run : device.engine().runs) {
            if (paperPoints(run) < FloorPoints - 0.01)
                result.small.append(QStringLiteral("%1 page %2: \"%3\" prints at %4 pt")
                                         .arg(name).arg(i + 1).arg(run.text).arg(paperPoints(run), 0, 'f', 2));
            // The footer and header are drawn in the paper's own coordinates,
            // the cells from the page's first cell on.
            if (run.transform.dx() == 0 && run.transform.dy() == 0)
                continue;
            const QPointF centre = run.logical.center();
            const int c = model.columnAt(model.columnOffset(page.left()) + qint64(std::floor(centre.x())));
            const int r = model.rowAt(model.rowOffset(page.top()) + qint64(std::floor(centre.y())));
            const QRect block = model.blockAt(r, c);
            const QRectF rect = renderer.blockRect(block, page, QPointF());
            const QRectF box = run.transform.mapRect(rect);
            const QString where = QStringLiteral("%1 cell %2,%3 \"%4\"").arg(name).arg(block.top()).arg(block.left())
                                      .arg(model.displayText(block.top(), block.left()));
            // One device pixel of rounding either way.
            if (!box.adjusted(-1, -1, 1, 1).contains(run.box))
                result.faults.append(QStringLiteral("%1: \"%2\" at %3 pt is %4 px wide in a box of %5 px (runs %6 to %7)")
                                         .arg(where, run.text)
                                         .arg(paperPoints(run), 0, 'f', 2)
                                         .arg(run.box.width(), 0, 'f', 0)
                                         .arg(box.width(), 0, 'f', 0)
                                         .arg(run.box.left() - box.left(), 0, 'f', 0)
                                         .arg(run.box.right() - box.left(), 0, 'f', 0));
            onPage[block.topLeft()].append(run);
        }
        for (auto it = onPage.cbegin(); it != onPage.cend(); ++it)
            shown[it.key()].append(it.value());
    }
    const QRect area = renderer.printArea();
    for (int r = area.top(); r <= area.bottom(); ++r) {
        for (int c = area.left(); c <= area.right(); ++c) {
            const QRect block = model.blockAt(r, c);
            if (block.top() != r || block.left() != c)
                continue;
            const QString text = model.displayText(r, c);
            if (text.trimmed().isEmpty())
                continue;
            const QRectF rect = renderer.blockRect(block, block, QPointF());
            if (rect.width() <= 0 || rect.height() <= 0)
                continue;
            ++result.cells;
            const QString where = QStringLiteral("%1 cell %2,%3 \"%4\"").arg(name).arg(r).arg(c).arg(text);
            const QList<QList<Run>> pagesOfBlock = shown.value(block.topLeft());
            if (pagesOfBlock.isEmpty())
                result.faults.append(QStringLiteral("%1 shows nothing").arg(where));
            for (const QList<Run> &runs : pagesOfBlock) {
                QString drawn;
                for (const Run &run : runs)
                    drawn += run.text;
                const bool marks = !drawn.isEmpty() && drawn.count(u'#') == drawn.size() && !text.contains(u'#');
                if (marks && !model.cellNumber(r, c))
                    result.faults.append(QStringLiteral("%1, a text, shows as \"%2\"").arg(where, drawn));
                else if (marks)
                    result.marked.append(where);
                else if (!showsWholeOrMarkedCut(drawn, text))
                    result.faults.append(QStringLiteral("%1 shows \"%2\"").arg(where, drawn));
            }
        }
    }
    return result;
}

} // namespace sheetinspection
