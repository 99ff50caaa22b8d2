#include "platform/grid/sheetrenderer.h"

#include "platform/grid/numberdisplay.h"
#include "platform/grid/pagesetup.h"
#include "platform/grid/sheetmodel.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace sheet {

namespace {

constexpr qreal kTextInset = 2;
constexpr qreal kPictureInset = 2;
constexpr qreal kUnitsPerCm = 96.0 / 2.54;
// No text reaches the paper smaller than this.
constexpr qreal kPaperFloorPoints = 6;

QColor toGrey(const QColor &color, bool grey)
{
    if (!grey || !color.isValid())
        return color;
    const int g = qGray(color.rgb());
    return QColor(g, g, g, color.alpha());
}

// Fonts are sized in sheet units (1/96 inch), so the same sheet paints at the
// same size on the screen and on a scaled paper painter.
QFont unitFont(QFont font)
{
    const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : 9;
    font.setPixelSize(std::max(1, int(std::lround(points * 96.0 / 72.0))));
    return font;
}

} // namespace

QString columnLetters(int number)
{
    QString letters;
    while (number > 0) {
        const int rest = (number - 1) % 26;
        letters.prepend(QChar(u'A' + rest));
        number = (number - 1) / 26;
    }
    return letters;
}

SheetRenderer::SheetRenderer(const SheetModel &model)
    : m_model(model)
{
}

bool SheetRenderer::isFixed(int r, int c) const
{
    return r < m_model.fixedRows() || c < m_model.fixedCols();
}

QRectF SheetRenderer::blockRect(const QRect &block, const QRect &cells, QPointF origin) const
{
    const qreal x = origin.x() + qreal(m_model.columnOffset(block.left()) - m_model.columnOffset(cells.left()));
    const qreal y = origin.y() + qreal(m_model.rowOffset(block.top()) - m_model.rowOffset(cells.top()));
    const qreal w = qreal(m_model.columnOffset(block.right() + 1) - m_model.columnOffset(block.left()));
    const qreal h = qreal(m_model.rowOffset(block.bottom() + 1) - m_model.rowOffset(block.top()));
    return QRectF(x, y, w, h);
}

void SheetRenderer::paint(QPainter *p, const QRect &cellsIn, QPointF origin, const RenderOptions &o) const
{
    const QRect cells = m_model.clip(cellsIn);
    if (cells.isEmpty())
        return;
    p->save();
    m_fontSet = false;
    m_unitSet = false;
    m_penColor = QColor();
    const QRectF area = blockRect(cells, cells, origin);
    // Merged blocks reaching into the area, painted once each.
    const std::vector<QRect> merges = m_model.mergesIn(cells);
    // Clipping costs the paper engines dearly: only where a block reaches
    // out of the area, and always on the screen.
    const bool reachesOut = std::any_of(merges.begin(), merges.end(), [&cells](const QRect &m) { return !cells.contains(m); });
    if (o.screen || reachesOut)
        p->setClipRect(area, Qt::IntersectClip);

    for (int r = cells.top(); r <= cells.bottom(); ++r) {
        if (m_model.rowHeight(r) == 0)
            continue;
        for (int c = cells.left(); c <= cells.right(); ++c) {
            if (m_model.columnWidth(c) == 0)
                continue;
            if (!merges.empty() && m_model.isMerged(r, c))
                continue;
            paintBlock(p, r, c, blockRect(QRect(c, r, 1, 1), cells, origin), o);
        }
    }
    for (const QRect &m : merges)
        paintBlock(p, m.top(), m.left(), blockRect(m, cells, origin), o);

    if (o.gridLines)
        paintGridLines(p, cells, origin, o);
    if (m_model.hasBorders())
        paintBorders(p, cells, origin, o);
    if (o.screen)
        paintCurrentFrame(p, cells, origin, o);
    p->restore();
}

QColor SheetRenderer::background(int r, int c, const RenderOptions &o) const
{
    const QColor own = m_model.cellBackColor(r, c);
    if (!o.screen)
        return own;
    const bool fixed = isFixed(r, c);
    if (!fixed && o.selection.contains(c, r) && o.colors.selection.isValid()) {
        // In free selection the current cell keeps its own look inside the block.
        const bool current = !o.rowSelection && r == o.currentRow && c == o.currentCol;
        if (!current)
            return o.colors.selection;
    }
    if (own.isValid())
        return own;
    if (fixed)
        return o.colors.fixed.isValid() ? o.colors.fixed : o.colors.cell;
    if (o.rowSelection && !o.focused && r == o.currentRow && o.colors.currentRowNoFocus.isValid())
        return o.colors.currentRowNoFocus;
    if ((r - m_model.fixedRows()) % 2 == 1 && o.colors.alternate.isValid())
        return o.colors.alternate;
    return o.colors.cell;
}

QString SheetRenderer::headingText(int r, int c) const
{
    if (r < m_model.fixedRows() && c >= m_model.fixedCols() && r == m_model.fixedRows() - 1)
        return columnLetters(c - m_model.fixedCols() + 1);
    if (c < m_model.fixedCols() && r >= m_model.fixedRows() && c == m_model.fixedCols() - 1)
        return QString::number(r - m_model.fixedRows() + 1);
    return {};
}

void SheetRenderer::paintPicture(QPainter *p, const QImage &image, const QRectF &rect, const RenderOptions &o) const
{
    const QRectF box = rect.adjusted(kPictureInset, kPictureInset, -kPictureInset, -kPictureInset);
    if (box.width() <= 0 || box.height() <= 0)
        return;
    const qreal scale = std::min(box.width() / image.width(), box.height() / image.height());
    const QSizeF size(image.width() * scale, image.height() * scale);
    const QRectF target(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
    QImage shown = o.greyScale ? image.convertToFormat(QImage::Format_Grayscale8) : image;
    // Shrunk by the paint engine, a drawing loses thin lines and its digits
    // blur into others; averaged down to the pixels it covers it reads as
    // on paper. Paper gets the picture itself, at the printer's resolution.
    const QRectF onDevice = p->deviceTransform().mapRect(target);
    const QSize pixels = onDevice.size().toSize();
    const bool shrunk = pixels.width() > 0 && pixels.height() > 0 && pixels.width() < shown.width()
        && pixels.height() < shown.height();
    if (shrunk && !p->viewTransformEnabled() && p->transform().type() <= QTransform::TxScale) {
        // Drawn pixel for pixel, so nothing blurs it a second time.
        shown = shown.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        p->save();
        p->resetTransform();
        p->drawImage(onDevice.topLeft().toPoint(), shown);
        p->restore();
        return;
    }
    p->save();
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    p->drawImage(target, shown);
    p->restore();
}

void SheetRenderer::useCellFont(int r, int c, bool fixed, const RenderOptions &o) const
{
    QFont font = m_model.cellFont(r, c);
    if (fixed && o.boldFixedCells) {
        const CellFormat *f = m_model.cellFormat(r, c);
        if (!f || f->bold < 0)
            font.setBold(true);
    }
    if (!m_unitSet || font != m_font) {
        m_font = font;
        m_unitFont = unitFont(font);
        m_unitSet = true;
        m_metrics.reset();
    }
}

int SheetRenderer::textFlags(int r, int c, const QString &text) const
{
    int flags = int(toQtAlignment(m_model.cellAlignment(r, c), isDecimalText(text)));
    if (m_model.cellWrap(r, c))
        flags |= Qt::TextWordWrap;
    return flags;
}

bool SheetRenderer::showsWholeText(int r, int c, QPaintDevice *device, const RenderOptions &o) const
{
    const QRect block = m_model.blockAt(r, c);
    r = block.top();
    c = block.left();
    const bool fixed = isFixed(r, c);
    if (!fixed && m_model.columnKind(c) == CellKind::CheckBox)
        return true;
    const QString text = m_model.displayText(r, c);
    if (text.isEmpty())
        return true;
    const QRectF rect = blockRect(block, block, QPointF());
    const QRectF textRect = rect.adjusted(kTextInset, 0, -kTextInset, 0);
    m_unitSet = false;
    useCellFont(r, c, fixed, o);
    const bool number = m_model.numberMarked(r, c) && isDecimalText(text);
    return fitText(text, textFlags(r, c, text), number, textRect, device, o.floorPoints).whole;
}

void SheetRenderer::paintBlock(QPainter *p, int r, int c, const QRectF &rect, const RenderOptions &o) const
{
    const QColor back = toGrey(background(r, c, o), o.greyScale);
    if (back.isValid())
        p->fillRect(rect, back);

    const QString key = m_model.imageKey(r, c);
    if (!key.isEmpty()) {
        if (const QImage *image = m_model.images().image(key); image && !image->isNull())
            paintPicture(p, *image, rect, o);
    }

    const bool fixed = isFixed(r, c);
    const CellKind kind = fixed ? CellKind::Text : m_model.columnKind(c);
    if (kind == CellKind::CheckBox) {
        QStyleOptionButton box;
        const int side = 13;
        box.rect = QRect(int(rect.center().x()) - side / 2, int(rect.center().y()) - side / 2, side, side);
        box.state = QStyle::State_Enabled | (m_model.text(r, c) == QLatin1String("1") ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, p);
        m_penColor = QColor();
        m_fontSet = false;
        return;
    }

    QString text = m_model.displayText(r, c);
    if (text.isEmpty() && o.headings && fixed)
        text = headingText(r, c);
    QRectF textRect = rect.adjusted(kTextInset, 0, -kTextInset, 0);
    if (kind == CellKind::DropDown && o.screen && r == o.currentRow && c == o.currentCol) {
        const qreal side = std::min<qreal>(16, rect.height());
        const QRectF arrow(rect.right() - side, rect.top() + (rect.height() - side) / 2, side, side);
        QStyleOption opt;
        opt.rect = arrow.toRect();
        opt.state = QStyle::State_Enabled;
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &opt, p);
        m_penColor = QColor();
        m_fontSet = false;
        textRect.setRight(arrow.left());
    }
    if (text.isEmpty())
        return;

    useCellFont(r, c, fixed, o);
    QColor fore = m_model.cellForeColor(r, c);
    if (!fore.isValid())
        fore = Qt::black;
    fore = toGrey(fore, o.greyScale);
    if (fore != m_penColor) {
        p->setPen(fore);
        m_penColor = fore;
    }
    // Only what the sheet's builder or the list's layout marks as a number
    // is one: a code of digits is a text and never turns into marks.
    const bool number = m_model.numberMarked(r, c) && isDecimalText(text);
    const ShownText shown = fitText(text, textFlags(r, c, text), number, textRect, p->device(), o.floorPoints);
    if (!m_fontSet || shown.font != m_paintedFont) {
        p->setFont(shown.font);
        m_paintedFont = shown.font;
        m_fontSet = true;
    }
    if (shown.clip) {
        p->save();
        p->setClipRect(rect, Qt::IntersectClip);
        p->drawText(textRect, shown.flags, shown.text);
        p->restore();
        return;
    }
    p->drawText(textRect, shown.flags, shown.text);
}

namespace {

constexpr QChar kEllipsis(0x2026);

// The places a text may be cut without splitting a character: grapheme
// boundaries, so a surrogate pair or a combining mark stays whole.
QList<qsizetype> cutPlaces(const QString &text)
{
    QList<qsizetype> places;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        places.append(at);
    return places;
}

// The longest start of `line` that, followed by "…", fits `width`; "…"
// alone when not even one character does.
QString cutWithEllipsis(const QString &line, const QFontMetricsF &fm, qreal width)
{
    const QList<qsizetype> places = cutPlaces(line);
    auto shown = [&line](qsizetype n) { return QStringView(line).left(n).trimmed().toString() + kEllipsis; };
    qsizetype low = 0;   // index into places, +1: 0 means nothing
    qsizetype high = places.size();
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (fm.horizontalAdvance(shown(places.at(mid - 1))) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    return low == 0 ? QString(kEllipsis) : shown(places.at(low - 1));
}

// The lines a text takes in `width`: its own line breaks, and with
// wrapping the breaks of the layout; trailing blanks of a wrapped line
// are left out.
QStringList textLines(const QString &text, const QFont &font, qreal width, bool wrap, QTextOption::WrapMode mode,
                      QPaintDevice *device)
{
    const QStringList paragraphs = text.split(u'\n');
    if (!wrap)
        return paragraphs;
    QStringList lines;
    for (const QString &paragraph : paragraphs) {
        QTextLayout layout(paragraph, font, device);
        QTextOption option;
        option.setWrapMode(mode);
        layout.setTextOption(option);
        layout.beginLayout();
        const qsizetype before = lines.size();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            while (!piece.isEmpty() && piece.back().isSpace())
                piece.chop(1);
            lines.append(piece);
        }
        layout.endLayout();
        if (lines.size() == before)
            lines.append(QString());
    }
    return lines;
}

} // namespace

SheetRenderer::ShownText SheetRenderer::fitText(const QString &text, int flags, bool number, const QRectF &box,
                                                QPaintDevice *device, qreal floorPoints) const
{
    constexpr qreal slack = 0.01;
    const QFont &font = m_unitFont;
    if (!m_metrics || m_metricsDevice != device) {
        m_metrics.emplace(font, device);
        m_metricsDevice = device;
        m_advances.clear();
        m_sized.clear();
    }
    const bool wrap = flags & Qt::TextWordWrap;
    const bool oneLine = !wrap && !text.contains(u'\n');
    // Wrapped texts are drawn as the lines worked out here, so what is
    // measured is what is drawn.
    const int lineFlags = flags & ~int(Qt::TextWordWrap);
    auto fits = [&](const QFontMetricsF &fm, const QString &shown) {
        if (oneLine)
            return fm.horizontalAdvance(shown) <= box.width() + slack && fm.height() <= box.height() + slack;
        const QRectF needed = fm.boundingRect(box, lineFlags, shown);
        return needed.width() <= box.width() + slack && needed.height() <= box.height() + slack;
    };
    auto whole = [&](const QFont &f, const QFontMetricsF &fm, QTextOption::WrapMode mode) -> std::optional<ShownText> {
        if (oneLine) {
            if (fits(fm, text))
                return ShownText{f, text, flags, false, true};
            return std::nullopt;
        }
        const QString lines = textLines(text, f, box.width(), wrap, mode, device).join(u'\n');
        if (fits(fm, lines))
            return ShownText{f, lines, lineFlags, false, true};
        return std::nullopt;
    };
    if (oneLine && m_metrics->height() <= box.height() + slack) {
        // Shaping only changes a width by kerning: a text whose advances
        // add up well inside the box fits.
        qreal sum = 0;
        for (const QChar ch : text) {
            auto it = m_advances.constFind(ch.unicode());
            if (it == m_advances.cend())
                it = m_advances.insert(ch.unicode(), m_metrics->horizontalAdvance(ch));
            sum += *it;
        }
        if (sum * 1.02 + 1 <= box.width())
            return {font, text, flags, false, true};
    }
    if (auto shown = whole(font, *m_metrics, QTextOption::WordWrap))
        return *shown;
    // Smaller sizes one pixel (3/4 point) at a time, down to the floor;
    // a font already below the floor is not reduced. A one-line width
    // shrinks with the size, so the search starts where that puts it.
    const int start = font.pixelSize();
    const int floorPixels = std::min(start, std::max(1, int(std::lround(floorPoints * 96.0 / 72.0))));
    auto sized = [&](int px) -> const Sized & {
        Sized &entry = m_sized[px];
        if (!entry.metrics) {
            entry.font = font;
            entry.font.setPixelSize(px);
            entry.metrics.emplace(entry.font, device);
            entry.mark = entry.metrics->horizontalAdvance(u'#');
        }
        return entry;
    };
    int first = start - 1;
    if (oneLine) {
        const qreal width = m_metrics->horizontalAdvance(text);
        if (width > 0)
            first = std::min(first, int(std::floor(start * (box.width() + slack) / width)) + 1);
    }
    for (int px = first; px >= floorPixels; --px) {
        const Sized &s = sized(px);
        if (auto shown = whole(s.font, *s.metrics, QTextOption::WordWrap))
            return *shown;
    }
    const Sized &atFloor = sized(floorPixels);
    if (number) {
        // A part of a number reads as another number: marks instead.
        const qreal ownMark = m_metrics->horizontalAdvance(u'#');
        const bool own = ownMark <= box.width() + slack;
        const qreal mark = own ? ownMark : atFloor.mark;
        const int count = std::max(1, int(std::floor((box.width() + slack) / std::max<qreal>(mark, 0.01))));
        // The marks fit but for a box narrower than one of them.
        return {own ? font : atFloor.font, QString(count, u'#'), lineFlags, mark > box.width() + slack, false};
    }
    const QFont &smaller = atFloor.font;
    const QFontMetricsF &fm = *atFloor.metrics;
    const bool tooLow = fm.height() > box.height() + slack;
    if (oneLine) {
        // Too low a row (a spacer's heading) only clips what fits across.
        if (fm.horizontalAdvance(text) <= box.width() + slack)
            return {smaller, text, flags, tooLow, true};
        // From the left edge on, so the start of the text stays readable.
        const int left = (flags & ~int(Qt::AlignHorizontal_Mask)) | Qt::AlignLeft;
        return {smaller, cutWithEllipsis(text, fm, box.width() + slack), left, tooLow, false};
    }
    // A word wider than the box breaks inside it before anything is cut.
    if (wrap) {
        if (auto shown = whole(smaller, fm, QTextOption::WrapAtWordBoundaryOrAnywhere))
            return *shown;
    }
    QStringList lines = textLines(text, smaller, box.width(), wrap, QTextOption::WrapAtWordBoundaryOrAnywhere, device);
    bool cut = false;
    for (QString &line : lines) {
        if (fm.horizontalAdvance(line) > box.width() + slack) {
            line = cutWithEllipsis(line, fm, box.width() + slack);
            cut = true;
        }
    }
    // The whole lines the box holds; the last one shown says more follows.
    const int cutFlags = (lineFlags & ~int(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)) | Qt::AlignLeft | Qt::AlignTop;
    qsizetype kept = lines.size();
    while (kept > 1 && fm.boundingRect(box, cutFlags, lines.mid(0, kept).join(u'\n')).height() > box.height() + slack)
        --kept;
    if (kept < lines.size()) {
        QString &last = lines[kept - 1];
        if (!last.endsWith(kEllipsis))
            last = cutWithEllipsis(last, fm, box.width() + slack);
        lines = lines.mid(0, kept);
        cut = true;
    }
    const QString shown = lines.join(u'\n');
    return {smaller, shown, cutFlags, tooLow, !cut};
}

void SheetRenderer::paintGridLines(QPainter *p, const QRect &cells, QPointF origin, const RenderOptions &o) const
{
    const QColor color = toGrey(o.screen ? o.colors.gridLine : QColor(192, 192, 192), o.greyScale);
    if (!color.isValid())
        return;
    p->setPen(QPen(color, 0));
    m_penColor = QColor();
    QList<QLineF> lines;
    // The right and bottom edge of every cell or block; inner lines of
    // merged blocks are never drawn.
    const std::vector<QRect> merges = m_model.mergesIn(cells);
    for (int r = cells.top(); r <= cells.bottom(); ++r) {
        if (m_model.rowHeight(r) == 0)
            continue;
        for (int c = cells.left(); c <= cells.right(); ++c) {
            if (m_model.columnWidth(c) == 0)
                continue;
            const QRect block = merges.empty() ? QRect(c, r, 1, 1) : m_model.blockAt(r, c);
            const QRectF rect = blockRect(block, cells, origin);
            if (block.right() == c)
                lines.append(QLineF(QPointF(rect.right() - 0.5, rect.top()), QPointF(rect.right() - 0.5, rect.bottom())));
            if (block.bottom() == r)
                lines.append(QLineF(QPointF(rect.left(), rect.bottom() - 0.5), QPointF(rect.right(), rect.bottom() - 0.5)));
        }
    }
    p->drawLines(lines);
}

void SheetRenderer::paintBorders(QPainter *p, const QRect &cells, QPointF origin, const RenderOptions &o) const
{
    const QColor color = toGrey(Qt::black, o.greyScale);
    auto pen = [&color](Line line) { return QPen(color, line == Line::Thick ? 2.0 : 1.0, Qt::SolidLine, Qt::SquareCap); };
    const qreal x0 = origin.x() - qreal(m_model.columnOffset(cells.left()));
    const qreal y0 = origin.y() - qreal(m_model.rowOffset(cells.top()));
    auto sameBlock = [this](int r1, int c1, int r2, int c2) {
        if (!m_model.isMerged(r1, c1))
            return false;
        return m_model.blockAt(r1, c1).contains(c2, r2);
    };
    QList<QLineF> thin;
    QList<QLineF> thick;
    // Segments that continue the last one of their style join it: a ruled
    // sheet is then a few long lines instead of one per cell side.
    auto addRun = [](QList<QLineF> &lines, const QLineF &segment) {
        if (!lines.isEmpty() && lines.last().p2() == segment.p1()
            && (lines.last().dx() == 0) == (segment.dx() == 0)) {
            lines.last().setP2(segment.p2());
            return;
        }
        lines.append(segment);
    };
    // The segments around every cell of the area, the line past its last
    // row and column included.
    for (int r = cells.top(); r <= cells.bottom() + 1 && r <= m_model.rows(); ++r) {
        const qreal y = y0 + qreal(m_model.rowOffset(r));
        for (int c = cells.left(); c <= cells.right(); ++c) {
            const Line line = m_model.topBorder(r, c);
            if (line == Line::None || m_model.columnWidth(c) == 0 || (r > 0 && sameBlock(r - 1, c, r, c)))
                continue;
            const qreal xa = x0 + qreal(m_model.columnOffset(c));
            const qreal xb = x0 + qreal(m_model.columnOffset(c + 1));
            addRun(line == Line::Thick ? thick : thin, QLineF(xa, y, xb, y));
        }
    }
    for (int c = cells.left(); c <= cells.right() + 1 && c <= m_model.cols(); ++c) {
        const qreal x = x0 + qreal(m_model.columnOffset(c));
        for (int r = cells.top(); r <= cells.bottom(); ++r) {
            if (m_model.rowHeight(r) == 0)
                continue;
            const Line line = m_model.leftBorder(r, c);
            if (line == Line::None || (c > 0 && sameBlock(r, c - 1, r, c)))
                continue;
            const qreal ya = y0 + qreal(m_model.rowOffset(r));
            const qreal yb = y0 + qreal(m_model.rowOffset(r + 1));
            addRun(line == Line::Thick ? thick : thin, QLineF(x, ya, x, yb));
        }
    }
    // Thin lines first, so a thick line over a thin one shows thick.
    p->setPen(pen(Line::Thin));
    p->drawLines(thin);
    p->setPen(pen(Line::Thick));
    p->drawLines(thick);
    m_penColor = QColor();
}

void SheetRenderer::paintCurrentFrame(QPainter *p, const QRect &cells, QPointF origin, const RenderOptions &o) const
{
    if (!o.selectionBorderColor.isValid() || o.currentRow < m_model.fixedRows() || o.currentRow >= m_model.rows())
        return;
    QRect frame;
    if (o.rowSelection)
        frame = QRect(m_model.fixedCols(), o.currentRow, m_model.cols() - m_model.fixedCols(), 1);
    else if (o.currentCol >= m_model.fixedCols() && o.currentCol < m_model.cols())
        frame = m_model.blockAt(o.currentRow, o.currentCol);
    if (frame.isEmpty() || !frame.intersects(cells))
        return;
    p->setPen(QPen(o.selectionBorderColor, o.rowSelection ? 1.0 : 2.0));
    p->setBrush(Qt::NoBrush);
    const qreal inset = o.rowSelection ? 0.5 : 1.0;
    p->drawRect(blockRect(frame, cells, origin).adjusted(inset, inset, -inset, -inset));
}

} // namespace sheet

namespace sheet {

namespace {

// Splits entries first .. last into bands that fit `limit`; `mergeTop(i)`
// gives the first entry of a merged block crossing the line before i (or i),
// and `blockSize(top, i)` that block's size.
template <class Size, class MergeTop, class BlockSize>
QList<QPair<int, int>> bands(int first, int last, qreal limit, Size size, MergeTop mergeTop, BlockSize blockSize)
{
    QList<QPair<int, int>> out;
    int start = first;
    qreal used = 0;
    for (int i = first; i <= last; ++i) {
        const qreal s = size(i);
        if (used + s <= limit || i == start) {
            used += s;
            continue;
        }
        int breakAt = i;
        const int top = mergeTop(i);
        if (top > start && top < i && blockSize(top, i) <= limit)
            breakAt = top;
        out.append({start, breakAt - 1});
        start = breakAt;
        used = 0;
        for (int k = start; k <= i; ++k)
            used += size(k);
    }
    out.append({start, last});
    return out;
}

} // namespace

QRect SheetRenderer::printArea() const
{
    const QRect used = m_model.usedRange();
    if (!used.isEmpty())
        return used;
    const int r = std::min(m_model.fixedRows(), m_model.rows() - 1);
    const int c = std::min(m_model.fixedCols(), m_model.cols() - 1);
    return QRect(c, r, 1, 1);
}

qreal SheetRenderer::printScale(const PageSetup &setup) const
{
    if (m_printScale)
        return *m_printScale;
    const QRect area = printArea();
    const qreal sheetWidth = qreal(m_model.columnOffset(area.right() + 1) - m_model.columnOffset(area.left()));
    const qreal width = setup.printableWidth();
    if (sheetWidth <= width)
        return 1;
    // The sheet's own font at the paper's floor at the smallest.
    const qreal points = m_model.defaultFont().pointSizeF() > 0 ? m_model.defaultFont().pointSizeF() : 9;
    const qreal smallest = std::min<qreal>(1, kPaperFloorPoints / points);
    return std::max(smallest, width / sheetWidth);
}

QList<QRect> SheetRenderer::paginate(const PageSetup &setup) const
{
    const QRect area = printArea();
    const QSizeF paper = setup.paperUnits();
    // The page holds more of a sheet printed smaller.
    const qreal scale = printScale(setup);
    // A sheet scaled to the page's width fills it exactly; rounding must
    // not push its last column onto a page of its own.
    constexpr qreal rounding = 1e-6;
    const qreal width = std::max<qreal>(1, paper.width() - (setup.margin(Margin::Left) + setup.margin(Margin::Right)) * kUnitsPerCm) / scale + rounding;
    const qreal height = std::max<qreal>(1, paper.height() - (setup.margin(Margin::Top) + setup.margin(Margin::Bottom)) * kUnitsPerCm) / scale + rounding;

    const std::vector<QRect> merges = m_model.mergesIn(area);
    auto rowMergeTop = [&](int r) {
        int top = r;
        for (const QRect &m : merges) {
            if (m.top() < r && m.bottom() >= r)
                top = std::min(top, m.top());
        }
        return top;
    };
    auto colMergeTop = [&](int c) {
        int left = c;
        for (const QRect &m : merges) {
            if (m.left() < c && m.right() >= c)
                left = std::min(left, m.left());
        }
        return left;
    };
    auto rowBlock = [&](int top, int r) {
        int bottom = r;
        for (const QRect &m : merges) {
            if (m.top() == top)
                bottom = std::max(bottom, m.bottom());
        }
        return qreal(m_model.rowOffset(bottom + 1) - m_model.rowOffset(top));
    };
    auto colBlock = [&](int left, int c) {
        int right = c;
        for (const QRect &m : merges) {
            if (m.left() == left)
                right = std::max(right, m.right());
        }
        return qreal(m_model.columnOffset(right + 1) - m_model.columnOffset(left));
    };
    const auto rowBands = bands(area.top(), area.bottom(), height,
                                [this](int r) { return qreal(m_model.rowHeight(r)); }, rowMergeTop, rowBlock);
    const auto colBands = bands(area.left(), area.right(), width,
                                [this](int c) { return qreal(m_model.columnWidth(c)); }, colMergeTop, colBlock);
    QList<QRect> pages;
    for (const auto &cols : colBands) {
        for (const auto &rows : rowBands)
            pages.append(QRect(QPoint(cols.first, rows.first), QPoint(cols.second, rows.second)));
    }
    return pages;
}

void SheetRenderer::paintPage(QPainter *p, const PageSetup &setup, const QRect &page, int pageNo, int pageCount) const
{
    const QSizeF paper = setup.paperUnits();
    const qreal left = setup.margin(Margin::Left) * kUnitsPerCm;
    const qreal right = setup.margin(Margin::Right) * kUnitsPerCm;
    const qreal top = setup.margin(Margin::Top) * kUnitsPerCm;
    const qreal bottom = setup.margin(Margin::Bottom) * kUnitsPerCm;
    const QRectF content(left, top, std::max<qreal>(0, paper.width() - left - right),
                         std::max<qreal>(0, paper.height() - top - bottom));
    const qreal scale = printScale(setup);
    const qreal sliceW = scale * qreal(m_model.columnOffset(page.right() + 1) - m_model.columnOffset(page.left()));
    const qreal sliceH = scale * qreal(m_model.rowOffset(page.bottom() + 1) - m_model.rowOffset(page.top()));
    QPointF origin = content.topLeft();
    if (setup.centerHorizontally && sliceW < content.width())
        origin.rx() += (content.width() - sliceW) / 2;
    if (setup.centerVertically && sliceH < content.height())
        origin.ry() += (content.height() - sliceH) / 2;

    RenderOptions options;
    // The floor holds on paper: a sheet printed smaller shrinks its texts less.
    options.floorPoints = kPaperFloorPoints / scale;
    options.gridLines = setup.printGridlines;
    options.greyScale = setup.blackAndWhite;
    p->save();
    // A slice larger than the page (one row or column too big) is cut at the
    // margins; anything else fits and needs no clipping.
    if (sliceW > content.width() || sliceH > content.height())
        p->setClipRect(content);
    p->translate(origin);
    p->scale(scale, scale);
    paint(p, page, QPointF(), options);
    p->restore();

    auto band = [&](const QString &text, const QFont &font, int align, bool atTop, qreal margin) {
        if (text.isEmpty())
            return;
        const QString shown = PageSetup::expandCodes(text, pageNo, pageCount);
        const QFont f = unitFont(font);
        const qreal h = QFontMetricsF(f).height();
        const qreal y = atTop ? margin * kUnitsPerCm : paper.height() - margin * kUnitsPerCm - h;
        const int h_align = align == 1 ? Qt::AlignLeft : align == 3 ? Qt::AlignRight : Qt::AlignHCenter;
        p->save();
        p->setFont(f);
        p->setPen(Qt::black);
        p->drawText(QRectF(left, y, content.width(), h), h_align | Qt::AlignVCenter, shown);
        p->restore();
    };
    band(setup.header, setup.headerFont, setup.headerAlignment(), true, setup.margin(Margin::Header));
    band(setup.footer, setup.footerFont, setup.footerAlignment(), false, setup.margin(Margin::Footer));
}

void SheetRenderer::preparePrinter(QPrinter *printer, const PageSetup &setup)
{
    printer->setFullPage(true);
    printer->setPageLayout(setup.toPageLayout());
    printer->setColorMode(setup.blackAndWhite ? QPrinter::GrayScale : QPrinter::Color);
}

bool SheetRenderer::print(QPrinter *printer) const
{
    const PageSetup &setup = m_model.pageSetup();
    preparePrinter(printer, setup);
    // Every page of one printing at the same scale, worked out once.
    m_printScale.reset();
    m_printScale = printScale(setup);
    struct ScaleReset {
        std::optional<qreal> &scale;
        ~ScaleReset() { scale.reset(); }
    } scaleReset{m_printScale};
    const QList<QRect> pages = paginate(setup);
    QPainter p;
    if (!p.begin(printer))
        return false;
    const qreal scale = printer->resolution() / 96.0;
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0 && !printer->newPage()) {
            p.end();
            return false;
        }
        p.save();
        p.scale(scale, scale);
        paintPage(&p, setup, pages[i], i + 1, int(pages.size()));
        p.restore();
    }
    return p.end();
}

} // namespace sheet
