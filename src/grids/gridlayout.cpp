/*
 * Describes how each list's grid is laid out and turns a settings table into grid columns. Each
 * accessor builds its description once, on the first call, and then returns the same object by
 * reference. LoadGridLayout takes such a description, resets the grid to its header and fixed
 * columns, then appends one column per settings row in id order. The settings row supplies
 * caption, width, alignment and type word; the description supplies start column, row heights and
 * the decimals for each type word. The anonymous helpers translate alignment words and colour
 * values for it.
 */
#include "grids/gridlayout.h"

#include "core/displayformats.h"
#include "core/numberparse.h"
#include "core/runsql.h"
#include "grids/gridsettingstable.h"
#include "platform/grid/colorvalue.h"
#include "platform/grid/sheetgrid.h"

#include <QFont>

namespace {

// The number columns of the master-data lists.
QList<NumberColumnType> weightAndMoney()
{
    return {{QStringLiteral("weight"), &DecQuantity}, {QStringLiteral("money"), &DecMoney}};
}

} // namespace

namespace GridLayouts {

const GridLayout &ylsx()
{
    // The first call resolves the settings table through get(), which stops the program if the
    // schema lacks the prefix. The value 2 reserves columns 0 and 1, so the first settings row
    // becomes column 2.
    static const GridLayout layout{&GridSettingsTables::get(u"ylsx"), 2, weightAndMoney(), true};
    return layout;
}

const GridLayout &yllb()
{
    // Only column 0 is reserved here, so settings rows start at column 1. The false leaves the
    // grid's default row height alone; the header row is still set to 25.
    static const GridLayout layout{&GridSettingsTables::get(u"yllb"), 1, weightAndMoney(), false};
    return layout;
}

const GridLayout &cpsx()
{
    static const GridLayout layout{&GridSettingsTables::get(u"cpsx"), 2, weightAndMoney(), true};
    return layout;
}

const GridLayout &cplb()
{
    static const GridLayout layout{&GridSettingsTables::get(u"cplb"), 1, weightAndMoney(), true};
    return layout;
}

const GridLayout &kh()
{
    static const GridLayout layout{&GridSettingsTables::get(u"kh"), 2, weightAndMoney(), true};
    return layout;
}

const GridLayout &gys()
{
    static const GridLayout layout{&GridSettingsTables::get(u"gys"), 2, weightAndMoney(), true};
    return layout;
}

const GridLayout &cppf()
{
    // A "weight" column gets no decimals in this list, because only the type words named here are
    // matched against the settings row.
    static const GridLayout layout{&GridSettingsTables::get(u"cppf"), 2,
                                   {{QStringLiteral("bfb"), &DecPercent}, {QStringLiteral("money"), &DecMoney}},
                                   true};
    return layout;
}

const GridLayout &dq()
{
    static const GridLayout layout{&GridSettingsTables::get(u"dq"), 2, weightAndMoney(), true};
    return layout;
}

const GridLayout &ckcw()
{
    static const GridLayout layout{&GridSettingsTables::get(u"ckcw"), 2, weightAndMoney(), true};
    return layout;
}

// Quantities and volumes; weights show as the task adders wrote them.
const GridLayout &scTx()
{
    // The last three values are caption row 1, default row height 23 and header height 20. The
    // header height goes to row 0 only, the row above the captions.
    static const GridLayout layout{&GridSettingsTables::get(u"sc_tx"), 2,
                                   {{QStringLiteral("sl"), &DecQuantity}, {QStringLiteral("tj"), &DecVolume}},
                                   true, 1, 23, 20};
    return layout;
}

const GridLayout &scPf()
{
    // One header row, 25 high, with the captions in row 0; the default row height is 23.
    static const GridLayout layout{&GridSettingsTables::get(u"sc_pf"), 2,
                                   {{QStringLiteral("sl"), &DecQuantity}, {QStringLiteral("tj"), &DecVolume}},
                                   true, 0, 23, 25};
    return layout;
}

const GridLayout &ylsytj()
{
    static const GridLayout layout{&GridSettingsTables::get(u"ylsytj"), 2, weightAndMoney(), true};
    return layout;
}

const GridLayout &ylsymxtj()
{
    static const GridLayout layout{&GridSettingsTables::get(u"ylsymxtj"), 2,
                                   {{QStringLiteral("weight"), &DecQuantity}, {QStringLiteral("money"), &DecMoney},
                                    {QStringLiteral("bfb"), &DecPercent}},
                                   true};
    return layout;
}

const GridLayout &scdcx()
{
    static const GridLayout layout{&GridSettingsTables::get(u"scdcx"), 2,
                                   {{QStringLiteral("weight"), &DecQuantity}, {QStringLiteral("tj"), &DecVolume}},
                                   true};
    return layout;
}

} // namespace GridLayouts

namespace {

// The settings' alignment words: left, middle, right, all vertically centred.
int alignmentCode(const QString &word)
{
    // The comparison is exact, so a blank, lower-case or padded word falls through to -1, and the
    // caller then leaves the column's alignment as it is.
    if (word == QLatin1String("L"))
        return int(sheet::Align::LeftCenter);
    if (word == QLatin1String("M"))
        return int(sheet::Align::CenterCenter);
    if (word == QLatin1String("R"))
        return int(sheet::Align::RightCenter);
    return -1;
}

// Colour values as B * 65536 + G * 256 + R; the high bit marks a system colour.
constexpr quint32 rgbValue(quint32 r, quint32 g, quint32 b)
{
    // Red sits in the lowest byte, the reverse of the usual RRGGBB notation: (231, 235, 247) gives
    // 231 + 60160 + 16187392 = 16247783, or 0xF7EBE7.
    return r + 256 * g + 65536 * b;
}
constexpr quint32 ButtonFaceColor = 0x8000000F;   // the system's button face
constexpr quint32 WhiteColor = rgbValue(255, 255, 255);
constexpr quint32 PaleBlueColor = rgbValue(231, 235, 247);
constexpr quint32 PaleLavenderColor = rgbValue(239, 243, 255);
constexpr quint32 SelectionBlueColor = rgbValue(148, 190, 231);

} // namespace

void ApplyListColors(sheet::SheetGrid &grid)
{
    // The position decides the use: entry i becomes list colour i + 1, so colours 3 and 4 share
    // the pale blue. The loop bound below must match the number of entries.
    static const quint32 values[] = {ButtonFaceColor, WhiteColor, PaleBlueColor,
                                     PaleBlueColor, PaleLavenderColor, SelectionBlueColor};
    for (int i = 0; i < 6; ++i)
        grid.setListColor(i + 1, sheet::colorFromValue(values[i]));
}

bool LoadGridLayout(DbScope &scope, sheet::SheetGrid &grid, const GridLayout &layout,
                    QString *errorText)
{
    const GridSettingsTable &t = *layout.table;
    const int fixedColumns = layout.firstColumn;
    const int captionRow = layout.captionRow;
    // With caption row 1 the grid gets two rows, both fixed. With caption row 0 only the row count
    // is set, and the fixed row count stays as the grid has it.
    if (captionRow > 0) {
        grid.setRows(captionRow + 1);
        grid.setFixedRows(captionRow + 1);
    } else {
        grid.setRows(1);
    }
    // Cutting back to the fixed columns drops those of an earlier run, so a repeated layout
    // appends from the same index again. The fixed columns are hidden by width 0.
    grid.setCols(fixedColumns);
    for (int c = 0; c < fixedColumns; ++c)
        grid.setColumnWidth(c, 0);
    grid.setDefaultFont(QFont(QStringLiteral("Tahoma"), 8));
    if (layout.setsDefaultRowHeight)
        grid.setDefaultRowHeight(layout.defaultRowHeight);
    grid.setRowHeight(0, layout.headerRowHeight);
    ApplyListColors(grid);

    // Table and column names cannot be bound as SQL parameters, so they are put into the text;
    // they come from the schema's own description of the table.
    DbResult rows = RunSql(scope, QStringLiteral("select * from %1 order by %2")
                                      .arg(t.tableName(), t.column("id")));
    if (!rows) {
        if (errorText)
            *errorText = rows.errorText();
        return false;
    }
    const QString name2 = t.column("name2");
    const QString visible = t.column("visible");
    const QString width = t.column("width");
    const QString alignment = t.column("alignment");
    const QString type = t.column("type");
    for (; !rows->eof(); rows->moveNext()) {
        int shownWidth = 0;
        // Anything but exactly "F" counts as visible, an empty value included. The width of a
        // hidden row is not parsed, so a bad number there does not stop the layout.
        if (rows->text(visible) != QLatin1String("F")) {
            const QString widthText = rows->text(width).trimmed();
            bool ok = false;
            // Only a whole number from 0 up passes: "80" does, while "80.5", "-5" and an empty
            // text end the layout with an error.
            shownWidth = widthText.toInt(&ok);
            if (!ok || shownWidth < 0) {
                // Rows before the bad one have already added columns; this removes them, so a
                // failure never leaves half a layout.
                grid.setCols(fixedColumns);
                if (errorText)
                    *errorText = QStringLiteral("表格设置“%1”的列宽“%2”不是整数")
                                     .arg(rows->text(name2), widthText);
                return false;
            }
        }
        // Hidden rows take a column too. With two fixed columns, the third settings row is column
        // 4 whether or not the second is shown.
        grid.setCols(grid.cols() + 1);
        const int c = grid.cols() - 1;
        grid.setCellText(captionRow, c, rows->text(name2));
        grid.setColumnWidth(c, shownWidth);
        if (const int code = alignmentCode(rows->text(alignment)); code >= 0)
            grid.setColumnAlignment(c, code);
        const QString typeWord = rows->text(type);
        // Amounts, weights, quantities, percentages, volumes and dimensions
        // are numbers; codes, names, telephone numbers and dates are texts,
        // whatever they look like.
        static const QStringList numberWords{QStringLiteral("weight"), QStringLiteral("money"), QStringLiteral("bfb"),
                                             QStringLiteral("sl"), QStringLiteral("tj"), QStringLiteral("cd")};
        // This flag depends on the type word alone, not on the layout: a "money" column in scTx()
        // is marked as a number but gets no number format below.
        grid.setColumnNumber(c, numberWords.contains(typeWord));
        for (const NumberColumnType &number : layout.numberTypes) {
            if (typeWord == number.typeWord) {
                grid.setColumnFormat(c, int(sheet::NumberFormat::Number));
                // The pointer is followed now, so a later change of the shared decimals shows only
                // after the next layout run.
                grid.setColumnDecimals(c, *number.decimals);
            }
        }
    }
    rows->close();
    // Waits until the loop is done because it needs the final column count. It covers every header
    // row from column 1 on.
    grid.range(0, 1, captionRow, grid.cols() - 1).setAlignment(int(sheet::Align::CenterCenter));
    return true;
}
