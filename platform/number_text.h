#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace wendrake {

// The value of a hexadecimal digit, or -1 for any other character.
int HexDigitValue(char32_t c);

// A whole 32-bit number as the profile routines read it: leading blanks, an
// optional sign, then decimal digits or a hexadecimal number after "$", "x",
// "X", "0x" or "0X" (up to eight digits, wrapping into the negative range).
// Nothing for any other text.
std::optional<std::int32_t> ParseProfileInteger(std::string_view text);

// A whole 32-bit decimal number: leading blanks, an optional sign, then
// digits to the end of the text. Nothing for any other text.
std::optional<std::int32_t> ParseDecimalInteger(std::string_view text);

} // namespace wendrake
