/*
 * Holds the print settings of a sheet and works out the paper geometry from them. The setters
 * check a value before storing it, so the stored paper code, orientation and alignments stay
 * within their ranges. The paper code leads to a page size, then to a layout with the orientation
 * applied, and from there to sizes in 1/96 inch. A successful setter leaves the old error text in
 * place, so read lastError() right after a false return.
 */
#include "platform/grid/pagesetup.h"

#include <algorithm>

#include <QCoreApplication>
#include <QRectF>
#include <QSizeF>

#include <cmath>

namespace sheet {

namespace {

struct Paper {
    double width;
    double height;
    QPageSize::Unit unit;
};

// The stated dimensions of paper codes 1 .. 41, for the codes Qt has no
// size of its own for.
constexpr QPageSize::Unit In = QPageSize::Inch;
constexpr QPageSize::Unit Mm = QPageSize::Millimeter;
// The entry for a code sits at index code - 1, so the order must not change: code 9, the default,
// is the 210 by 297 mm entry at index 8.
constexpr Paper kPapers[41] = {
    {8.5, 11, In},      {8.5, 11, In},      {11, 17, In},       {17, 11, In},
    {8.5, 14, In},      {5.5, 8.5, In},     {7.25, 10.5, In},   {297, 420, Mm},
    {210, 297, Mm},     {210, 297, Mm},     {148, 210, Mm},     {250, 354, Mm},
    {182, 257, Mm},     {8.5, 13, In},      {215, 275, Mm},     {10, 14, In},
    {11, 17, In},       {8.5, 11, In},      {3.875, 8.875, In}, {4.125, 9.5, In},
    {4.5, 10.375, In},  {4.75, 11, In},     {5, 11.5, In},      {17, 22, In},
    {22, 34, In},       {34, 44, In},       {110, 220, Mm},     {162, 229, Mm},
    {324, 458, Mm},     {229, 324, Mm},     {114, 162, Mm},     {114, 229, Mm},
    {250, 353, Mm},     {176, 250, Mm},     {176, 125, Mm},     {110, 230, Mm},
    {3.875, 7.5, In},   {3.625, 6.5, In},   {14.875, 11, In},   {8.5, 12, In},
    {8.5, 13, In},
};

// PageSetup is no QObject and has no tr() of its own, so the translation context is named here and
// must match the one in the translation files.
QString tr(const char *text)
{
    return QCoreApplication::translate("sheet::PageSetup", text);
}

QFont defaultFooterFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(8);
    return font;
}

} // namespace

PageSetup::PageSetup()
    : headerFont(defaultFooterFont())
    , footerFont(defaultFooterFont())
{
}

bool PageSetup::isPaperCode(int code)
{
    return (code >= 1 && code <= 41) || code == 256;
}

QPageSize PageSetup::pageSizeFor(int code)
{
    // This also keeps the table index in range, and it is where code 256 turns into A4.
    if (code < 1 || code > 41)
        return QPageSize(QPageSize::A4);
    // Qt's own size where it is the stated one (printers know it by name);
    // Qt maps a few codes to other sheets of the same name.
    const Paper &p = kPapers[code - 1];
    // ExactMatch stops Qt from replacing the stated size with a standard one that is merely close.
    const QPageSize stated(QSizeF(p.width, p.height), p.unit, QString(), QPageSize::ExactMatch);
    const QPageSize::PageSizeId id = QPageSize::id(code);
    if (id != QPageSize::Custom) {
        const QSizeF a = QPageSize(id).size(QPageSize::Millimeter);
        const QSizeF b = stated.size(QPageSize::Millimeter);
        // The 1.5 mm margin absorbs rounding between units: a 250 by 354 mm entry accepts a 250 by
        // 353 mm size but not 257 by 364.
        const bool same = std::abs(a.width() - b.width()) <= 1.5 && std::abs(a.height() - b.height()) <= 1.5;
        // A size with its sides swapped counts as the same sheet, so a 17 by 11 inch entry also
        // accepts 11 by 17.
        const bool turned = std::abs(a.width() - b.height()) <= 1.5 && std::abs(a.height() - b.width()) <= 1.5;
        if (same || turned)
            return QPageSize(id);
    }
    return stated;
}

bool PageSetup::setOrientation(int orientation)
{
    if (orientation != 1 && orientation != 2) {
        m_lastError = tr("方向只能是1（纵向）或2（横向）。");
        return false;
    }
    m_orientation = orientation;
    return true;
}

bool PageSetup::setPaperSize(int code)
{
    if (!isPaperCode(code)) {
        m_lastError = tr("纸张代码 %1 无效（应为1~41或256）。").arg(code);
        return false;
    }
    m_paperSize = code;
    return true;
}

bool PageSetup::setMargin(Margin m, double centimetres)
{
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // too; isfinite() then catches infinity.
    if (!(centimetres >= 0) || !std::isfinite(centimetres)) {
        m_lastError = tr("页边距不能为负数。");
        return false;
    }
    m_margins[int(m)] = centimetres;
    return true;
}

bool PageSetup::setFooterAlignment(int alignment)
{
    if (alignment < 1 || alignment > 3) {
        m_lastError = tr("页脚对齐方式只能是1、2或3。");
        return false;
    }
    m_footerAlign = alignment;
    return true;
}

bool PageSetup::setHeaderAlignment(int alignment)
{
    if (alignment < 1 || alignment > 3) {
        m_lastError = tr("页眉对齐方式只能是1、2或3。");
        return false;
    }
    m_headerAlign = alignment;
    return true;
}

QPageLayout PageSetup::toPageLayout() const
{
    return QPageLayout(pageSizeFor(m_paperSize),
                       m_orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

QSizeF PageSetup::paperUnits() const
{
    const QSizeF points = toPageLayout().fullRect(QPageLayout::Point).size();
    // Points are 1/72 inch, so A4 portrait, 595 by 842 points, becomes about 793 by 1123 units.
    return points * (96.0 / 72.0);
}

QString PageSetup::expandCodes(const QString &text, int page, int pageCount)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An "&" at the very end, or before a character that is no code, is copied as it stands.
        // Inserted text isn't scanned again, so "&&P" gives "&P", and "&P/&N" on page 2 of 5 gives
        // "2/5".
        if (text[i] == u'&' && i + 1 < text.size()) {
            const QChar code = text[i + 1];
            if (code == u'P' || code == u'p') {
                out += QString::number(page);
                ++i;
                continue;
            }
            if (code == u'N' || code == u'n') {
                out += QString::number(pageCount);
                ++i;
                continue;
            }
            if (code == u'&') {
                out += u'&';
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The last error doesn't count as a setting and is left out. Fonts are compared by family and
// point size, so a change of weight or slant alone still compares equal.
bool PageSetup::operator==(const PageSetup &o) const
{
    for (int i = 0; i < 6; ++i) {
        if (m_margins[i] != o.m_margins[i])
            return false;
    }
    return m_orientation == o.m_orientation && m_paperSize == o.m_paperSize && m_footerAlign == o.m_footerAlign
        && m_headerAlign == o.m_headerAlign && printGridlines == o.printGridlines
        && blackAndWhite == o.blackAndWhite && centerHorizontally == o.centerHorizontally
        && centerVertically == o.centerVertically && header == o.header && footer == o.footer
        && headerFont.family() == o.headerFont.family() && headerFont.pointSizeF() == o.headerFont.pointSizeF()
        && footerFont.family() == o.footerFont.family() && footerFont.pointSizeF() == o.footerFont.pointSizeF();
}

double PageSetup::printableWidth() const
{
    // Margins are turned from centimetres into units: A4 portrait with 2 cm on both sides leaves
    // about 793 - 151 = 642. The floor of 1 keeps the width positive when the margins are wider
    // than the paper.
    return std::max(1.0, paperUnits().width() - (margin(Margin::Left) + margin(Margin::Right)) * 96.0 / 2.54);
}

} // namespace sheet
