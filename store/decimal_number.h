#pragma once
// Decimal numbers as the opponent list writes them: an optional sign, digits, and an
// optional decimal point with digits ("3", "-2", "+4.5", ".5", "7."). Nothing else,
// not even a blank, is part of the number.

#include <cstdint>
#include <string_view>

namespace store {

// `text` minus `subtract`, rounded to the nearest whole number with a half going to
// the even neighbour. Worked out exactly on the digits, so a long fraction such as
// 2.5000000000000000001 rounds the way it is written. False when `text` is no number
// or too large to round.
bool RoundDecimal(std::string_view text, std::int64_t subtract, std::int64_t& result);

} // namespace store
