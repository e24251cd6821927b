#pragma once
// Folder paths between the toolkit and the program. The program names folders in its
// own form, with "\" between names ("C:\Games\Carma2"; "\home\max\carma2" on POSIX),
// in the bytes the file system takes: on Windows the ANSI code page of the system's
// "A" calls, elsewhere the file system's own encoding. The toolkit uses "/" and Unicode.

#include <QString>
#include <string>

namespace forms {

// The toolkit's path with "\" between names, as the lists show it.
QString ShownPath(const QString& toolkitPath);
std::string ProgramPath(const QString& toolkitPath);
// Whether ProgramPath names the folder: false when a name on the path has characters
// that the program's form cannot hold (on Windows, outside the ANSI code page).
bool HasProgramPath(const QString& toolkitPath);
QString ToolkitPath(const std::string& programPath);

} // namespace forms
