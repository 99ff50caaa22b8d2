#pragma once

namespace sheet { class SheetGrid; }

// Lays rows `first` (the captions) to `lastRow` of a report built from a
// list out for its page, columns 1 to `last`. A report too wide for its
// page at 7 points on paper gets narrower columns, each still wide enough
// for its longest unbreakable word (a code, a number, a date) and half its
// caption, its other texts wrapping; each of those rows gets the height
// its wrapped texts need at the report's font.
void FitReportToPage(sheet::SheetGrid &sheet, int last, int first, int lastRow);
