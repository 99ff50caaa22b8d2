/*
 * Edits the print settings in a dialog with one tab for the page and one for the margins. The
 * constructor builds the controls without reading a setting; load() fills them, and save() writes
 * them back, checks part of them and closes. load() and save() must stay mirror images, above all
 * in how a paper position becomes a stored number. On the margin tab an event filter on the six
 * boxes follows the focus and has highlight() darken the matching line of the page diagram. The
 * diagram shows which margin is meant, not its size: no typed value moves a line.
 */
#include "printing/form003.h"

#include "core/inifile.h"
#include "core/numberparse.h"
#include "platform/commandbutton.h"
#include "platform/messageservice.h"
#include "platform/twips.h"
#include "printing/printsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <cmath>

namespace {

const QColor kLineAtRest(192, 192, 192);
// Positions in paperEntries(), counted from 0. The user defined size is the last entry and is
// stored as 256, not as 41.
constexpr int kUserDefinedPosition = 41;
constexpr int kA4Position = 8;

// The rectangle is in twips although it is a QRect; a thickness of 15 comes out as one pixel. The
// colour sits in the palette's Window role, painted because autoFillBackground is on, and
// highlight() changes it there.
QWidget *diagramLine(QWidget *parent, const QString &name, QRect twipsRect)
{
    auto *line = new QWidget(parent);
    line->setObjectName(name);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, kLineAtRest);
    line->setPalette(palette);
    line->setGeometry(Twips::rect(twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height()));
    return line;
}

QPixmap pagePicture(QSize size, bool landscape)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // In the 40 by 40 pixels used here an upright page is 26 by 36 and a landscape one 36 by 26,
    // centred in the picture.
    const QSize page = landscape ? QSize(size.width() - 4, size.height() * 2 / 3) : QSize(size.width() * 2 / 3, size.height() - 4);
    const QRect r(QPoint((size.width() - page.width()) / 2, (size.height() - page.height()) / 2), page);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QColor(170, 170, 170));
    for (int y = r.top() + 5; y < r.bottom() - 3; y += 4)
        p.drawLine(r.left() + 4, y, r.right() - 4, y);
    return pixmap;
}

// A small triangle, pointing right at a horizontal line or down at a vertical one. Its tip lies 2
// pixels in from the edge, which highlight() counts on to meet the line.
QPixmap marker(bool horizontal)
{
    QPixmap pixmap(horizontal ? QSize(10, 5) : QSize(5, 10));
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    if (horizontal)
        p.drawPolygon(QPolygon({QPoint(0, 0), QPoint(9, 2), QPoint(0, 4)}));
    else
        p.drawPolygon(QPolygon({QPoint(0, 0), QPoint(2, 9), QPoint(4, 0)}));
    return pixmap;
}

} // namespace

// The position in this list is what save() stores, so the order is part of the file format:
// inserting or moving an entry changes the meaning of settings already saved and puts kA4Position
// and kUserDefinedPosition out of step.
const QStringList &Form003::paperEntries()
{
    static const QStringList entries = {
        QStringLiteral("信笺， 8 1/2 x 11 英寸"),
        QStringLiteral("+A611 小型信笺， 8 1/2 x 11 英寸"),
        QStringLiteral("小型报， 11 x 17 英寸"),
        QStringLiteral("分类帐， 17 x 11 英寸"),
        QStringLiteral("法律文件， 8 1/2 x 14 英寸"),
        QStringLiteral("声明书，5 1/2 x 8 1/2 英寸"),
        QStringLiteral("行政文件，7 1/2 x 10 1/2 英寸"),
        QStringLiteral("A3, 297 x 420 毫米"),
        QStringLiteral("A4, 210 x 297 毫米"),
        QStringLiteral("A4小号， 210 x 297 毫米"),
        QStringLiteral("A5, 148 x 210 毫米"),
        QStringLiteral("B4, 250 x 354 毫米"),
        QStringLiteral("B5, 182 x 257 毫米"),
        QStringLiteral("对开本， 8 1/2 x 13 英寸"),
        QStringLiteral("四开本， 215 x 275 毫米"),
        QStringLiteral("10 x 14 英寸"),
        QStringLiteral("11 x 17 英寸"),
        QStringLiteral("便条，8 1/2 x 11 英寸"),
        QStringLiteral("#9 信封， 3 7/8 x 8 7/8 英寸"),
        QStringLiteral("#10 信封， 4 1/8 x 9 1/2 英寸"),
        QStringLiteral("#11 信封， 4 1/2 x 10 3/8 英寸"),
        QStringLiteral("#12 信封， 4 1/2 x 11 英寸"),
        QStringLiteral("#14 信封， 5 x 11 1/2 英寸"),
        QStringLiteral("C 尺寸工作单"),
        QStringLiteral("D 尺寸工作单"),
        QStringLiteral("E 尺寸工作单"),
        QStringLiteral("DL 型信封， 110 x 220 毫米"),
        QStringLiteral("C5 型信封， 162 x 229 毫米"),
        QStringLiteral("C3 型信封， 324 x 458 毫米"),
        QStringLiteral("C4 型信封， 229 x 324 毫米"),
        QStringLiteral("C6 型信封， 114 x 162 毫米"),
        QStringLiteral("C65 型信封，114 x 229 毫米"),
        QStringLiteral("B4 型信封， 250 x 353 毫米"),
        QStringLiteral("B5 型信封，176 x 250 毫米"),
        QStringLiteral("B6 型信封， 176 x 125 毫米"),
        QStringLiteral("信封， 110 x 230 毫米"),
        QStringLiteral("信封大王， 3 7/8 x 7 1/2 英寸"),
        QStringLiteral("信封， 3 5/8 x 6 1/2 英寸"),
        QStringLiteral("U.S. 标准复写簿， 14 7/8 x 11 英寸"),
        QStringLiteral("德国标准复写簿， 8 1/2 x 12 英寸"),
        QStringLiteral("德国法律复写簿， 8 1/2 x 13 英寸"),
        QStringLiteral("用户自定义"),
    };
    return entries;
}

Form003::Form003()
    : SSTab1(new QTabWidget(this))
{
    setObjectName(QStringLiteral("Form003"));
    // Closing deletes the dialog once the event loop runs again, so a pointer to it must not be
    // kept past close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("打印设置"));
    setFixedSize(Twips::size(5700, 4500));
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    Twips::setGeometry(SSTab1, 120, 120, 5460, 3600);

    // Tab "页 面".
    auto *page = new QWidget;
    auto *direction = new QGroupBox(QStringLiteral("方向"), page);
    Twips::setGeometry(direction, 120, 100, 2500, 1900);
    opt_zx = new QRadioButton(QStringLiteral("纵向(&T)"), direction);
    opt_zx->setObjectName(QStringLiteral("opt_zx"));
    Twips::setGeometry(opt_zx, 900, 400, 1500, 330);
    opt_hx = new QRadioButton(QStringLiteral("横向(&L)"), direction);
    opt_hx->setObjectName(QStringLiteral("opt_hx"));
    Twips::setGeometry(opt_hx, 900, 1200, 1500, 330);
    for (const auto &[y, landscape] : {std::pair{300, false}, std::pair{1100, true}}) {
        auto *picture = new QLabel(direction);
        Twips::setGeometry(picture, 200, y, 600, 600);
        // The picture is drawn to the label's size, so the geometry has to be set first.
        picture->setPixmap(pagePicture(picture->size(), landscape));
    }
    // This stays the choice when the settings hold no orientation, since load() then leaves both
    // buttons alone.
    opt_zx->setChecked(true);

    auto *paper = new QGroupBox(QStringLiteral("纸张"), page);
    Twips::setGeometry(paper, 2760, 100, 2500, 1900);
    auto *sizeLabel = new QLabel(QStringLiteral("大小(&S):"), paper);
    Twips::setGeometry(sizeLabel, 150, 400, 2200, 300);
    cbo_PaperSize = new QComboBox(paper);
    cbo_PaperSize->setObjectName(QStringLiteral("cbo_PaperSize"));
    Twips::setGeometry(cbo_PaperSize, 150, 750, 2200, 330);
    sizeLabel->setBuddy(cbo_PaperSize);

    auto *content = new QGroupBox(QStringLiteral("内容"), page);
    Twips::setGeometry(content, 120, 2100, 5140, 1000);
    chk_PrintGridlines = new QCheckBox(QStringLiteral("打印网格线(&G)"), content);
    chk_PrintGridlines->setObjectName(QStringLiteral("chk_PrintGridlines"));
    Twips::setGeometry(chk_PrintGridlines, 150, 280, 2300, 300);
    chk_BlackAndWhite = new QCheckBox(QStringLiteral("单色打印(&B)"), content);
    chk_BlackAndWhite->setObjectName(QStringLiteral("chk_BlackAndWhite"));
    Twips::setGeometry(chk_BlackAndWhite, 150, 620, 2300, 300);
    chk_sp = new QCheckBox(QStringLiteral("水平居中(&Z)"), content);
    chk_sp->setObjectName(QStringLiteral("chk_sp"));
    Twips::setGeometry(chk_sp, 2700, 280, 2300, 300);
    chk_cz = new QCheckBox(QStringLiteral("垂直居中(&V)"), content);
    chk_cz->setObjectName(QStringLiteral("chk_cz"));
    Twips::setGeometry(chk_cz, 2700, 620, 2300, 300);
    // The page was created without a parent; addTab() hands it to the tab widget, which then
    // deletes it.
    SSTab1->addTab(page, QStringLiteral("  页 面  "));

    // Tab "页边距": the page diagram with one line per margin box.
    auto *margins = new QWidget;
    fraMargin = new QWidget(margins);
    fraMargin->setObjectName(QStringLiteral("fraMargin"));
    Twips::setGeometry(fraMargin, 60, 60, 5300, 3100);
    imgGrid = new QLabel(fraMargin);
    imgGrid->setObjectName(QStringLiteral("imgGrid"));
    Twips::setGeometry(imgGrid, 1935, 780, 1620, 2085);
    {
        QPixmap sheetPicture(imgGrid->size());
        sheetPicture.fill(Qt::white);
        QPainter p(&sheetPicture);
        p.setPen(QColor(90, 90, 90));
        // drawRect() puts the right and bottom edges one pixel beyond the size given, so the
        // rectangle is reduced by one to keep them in the picture.
        p.drawRect(sheetPicture.rect().adjusted(0, 0, -1, -1));
        p.setPen(QColor(225, 225, 225));
        for (int y = 24; y < sheetPicture.height() - 24; y += 8)
            p.drawLine(16, y, sheetPicture.width() - 16, y);
        imgGrid->setPixmap(sheetPicture);
    }
    // Each line is long one way and thin the other, and highlight() compares the two to tell
    // horizontal from vertical. The lines are created after imgGrid and so are stacked above it.
    lineHeader = diagramLine(fraMargin, QStringLiteral("lineHeader"), QRect(2025, 975, 1415, 15));
    lineTop = diagramLine(fraMargin, QStringLiteral("lineTop"), QRect(2025, 1095, 1415, 15));
    lineBottom = diagramLine(fraMargin, QStringLiteral("lineBottom"), QRect(2025, 2535, 1415, 15));
    lineFooter = diagramLine(fraMargin, QStringLiteral("lineFooter"), QRect(2025, 2655, 1415, 15));
    lineLeft = diagramLine(fraMargin, QStringLiteral("lineLeft"), QRect(2160, 870, 15, 1905));
    lineRight = diagramLine(fraMargin, QStringLiteral("lineRight"), QRect(3285, 870, 15, 1905));
    // Each marker is placed for good on one axis only: imgHor keeps its x left of the lines,
    // imgVer its y above them. highlight() sets the other.
    imgHor = new QLabel(fraMargin);
    imgHor->setObjectName(QStringLiteral("imgHor"));
    imgHor->setPixmap(marker(true));
    Twips::setGeometry(imgHor, 1800, 975, 150, 75);
    imgHor->hide();
    imgVer = new QLabel(fraMargin);
    imgVer->setObjectName(QStringLiteral("imgVer"));
    imgVer->setPixmap(marker(false));
    Twips::setGeometry(imgVer, 2160, 645, 75, 150);
    imgVer->hide();

    // Builds one margin box with its caption to the left. The buddy makes the caption's Alt key
    // move to the box, and the event filter ties the box to its line: without it the line would
    // not light up.
    auto box = [this](const QString &name, const QString &caption, int x, int y) {
        auto *label = new QLabel(caption, fraMargin);
        Twips::setGeometry(label, x, y, 800, 300);
        auto *edit = new QLineEdit(fraMargin);
        edit->setObjectName(name);
        Twips::setGeometry(edit, x + 800, y - 30, 700, 330);
        label->setBuddy(edit);
        edit->installEventFilter(this);
        return edit;
    };
    TopMargin = box(QStringLiteral("TopMargin"), QStringLiteral("上(&T):"), 120, 300);
    BottomMargin = box(QStringLiteral("BottomMargin"), QStringLiteral("下(&B):"), 120, 2550);
    LeftMargin = box(QStringLiteral("LeftMargin"), QStringLiteral("左(&L):"), 120, 1400);
    RightMargin = box(QStringLiteral("RightMargin"), QStringLiteral("右(&R):"), 3700, 1400);
    HeaderMargin = box(QStringLiteral("HeaderMargin"), QStringLiteral("页眉(&H):"), 3700, 300);
    FooterMargin = box(QStringLiteral("FooterMargin"), QStringLiteral("页脚(&F):"), 3700, 2550);
    SSTab1->addTab(margins, QStringLiteral("  页边距  "));
    setTabOrder(TopMargin, BottomMargin);
    setTabOrder(BottomMargin, LeftMargin);
    setTabOrder(LeftMargin, RightMargin);
    setTabOrder(RightMargin, HeaderMargin);
    setTabOrder(HeaderMargin, FooterMargin);

    cmdOK = CommandButton(this, QStringLiteral("cmdOK"), QStringLiteral("保存(F6)"), 2880, 3870, 1260, 420);
    // This dialog alone works with a default button: Enter saves.
    cmdOK->setDefault(true);
    cmdCancel = CommandButton(this, QStringLiteral("cmdCancel"), QStringLiteral("取消(Esc)"), 4320, 3870, 1260, 420);
    connect(cmdOK, &QPushButton::clicked, this, &Form003::save);
    connect(cmdCancel, &QPushButton::clicked, this, &Form003::close);
}

// Meant to run once per window: addItems() appends, so a second call would list the papers twice.
void Form003::load()
{
    const QString file = SettingFile(PrintOrientationSetting);
    auto present = [&file](const Setting &s) {
        return IniKeyExists(file, s.section.toString(), s.key.toString());
    };
    // A key that is present but not "1" means landscape; only a missing key keeps the
    // constructor's upright choice.
    if (present(PrintOrientationSetting))
        (ReadSetting(PrintOrientationSetting) == u"1" ? opt_zx : opt_hx)->setChecked(true);
    cbo_PaperSize->addItems(paperEntries());
    const QString paper = ReadSetting(PrintPaperSetting);
    int position = kA4Position;   // a value that names no entry
    if (IsNumeric(paper)) {
        const double n = Val(paper);
        // Stored numbers are positions, except 256: 256 gives 41 and 9 gives 9, while 41, -1 or
        // text that is no number stay at A4. Fractions are rounded, by default with ties going to
        // the even number, so 2.5 gives 2.
        if (n == 256)
            position = kUserDefinedPosition;
        else if (const double whole = std::nearbyint(n); whole >= 0 && whole < kUserDefinedPosition)
            position = int(whole);
    }
    cbo_PaperSize->setCurrentIndex(position);
    // Text that is not a number equal to 1 leaves the box unticked.
    auto ticked = [](const Setting &s) {
        const QString text = ReadSetting(s);
        return IsNumeric(text) && Val(text) == 1;
    };
    chk_PrintGridlines->setChecked(ticked(PrintGridlinesSetting));
    chk_BlackAndWhite->setChecked(ticked(PrintBlackAndWhiteSetting));
    chk_sp->setChecked(ticked(PrintCenterHSetting));
    chk_cz->setChecked(ticked(PrintCenterVSetting));
    // The margins are handled as plain text here and in save(), without any conversion.
    TopMargin->setText(ReadSetting(PrintTopSetting));
    LeftMargin->setText(ReadSetting(PrintLeftSetting));
    RightMargin->setText(ReadSetting(PrintRightSetting));
    BottomMargin->setText(ReadSetting(PrintBottomSetting));
    HeaderMargin->setText(ReadSetting(PrintHeaderSetting));
    FooterMargin->setText(ReadSetting(PrintFooterSetting));
    opt_zx->setFocus();
}

void Form003::save()
{
    const int position = cbo_PaperSize->currentIndex();
    // The order matters: the check below covers the first six entries, so a new switch belongs
    // among them and the loop's limit must grow with it. The pairs refer to the settings and do
    // not copy them.
    const std::pair<const Setting &, QString> values[] = {
        {PrintOrientationSetting, opt_zx->isChecked() ? QStringLiteral("1") : QStringLiteral("2")},
        {PrintPaperSetting, position == kUserDefinedPosition ? QStringLiteral("256") : QString::number(position)},
        {PrintGridlinesSetting, chk_PrintGridlines->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
        {PrintBlackAndWhiteSetting, chk_BlackAndWhite->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
        {PrintCenterHSetting, chk_sp->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
        {PrintCenterVSetting, chk_cz->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
        {PrintTopSetting, TopMargin->text()},
        {PrintLeftSetting, LeftMargin->text()},
        {PrintRightSetting, RightMargin->text()},
        {PrintBottomSetting, BottomMargin->text()},
        {PrintHeaderSetting, HeaderMargin->text()},
        {PrintFooterSetting, FooterMargin->text()},
    };
    for (const auto &[setting, value] : values)
        WriteSetting(setting, value);
    // The writes report nothing: read the switches back to know they landed.
    for (int i = 0; i < 6; ++i) {
        // The texts of these six are fixed by this method and can be compared exactly; the margins
        // are free text and are not compared. On a mismatch the dialog stays open with everything
        // the user entered.
        if (ReadSetting(values[i].first) != values[i].second) {
            MessageService::box(QStringLiteral("不能写入打印设置文件 %1，设置未保存。").arg(BasicSetFileName.toString()),
                                QStringLiteral("系统提示"), MessageButtons::Ok, MessageIcon::Exclamation);
            return;
        }
    }
    MessageService::box(QStringLiteral("设置成功!"), QStringLiteral("系统提示"), MessageButtons::Ok,
                        MessageIcon::Information);
    close();
}

// Whatever is not one of the first five boxes is taken for the footer box, so a new margin box
// needs its own test here before it gets the event filter.
QWidget *Form003::lineOf(const QLineEdit *box) const
{
    if (box == TopMargin)
        return lineTop;
    if (box == BottomMargin)
        return lineBottom;
    if (box == LeftMargin)
        return lineLeft;
    if (box == RightMargin)
        return lineRight;
    if (box == HeaderMargin)
        return lineHeader;
    return lineFooter;
}

// Turns a box's line dark or back to grey, and shows or hides the marker pointing at it. The six
// lines share two markers, so the old box has to be switched off before the new one is switched
// on; Qt keeps that order by sending FocusOut before FocusIn.
void Form003::highlight(QLineEdit *box, bool on)
{
    QWidget *line = lineOf(box);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, on ? QColor(Qt::black) : kLineAtRest);
    line->setPalette(palette);
    // lineTop is 94 by 1 pixels and so horizontal, lineLeft 1 by 127 and so vertical.
    const bool horizontal = line->width() > line->height();
    QLabel *mark = horizontal ? imgHor : imgVer;
    if (on) {
        // 30 twips are 2 pixels, which centres the 5 pixel wide marker on the line: with lineTop
        // at y 73 it covers 71 to 75.
        if (horizontal)
            mark->move(mark->x(), line->y() - Twips::toPixels(30));
        else
            mark->move(line->x() - Twips::toPixels(30), mark->y());
    }
    mark->setVisible(on);
}

bool Form003::eventFilter(QObject *watched, QEvent *event)
{
    // This only watches: the event goes on to the base class, and the box still handles its own
    // focus change.
    if (auto *box = qobject_cast<QLineEdit *>(watched)) {
        if (event->type() == QEvent::FocusIn)
            highlight(box, true);
        else if (event->type() == QEvent::FocusOut)
            highlight(box, false);
    }
    return QDialog::eventFilter(watched, event);
}
