#pragma once

#include <cstdint>

namespace platform {
class Host;
}

class QDate;
class QWidget;

namespace companion {

// The 16-byte date record: eight 16-bit fields. Day of week counts from Sunday = 0.
struct DateRecord {
    int16_t Year = 0;
    int16_t Month = 0;
    int16_t DayOfWeek = 0;
    int16_t Day = 0;
    int16_t Hour = 0;
    int16_t Minute = 0;
    int16_t Second = 0;
    int16_t Milliseconds = 0;
};
static_assert(sizeof(DateRecord) == 16);

// Modal date picker. Non-zero when a date was chosen; year, month, day and day of
// week then hold it. A record that already holds a valid date opens on that day,
// otherwise on today.
int32_t Call_dlg111(platform::Host& host, QWidget* owner, DateRecord& date);

// Goes through the host; ShowDlg111 is the picker itself, as the desktop host shows it.
// `today` is where it opens when `date` is none.
int32_t ShowDlg111(QWidget* owner, DateRecord& date, const QDate& today);

} // namespace companion
