// Single-byte text in the system's ANSI code page, converted by the system as its
// "A" calls do, so that a file name the program hands to CreateFileA names the file
// the user saw.

#include "forms/ansi_text.h"

#include <windows.h>

#include <climits>
#include <cwchar>
#include <string>

namespace forms {

namespace {

constexpr char DefaultCharacter = '?';

int Length(std::size_t size) {
    return size > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(size);
}

// Appends the bytes of one character (`count` UTF-16 units); false when the code page
// has no form of its own for it.
bool AppendCharacter(UINT codePage, const wchar_t* units, int count, std::string& bytes) {
    char buffer[16];
    // No best fit: a look-alike ("A" for "Ā") would name another file.
    BOOL usedDefault = FALSE;
    int size = ::WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, units, count, buffer,
                                     sizeof buffer, nullptr, &usedDefault);
    if (size <= 0) {
        // UTF-8 (and the few code pages that take no flags) reports no default
        // character: a character that does not come back unchanged has no form.
        size = ::WideCharToMultiByte(codePage, 0, units, count, buffer, sizeof buffer, nullptr,
                                     nullptr);
        wchar_t back[4];
        usedDefault = size <= 0 ||
                      ::MultiByteToWideChar(codePage, 0, buffer, size, back, 4) != count ||
                      std::wmemcmp(back, units, static_cast<std::size_t>(count)) != 0;
    }
    if (usedDefault)
        return false;
    bytes.append(buffer, static_cast<std::size_t>(size));
    return true;
}

} // namespace

QString FromAnsi(const std::string& bytes) {
    if (bytes.empty())
        return {};
    const UINT codePage = ::GetACP();
    const int length = Length(bytes.size());
    const int size = ::MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0)
        ::MultiByteToWideChar(codePage, 0, bytes.data(), length, wide.data(), size);
    return QString::fromStdWString(wide);
}

// Character by character, so that each one without a form becomes one "?" (the system
// would give one for each half of a surrogate pair).
AnsiForm ToAnsiForm(const QString& text) {
    AnsiForm form;
    const UINT codePage = ::GetACP();
    const std::wstring wide = text.toStdWString();
    form.bytes.reserve(wide.size());
    for (std::size_t at = 0; at < wide.size();) {
        const bool pair =
            IS_HIGH_SURROGATE(wide[at]) && at + 1 < wide.size() && IS_LOW_SURROGATE(wide[at + 1]);
        const int count = pair ? 2 : 1;
        if (!AppendCharacter(codePage, wide.data() + at, count, form.bytes)) {
            form.bytes.push_back(DefaultCharacter);
            form.exact = false;
        }
        at += static_cast<std::size_t>(count);
    }
    return form;
}

} // namespace forms
