#pragma once
// The shape of the saved-game list that its drawing, selection and scrolling share.

namespace editor {

// The list shows six lines, 1 to 6 from the top.
constexpr int ListLineCount = 6;
// Scrolling makes sense only with more saved games than lines.
constexpr int SavedGamesToScroll = ListLineCount + 1;

} // namespace editor
