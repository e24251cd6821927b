#pragma once
// Text helpers shared by every layer: trimming, lines, fixed-width columns, numbers
// and names compared without regard to case. Plain bytes, no locale.

#include <charconv>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>

namespace platform {

// Which characters count as blank differs between the formats we read.
// The game's fields and lists: U+0020 only.
inline constexpr std::string_view Spaces = " ";
// The REGEDIT4 text: blanks, tabs and the line ends of either convention.
inline constexpr std::string_view SpacesTabsAndLineEnds = " \t\r\n";
// The settings file: everything the C locale calls white space.
inline constexpr std::string_view WhiteSpace = " \t\n\v\f\r";

// `text` without the `blanks` at both ends.
std::string_view TrimmedView(std::string_view text, std::string_view blanks = Spaces);
std::string Trimmed(std::string_view text, std::string_view blanks = Spaces);
// `text` without the `blanks` at its start.
std::string TrimmedLeft(std::string_view text, std::string_view blanks = Spaces);

enum class LineEnds {
    LineFeed,    // LF ends a line; a CR stays in the line
    CrLfOrEither // CR LF, LF or a lone CR ends a line
};
// Calls `visit` with each line of `text` in turn, without its line end, until `visit`
// returns false; false when it did. The text after the last line end is a line too,
// empty when the text ends in a line end. No line is copied, so a text of many short
// lines costs no more memory than the text.
bool ForEachLine(std::string_view text, LineEnds ends,
                 const std::function<bool(std::string_view line)>& visit);
// Whether `text` holds a CR or an LF: written into a line of a text file, it would
// start lines of its own.
bool HoldsLineBreak(std::string_view text);

// Left-aligned, padded with blanks to `width`, cut after `width`.
std::string FixedWidth(std::string_view text, std::size_t width);
// "-" when negative, then the digits.
std::string DecimalText(std::int64_t value);
// Room for the longest decimal text: a sign and 19 digits.
using DecimalBuffer = char[20];
// The same text written into `buffer`, for callers that format many numbers and
// should not allocate for each. Inline, as the list of saved games formats eight
// numbers for each of up to 254 entries at every load.
inline std::string_view DecimalView(std::int64_t value, DecimalBuffer& buffer) {
    // The buffer holds the longest text, so the conversion cannot fail.
    const std::to_chars_result end = std::to_chars(std::begin(buffer), std::end(buffer), value);
    return std::string_view(buffer, static_cast<std::size_t>(end.ptr - buffer));
}

// ASCII-only case folding, as the game's file names and the settings' and the
// registry's names are plain ASCII.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);
// `name` with A to Z as a to z: a key under which names that differ only in case meet.
std::string FoldedName(std::string_view name);

} // namespace platform
