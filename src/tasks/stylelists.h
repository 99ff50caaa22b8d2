#pragma once

namespace sheet { class SheetGrid; }
namespace StyleCatalogue { struct Style; }

// The two style lists of the style chooser. Column 0 holds the style's
// record code in both.
namespace StyleLists {

// Volume styles: one header row; name, volume (3 decimals shown), unit and
// the hidden picture path; styles from row 1.
constexpr int FirstVolumeRow = 1;
void LayOutVolumeStyles(sheet::SheetGrid &grid);
void AppendVolumeStyle(sheet::SheetGrid &grid, const StyleCatalogue::Style &style);

// Size styles: two header rows; name, length, width and height; styles
// from row 2.
constexpr int FirstSizeRow = 2;
void LayOutSizeStyles(sheet::SheetGrid &grid);
void AppendSizeStyle(sheet::SheetGrid &grid, const StyleCatalogue::Style &style);

} // namespace StyleLists
