#pragma once
// The one place where single-byte text (the ANSI code page, Windows-1252) meets Qt.
// Every byte maps to one character and back, so a text read and written back
// unchanged keeps its bytes; the five bytes that 1252 leaves undefined stand for
// the Latin-1 characters of the same value.

#include <QString>
#include <string>

namespace forms {

QString FromAnsi(const std::string& bytes);
// A character that has no single byte becomes "?".
std::string ToAnsi(const QString& text);

} // namespace forms
