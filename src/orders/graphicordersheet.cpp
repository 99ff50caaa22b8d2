/*
 * Lays out an order for printing from the texts and grids of its view. The picture paths of the
 * task styles are looked up first, so a failed lookup ends the run before the template is loaded.
 * The header texts then go into fixed cells, and the cards, the totals line and the material
 * section are appended below in that order, since a part's position follows from the rows already
 * written. The sheet's outer border comes last, when the final row is known.
 */
#include "orders/graphicordersheet.h"

#include "core/databasefailure.h"
#include "core/runsql.h"
#include "orders/ordersheetparts.h"
#include "orders/ordersheetwriter.h"
#include "orders/orderview.h"
#include "orders/stylepicture.h"
#include "orders/taskdrawingmaker.h"
#include "platform/grid/sheetgrid.h"
#include "platform/grid/sheetmodel.h"
#include "printing/printsheetbuild.h"

#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QSet>

#include <optional>

namespace {

const QString squareSlab = QStringLiteral("方形");

// The picture files of the tasks' volume styles, by style name, read with
// one statement; nothing when the lookup failed (already reported).
std::optional<QHash<QString, QString>> stylePaths(const sheet::SheetGrid &tasks)
{
    // Tasks begin at row 2 of the grid. Slabs are left out because addPicture takes theirs from
    // TaskDrawingFile, and a style used by several tasks is asked for once.
    QStringList names;
    QSet<QString> seen;
    for (int i = 2; i < tasks.rows(); ++i) {
        const QString name = tasks.cellText(i, 3);
        if (tasks.cellText(i, 2) != squareSlab && !seen.contains(name)) {
            seen.insert(name);
            names.append(name);
        }
    }
    QHash<QString, QString> paths;
    // With no names the statement would read "in ()", which is not valid SQL. The empty map is a
    // success, unlike nullopt.
    if (names.isEmpty())
        return paths;
    QStringList marks;
    QVariantList params;
    for (const QString &name : std::as_const(names)) {
        marks.append(QStringLiteral("?"));
        params.append(name);
    }
    DbScope scope;
    DbResult rs = RunSql(scope,
                         QStringLiteral("select sc_ysmc_name, sc_ysmc_path from sc_ysmc_table where sc_ysmc_name in (%1)")
                             .arg(marks.join(u',')),
                         params);
    if (!rs) {
        ShowDatabaseFailure(rs);
        return std::nullopt;
    }
    for (; !rs->eof(); rs->moveNext()) {
        const QString path = StylePicture::Resolve(rs->text(QStringLiteral("sc_ysmc_path")));
        if (!path.isEmpty())
            paths.insert(rs->text(QStringLiteral("sc_ysmc_name")), path);
    }
    rs->close();
    return paths;
}


void writeCardTexts(OrderSheetWriter &out, const sheet::SheetGrid &tasks, int i, int top, int c)
{
    const auto cell = [&](int col) { return tasks.cellText(i, col); };
    out.text(top, c, cell(2));
    out.text(top, c + 2, cell(3));
    out.text(top, c + 5, QStringLiteral("数量:") + cell(5));
    out.text(top, c + 8, cell(4));
    out.text(top + 1, c, QStringLiteral("(单)体积 ") + cell(9) + u' ' + cell(11));
    out.text(top + 1, c + 8, QStringLiteral("(单)重量 ") + cell(12) + u' ' + cell(14));
    out.text(top + 2, c, QStringLiteral("(总)体积 ") + cell(10) + u' ' + cell(11));
    out.text(top + 2, c + 8, QStringLiteral("(总)重量 ") + cell(13) + u' ' + cell(14));
}

// A card is 15 columns wide. Its top row splits 2 + 3 + 3 + 7, the two rows below 8 + 7, and the
// picture row is one cell. Texts and picture go into the first cell of a merged range, so these
// offsets and those in writeCardTexts must change together.
void mergeCard(OrderSheetWriter &out, int top, int c)
{
    out.merge(top, c, top, c + 1);
    out.merge(top, c + 2, top, c + 4);
    out.merge(top, c + 5, top, c + 7);
    out.merge(top, c + 8, top, c + 14);
    // Style and customer names take a second line on the narrow card.
    out.wrap(top, c + 2, top, c + 4);
    out.wrap(top, c + 8, top, c + 14);
    for (int r = top + 1; r <= top + 2; ++r) {
        out.merge(r, c, r, c + 7);
        out.merge(r, c + 8, r, c + 14);
    }
    out.merge(top + 3, c, top + 3, c + 14);
}

// A slab's drawing is drawn again from the task's dimensions when its file
// is missing. A picture that cannot be read leaves the card without one.
void addPicture(OrderSheetWriter &out, const sheet::SheetGrid &tasks, int i, int r, int c,
                const QHash<QString, QString> &paths)
{
    const QString code = tasks.cellText(i, 1);
    const QString path = tasks.cellText(i, 2) == squareSlab
                             ? TaskDrawingFile(code, tasks.cellText(i, 6), tasks.cellText(i, 7), tasks.cellText(i, 8))
                             : paths.value(tasks.cellText(i, 3));
    if (path.isEmpty())
        return;
    if (out.grid().model()->images().add(path, code))
        out.picture(r, c, code);
}

void writeCards(OrderSheetWriter &out, const sheet::SheetGrid &tasks, const QHash<QString, QString> &paths)
{
    const int last = tasks.rows();
    for (int i = 2; i < last; ++i) {
        // Even rows open a band of four sheet rows and prepare both halves; odd rows fill the
        // right half. Tasks in rows 2, 3 and 4 give two bands, the second with a right card that
        // is merged and outlined but empty.
        if (i % 2 == 0) {
            const int top = out.appendRow(20);
            out.appendRow(20);
            out.appendRow(20);
            const int r = out.appendRow(150);
            mergeCard(out, top, 1);
            writeCardTexts(out, tasks, i, top, 1);
            addPicture(out, tasks, i, r, 1, paths);
            mergeCard(out, top, 16);
            out.outline(top, 1, r, 15, sheet::Line::Thin);
            out.outline(top, 16, r, 30, sheet::Line::Thin);
        } else {
            // The last row is still the picture row of the band opened for the task before, so the
            // card's top is three rows up. Nothing may be appended between the two cards.
            const int r = out.rows() - 1;
            writeCardTexts(out, tasks, i, r - 3, 16);
            addPicture(out, tasks, i, r, 16, paths);
        }
    }
}

void writeTotalsLine(OrderSheetWriter &out, const OrderView &view)
{
    const int r = out.appendRow(28);
    const int last = out.lastCol();
    out.merge(r, 1, r, last);
    out.bold(r, 1, r, last);
    out.text(r, 1,
             QStringLiteral("体积合计 ") + view.Text1->text() + view.Combo1->currentText() + QStringLiteral("    ")
                 + QStringLiteral("重量合计 ") + view.Text2->text() + view.Combo2->currentText());
    out.outline(r, 1, r, last, sheet::Line::Thin);
}

} // namespace

void GraphicOrderSheet(const OrderView &view)
{
    const std::optional<QHash<QString, QString>> paths = stylePaths(*view.Grid1);
    if (!paths)
        return;
    PrintSheetBuild build = PrintSheetBuild::fromTemplate(u"scd_tx.cel");
    if (!build)
        return;
    sheet::SheetGrid &grid = build.sheet();
    grid.setRedraw(false);
    OrderSheetWriter out(grid);
    WriteOrderSheetHeader(out, view);
    writeCards(out, *view.Grid1, *paths);
    writeTotalsLine(out, view);
    const int k = WriteMaterialSection(out, view, false);
    const int r = out.rows() - 1;
    // k is the first row under the material captions, so the thin rules cover the material lines
    // and the total row. The thick outline follows, as it shares their left, right and bottom
    // edges.
    out.ruleThin(k, 1, r, 30);
    out.outline(1, 1, r, 30, sheet::Line::Thick);
    grid.setRedraw(true);
    if (!out.ok())
        build.fail(out.error());
}
