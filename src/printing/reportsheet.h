#pragma once

#include <QString>

namespace sheet { class SheetGrid; }

// The parts every report sheet built from a list shares. Sheet column c
// holds list column c + 1; `last` is the sheet's last column.

// Row 1 as the title: merged over columns 1 to `last`, large and centred;
// the sheet's columns take the list's widths.
void WriteReportTitle(const sheet::SheetGrid &list, sheet::SheetGrid &sheet, int last, const QString &title);
// The 合计 row's look: its first two cells centred, the rest right-aligned,
// all bold.
void FormatReportTotalRow(sheet::SheetGrid &sheet, int row, int last);
// Thin lines inside rows 1 to `lastRow`, a thick frame around them.
void DrawReportFrame(sheet::SheetGrid &sheet, int lastRow, int last);
// Marks sheet column c of rows `firstRow` to `lastRow` as numbers where
// list column c + 1 holds numbers (its layout's value type); the other
// cells stay texts, whatever they look like.
void MarkReportNumbers(const sheet::SheetGrid &list, sheet::SheetGrid &sheet, int firstRow, int lastRow, int last);
