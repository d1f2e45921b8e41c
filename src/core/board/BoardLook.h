#pragma once

#include <array>
#include <cstdint>

// The display options as the board shows them: what the options window's OK and the
// settings load push onto it. Colours are 0x00BBGGRR.
struct BoardLook {
    bool labelsShown = true;   // the ticket-number labels
    int16_t labelNumbering = 0; // the numbering style (list index)
    bool labelLeadingZero = false;
    std::array<uint32_t, 3> cellColours{};  // digit cells: back, unlit segments, lit segments
    std::array<uint32_t, 3> stripColours{}; // stop names: back, name, 「次は」
    int16_t nameFontMode = 0;
    bool nameBold = false;
    int16_t tsugiwaMode = 0; // when 「次は」 shows (list index)
    int16_t tsugiwaFontMode = 0;
    bool tsugiwaBold = false;
};

// A fare cell's digit rules, as the settings file keeps them per cell.
struct CellRules {
    int16_t zeroMode = 0;
    int16_t shift = 0;
    int16_t fillZero = 0;
};
