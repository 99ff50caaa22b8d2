/*
 * Reads the captions of a window's controls and reports those that are wider or higher than their
 * room and those whose characters no font can draw. inspectWindow walks the window and its
 * descendants and passes each widget to the Reader method for its kind, which works out the text,
 * the font and the room the style leaves. Most of these end in caption(), which counts, compares
 * and adds to the shared result. Findings are returned as texts, so the caller decides what fails.
 * Saving pictures is separate and depends on an environment variable.
 */
#include "windowinspection.h"

#include "platform/grid/sheetgrid.h"
#include "platform/grid/sheetmodel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// Looks at UTF-16 units from the CJK radicals upwards, so full-width punctuation, kana and
// surrogate halves count as well; Latin letters and signs such as "×" do not.
bool hasChinese(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x2E80; });
}

// The widest line of the text as the font draws it.
qreal textWidth(const QFont &font, const QString &text, const QPaintDevice *device = nullptr)
{
    // The constructor wants a non-const device though it only reads its resolution. Without a
    // device the result suits fonts sized in pixels, as the grid's are.
    const QFontMetricsF fm(font, const_cast<QPaintDevice *>(device));
    qreal widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

// Characters that are laid out with the "missing" glyph of every font.
QStringList missingCharacters(const QFont &font, const QString &text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    // No line width is set, so this one line takes the whole text.
    layout.createLine();
    layout.endLayout();
    QStringList missing;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        // Glyph index 0 is a font's "missing" glyph. The list gets the font family of each run
        // that has one, not the character, so a family can appear twice.
        if (std::find(glyphs.cbegin(), glyphs.cend(), 0u) != glyphs.cend())
            missing.append(run.rawFont().familyName());
    }
    return missing;
}

// Gathers the findings of one inspection. Visibility is judged relative to window, and result
// grows with each widget read. It is built by aggregate initialisation, so the order of these two
// members matters.
struct Reader
{
    const QWidget *window;
    WindowInspection result;

    // room and width only have to be in the same unit and direction: a wrapped label passes
    // heights here. where is added to the control's name to tell apart the sections, tabs or cells
    // of one control.
    void caption(const QWidget *control, const QFont &font, QString text, qreal room, qreal width,
                 const QString &where = {})
    {
        // Drops the mnemonic marks, so a caption is reported without them and one made of nothing
        // else is not counted.
        text.remove(QLatin1Char('&'));
        if (text.trimmed().isEmpty())
            return;
        ++result.captions;
        const QString name = (control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                                             : control->objectName())
                             + where;
        // Half a unit of rounding is allowed: 80.4 in a room of 80 passes, while 80.6 is reported
        // as "81 wide in 80".
        if (width > room + 0.5)
            result.clipped.append(QStringLiteral("%1 \"%2\": %3 wide in %4").arg(name, text).arg(std::ceil(width)).arg(room));
        if (hasChinese(text)) {
            ++result.chineseCaptions;
            const QStringList missing = missingCharacters(font, text);
            if (!missing.isEmpty())
                result.missingGlyphs.append(QStringLiteral("%1 \"%2\" in %3").arg(name, text, missing.join(u',')));
        }
    }

    bool shown(const QWidget *w) const
    {
        // isVisibleTo asks whether the widget would show if the window did, so controls on a
        // hidden page are left out.
        return w->isVisibleTo(window) && w->width() > 0 && w->height() > 0;
    }

    void label(const QLabel *l)
    {
        if (!shown(l) || (!l->pixmap().isNull()))
            return;
        QString text = l->text();
        // Rich text is reduced to its plain text first; otherwise the tags would be measured as
        // part of the caption.
        if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
            text = QTextDocumentFragment::fromHtml(text).toPlainText();
        const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        if (l->wordWrap()) {
            // A wrapped caption must fit in height.
            const QFontMetricsF fm(l->font(), const_cast<QLabel *>(l));
            // The text is wrapped at the room's width and the rectangle it needs may be higher
            // than the room, which is what gets compared. The width of a wrapped label is not
            // checked.
            const QRectF need = fm.boundingRect(QRectF(room), int(l->alignment()) | Qt::TextWordWrap, text);
            caption(l, l->font(), text, room.height(), need.height(), QStringLiteral(" (height)"));
            return;
        }
        if (text.trimmed().isEmpty())
            return;
        caption(l, l->font(), text, room.width(), textWidth(l->font(), text, l));
        const QFontMetricsF fm(l->font(), const_cast<QLabel *>(l));
        const qreal lines = text.count(QLatin1Char('\n')) + 1;
        // Added to the list directly, since a second call of caption() would count the label
        // twice. With 15-unit lines, two lines need 30: a room of 28 is reported (30 > 29.5), one
        // of 29 passes.
        if (lines * fm.height() > room.height() + 1.5)
            result.clipped.append(QStringLiteral("%1 \"%2\": %3 high in %4")
                                      .arg(l->objectName(), text)
                                      .arg(std::ceil(lines * fm.height()))
                                      .arg(room.height()));
    }

    void button(const QAbstractButton *b)
    {
        if (!shown(b))
            return;
        QStyleOptionButton opt;
        // The option has to describe the button as it is painted, because the style works out the
        // room for the text from it; the auto-default and flat features can change that room.
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        if (const auto *push = qobject_cast<const QPushButton *>(b)) {
            if (push->autoDefault())
                opt.features |= QStyleOptionButton::AutoDefaultButton;
            if (push->isFlat())
                opt.features |= QStyleOptionButton::Flat;
        } else if (qobject_cast<const QCheckBox *>(b)) {
            contents = QStyle::SE_CheckBoxContents;
        } else if (qobject_cast<const QRadioButton *>(b)) {
            contents = QStyle::SE_RadioButtonContents;
        } else if (const auto *tool = qobject_cast<const QToolButton *>(b)) {
            // An icon-only tool button does not draw its text, so there is nothing to clip.
            if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
                return;
            const int frame = tool->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tool);
            qreal need = textWidth(tool->font(), tool->text(), tool);
            // Beside an icon the text has less room: the icon's width and a gap of 4 are added to
            // the need. The push button below is treated likewise.
            if (tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !tool->icon().isNull())
                need += tool->iconSize().width() + 4;
            caption(tool, tool->font(), tool->text(), tool->width() - 2 * frame, need);
            return;
        } else {
            // Other kinds of button are not read, as the style element that would give their
            // text's room is not known here.
            return;
        }
        const QRect room = b->style()->subElementRect(contents, &opt, b);
        qreal need = textWidth(b->font(), b->text(), b);
        if (!b->icon().isNull() && contents == QStyle::SE_PushButtonContents)
            need += b->iconSize().width() + 4;
        caption(b, b->font(), b->text(), room.width(), need);
    }

    void frame(const QGroupBox *g)
    {
        if (!shown(g) || g->title().isEmpty())
            return;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        opt.textAlignment = g->alignment();
        // The label's left offset is taken off on both sides: an offset of 9 in a frame 200 wide
        // leaves 182. A negative offset counts as 0, so it cannot widen the room.
        const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        // The title's room is the frame's width less the label's offset.
        const qreal room = g->width() - std::max(0, label.left()) * 2;
        caption(g, g->font(), g->title(), room, textWidth(g->font(), g->title(), g));
    }

    void tabs(const QTabBar *bar)
    {
        if (!shown(bar))
            return;
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i))
                continue;
            // The style's horizontal tab padding is part of the tab's rectangle but not room for
            // text.
            const int room = bar->tabRect(i).width() - bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
            caption(bar, bar->font(), bar->tabText(i), room, textWidth(bar->font(), bar->tabText(i), bar),
                    QStringLiteral(" tab %1").arg(i));
        }
    }

    void header(const QHeaderView *h)
    {
        if (!shown(h) || !h->model())
            return;
        // i is a logical index in each call here, so text and size still belong together after
        // sections have been moved.
        for (int i = 0; i < h->count(); ++i) {
            if (h->isSectionHidden(i) || h->sectionSize(i) == 0)
                continue;
            const QString text = h->model()->headerData(i, h->orientation()).toString();
            const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            caption(h, h->font(), text, h->sectionSize(i) - 2 * margin, textWidth(h->font(), text, h),
                    QStringLiteral(" section %1").arg(i));
        }
    }

    // The fixed header rows of a grid, column by column, as the grid paints
    // them: a text inset of 2 units on either side.
    void grid(const sheet::SheetGrid *g)
    {
        if (!shown(g))
            return;
        for (int r = 0; r < g->fixedRows(); ++r) {
            if (g->rowHeight(r) == 0)
                continue;
            for (int c = 0; c < g->cols(); ++c) {
                const QString text = g->displayText(r, c);
                if (text.isEmpty() || g->columnWidth(c) == 0)
                    continue;
                // A merged block spans its columns.
                const QRect cell = g->cellRect(r, c);
                if (cell.isEmpty())
                    continue;
                QFont font = g->model()->cellFont(r, c);
                if (g->boldFixedCells())
                    font.setBold(true);
                // Points become pixels at 96 dpi: 9 pt gives 12, 10 pt gives 13.33 and so 13. A
                // font sized in pixels reports a point size of -1 and is taken as 9 pt.
                font.setPixelSize(std::max(1, int(std::lround((font.pointSizeF() > 0 ? font.pointSizeF() : 9) * 96.0 / 72.0))));
                caption(g, font, text, cell.width() - 4, textWidth(font, text),
                        QStringLiteral(" header %1,%2").arg(r).arg(c));
            }
        }
        // The sheet's own texts (a printed document's title and captions)
        // must render too; their widths are the document's business.
        for (int r = g->fixedRows(); r < std::min(g->rows(), 80); ++r) {
            // Only rows below 80 and columns below 40 are read; text further out goes unchecked.
            for (int c = 0; c < std::min(g->cols(), 40); ++c) {
                const QString text = g->displayText(r, c);
                if (!hasChinese(text))
                    continue;
                // Counted by hand, because caption() would also compare widths.
                ++result.captions;
                ++result.chineseCaptions;
                const QStringList missing = missingCharacters(g->model()->cellFont(r, c), text);
                if (!missing.isEmpty())
                    result.missingGlyphs.append(QStringLiteral("Grid1 cell %1,%2 \"%3\" in %4").arg(r).arg(c).arg(text, missing.join(u',')));
            }
        }
    }
};

// One counter for the process, created on first use and shared by saveScreenshot and
// screenshotsSaved.
int &shotCount()
{
    static int count = 0;
    return count;
}

} // namespace

WindowInspection inspectWindow(const QWidget *window)
{
    Reader reader{window, {}};
    // findChildren returns descendants only, so the window itself is put in first.
    QList<const QWidget *> all{window};
    for (const QWidget *w : window->findChildren<QWidget *>())
        all.append(w);
    for (const QWidget *w : std::as_const(all)) {
        if (const auto *l = qobject_cast<const QLabel *>(w))
            reader.label(l);
        else if (const auto *b = qobject_cast<const QAbstractButton *>(w))
            reader.button(b);
        else if (const auto *g = qobject_cast<const QGroupBox *>(w))
            reader.frame(g);
        else if (const auto *t = qobject_cast<const QTabBar *>(w))
            reader.tabs(t);
        else if (const auto *h = qobject_cast<const QHeaderView *>(w))
            reader.header(h);
        else if (const auto *s = qobject_cast<const sheet::SheetGrid *>(w))
            reader.grid(s);
    }
    return reader.result;
}

// Returns false if the picture is empty or cannot be written. With no folder set it returns true
// without writing or counting anything, so a caller's check passes on machines that keep no
// pictures.
bool saveScreenshot(QWidget *window, const QString &name)
{
    const QPixmap picture = window->grab();
    if (picture.isNull())
        return false;
    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    if (shots.isEmpty())
        return true;
    // The result is not looked at: if the folder cannot be made, the save below fails and reports
    // it.
    QDir().mkpath(shots);
    const bool saved = picture.save(QDir(shots).filePath(name + QStringLiteral(".png")));
    if (saved)
        ++shotCount();
    return saved;
}

int screenshotsSaved()
{
    return shotCount();
}
