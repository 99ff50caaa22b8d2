#pragma once

#include <QString>

namespace sheet { class SheetGrid; }

// The parts every report sheet built from a list shares. Sheet column c
// holds list column c + 1; `last` is the sheet's last column.

// Row 1 as the title: merged over columns 1 to `last`, large and centred;
// the sheet's columns take the list's widths.
void WriteReportTitle(const sheet::SheetGrid &list, sheet::SheetGrid &sheet, int last, const QString &title);
// Lays rows `first` (the captions) to `lastRow` of the report out for its
// page. A report too wide for its page at 7 points on paper gets narrower
// columns, each still wide enough for its longest unbreakable word (a code,
// a number, a date) and half its caption, its other texts wrapping; every
// one of those rows gets the height its wrapped texts need at the report's
// font.
void FitReportToPage(sheet::SheetGrid &sheet, int last, int first, int lastRow);
// The 合计 row's look: its first two cells centred, the rest right-aligned,
// all bold.
void FormatReportTotalRow(sheet::SheetGrid &sheet, int row, int last);
// Thin lines inside rows 1 to `lastRow`, a thick frame around them.
void DrawReportFrame(sheet::SheetGrid &sheet, int lastRow, int last);
