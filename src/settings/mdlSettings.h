#pragma once

#include <array>
#include <cstdint>

namespace mdlSettings {

// The colour picker's custom colours (0x00BBGGRR), kept for the whole run and
// stored in the settings file. Every colour choice hands the whole array over.
inline std::array<uint32_t, 17> CustomColors{};

} // namespace mdlSettings
