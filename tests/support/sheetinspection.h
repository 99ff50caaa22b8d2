#pragma once

#include "platform/grid/sheetmodel.h"
#include "platform/grid/sheetrenderer.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStringList>
#include <QTextItem>

#include <memory>

// Checks a printed sheet the way a reader of the paper would: every
// non-empty cell is painted alone at the printer's resolution, every text
// run the renderer draws is recorded in the font it is drawn in, and the
// run must lie inside the cell's box and show the cell's whole text.
namespace sheetinspection {

constexpr int PrinterDpi = 1200;

struct Run {
    QString text;
    QFont font;
    QRectF box;     // device pixels
};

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
        runs.append({item.text(), item.font(), t.mapRect(logical)});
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

inline Result inspect(const sheet::SheetModel &model, const QString &name)
{
    Result result;
    const sheet::SheetRenderer renderer(model);
    const QRect area = renderer.printArea();
    const qreal scale = PrinterDpi / 96.0;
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
            const QRectF box(rect.topLeft() * scale, rect.size() * scale);
            const QList<Run> runs = paintedRuns(model, block);
            QString shown;
            const QString where = QStringLiteral("%1 cell %2,%3 \"%4\"").arg(name).arg(r).arg(c).arg(text);
            for (const Run &run : runs) {
                shown += run.text;
                // One device pixel of rounding either way.
                if (!box.adjusted(-1, -1, 1, 1).contains(run.box))
                    result.faults.append(QStringLiteral("%1: \"%2\" at %3 pt is %4 px wide in a box of %5 px (runs %6 to %7)")
                                             .arg(where, run.text)
                                             .arg(run.font.pixelSize() * 72.0 / 96.0)
                                             .arg(run.box.width(), 0, 'f', 0)
                                             .arg(box.width(), 0, 'f', 0)
                                             .arg(run.box.left() - box.left(), 0, 'f', 0)
                                             .arg(run.box.right() - box.left(), 0, 'f', 0));
            }
            if (withoutSpaces(shown) != withoutSpaces(text))
                result.faults.append(QStringLiteral("%1 shows \"%2\"").arg(where, shown));
        }
    }
    return result;
}

} // namespace sheetinspection
