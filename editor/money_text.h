#pragma once
// What the money box accepts as a value.

#include <cstdint>
#include <string>

namespace editor {

// A whole number that fits 32 bits signed: blanks around it, then an optional "-"
// or "+", then one or more digits. False for anything else; `money` is then untouched.
bool ConvertMoneyText(const std::string& text, std::int32_t& money);

} // namespace editor
