#pragma once
// The one place where single-byte text meets Qt. Single-byte text is what the
// program's files, the registry, the settings file and the file names hold: on
// Windows in the system's ANSI code page (GetACP), converted as the system's own
// "A" calls convert it; elsewhere in Windows-1252, where every byte is one
// character and back (the five bytes 1252 leaves undefined stand for the Latin-1
// characters of the same value).

#include <QString>
#include <string>

namespace forms {

// A text in single bytes. A character that the code page cannot hold becomes the
// code page's default character ("?"), never a look-alike ("Ā" does not become "A",
// which could name another file); `exact` is then false.
struct AnsiForm {
    std::string bytes;
    bool exact = true;
};

QString FromAnsi(const std::string& bytes);
AnsiForm ToAnsiForm(const QString& text);

inline std::string ToAnsi(const QString& text) {
    return ToAnsiForm(text).bytes;
}
// Whether ToAnsi gives `text` back exactly.
inline bool HasAnsiForm(const QString& text) {
    return ToAnsiForm(text).exact;
}

// The text of a caption drawn on one line: each control byte (a line feed in a
// saved game's name, say) shows as one visible character instead of breaking the
// line or vanishing.
QString FromAnsiOnOneLine(const std::string& bytes);

} // namespace forms
