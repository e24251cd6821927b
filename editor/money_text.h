#pragma once
// What the money box accepts as a value.

#include <cstdint>
#include <string>

namespace editor {

// A whole number that fits 32 bits signed: blanks around it, then an optional "-"
// or "+", then one or more digits. False for anything else; `money` is then untouched.
bool ConvertMoneyText(const std::string& text, std::int32_t& money);

// Whether the money box may hold `text` while the user types: a money value, or the
// start of one that holds no digit yet (nothing, blanks, a lone sign). Any other text
// could never be written, so the box refuses it as it is typed.
bool MayBecomeMoneyText(const std::string& text);

} // namespace editor
