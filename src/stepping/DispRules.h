#pragma once

#include "controls/DegitValue.h"
#include "stepping/StopRecord.h"

#include <cstdint>

// The value rules of the stop display, apart from the windows.
namespace DispRules {

// The value a fare cell gets. Late at night a fare other than -1 doubles. A
// doubled fare that no longer fits 16 bits cannot be shown honestly: the cell
// shows a row of minus signs across its positions instead of a cut-off number.
DegitValue Fare(int16_t fare, bool lateNight, int keta);

// The fare cell a cell list addresses: list index i is cell i + 1; no choice
// (-1) is the hidden cell 0. Indexes beyond the list also land on cell 0.
int CellOf(int listIndex);

// The value of the data column a column list chooses (index j is column j + 1).
// A column outside 1 to 150 reads nothing: the cell shows blank.
DegitValue DataColumn(const StopRecord& row, int listIndex);

} // namespace DispRules
