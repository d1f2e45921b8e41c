#pragma once

#include <QString>
#include <array>
#include <cstdint>

// One stop of a route: its name, the ticket number handed out there and 150 data
// columns (1 to 50 are the fares of the fifty cells).
struct StopRecord {
    static constexpr int ColumnCount = 150;

    QString StopName;
    int16_t TicketNo = 0;
    std::array<int16_t, ColumnCount + 1> Cols{}; // index 1 to 150; 0 unused

    bool operator==(const StopRecord&) const = default;
};
