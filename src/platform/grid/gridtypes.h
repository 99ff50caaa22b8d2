#pragma once

#include <Qt>

namespace sheet {

// Alignment code 4 * h + v: h 1 left, 2 centre, 3 right; v 1 top, 2 centre,
// 3 bottom. General: text left, numbers right, vertically centred.
enum class Align : int {
    General = 0,
    LeftTop = 5, LeftCenter = 6, LeftBottom = 7,
    CenterTop = 9, CenterCenter = 10, CenterBottom = 11,
    RightTop = 13, RightCenter = 14, RightBottom = 15,
};

enum class Edge : int { Left = 0, Right = 1, Top = 2, Bottom = 3, InsideVertical = 4, InsideHorizontal = 5 };
enum class Line : int { None = 0, Thin = 1, Thick = 2 };
enum class CellKind : int { Text = 0, DropDown = 1, CheckBox = 2 };
enum class NumberFormat : int { General = 0, Number = 5 };
enum class SelectionMode : int { Free = 0, ByRow = 1 };

// The largest row and column count a sheet may have.
inline constexpr int kMaxSheetSize = 10'000'000;

bool isAlignmentCode(int code);
// The painter flags for a code; `numeric` decides the general alignment.
Qt::Alignment toQtAlignment(Align a, bool numeric);

} // namespace sheet
