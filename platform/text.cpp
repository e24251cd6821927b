/*
 * Byte-wise text helpers without locale: trimming works by index on views of the caller's text,
 * line splitting hands out views into it, and case comparison folds only A to Z. TrimmedView and
 * TrimmedLeft share FirstNotOf, and returned views stay valid only while the caller's text does.
 */
#include "platform/text.h"

namespace platform {
namespace {

char FoldAscii(char c) {
    // Bytes outside A to Z, including every byte above 0x7F, pass unchanged.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// A plain loop over the few blanks: the library's find_first_not_of searches the set
// with a call for every character, which costs more than the few bytes trimmed.
bool IsOneOf(char c, std::string_view set) {
    for (const char member : set) {
        if (member == c)
            return true;
    }
    return false;
}

std::size_t FirstNotOf(std::string_view text, std::string_view blanks) {
    std::size_t first = 0;
    while (first < text.size() && IsOneOf(text[first], blanks))
        ++first;
    return first;
}

} // namespace

std::string_view TrimmedView(std::string_view text, std::string_view blanks) {
    const std::size_t first = FirstNotOf(text, blanks);
    std::size_t end = text.size();
    // Stops at first, so a text of nothing but blanks gives an empty view; "  ab " gives first 2,
    // end 4 and "ab".
    while (end > first && IsOneOf(text[end - 1], blanks))
        --end;
    return text.substr(first, end - first);
}

std::string Trimmed(std::string_view text, std::string_view blanks) {
    return std::string(TrimmedView(text, blanks));
}

std::string TrimmedLeft(std::string_view text, std::string_view blanks) {
    return std::string(text.substr(FirstNotOf(text, blanks)));
}

bool ForEachLine(std::string_view text, LineEnds ends,
                 const std::function<bool(std::string_view line)>& visit) {
    const std::string_view breaks = ends == LineEnds::LineFeed ? "\n" : "\r\n";
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find_first_of(breaks, start);
        // When no break is left, end is npos and substr takes the rest of the text.
        if (!visit(text.substr(start, end - start)))
            return false;
        if (end == std::string_view::npos)
            return true;
        start = end + 1;
        // In CrLfOrEither, "a\r\nb" gives "a", then skips the LF along with the CR, so "b" follows
        // with no empty line between them.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
}

bool HoldsLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

std::string FixedWidth(std::string_view text, std::size_t width) {
    std::string result(text.substr(0, width));
    // "abc" at width 5 becomes "abc  ", and at width 2 it becomes "ab".
    result.resize(width, ' ');
    return result;
}

std::string DecimalText(std::int64_t value) {
    DecimalBuffer buffer;
    return std::string(DecimalView(value, buffer));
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
