// Builds the shipped sheet files through the grid API: the order sheet
// templates scd.cel and scd_tx.cel, the usage report template ylhztj.cel,
// and the demonstration sheets Sample.cel and Sample.xml.
//
//     vorlune-templates OUTPUT_FOLDER

#include "platform/grid/range.h"
#include "platform/grid/sheetmodel.h"
#include "platform/grid/sheetxml.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>

#include <cstdio>

using sheet::Edge;
using sheet::Line;
using sheet::Margin;
using sheet::Range;
using sheet::SheetModel;

namespace {

const QColor kBand(239, 239, 239);
const QColor kCaption(223, 223, 223);
const QString kOrderTitle = QStringLiteral("生  产  指  令  单");

void startSheet(SheetModel &m, int rows, int cols)
{
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(9);
    m.setDefaultFont(font);
    m.setDefaultRowHeight(20);
    m.setDefaultColumnWidth(64);
    m.reset(rows, cols);
    m.setSheetOption(1, 1);
    m.setSheetOption(2, 1);
    sheet::PageSetup &ps = m.pageSetup();
    ps.setOrientation(1);
    ps.setPaperSize(9);
    const double margins[6] = {2, 2, 3, 3, 2, 2};
    for (int i = 0; i < 6; ++i)
        ps.setMargin(Margin(i), margins[i]);
    ps.footer = QStringLiteral("Page &P Of &N");
    ps.setFooterAlignment(2);
    QFont footer(QStringLiteral("Courier New"));
    footer.setPointSizeF(8);
    ps.footerFont = footer;
}

// Merges a block and writes its text into the first cell.
Range block(SheetModel &m, int r1, int c1, int r2, int c2, const QString &text, int align)
{
    Range range(&m, r1, c1, r2, c2);
    range.merge();
    m.setText(r1, c1, text);
    range.setAlignment(align);
    return range;
}

void frame(Range range, Line inner, Line outer)
{
    for (Edge e : {Edge::InsideHorizontal, Edge::InsideVertical})
        range.setBorder(e, inner);
    for (Edge e : {Edge::Left, Edge::Right, Edge::Top, Edge::Bottom})
        range.setBorder(e, outer);
}

// Column widths of the order sheets, columns 1 to 30, 642 units in all:
// A4 portrait between the 2 cm side margins. Every block the sheets merge
// holds at 6 points at least what a workshop writes into it: weights to
// 9999999.99, volumes to 99999.999, quantities to 32767, dimensions to
// 99999, customer and material names of 20 characters, style names,
// model numbers and sizes (规格) of 12, names, model numbers,
// sizes (规格) and origins wrapping onto a second line. The header's
// product name holds 20 characters on two lines at the sheet's font.
//
// The plain sheet's task row needs nearly the whole width at that size;
// the material blocks below cut across its task blocks, hence the narrow
// filler columns (11, 13, 16, 18, 20, 25).
constexpr int kPlainWidths[30] = {10, 10, 16, 42, 18, 18, 42, 42, 20, 20, 2,  25, 4,  23, 23,
                                  4,  16, 11, 62, 3,  33, 34, 18, 18, 1,  49, 25, 25, 14, 14};
// The graphic sheet: two cards of 15 columns side by side, alike; their
// long names wrap onto two lines. The right card's last five columns hold
// the product name, the left card's the material's usage.
constexpr int kCardWidths[15] = {10, 10, 35, 35, 25, 22, 22, 15, 10, 11, 17, 16, 14, 39, 40};

// Title row and the label / value blocks of rows 2 to 4 that the order
// sheets write into at (2,6), (2,16), (2,26), (3,6), (3,16), (3,26), (4,6)
// and (4,16).
void orderHeader(SheetModel &m, const int (&widths)[30])
{
    m.setColumnWidth(0, 30);
    for (int c = 1; c <= 30; ++c)
        m.setColumnWidth(c, widths[c - 1]);
    m.setRowHeight(1, 40);
    Range title = block(m, 1, 1, 1, 30, kOrderTitle, 10);
    title.setFontSize(18);
    title.setFontBold(true);
    const QString labels[3][3] = {{QStringLiteral("生产单号"), QStringLiteral("生产日期"), QStringLiteral("制单人")},
                                  {QStringLiteral("制单日期"), QStringLiteral("产品编号"), QStringLiteral("产品名称")},
                                  {QStringLiteral("生产车间"), QStringLiteral("说    明"), QString()}};
    // Rows of two lines at the sheet's font, for a long value to wrap.
    for (int i = 0; i < 3; ++i) {
        const int r = 2 + i;
        m.setRowHeight(r, 30);
        for (int k = 0; k < 3; ++k) {
            if (i == 2 && k == 2)
                break;
            const int c = 1 + 10 * k;
            block(m, r, c, r, c + 4, labels[i][k], 10).setBackColor(kBand);
            const int valueEnd = (i == 2 && k == 1) ? 30 : c + 9;
            block(m, r, c + 5, r, valueEnd, QString(), 6).setWrapText(true);
        }
    }
}

void buildPlainOrder(SheetModel &m)
{
    startSheet(m, 8, 31);
    orderHeader(m, kPlainWidths);
    m.setRowHeight(5, 8);
    block(m, 5, 1, 5, 30, QString(), 0);
    m.setRowHeight(6, 22);
    m.setRowHeight(7, 22);
    struct Caption {
        int r1, c1, r2, c2;
        const char *text;
    };
    const Caption captions[] = {
        {6, 1, 7, 3, "样式类别"}, {6, 4, 7, 6, "样式名称"}, {6, 7, 7, 10, "客户名称"}, {6, 11, 7, 12, "数量"},
        {6, 13, 6, 18, "尺寸(mm)"}, {7, 13, 7, 14, "长"}, {7, 15, 7, 16, "宽"}, {7, 17, 7, 18, "高"},
        {6, 19, 6, 24, "体积"}, {7, 19, 7, 20, "单件"}, {7, 21, 7, 22, "合计"}, {7, 23, 7, 24, "单位"},
        {6, 25, 6, 30, "重量"}, {7, 25, 7, 26, "单件"}, {7, 27, 7, 28, "合计"}, {7, 29, 7, 30, "单位"},
    };
    for (const Caption &c : captions)
        block(m, c.r1, c.c1, c.r2, c.c2, QString::fromUtf8(c.text), 10);
    Range band(&m, 6, 1, 7, 30);
    band.setBackColor(kBand);
    band.setFontBold(true);
}

void buildGraphicOrder(SheetModel &m)
{
    startSheet(m, 5, 31);
    int widths[30];
    for (int c = 0; c < 30; ++c)
        widths[c] = kCardWidths[c % 15];
    orderHeader(m, widths);
    frame(Range(&m, 2, 1, 4, 30), Line::Thin, Line::Thin);
}

void buildUsageReport(SheetModel &m)
{
    startSheet(m, 3, 10);
    m.setColumnWidth(0, 30);
    // 642 units, A4 portrait between the side margins: a 20-character
    // material name at 6 points, amounts to 9999999.99 at 9.
    const int widths[9] = {60, 170, 70, 46, 58, 60, 68, 42, 68};
    for (int c = 1; c <= 9; ++c)
        m.setColumnWidth(c, widths[c - 1]);
    m.setRowHeight(1, 40);
    Range title = block(m, 1, 1, 1, 9, QStringLiteral("原料使用量汇总统计表"), 10);
    title.setFontSize(16);
    title.setFontBold(true);
    m.setRowHeight(2, 25);
    const char *headings[9] = {"原料编号", "原料名称", "别名", "型号", "规格", "产地", "原料使用量", "计量单位", "成本价格"};
    for (int c = 1; c <= 9; ++c)
        m.setText(2, c, QString::fromUtf8(headings[c - 1]));
    Range heading(&m, 2, 1, 2, 9);
    heading.setBackColor(kCaption);
    heading.setFontBold(true);
    heading.setAlignment(10);
}

// A small picture drawn here, so the sample carries one of its own.
QByteArray samplePicture()
{
    QImage image(96, 64, QImage::Format_RGB32);
    image.fill(QColor(255, 255, 255));
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 130, 180));
    p.drawRect(8, 30, 80, 26);
    p.setBrush(QColor(205, 92, 92));
    p.drawEllipse(30, 6, 36, 36);
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(8, 56, 80, 2);
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

void buildSample(SheetModel &m)
{
    startSheet(m, 20, 8);
    m.setColumnWidth(0, 30);
    for (int c = 1; c <= 7; ++c)
        m.setColumnWidth(c, 90);
    m.setRowHeight(1, 40);
    Range title = block(m, 1, 1, 1, 7, QStringLiteral("示例表格"), 10);
    title.setFontSize(16);
    title.setFontBold(true);

    // A small table: captions on a grey band, a number column with two
    // decimals, a thin grid and a thick outline.
    const char *captions[4] = {"名称", "规格", "数量", "单价"};
    for (int c = 1; c <= 4; ++c)
        m.setText(3, c, QString::fromUtf8(captions[c - 1]));
    Range caption(&m, 3, 1, 3, 4);
    caption.setBackColor(kCaption);
    caption.setFontBold(true);
    caption.setAlignment(10);
    const char *rows[3][4] = {{"人造石板", "3000×1400", "12", "356.5"},
                              {"台面", "1200×600", "4", "1280"},
                              {"窗台板", "1500×200", "20", "88.25"}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c)
            m.setText(4 + r, 1 + c, QString::fromUtf8(rows[r][c]));
    }
    m.setColumnFormat(4, 5);
    m.setColumnDecimals(4, 2);
    Range(&m, 5, 1, 5, 4).setBackColor(kBand);
    frame(Range(&m, 3, 1, 6, 4), Line::Thin, Line::Thick);

    // The nine alignments.
    const int codes[9] = {5, 6, 7, 9, 10, 11, 13, 14, 15};
    const char *names[9] = {"LeftTop", "LeftCenter", "LeftBottom", "CenterTop", "CenterCenter", "CenterBottom",
                            "RightTop", "RightCenter", "RightBottom"};
    for (int i = 0; i < 9; ++i) {
        const int r = 8 + i / 3;
        const int c = 1 + i % 3;
        m.setRowHeight(r, 36);
        m.setText(r, c, QString::fromLatin1(names[i]));
        m.setCellAlignment(r, c, codes[i]);
    }
    frame(Range(&m, 8, 1, 10, 3), Line::Thin, Line::Thin);

    // Fonts and colours.
    m.setText(12, 1, QStringLiteral("粗体"));
    m.setCellBold(12, 1, true);
    m.setText(12, 2, QStringLiteral("斜体"));
    m.setCellItalic(12, 2, true);
    m.setText(12, 3, QStringLiteral("下划线"));
    m.setCellUnderline(12, 3, true);
    m.setText(12, 4, QStringLiteral("红色文字"));
    m.setCellForeColor(12, 4, QColor(255, 0, 0));
    m.setText(12, 5, QStringLiteral("蓝色背景"));
    m.setCellBackColor(12, 5, QColor(0, 0, 255));
    m.setCellForeColor(12, 5, QColor(255, 255, 255));

    // Wrapped text in a merged block.
    m.setRowHeight(14, 44);
    Range wrapped = block(m, 14, 1, 14, 4,
                          QStringLiteral("自动换行的文字：较长的说明写在合并后的单元格里，超过宽度时自动转到下一行。"), 5);
    wrapped.setWrapText(true);
    wrapped.setBorder(Edge::Left, Line::Thin);
    wrapped.setBorder(Edge::Right, Line::Thin);
    wrapped.setBorder(Edge::Top, Line::Thin);
    wrapped.setBorder(Edge::Bottom, Line::Thin);

    // The picture over a merged block.
    const QString key = QStringLiteral("sample-picture");
    m.images().addData(samplePicture(), key);
    block(m, 3, 6, 6, 7, QString(), 0);
    m.setImageKey(3, 6, key);
}

bool save(const SheetModel &m, const QString &path)
{
    QSaveFile out(path);
    QString error;
    if (!out.open(QIODevice::WriteOnly) || !sheet::saveSheetXml(m, &out, &error) || !out.commit()) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(error + out.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vorlune-templates OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral(".")))
        return 1;
    struct Target {
        const char *name;
        void (*build)(SheetModel &);
    };
    const Target targets[] = {
        {"scd.cel", buildPlainOrder},    {"scd_tx.cel", buildGraphicOrder}, {"ylhztj.cel", buildUsageReport},
        {"Sample.cel", buildSample},     {"Sample.xml", buildSample},
    };
    for (const Target &t : targets) {
        SheetModel model;
        t.build(model);
        if (!save(model, out.filePath(QString::fromLatin1(t.name))))
            return 1;
    }
    return 0;
}
