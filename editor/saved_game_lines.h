#pragma once
// The shape of the saved-game list that its drawing, selection and scrolling share,
// and the caption of a line, from which the list reads back which saved game the
// line shows (no variable holds the list's position).

#include "platform/text.h"

#include <cstdint>
#include <string>

namespace editor {

// The list shows six lines, 1 to 6 from the top.
constexpr int ListLineCount = 6;
// Scrolling makes sense only with more saved games than lines.
constexpr int SavedGamesToScroll = ListLineCount + 1;

// The record number and "-", padded with blanks: at most three digits, so always 4
// characters.
constexpr std::size_t NumberPrefixWidth = 4;

// A line's caption: the number prefix, then the saved game's list entry.
inline std::string LineCaption(int recordNumber, const std::string& entryText) {
    return platform::FixedWidth(platform::DecimalText(recordNumber) + "-", NumberPrefixWidth) +
           entryText;
}

// The record number a caption leads with: the text before its first "-". The first
// "-" is the prefix's own, since the digits before it hold none; the entry after it
// may hold more (a negative amount of money or level, a name). 0 when that text is
// not a record number.
inline std::int16_t RecordNumberOfCaption(const std::string& caption) {
    const std::string number = caption.substr(0, caption.find('-'));
    if (number.empty() || number.size() > 3 ||
        number.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return static_cast<std::int16_t>(std::stoi(number));
}

} // namespace editor
