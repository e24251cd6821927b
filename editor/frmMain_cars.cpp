// The opponents' car check boxes: one per opponent, ticked for the cars a saved game
// holds, with the current car's name in green. Ticks stay in the boxes until
// StoreOpponentCars gathers them into the working copy.

#include "editor/form_error.h"
#include "editor/frmMain.h"
#include "editor/main_window_colors.h"
#include "forms/message_box.h"
#include "forms/mouse.h"
#include "platform/program_identity.h"

#include <algorithm>
#include <vector>

namespace editor {

namespace {

constexpr int MaxStoredCars = store::layout::CarsCount;
// What PlayerCar holds while the current car names no box.
constexpr std::int16_t NoCarBox = -1;

bool NamesCarBox(std::int64_t index) {
    return index >= 0 && index < CarBoxCount;
}

// An opponent list that could not be read leaves no row at all.
std::string MissingOpponent(const store::modStructure& state, int index) {
    if (state.Opponents.empty())
        return "The opponent list " + state.OpponentFile + " is missing or holds no opponent";
    return "The opponent list " + state.OpponentFile + " holds no opponent " +
           std::to_string(index);
}

QColor CarTextColor() {
    return forms::SystemColor(forms::SystemColorRole::ButtonText);
}

} // namespace

int frmMain::LastShownCarBox() const {
    return std::min<int>(State.LastOpponent, CarBoxCount - 1);
}

void frmMain::ListOpponents() {
    for (int i = 0; i <= State.LastOpponent; ++i) {
        if (!chkOpponentsCar.Exists(i))
            throw FormError(FailureNumber::TooManyOpponents,
                            "The game lists " + std::to_string(State.LastOpponent + 1) +
                                " opponents; at most " + std::to_string(CarBoxCount) +
                                " can be shown");
        forms::CheckBox* box = chkOpponentsCar(i);
        box->SetVisible(true);
        if (static_cast<std::size_t>(i) >= State.Opponents.size())
            throw FormError(FailureNumber::MissingOpponentRow, MissingOpponent(State, i));
        box->SetCaption(State.Opponents[static_cast<std::size_t>(i)].Name);
    }
}

// A stored index outside 0 to 79 names no box: it ticks and colours nothing, and
// PlayerCar then names no box either.
void frmMain::ShowOpponentCars(const store::SavedGameRecord& record) {
    const std::int32_t currentCar = record.CurrentCar();
    State.PlayerCar = NamesCarBox(currentCar) ? static_cast<std::int16_t>(currentCar) : NoCarBox;
    for (int i = 0; i <= LastShownCarBox(); ++i) {
        chkOpponentsCar(i)->SetValue(0);
        chkOpponentsCar(i)->SetForeColor(CarTextColor());
    }
    if (NamesCarBox(currentCar))
        chkOpponentsCar(currentCar)->SetForeColor(colors::CurrentCarGreen());
    const std::int32_t count = std::min<std::int32_t>(record.CarCount(), MaxStoredCars);
    for (int k = 1; k <= count; ++k) {
        const std::int32_t car = record.Cars(k);
        if (NamesCarBox(car))
            chkOpponentsCar(car)->SetValue(1);
    }
}

// The ticked shown boxes in ascending order, the rest of the 60 entries 0.
void frmMain::StoreOpponentCars() {
    std::vector<std::int32_t> cars;
    for (int i = 0; i <= LastShownCarBox() && cars.size() < MaxStoredCars; ++i) {
        if (chkOpponentsCar(i)->Value() == 1)
            cars.push_back(i);
    }
    store::SavedGameRecord& game = State.CurrentGame;
    game.SetCarCount(static_cast<std::int32_t>(cars.size()));
    for (int k = 1; k <= MaxStoredCars; ++k)
        game.SetCars(k, static_cast<std::size_t>(k) <= cars.size()
                            ? cars[static_cast<std::size_t>(k - 1)]
                            : 0);
}

// Left: an edit (the box toggles its own tick). Right: this car becomes the current car.
void frmMain::chkOpponentsCar_MouseDown(int Index, int Button, int, float, float) {
    if (!chkOpponentsCar.Exists(Index))
        return;
    if (Button == forms::LeftButton) {
        MarkChanged();
    } else if (Button == forms::RightButton) {
        if (NamesCarBox(State.PlayerCar))
            chkOpponentsCar(State.PlayerCar)->SetForeColor(CarTextColor());
        chkOpponentsCar(Index)->SetForeColor(colors::CurrentCarGreen());
        State.PlayerCar = static_cast<std::int16_t>(Index);
        State.CurrentGame.SetCurrentCar(Index);
        MarkChanged();
    }
}

bool frmMain::MayTickAnotherCar() {
    int ticked = 0;
    for (int i = 0; i <= LastShownCarBox(); ++i)
        ticked += chkOpponentsCar(i)->Value();
    if (ticked < MaxStoredCars)
        return true;
    forms::MsgBox("A saved game holds at most " + std::to_string(MaxStoredCars) +
                      " cars.\rUntick a car before you tick another one.",
                  forms::MsgBoxButtons::OK, platform::ProgramTitle());
    return false;
}

} // namespace editor
