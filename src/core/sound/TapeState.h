#pragma once

#include "core/sound/SpeechEngine.h"
#include "core/sound/TapeFile.h"

#include <cstdint>
#include <memory>
#include <vector>

// The announcement tape's state for the run: the route's broadcast records, where the
// tape stands and the speech engine that speaks them.
struct TapeState {
    std::vector<TapeRecord> TapeRecords = std::vector<TapeRecord>(1); // records 1 to TapeCount; 0 unused
    int32_t TapeCount = 0;
    int32_t TapePos = 0; // the record spoken last; 0 before the first
    // Held from the control panel's load to quit.
    std::unique_ptr<SpeechEngine> Engine;
    // The engine was created at the panel's load; never changes afterwards.
    bool SpeechAvailable = false;
};
