#include "platform/text.h"

#include <charconv>
#include <iterator>

namespace platform {
namespace {

char FoldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string_view TrimmedView(std::string_view text, std::string_view blanks) {
    // A loop of our own: find_first_not_of calls memchr for each byte, which costs more
    // than the few bytes trimmed.
    const auto isBlank = [blanks](char c) {
        for (const char blank : blanks) {
            if (c == blank)
                return true;
        }
        return false;
    };
    std::size_t first = 0;
    std::size_t end = text.size();
    while (first < end && isBlank(text[first]))
        ++first;
    while (end > first && isBlank(text[end - 1]))
        --end;
    return text.substr(first, end - first);
}

std::string Trimmed(std::string_view text, std::string_view blanks) {
    return std::string(TrimmedView(text, blanks));
}

std::string TrimmedLeft(std::string_view text, std::string_view blanks) {
    const std::size_t first = text.find_first_not_of(blanks);
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

bool ForEachLine(std::string_view text, LineEnds ends,
                 const std::function<bool(std::string_view line)>& visit) {
    const std::string_view breaks = ends == LineEnds::LineFeed ? "\n" : "\r\n";
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find_first_of(breaks, start);
        if (!visit(text.substr(start, end - start)))
            return false;
        if (end == std::string_view::npos)
            return true;
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
}

bool HoldsLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

std::string FixedWidth(std::string_view text, std::size_t width) {
    std::string result(text.substr(0, width));
    result.resize(width, ' ');
    return result;
}

std::string DecimalText(std::int64_t value) {
    DecimalBuffer buffer;
    return std::string(DecimalView(value, buffer));
}

std::string_view DecimalView(std::int64_t value, DecimalBuffer& buffer) {
    // The buffer holds the longest text, so the conversion cannot fail.
    const std::to_chars_result end = std::to_chars(std::begin(buffer), std::end(buffer), value);
    return std::string_view(buffer, static_cast<std::size_t>(end.ptr - buffer));
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    }
    return true;
}

std::string FoldedName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded)
        c = FoldAscii(c);
    return folded;
}

} // namespace platform
