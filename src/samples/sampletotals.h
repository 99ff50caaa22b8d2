#pragma once

class QLineEdit;
namespace sheet { class SheetGrid; }

// The deposit and sale totals of a sample list: the columns headed exactly
// "押金价格" and "销售价格" (wherever they stand, hidden ones too), summed
// over the data rows and shown in FmtMoney. A caption found in no column
// leaves its box as it is; when a caption heads two columns the later wins.
void ShowSampleTotals(const sheet::SheetGrid &grid, QLineEdit *depositBox, QLineEdit *saleBox);
