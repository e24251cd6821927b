// Single-byte text in the system's ANSI code page, converted by the system as its
// "A" calls do, so that a file name the program hands to CreateFileA names the file
// the user saw.

#include "forms/ansi_text.h"

#include <windows.h>

#include <climits>
#include <string>

namespace forms {

namespace {

int Length(std::size_t size) {
    return size > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(size);
}

// Bytes of `wide` in `codePage` with `flags`; false when the code page refuses the flags.
bool Convert(UINT codePage, DWORD flags, const std::wstring& wide, BOOL* usedDefault,
             std::string& bytes) {
    const int length = Length(wide.size());
    const int size = ::WideCharToMultiByte(codePage, flags, wide.data(), length, nullptr, 0,
                                           nullptr, usedDefault);
    if (size <= 0)
        return false;
    bytes.assign(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(codePage, flags, wide.data(), length, bytes.data(), size, nullptr,
                          usedDefault);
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

AnsiForm ToAnsiForm(const QString& text) {
    AnsiForm form;
    const std::wstring wide = text.toStdWString();
    if (wide.empty())
        return form;
    const UINT codePage = ::GetACP();
    // No best fit: a character without a byte form of its own becomes the default
    // character, and the system says so.
    BOOL usedDefault = FALSE;
    if (Convert(codePage, WC_NO_BEST_FIT_CHARS, wide, &usedDefault, form.bytes)) {
        form.exact = usedDefault == FALSE;
        return form;
    }
    // UTF-8 (and the few code pages that take no flags) has no default character to
    // report: what does not come back unchanged did not convert.
    Convert(codePage, 0, wide, nullptr, form.bytes);
    form.exact = FromAnsi(form.bytes) == text;
    return form;
}

} // namespace forms
