/*
 * Fills a QComboBox with drive roots, each item keeping its root under RootRole and showing it
 * with its volume label. quiet_ silences Change while SetDrives or SelectDriveHolding move the
 * index, so only other index changes raise it.
 */
#include "forms/drive_list_box.h"

#include "forms/folder_path.h"
#include "forms/widget_access.h"

#include <QComboBox>
#include <QDir>
#include <QStorageInfo>

namespace forms {

namespace {

constexpr int RootRole = Qt::UserRole;

// Every drive letter (also of drives without a medium) and every mounted volume.
QStringList MachineDrives() {
    QStringList roots;
    for (const QFileInfo& drive : QDir::drives())
        roots << drive.absoluteFilePath();
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid())
            roots << volume.rootPath();
    }
    // A root reported both as a drive and as a mounted volume appears once, and the sort ignores
    // case.
    roots.removeDuplicates();
    roots.sort(Qt::CaseInsensitive);
    return roots;
}

QString EntryText(const QString& root) {
    const QString label = QStorageInfo(root).name();
    return label.isEmpty() ? ShownPath(root)
                           : ShownPath(root) + QStringLiteral(" [") + label + QLatin1Char(']');
}

// Whether `path` is `root` or lies below it.
bool Holds(const QString& root, const QString& path) {
    if (!path.startsWith(root, Qt::CaseInsensitive))
        return false;
    // The match must end at a separator. With root /mnt/usb, the path /mnt/usb2 fails on the 2 and
    // /mnt/usb/x passes. A root ending in /, such as C:/, needs no check.
    return path.size() == root.size() || root.endsWith(QLatin1Char('/')) ||
           path.at(root.size()) == QLatin1Char('/');
}

QComboBox* NewDriveList(Container container) {
    auto* list = new QComboBox(container.Widget());
    list->setFocusPolicy(Qt::StrongFocus);
    return list;
}

} // namespace

DriveListBox::DriveListBox(Container container, const TwipsRect& place)
    : Control(NewDriveList(container), place), list_(WidgetOf(*this)) {
    connect(list_, &QComboBox::currentIndexChanged, this, [this] {
        if (!quiet_)
            emit Change();
    });
    SetDrives(MachineDrives());
    SelectDriveHolding(ProgramPath(QDir::currentPath()));
}

std::string DriveListBox::Drive() const {
    return ProgramPath(list_->currentData(RootRole).toString());
}

void DriveListBox::SetDrives(const QStringList& roots) {
    quiet_ = true;
    list_->clear();
    for (const QString& root : roots)
        list_->addItem(EntryText(root), root);
    quiet_ = false;
}

void DriveListBox::SelectDriveHolding(const std::string& path) {
    const QString folder = QDir::cleanPath(ToolkitPath(path));
    // Picks the longest root holding the path, so /mnt/usb wins over / for /mnt/usb/games.
    int best = -1;
    for (int i = 0; i < list_->count(); ++i) {
        const QString root = list_->itemData(i, RootRole).toString();
        if (Holds(root, folder) &&
            (best < 0 || root.size() > list_->itemData(best, RootRole).toString().size()))
            best = i;
    }
    if (best < 0)
        return;
    quiet_ = true;
    list_->setCurrentIndex(best);
    quiet_ = false;
}

} // namespace forms
