// The skill line and the mission line, each stepped by its two arrow buttons.

#include "editor/frmMain.h"
#include "platform/text.h"
#include "store/mission.h"

#include <algorithm>
#include <array>

namespace editor {

namespace {

constexpr int HighestSkill = 2;

const std::array<const char*, HighestSkill + 1> SkillCaptions = {
    "Skill: Easy As Stamping On Kittens",
    "Skill: Normal Day-To-Day Depravity",
    "Skill: Harder Than Kissing A Velociraptor",
};

const std::array<const char*, store::LastMission> MissionNames = {
    "Mission: Boulder Dash",     "Mission: Eye Of The Beaver", "Mission: Out Break",
    "Mission: Trucking Hell",    "Mission: In Cold Blood",     "Mission: Fair Grind",
    "Mission: Control Freak",    "Mission: Hard Core",         "Mission: Oil Be Blowed",
    "Mission: Carpocalypse Now",
};

// A skill the game does not know is shown as its number, so the line never keeps
// the skill of the saved game shown before.
std::string SkillCaption(std::int64_t skill) {
    if (skill >= 0 && skill <= HighestSkill)
        return SkillCaptions[static_cast<std::size_t>(skill)];
    return "Skill: " + platform::DecimalText(skill);
}

// One step of an arrow button: up only while below high, down only while above low,
// so a skill above the three known ones still steps down one at a time.
bool StepWithin(std::uint8_t& value, int step, int low, int high) {
    if (step > 0 ? value >= high : value <= low)
        return false;
    value = static_cast<std::uint8_t>(value + step);
    return true;
}

} // namespace

void frmMain::ShowSkill(const store::SavedGameRecord& record) {
    const std::int32_t skill = record.Skill();
    // A stored skill outside 0 to 255 is held at the nearer end of that range, so the
    // buttons step on from there; the record keeps its value until a press.
    SkillLevel = static_cast<std::uint8_t>(std::clamp<std::int32_t>(skill, 0, 255));
    lblSkill->SetCaption(SkillCaption(skill));
}

void frmMain::ApplySkill() {
    State.CurrentGame.SetSkill(SkillLevel);
    lblSkill->SetCaption(SkillCaption(SkillLevel));
    MarkChanged();
}

void frmMain::btnUpSkill_Click() {
    if (StepWithin(SkillLevel, +1, 0, HighestSkill))
        ApplySkill();
}

void frmMain::btnDownSkill_Click() {
    if (StepWithin(SkillLevel, -1, 0, HighestSkill))
        ApplySkill();
}

void frmMain::ShowMission(const store::SavedGameRecord& record) {
    MissionNumber = static_cast<std::uint8_t>(store::MissionOfProgress(record.Progress()));
    lblMission->SetCaption(platform::DecimalText(MissionNumber) + " - " +
                           MissionNames[static_cast<std::size_t>(MissionNumber - 1)]);
}

// Stores the mission's progress and marks the races of every earlier mission as
// run; a race state that already holds anything but 0 keeps it.
void frmMain::ApplyMission() {
    if (!RecordLoaded)
        return;
    store::SavedGameRecord& game = State.CurrentGame;
    const int mission = MissionNumber;
    game.SetProgressFlag(1);
    game.SetProgress(store::ProgressOfMission(mission));
    for (int k = 0; k < store::RaceStatesPerMission * (mission - 1); ++k) {
        if (game.RaceState(k) == 0)
            game.SetRaceState(k, 1);
    }
    MarkChanged();
    ShowMission(game);
}

void frmMain::btnUpMission_Click() {
    if (StepWithin(MissionNumber, +1, store::FirstMission, store::LastMission))
        ApplyMission();
}

void frmMain::btnDownMission_Click() {
    if (StepWithin(MissionNumber, -1, store::FirstMission, store::LastMission))
        ApplyMission();
}

} // namespace editor
