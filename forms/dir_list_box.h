#pragma once
// A folder list: the folders along its current path, each one level further in, and
// the folders in the current one below them. It starts on the process's current
// folder. A click on an entry raises Click and leaves the path alone; a double click,
// or Enter, moves into the entry, which raises Change.

#include "forms/control.h"

#include <QString>
#include <string>

class QListWidgetItem;

namespace forms {

class TextBox;

class DirListBox : public Control {
    Q_OBJECT
public:
    DirListBox(Container container, const TwipsRect& place);

    // The current folder in the program's form.
    std::string Path() const;
    // Moves to `path`, a folder or a drive's root, and raises Change when the path
    // changed. False, with the list as it was, when the folder cannot be read.
    bool SetPath(const std::string& path);
    // Puts the current folder into `box` as Path() gives it. A folder that Path()
    // cannot name (forms::HasProgramPath) is shown as the list shows it, and the box
    // then says that its text has no single-byte form.
    void ShowPathIn(TextBox& box) const;

signals:
    void Change();
    void Click();

private:
    class Widget;
    bool MoveTo(const QString& folder);
    void OpenEntry(const QListWidgetItem* item);
    void Fill();

    Widget* list_;
    QString folder_; // absolute, in the toolkit's form
};

} // namespace forms
