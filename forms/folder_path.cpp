/*
 * Converts folder paths between the toolkit's form and the program's. Separators are swapped the
 * same way everywhere, and the encoding step differs by platform.
 */
#include "forms/folder_path.h"

#include "forms/ansi_text.h"

#include <QFile>

namespace forms {

namespace {

QString ToolkitSeparators(QString path) {
    // Backslashes become slashes, and slashes already there stay.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

} // namespace

QString ShownPath(const QString& toolkitPath) {
    QString path = toolkitPath;
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return path;
}

#ifdef _WIN32

std::string ProgramPath(const QString& toolkitPath) {
    return ToAnsi(ShownPath(toolkitPath));
}

bool HasProgramPath(const QString& toolkitPath) {
    return HasAnsiForm(toolkitPath);
}

QString ToolkitPath(const std::string& programPath) {
    return ToolkitSeparators(FromAnsi(programPath));
}

#else

std::string ProgramPath(const QString& toolkitPath) {
    return QFile::encodeName(ShownPath(toolkitPath)).toStdString();
}

bool HasProgramPath(const QString& toolkitPath) {
    // A round trip through the file system's encoding that does not return the same string means
    // some character has no encoded form.
    return QFile::decodeName(QFile::encodeName(toolkitPath)) == toolkitPath;
}

QString ToolkitPath(const std::string& programPath) {
    return ToolkitSeparators(QFile::decodeName(QByteArray::fromStdString(programPath)));
}

#endif

} // namespace forms
