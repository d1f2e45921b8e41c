#pragma once

#include <QString>
#include <cstdint>

namespace platform {

// The leading number of a text, as the Windows model's Val reads it: blanks, tabs
// and line feeds are skipped anywhere, then an optional sign, digits, an optional
// fraction and exponent; reading stops at the first other character; 0 when none.
double Val(const QString& text);

// Rounds to a 16-bit integer, halves to even; outside -32768..32767 raises overflow (error 6).
int16_t CInt(double value);

// Rounds to a 32-bit integer, halves to even; outside its range raises overflow.
int32_t CLng(double value);

} // namespace platform
