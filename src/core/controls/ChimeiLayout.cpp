/*
 * Turns a name's byte length into strip geometry: the cell count, clamped to 0..8, picks a table
 * row for start and pitch, and longer names widen the surface and scroll.
 */
#include "core/controls/ChimeiLayout.h"

namespace ChimeiLayout {
namespace {

struct Row {
    int firstX;
    int pitch;
};

// Index b = 0 .. 8 (8 stands for 8 or more).
constexpr Row Plain[] = {{0, 0},   {188, 0}, {81, 216}, {54, 135}, {27, 108},
                         {27, 81}, {0, 75},  {0, 62},   {0, 54}};
constexpr Row WithPrefix[] = {{0, 0},    {242, 0},  {162, 162}, {135, 108}, {135, 71},
                              {108, 67}, {108, 54}, {108, 54},  {108, 54}};

} // namespace

Layout ForName(int bytes, bool prefix) {
    Layout l;
    l.cells = bytes / 2;
    l.slices = bytes + ((prefix && l.cells >= 1) ? 4 : 0);
    const int b = l.cells < 0 ? 0 : (l.cells > 8 ? 8 : l.cells);
    const Row& row = prefix ? WithPrefix[b] : Plain[b];
    l.firstX = row.firstX;
    l.pitch = row.pitch;
    // With the prefix, 14 bytes give 7 cells and 18 slices, so the surface is 9 × 54 = 486 pixels
    // and scrolls.
    if (prefix && b >= 7)
        l.surfaceWidth = ((bytes + 4) / 2) * 54;
    else if (!prefix && b >= 8)
        l.surfaceWidth = l.cells * 54;
    l.scrolls = l.slices / 2 > 8;
    return l;
}

} // namespace ChimeiLayout
