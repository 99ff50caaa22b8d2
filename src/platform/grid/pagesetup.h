#pragma once

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

namespace sheet {

enum class Margin : int { Left = 0, Right, Top, Bottom, Header, Footer };

// How a sheet goes on paper. Paper sizes are the Windows paper codes 1 .. 41
// and 256 (user-defined, printed on A4); margins are in centimetres. The
// validated setters refuse a bad value, keep the old one and say why in
// lastError().
class PageSetup
{
public:
    PageSetup();

    int orientation() const { return m_orientation; }   // 1 portrait, 2 landscape
    bool setOrientation(int orientation);
    int paperSize() const { return m_paperSize; }
    bool setPaperSize(int code);
    double margin(Margin m) const { return m_margins[int(m)]; }
    bool setMargin(Margin m, double centimetres);
    int footerAlignment() const { return m_footerAlign; }   // 1 left, 2 centre, 3 right
    bool setFooterAlignment(int alignment);
    int headerAlignment() const { return m_headerAlign; }
    bool setHeaderAlignment(int alignment);

    bool printGridlines = false;
    bool blackAndWhite = false;
    bool centerHorizontally = false;
    bool centerVertically = false;
    QString header;
    QString footer;
    QFont headerFont;
    QFont footerFont;

    QString lastError() const { return m_lastError; }

    static bool isPaperCode(int code);
    // The paper of a code: Qt's size where it has one, else the stated
    // dimensions; 256 and unknown codes give A4.
    static QPageSize pageSizeFor(int code);
    // Full-page layout (margins are painted by the renderer, not the printer).
    QPageLayout toPageLayout() const;
    // The paper in sheet units (1/96 inch), orientation applied.
    QSizeF paperUnits() const;
    // The paper's width between the left and right margins, in sheet units.
    double printableWidth() const;

    // "&P" page number, "&N" page count, "&&" a single "&".
    static QString expandCodes(const QString &text, int page, int pageCount);

    bool operator==(const PageSetup &other) const;

private:
    int m_orientation = 1;
    int m_paperSize = 9;
    double m_margins[6] = {2, 2, 3, 3, 2, 2};
    int m_footerAlign = 2;
    int m_headerAlign = 2;
    QString m_lastError;
};

} // namespace sheet
