#pragma once

// Where the cells of a stop name go on the strip's surface.
namespace ChimeiLayout {

constexpr int StripWidth = 432; // eight 54-pixel cells

struct Layout {
    int cells = 0;                 // b: whole two-byte cells of the name
    int slices = 0;                // s: two-byte slices SetChimei draws (empty ones beyond the end)
    int firstX = 0;                // x of the first cell
    int pitch = 0;                 // from one cell's left edge to the next
    int surfaceWidth = StripWidth; // widened for a name that does not fit
    bool scrolls = false;
};

// `bytes` is the name's length in code page 932 bytes; `prefix` tells whether
// "次は" takes the first two cells.
Layout ForName(int bytes, bool prefix);

} // namespace ChimeiLayout
