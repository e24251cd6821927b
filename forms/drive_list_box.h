#pragma once
// A drive list: the machine's drives on Windows, the mounted file systems on POSIX,
// starting on the drive of the process's current folder. Change comes whenever
// another drive is chosen, by the user or the program.

#include "forms/control.h"

#include <QStringList>
#include <string>

class QComboBox;

namespace forms {

class DriveListBox : public Control {
    Q_OBJECT
public:
    DriveListBox(Container container, const TwipsRect& place);

    // The chosen drive's root in the program's form: "C:\", or "\" or "\mnt\usb".
    std::string Drive() const;
    // Lists these roots (in the toolkit's form) in place of the machine's drives.
    void SetDrives(const QStringList& roots);
    // Chooses the drive that holds `path` without raising Change; with none, the
    // choice stays.
    void SelectDriveHolding(const std::string& path);

signals:
    void Change();

private:
    QComboBox* list_;
    bool quiet_ = false;
};

} // namespace forms
