// The main window's controls, their places (in twips), texts, fonts and colours.

#include "assets/pictures.h"
#include "editor/frmMain.h"
#include "editor/main_window_colors.h"
#include "editor/money_text.h"
#include "editor/saved_game_lines.h"
#include "forms/fonts.h"
#include "platform/program_identity.h"

#include <vector>

namespace editor {

namespace {

// The client area in twips, set before Client() is taken and any control is placed on it; every
// place below is measured in the same unit.
constexpr int ClientWidth = 11670;
constexpr int ClientHeight = 7620;

// A level box is 255 twips wide but set every 240, so neighbouring boxes in a row or column
// overlap by 15 twips.
constexpr int LevelBoxSize = 255;
constexpr int LevelBoxPitch = 240;
// 80 car boxes at 20 per column fill four columns, indexes 0 to 19 in the first, 60 to 79 in the
// last.
constexpr int CarBoxesPerColumn = 20;

const forms::FontSpec PanelTitleFont{QStringLiteral("MS Sans Serif"), 12, true};
const forms::FontSpec CommandFont{QStringLiteral("MS Sans Serif"), 8.25, true};

// Used as is for the two list scroll buttons.
forms::CommandButton* PictureButton(forms::Container container, const forms::TwipsRect& place,
                                    assets::Picture picture) {
    auto* button = new forms::CommandButton(container, place);
    button->SetPicture(assets::LoadPicture(picture));
    return button;
}

// Adds a black background to the picture button; used for the four skill and mission step buttons.
forms::CommandButton* StepButton(forms::Container container, const forms::TwipsRect& place,
                                 assets::Picture picture) {
    auto* button = PictureButton(container, place, picture);
    button->SetBackColor(colors::Black());
    return button;
}

// Used for Default, Apply and Done, all in CommandFont.
forms::CommandButton* TextButton(forms::Container container, const forms::TwipsRect& place,
                                 const std::string& caption) {
    auto* button = new forms::CommandButton(container, place);
    button->SetCaption(caption);
    button->SetFont(CommandFont);
    return button;
}

// Used for the three level panels and the saved-game list frame.
forms::Frame* PanelFrame(forms::Container container, const forms::TwipsRect& place) {
    auto* frame = new forms::Frame(container, place);
    frame->SetBackColor(forms::SystemColor(forms::SystemColorRole::WindowBackground));
    frame->SetForeColor(forms::SystemColor(forms::SystemColorRole::WindowText));
    return frame;
}

forms::Image* Background(forms::Container container, const forms::TwipsRect& place,
                         assets::Picture picture) {
    auto* image = new forms::Image(container, place);
    // The textures are shown at the sizes they are stored stretched to: the originals
    // are read only for another size (e.g. on a screen of more pixels to the point).
    image->SetPicture([picture] { return assets::LoadPicture(picture); },
                      assets::StretchedPictures(picture));
    return image;
}

// Holds references to the window's own members, so CreateLevelPanel assigns frmOffence, OffenceBox
// and the rest in place through a temporary built at each call.
struct LevelPanel {
    forms::Frame*& frame;
    forms::ControlArray<forms::PictureBox>& boxes;
    forms::Label*& title;
    forms::Image*& image;
};

// One of the armour, power and offence panels: 30 boxes in three rows of ten, box 1
// top left; element 0 exists hidden.
void CreateLevelPanel(forms::Container client, const LevelPanel& panel, int frameTop,
                      int hiddenBoxTop, const std::string& caption) {
    panel.frame = PanelFrame(client, {360, frameTop, 2685, 1245});
    for (int i = 0; i <= LevelBoxCount; ++i) {
        // Box i sits in row (i-1)/10 and column (i-1)%10: box 1 at (120, 420), box 11 at (120,
        // 660), box 30 at (2280, 900); element 0 alone goes to (360, hiddenBoxTop).
        const forms::TwipsRect place =
            i == 0 ? forms::TwipsRect{360, hiddenBoxTop, LevelBoxSize, LevelBoxSize}
                   : forms::TwipsRect{120 + LevelBoxPitch * ((i - 1) % 10),
                                      420 + LevelBoxPitch * ((i - 1) / 10), LevelBoxSize,
                                      LevelBoxSize};
        // Registered under its own index, so boxes(k) in the level code reaches box k.
        auto* box = panel.boxes.Add(i, new forms::PictureBox(panel.frame, place));
        box->SetBackColor(colors::DarkGreen());
        // Element 0 exists but is never shown; PressLevelBox ignores any index below 1.
        box->SetVisible(i != 0);
    }
    panel.title = new forms::Label(panel.frame, {120, 60, 2415, 255});
    panel.title->SetCaption(caption);
    panel.title->SetFont(PanelTitleFont);
    panel.title->SetForeColor(colors::Orange());
    panel.image = Background(panel.frame, {0, 0, 2685, 1275}, assets::Picture::PanelTexture);
    // Runs once the boxes, title and background all exist in the frame.
    forms::StackGraphicalControls(panel.frame);
}

// maxLength caps how much can be typed: 10 characters for money, 8 for the user name.
forms::TextBox* OrangeTextBox(forms::Container container, const forms::TwipsRect& place,
                              const std::string& text, const forms::FontSpec& font, int maxLength) {
    auto* box = new forms::TextBox(container, place);
    // The font first: the text is then laid out once, in it.
    box->SetFont(font);
    box->SetText(text);
    box->SetBackColor(colors::Orange());
    box->SetMaxLength(maxLength);
    return box;
}

} // namespace

// The constructor calls this first, before SetTabOrder and WireEvents, which both use the pointers
// it fills.
void frmMain::CreateControls() {
    SetCaption(platform::ProgramTitle());
    SetIcon(assets::AppIcon());
    SetBackColor(colors::Black());
    SetClientSize(ClientWidth, ClientHeight);
    const forms::Container client = Client();

    // Down buttons sit at x 11280 and up buttons at x 6120, on the mission row (y 1020) and the
    // skill row (y 1620), the same rows as lblMission and lblSkill.
    btnDownSkill = StepButton(client, {11280, 1620, 315, 315}, assets::Picture::StepDownPicture);
    btnDownMission = StepButton(client, {11280, 1020, 315, 315}, assets::Picture::StepDownPicture);
    btnUpSkill = StepButton(client, {6120, 1620, 315, 315}, assets::Picture::StepUpPicture);
    btnUpMission = StepButton(client, {6120, 1020, 315, 315}, assets::Picture::StepUpPicture);
    DownButton = PictureButton(client, {5460, 2040, 555, 315}, assets::Picture::ListDownPicture);
    UpButton = PictureButton(client, {3420, 2040, 555, 315}, assets::Picture::ListUpPicture);

    // The panels stand 1500 twips apart, offence lowest at 5340 and armour highest at 2340.
    CreateLevelPanel(client, {frmOffence, OffenceBox, Label3, Image4}, 5340, 1020, "Offence");
    CreateLevelPanel(client, {frmPower, PowerBox, Label2, Image3}, 3840, 1020, "Power");
    CreateLevelPanel(client, {frmArmor, ArmorBox, Label4, Image2}, 2340, 1140, "Armor");

    txtMoney = OrangeTextBox(client, {9000, 420, 2295, 435}, "0000000000",
                             {QStringLiteral("OCR A Extended"), 15.75, true}, 10);
    txtUserName = OrangeTextBox(client, {6480, 420, 2295, 435}, "WWWWWWWW",
                                {QStringLiteral("MS Serif"), 13.5, true}, 8);
    // Only the money box gets an input rule; the name box has none.
    txtMoney->SetInputRule(MayBecomeMoneyText);

    cmdDefault = TextButton(client, {1260, 7140, 855, 375}, "Default");
    cmdApply = TextButton(client, {2220, 7140, 855, 375}, "Apply");
    // Stays disabled until MarkChanged records an edit to a loaded saved game.
    cmdApply->SetEnabled(false);
    cmdDone = TextButton(client, {120, 7140, 975, 375}, "Done");

    OpponentCarsFrame = new forms::Frame(client, {3180, 2460, 8475, 5175});
    OpponentCarsFrame->SetBackColor(colors::Black());
    // Box i goes to column i/20, row i%20: box 45 lands at (4320, 1440) with width 2295, box 65 at
    // (6360, 1440) with the narrower width 1935.
    for (int i = 0; i < CarBoxCount; ++i) {
        const int column = i / CarBoxesPerColumn;
        const int row = i % CarBoxesPerColumn;
        const int width = column < 3 ? 2295 : 1935;
        auto* box = chkOpponentsCar.Add(
            i, new forms::CheckBox(OpponentCarsFrame,
                                   {240 + 2040 * column, 240 + 240 * row, width, 195}));
        box->SetColors(colors::Orange(), forms::SystemColor(forms::SystemColorRole::ButtonText));
        // Hidden here; ListOpponents shows one box per listed opponent.
        box->SetVisible(false);
    }

    SavedGameFrame = PanelFrame(client, {60, 420, 6075, 1620});
    for (int k = 0; k <= ListLineCount; ++k) {
        const forms::TwipsRect place = k == 0
                                           ? forms::TwipsRect{120, 4680, 3135, 255}
                                           : forms::TwipsRect{180, 120 + 240 * (k - 1), 5775, 255};
        auto* line = SavedGame.Add(k, new forms::Label(SavedGameFrame, place));
        // A placeholder caption, replaced by RefillSavedGameLines before a line is shown.
        line->SetCaption("Label1");
        line->SetForeColor(k == 1 ? colors::LightOrange() : colors::Orange());
        line->SetVisible(k != 0);
    }
    Image1 = Background(SavedGameFrame, {0, 0, 6075, 1605}, assets::Picture::ListTexture);
    forms::StackGraphicalControls(SavedGameFrame);

    lblMission = new forms::Label(client, {6480, 1080, 4755, 315});
    lblMission->SetCaption("Label1");
    lblMission->SetFont(CommandFont);
    lblMission->SetForeColor(colors::Orange());
    // Background strip behind the mission row, spanning from the up button at 6120 across to the
    // down button.
    Image5 = Background(client, {6120, 1020, 5475, 315}, assets::Picture::ListTexture);
    lblSkill = new forms::Label(client, {6480, 1620, 4755, 315});
    lblSkill->SetCaption("Label1");
    lblSkill->SetFont({QStringLiteral("OCR A Extended"), 8.25, false});
    lblSkill->SetBackColor(colors::Olive());
    lblSkill->SetForeColor(colors::Navy());
    // Opaque so that the olive background is drawn behind the skill text.
    lblSkill->SetOpaque(true);
    // Runs after every graphical control placed directly on the client exists.
    forms::StackGraphicalControls(client);

    // The two items are handled by mnuNewSave_Click and mnuRemove_Click once WireEvents hooks them
    // up.
    mnuEdit = AddMenu("Edit");
    mnuNewSave = mnuEdit->AddItem("Create as New Saved Game");
    mnuRemove = mnuEdit->AddItem("Remove Saved Game");
}

// Covers every shown control: the 80 car boxes, the commands and text boxes, the level boxes from
// 30 down, then the list and step buttons; hidden element 0 of each array is left out.
void frmMain::SetTabOrder() {
    std::vector<const forms::Control*> order;
    for (int i = 0; i < CarBoxCount; ++i)
        order.push_back(chkOpponentsCar(i));
    order.insert(order.end(), {cmdDone, cmdApply, cmdDefault, txtUserName, txtMoney});
    for (int k = LevelBoxCount; k >= 1; --k)
        order.push_back(ArmorBox(k));
    for (int k = LevelBoxCount; k >= 1; --k)
        order.push_back(PowerBox(k));
    // Offence boxes 26 to 30 enter in this order before 25 down to 1, unlike the other two panels.
    for (int k : {29, 28, 27, 26, 30})
        order.push_back(OffenceBox(k));
    for (int k = 25; k >= 1; --k)
        order.push_back(OffenceBox(k));
    order.insert(order.end(),
                 {UpButton, DownButton, btnUpMission, btnUpSkill, btnDownMission, btnDownSkill});
    forms::Form::SetTabOrder(order);
}

} // namespace editor
