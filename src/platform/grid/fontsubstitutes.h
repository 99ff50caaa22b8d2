#pragma once

namespace sheet {

// Maps the font names the sheets use (宋体, Tahoma, Courier New) to installed
// fonts with Chinese glyphs. Safe to call more than once; the grid calls it
// when the first grid is made.
void installFontSubstitutes();

} // namespace sheet
