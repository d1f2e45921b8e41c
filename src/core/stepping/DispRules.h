#pragma once

#include "core/controls/DegitValue.h"
#include "core/stepping/StopRecord.h"

#include <QDateTime>
#include <QString>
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

// The stop number an information cell shows: the row's number, or one less when the
// numbering starts at the first stop as 0.
int StopNumber(int16_t stopNo, bool countFromZero);

// The step sound of a data step: sound 7 always, or by the chosen data column of the
// row reached (index j is column j + 1), whose value 1 to 3 picks sound 8 to 10. -1
// for no sound (another value, or a column outside 1 to 150).
int StepSound(bool always, const StopRecord& row, int columnListIndex);

// A route whose fares fill columns 1 to `tickets` has no room for its step-sound markers in
// `column` (1 to 150) when the column is one of them. The warning, in the words the
// simulator and the editor show, names what to choose instead.
bool StepSoundAmongFares(int tickets, int column);
QString StepSoundAmongFaresText(int tickets, int column);

// The date a ticket is printed with, by the options' date mode.
enum class TicketDateMode { Today, RouteSetDay, Fixed };
QString TicketDate(TicketDateMode mode, const QDateTime& now, const QString& routeSetDate,
                   const QString& fixedDate);

} // namespace DispRules
