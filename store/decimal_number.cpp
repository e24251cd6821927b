#include "store/decimal_number.h"

namespace store {
namespace {

// Whole parts beyond this are refused; they are far outside every range the callers accept.
constexpr std::int64_t LargestWholePart = 999'999'999'999'999;

enum class Fraction { BelowHalf, Half, AboveHalf };

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Rounds whole + fraction (0 <= fraction < 1) to the nearest whole number, a half to even.
std::int64_t RoundHalfEven(std::int64_t whole, Fraction fraction) {
    switch (fraction) {
    case Fraction::BelowHalf:
        return whole;
    case Fraction::AboveHalf:
        return whole + 1;
    case Fraction::Half:
        break;
    }
    return whole % 2 == 0 ? whole : whole + 1;
}

Fraction ClassifyFraction(std::string_view digits) {
    if (digits.empty() || digits[0] < '5')
        return Fraction::BelowHalf;
    if (digits[0] > '5')
        return Fraction::AboveHalf;
    for (std::size_t i = 1; i < digits.size(); ++i) {
        if (digits[i] != '0')
            return Fraction::AboveHalf;
    }
    return Fraction::Half;
}

} // namespace

bool RoundDecimal(std::string_view text, std::int64_t subtract, std::int64_t& result) {
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    std::int64_t whole = 0;
    std::size_t wholeDigits = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at, ++wholeDigits) {
        whole = whole * 10 + (text[at] - '0');
        if (whole > LargestWholePart)
            return false;
    }
    std::string_view fractionDigits;
    if (at < text.size() && text[at] == '.') {
        const std::size_t first = ++at;
        while (at < text.size() && IsDigit(text[at]))
            ++at;
        fractionDigits = text.substr(first, at - first);
    }
    if (at != text.size() || wholeDigits + fractionDigits.size() == 0)
        return false;
    if (subtract < -LargestWholePart || subtract > LargestWholePart)
        return false;

    // value - subtract = (whole - subtract) + fraction for a value >= 0, and
    // -((whole + subtract) + fraction) for a negative one; rounding to even is symmetric.
    const Fraction fraction = ClassifyFraction(fractionDigits);
    result = negative ? -RoundHalfEven(whole + subtract, fraction)
                      : RoundHalfEven(whole - subtract, fraction);
    return true;
}

} // namespace store
