/*
 * Parses the money box's text by hand: an optional sign, then digits summed in 64 bits and checked
 * against the 32-bit range; MayBecomeMoneyText builds on this so the box may also hold a start
 * that has no digit yet.
 */
#include "editor/money_text.h"

#include "platform/text.h"

#include <limits>

namespace editor {

bool ConvertMoneyText(const std::string& text, std::int32_t& money) {
    const std::string number = platform::Trimmed(text);
    std::size_t at = 0;
    const bool negative = !number.empty() && number[0] == '-';
    if (!number.empty() && (number[0] == '-' || number[0] == '+'))
        ++at;
    if (at == number.size())
        return false;
    // The magnitude of the smallest value is one above the largest; stop past it so
    // that any number of digits cannot overflow.
    constexpr std::int64_t Largest = std::numeric_limits<std::int32_t>::max();
    std::int64_t magnitude = 0;
    for (; at < number.size(); ++at) {
        const char digit = number[at];
        if (digit < '0' || digit > '9')
            return false;
        magnitude = magnitude * 10 + (digit - '0');
        // Example: "-2147483648" reaches 2147483648, one above Largest, and passes; one more digit
        // stops here.
        if (magnitude > Largest + 1)
            return false;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // Only the negative side may reach Largest + 1, so "+2147483648" fails here.
    if (value > Largest)
        return false;
    money = static_cast<std::int32_t>(value);
    return true;
}

bool MayBecomeMoneyText(const std::string& text) {
    std::int32_t money = 0;
    if (ConvertMoneyText(text, money))
        return true;
    const std::string start = platform::Trimmed(text);
    return start.empty() || start == "-" || start == "+";
}

} // namespace editor
