/*
 * Shows the folders along the current path in a QListWidget, and each item keeps its absolute
 * folder under FolderRole. Fill rebuilds every item from folder_. Double clicks and Enter go
 * through OpenEntry to MoveTo, which checks the target, updates folder_, refills and raises
 * Change. Paths cross to the program's form through the folder_path helpers.
 */
#include "forms/dir_list_box.h"

#include "forms/folder_path.h"
#include "forms/text_box.h"
#include "forms/widget_access.h"

#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QStyle>

namespace forms {

namespace {

constexpr int FolderRole = Qt::UserRole;

QString Indent(int depth) {
    // Two spaces per level, so depth 3 gives six spaces.
    return QString(2 * depth, QLatin1Char(' '));
}

// The folder and every folder above it, the drive's root first.
QStringList FoldersAlong(const QString& folder) {
    // For /home/max/carma2 this yields /, /home, /home/max, /home/max/carma2. cdUp fails at the
    // root, which ends the loop.
    QStringList chain;
    QDir dir(folder);
    do
        chain.prepend(dir.absolutePath());
    while (dir.cdUp());
    return chain;
}

} // namespace

class DirListBox::Widget : public QListWidget {
public:
    Widget(DirListBox& owner, Container container)
        : QListWidget(container.Widget()), owner_(owner) {
        setFocusPolicy(Qt::StrongFocus);
        setSelectionMode(QAbstractItemView::SingleSelection);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Enter moves into the current entry and is consumed, so the base handler never sees it.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            owner_.OpenEntry(currentItem());
            event->accept();
            return;
        }
        QListWidget::keyPressEvent(event);
    }

private:
    DirListBox& owner_;
};

DirListBox::DirListBox(Container container, const TwipsRect& place)
    : Control(new Widget(*this, container), place), list_(static_cast<Widget*>(WidgetOf(*this))) {
    connect(list_, &QListWidget::itemClicked, this, [this] { emit Click(); });
    connect(list_, &QListWidget::itemDoubleClicked, this,
            [this](const QListWidgetItem* item) { OpenEntry(item); });
    // folder_ is kept cleaned and absolute so that MoveTo can compare paths as text.
    folder_ = QDir::cleanPath(QDir::currentPath());
    Fill();
}

std::string DirListBox::Path() const {
    return ProgramPath(folder_);
}

bool DirListBox::SetPath(const std::string& path) {
    return MoveTo(ToolkitPath(path));
}

void DirListBox::ShowPathIn(TextBox& box) const {
    if (HasProgramPath(folder_))
        box.SetText(Path());
    else
        box.ShowText(ShownPath(folder_));
}

bool DirListBox::MoveTo(const QString& folder) {
    const QDir dir(folder);
    // An empty path is rejected first, because QDir would otherwise take it as the current folder.
    if (folder.isEmpty() || !dir.exists() || !dir.isReadable())
        return false;
    const QString target = QDir::cleanPath(dir.absolutePath());
    // Reaching the folder already shown succeeds but neither refills the list nor raises Change.
    if (target == folder_)
        return true;
    folder_ = target;
    Fill();
    emit Change();
    return true;
}

void DirListBox::OpenEntry(const QListWidgetItem* item) {
    if (item != nullptr)
        MoveTo(item->data(FolderRole).toString());
}

void DirListBox::Fill() {
    list_->clear();
    const QIcon open = list_->style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = list_->style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QStringList chain = FoldersAlong(folder_);
    for (int depth = 0; depth < chain.size(); ++depth) {
        const QString& folder = chain[depth];
        // The root entry shows its whole path, and each deeper entry only its own name.
        const QString name = depth == 0 ? ShownPath(folder) : QDir(folder).dirName();
        auto* item = new QListWidgetItem(open, Indent(depth) + name, list_);
        item->setData(FolderRole, folder);
    }
    const QFileInfoList children = QDir(folder_).entryInfoList(
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& child : children) {
        auto* item = new QListWidgetItem(closed, Indent(static_cast<int>(chain.size())) + child.fileName(), list_);
        item->setData(FolderRole, QDir::cleanPath(child.absoluteFilePath()));
    }
    // Selects the current folder, which is the last row of the chain. The chain always holds at
    // least folder_ itself.
    list_->setCurrentRow(static_cast<int>(chain.size()) - 1);
}

} // namespace forms
