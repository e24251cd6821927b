#include "forms/folder_path.h"

#include <QFile>

namespace forms {

QString ShownPath(const QString& toolkitPath) {
    QString path = toolkitPath;
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return path;
}

std::string ProgramPath(const QString& toolkitPath) {
    return QFile::encodeName(ShownPath(toolkitPath)).toStdString();
}

QString ToolkitPath(const std::string& programPath) {
    QString path = QFile::decodeName(QByteArray::fromStdString(programPath));
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

} // namespace forms
