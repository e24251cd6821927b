/*
 * Builds the folder dialog by hand, places its five controls and connects their events to the
 * handlers. The folder list writes its path into the text box on load and on every change or
 * click, so the box holds the last list choice or whatever was typed since. OK and a confirmed
 * Cancel write GamePath and set answered_ before closing; Form_Unload writes GaveUpMarker only
 * when neither did.
 */
#include "startup/frmPath.h"

#include "assets/pictures.h"
#include "forms/event_guard.h"
#include "forms/message_box.h"
#include "startup/modStartup.h"

namespace startup {

namespace {

constexpr char DialogTitle[] = "Locate Carmageddon 2";
constexpr char NotTheGameFolder[] = "This is not the Carmageddon 2 folder";
// The game's files are named to the system in its code page: a folder whose name has
// characters outside it cannot be named at all, whether or not the game is there.
constexpr char NameOutsideCodePage[] =
    "Velkaro cannot use this folder: its name has characters that are outside this "
    "system's code page.\r\rRename the folder, or choose one whose name has none of them.";
constexpr char ConfirmExit[] =
    "By canceling, Velkaro will exit\r\rDo you wish to continue with Exit?";

// In the units of the TwipsRect places below.
constexpr int ClientWidth = 5130;
constexpr int ClientHeight = 3570;

forms::CommandButton* TextButton(forms::Container container, const forms::TwipsRect& place,
                                 const std::string& caption) {
    auto* button = new forms::CommandButton(container, place);
    button->SetCaption(caption);
    return button;
}

} // namespace

frmPath::frmPath(store::modStructure& state, platform::FileServices& files)
    : State(state), Files(files) {
    SetCaption(DialogTitle);
    SetIcon(assets::AppIcon());
    SetClientSize(ClientWidth, ClientHeight);

    const forms::Container client = Client();
    Drive1 = new forms::DriveListBox(client, {120, 3120, 3135, 315});
    Dir1 = new forms::DirListBox(client, {120, 480, 3135, 2565});
    txtDir = new forms::TextBox(client, {120, 120, 5055, 375});
    // A placeholder; Form_Load replaces it with the folder list's path.
    txtDir->SetText("Text1");
    cmdOK = TextButton(client, {4080, 2640, 975, 375}, "OK");
    cmdCancel = TextButton(client, {4080, 3120, 975, 375}, "Cancel");

    SetTabOrder({Drive1, Dir1, txtDir, cmdOK, cmdCancel});

    using forms::Connect;
    Connect(this, &forms::Form::Load, this, &frmPath::Form_Load);
    Connect(this, &forms::Form::Unload, this, &frmPath::Form_Unload);
    Connect(Dir1, &forms::DirListBox::Change, this, &frmPath::Dir1_Change);
    Connect(Dir1, &forms::DirListBox::Click, this, &frmPath::Dir1_Click);
    Connect(Drive1, &forms::DriveListBox::Change, this, &frmPath::Drive1_Change);
    Connect(cmdOK, &forms::CommandButton::Click, this, &frmPath::cmdOK_Click);
    Connect(cmdCancel, &forms::CommandButton::Click, this, &frmPath::cmdCancel_Click);
}

void frmPath::Form_Load() {
    Dir1->ShowPathIn(*txtDir);
}

void frmPath::Dir1_Change() {
    Dir1->ShowPathIn(*txtDir);
}

void frmPath::Dir1_Click() {
    Dir1->ShowPathIn(*txtDir);
}

// A drive that cannot be read (no medium, a network drive that does not answer)
// leaves the folder list and the text box as they were.
void frmPath::Drive1_Change() {
    const std::string drive = Drive1->Drive();
    if (Dir1->SetPath(drive))
        return;
    forms::MsgBox("The drive " + drive + " cannot be read.", forms::MsgBoxButtons::OK, DialogTitle);
    // Puts the drive list back on the drive of the folder still listed, so the two lists agree.
    Drive1->SelectDriveHolding(Dir1->Path());
}

void frmPath::cmdOK_Click() {
    // Checked before the executable test, so a name the code page cannot hold gets its own message
    // rather than the "not the game folder" one.
    if (!txtDir->TextHasAnsiForm()) {
        forms::MsgBox(NameOutsideCodePage, forms::MsgBoxButtons::OK, DialogTitle);
        return;
    }
    const std::string folder = txtDir->Text();
    if (!HoldsGameExecutable(folder, Files)) {
        forms::MsgBox(NotTheGameFolder, forms::MsgBoxButtons::OK, DialogTitle);
        return;
    }
    // Taken as typed, without the trailing backslash that FindGameFolderAndLoad adds.
    State.GamePath = folder;
    // Set before Close, so that Form_Unload leaves this folder in GamePath.
    answered_ = true;
    Close();
}

void frmPath::cmdCancel_Click() {
    // Any answer but Yes keeps the dialog open and GamePath unchanged.
    if (forms::MsgBox(ConfirmExit, forms::MsgBoxButtons::YesNo, DialogTitle) !=
        forms::MsgBoxResult::Yes)
        return;
    State.GamePath = GaveUpMarker;
    answered_ = true;
    Close();
}

void frmPath::Form_Unload() {
    if (!answered_)
        State.GamePath = GaveUpMarker;
}

} // namespace startup
