/*
 * Reads 32-bit integers from text: splitSign drops leading spaces and tabs and one sign, then
 * ParseProfileInteger sends a "$", "x", "X", "0x" or "0X" prefix to hexadecimal and the rest to
 * decimal, while ParseDecimalInteger always uses decimal. Empty digits, a stray character or an
 * out-of-range value give nothing, never a partial number.
 */
#include "number_text.h"

namespace wendrake {

namespace {

struct Signed
{
    bool negative = false;
    std::string_view digits;
};

Signed splitSign(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    Signed result;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        result.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    result.digits = text;
    return result;
}

std::optional<std::int32_t> decimal(const Signed &number)
{
    if (number.digits.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : number.digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // Stopping one past INT32_MAX keeps the 64-bit sum from overflowing on long inputs, yet
        // lets "-2147483648" through, whose magnitude fits only once negated.
        if (value > std::int64_t(INT32_MAX) + 1)
            return std::nullopt;
    }
    if (number.negative)
        value = -value;
    if (value > INT32_MAX || value < INT32_MIN)
        return std::nullopt;
    return std::int32_t(value);
}

std::optional<std::int32_t> hexadecimal(std::string_view digits, bool negative)
{
    // Leading zeros don't count toward the eight digits: "0x0000000FF" reads as 255, and a lone
    // "0" is kept.
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    if (digits.empty() || digits.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
        const int digit = HexDigitValue(static_cast<unsigned char>(c));
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + std::uint32_t(digit);
    }
    // The sign wraps in 32 bits: "-$1" and "$FFFFFFFF" both give -1.
    if (negative)
        value = 0u - value;
    return std::int32_t(value);
}

} // namespace

int HexDigitValue(char32_t c)
{
    if (c >= '0' && c <= '9')
        return int(c - '0');
    if (c >= 'a' && c <= 'f')
        return int(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return int(c - 'A' + 10);
    return -1;
}

std::optional<std::int32_t> ParseProfileInteger(std::string_view text)
{
    const Signed number = splitSign(text);
    const std::string_view digits = number.digits;
    if (!digits.empty() && (digits.front() == '$' || digits.front() == 'x' || digits.front() == 'X'))
        return hexadecimal(digits.substr(1), number.negative);
    // "0x" with nothing after it gives nothing, not the decimal zero.
    if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        return hexadecimal(digits.substr(2), number.negative);
    return decimal(number);
}

std::optional<std::int32_t> ParseDecimalInteger(std::string_view text)
{
    return decimal(splitSign(text));
}

} // namespace wendrake
