/*
 * Drives the main window's mission and skill controls. Each test shows a record built from the
 * same raw record with only progress and skill set, presses the up and down buttons, then checks
 * the labels, the working copy in State.CurrentGame, its race states and whether Apply is enabled.
 * Showing a record leaves the working copy equal to it with Apply disabled. Presses at either end
 * of a range change nothing.
 */
#include "tests/editor/main_window_fixture.h"
#include "tests/support/fixture_writer.h"

#include <gtest/gtest.h>
#include <limits>

namespace editor_testing {
namespace {

using editor::frmMainAccess;

// Extremes of the 32-bit fields, which must still land on the end missions and skill levels.
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();

const char* const Easy = "Skill: Easy As Stamping On Kittens";
const char* const Normal = "Skill: Normal Day-To-Day Depravity";
const char* const Harder = "Skill: Harder Than Kissing A Velociraptor";

class SkillMissionTest : public MainWindowTest {
protected:
    static testing_support::RawRecord Raw(std::int32_t progress, std::int32_t skill = 1) {
        return testing_support::MakeRawRecord(9).Progress(progress).Skill(skill);
    }
    static store::SavedGameRecord Record(std::int32_t progress, std::int32_t skill = 1) {
        return Raw(progress, skill).Record();
    }

    // Every race state of the working copy in index order, so the whole array can be compared with
    // Raised in one expectation.
    std::vector<std::int32_t> RaceStates() const {
        std::vector<std::int32_t> states;
        for (int k = 0; k < store::layout::RaceStateCount; ++k)
            states.push_back(State.CurrentGame.RaceState(k));
        return states;
    }

    // `raised` ones, then zeros, forty in all.
    static std::vector<std::int32_t> Raised(int raised) {
        std::vector<std::int32_t> states(store::layout::RaceStateCount, 0);
        std::fill(states.begin(), states.begin() + raised, 1);
        return states;
    }
};

// The mission is progress / 4 rounded up, clamped to 1..10. Progress 13 gives 3.25, shown as 4,
// and 37 gives 9.25, shown as 10. Zero and any negative progress, Int32Min included, show 1, and
// Int32Max shows 10.
TEST_F(SkillMissionTest, TheMissionShownIsTheProgressOverFourRoundedUpWithinOneToTen) {
    struct Case {
        std::int32_t progress;
        const char* caption;
    };
    const Case cases[] = {
        {-7, "1 - Mission: Boulder Dash"},       {0, "1 - Mission: Boulder Dash"},
        {1, "1 - Mission: Boulder Dash"},        {4, "1 - Mission: Boulder Dash"},
        {5, "2 - Mission: Eye Of The Beaver"},   {8, "2 - Mission: Eye Of The Beaver"},
        {9, "3 - Mission: Out Break"},           {13, "4 - Mission: Trucking Hell"},
        {19, "5 - Mission: In Cold Blood"},      {24, "6 - Mission: Fair Grind"},
        {25, "7 - Mission: Control Freak"},      {32, "8 - Mission: Hard Core"},
        {36, "9 - Mission: Oil Be Blowed"},      {37, "10 - Mission: Carpocalypse Now"},
        {40, "10 - Mission: Carpocalypse Now"},  {Int32Max, "10 - Mission: Carpocalypse Now"},
        {Int32Min, "1 - Mission: Boulder Dash"},
    };
    for (const Case& c : cases) {
        const store::SavedGameRecord record = Record(c.progress);
        ShowRecord(record);
        EXPECT_EQ(Form.lblMission()->Caption(), c.caption) << c.progress;
        EXPECT_EQ(State.CurrentGame, record) << c.progress;
        EXPECT_FALSE(ApplyEnabled());
    }
}

// Progress 2 is mission 1 and 39 is mission 10, so Down on the first and Up on the second change
// nothing, and the working copy still equals Record(39).
TEST_F(SkillMissionTest, MissionButtonsDoNothingAtTheEndsOfTheRange) {
    ShowRecord(Record(2));
    Click(Form.btnDownMission());
    ShowRecord(Record(39));
    Click(Form.btnUpMission());
    EXPECT_EQ(State.CurrentGame, Record(39));
    EXPECT_EQ(Form.lblMission()->Caption(), "10 - Mission: Carpocalypse Now");
    EXPECT_FALSE(Form.RecordChanged());
    EXPECT_FALSE(ApplyEnabled());
}

// Reaching mission m stores progress 4m - 1 with the flag set to 1, and sets to 1 the first 4 × (m
// - 1) race states for the highest m reached. From 0, Up reaches 2, stores 7 and raises 4. From 11
// (mission 3), Up three times reaches 6 and raises 20; Down twice then stores 15 and the 20 stay
// raised. Twenty presses from 3 stop at 10, giving 39 and 36.
TEST_F(SkillMissionTest, ChoosingAMissionStoresItsProgressAndRaisesTheEarlierRaces) {
    struct Step {
        forms::CommandButton* (frmMainAccess::*button)() const;
        int times;
    };
    struct Case {
        std::int32_t progress;
        std::vector<Step> steps;
        std::int32_t newProgress;
        int raised;
        const char* caption;
    };
    const Case cases[] = {
        {0, {{&frmMainAccess::btnUpMission, 1}}, 7, 4, "2 - Mission: Eye Of The Beaver"},
        {40, {{&frmMainAccess::btnDownMission, 1}}, 35, 32, "9 - Mission: Oil Be Blowed"},
        // Races raised on the way up are not lowered on the way down.
        {11,
         {{&frmMainAccess::btnUpMission, 3}, {&frmMainAccess::btnDownMission, 2}},
         15,
         20,
         "4 - Mission: Trucking Hell"},
        // Up and down again stores 4m - 1, not the progress that was stored.
        {17,
         {{&frmMainAccess::btnUpMission, 1}, {&frmMainAccess::btnDownMission, 1}},
         19,
         20,
         "5 - Mission: In Cold Blood"},
        {3, {{&frmMainAccess::btnUpMission, 20}}, 39, 36, "10 - Mission: Carpocalypse Now"},
    };
    for (const Case& c : cases) {
        ShowRecord(Record(c.progress));
        for (const Step& step : c.steps) {
            for (int i = 0; i < step.times; ++i)
                Click((Form.*step.button)());
        }
        EXPECT_EQ(State.CurrentGame.Progress(), c.newProgress) << c.progress;
        EXPECT_EQ(State.CurrentGame.ProgressFlag(), 1) << c.progress;
        EXPECT_EQ(RaceStates(), Raised(c.raised)) << c.progress;
        EXPECT_EQ(Form.lblMission()->Caption(), c.caption) << c.progress;
        EXPECT_TRUE(ApplyEnabled()) << c.progress;
    }
}

// Nine presses from mission 1 reach 10, which raises races 0 to 35. Only races holding 0 become 1,
// so race 2 keeps 5 and race 9 keeps -1, and races 36 to 39 stay 0.
TEST_F(SkillMissionTest, RaisingLeavesRacesThatAreNotZeroAndNeverTouchesTheLastFour) {
    ShowRecord(Raw(0).RaceState(2, 5).RaceState(9, -1).RaceState(37, 0).Record());
    for (int i = 0; i < 9; ++i)
        Click(Form.btnUpMission());
    EXPECT_EQ(State.CurrentGame.RaceState(2), 5);
    EXPECT_EQ(State.CurrentGame.RaceState(9), -1);
    EXPECT_EQ(State.CurrentGame.RaceState(35), 1);
    for (int k = 36; k < 40; ++k)
        EXPECT_EQ(State.CurrentGame.RaceState(k), 0) << k;
}

// Assigning State.CurrentGame directly, not through ShowRecord, leaves the form with no loaded
// record. ApplyMission with mission 4 must then change neither the working copy nor Apply.
TEST_F(SkillMissionTest, ApplyMissionDoesNothingWhileNoRecordIsLoaded) {
    State.CurrentGame = Record(0);
    Form.MissionNumber() = 4;
    Form.ApplyMission();
    EXPECT_EQ(State.CurrentGame, Record(0));
    EXPECT_FALSE(ApplyEnabled());
}

// Skills 0 to 2 show their named captions, with SkillLevel equal to the skill. Down at 0 keeps 0
// and leaves Apply off; Up from 0 stores 1, shows Normal and enables Apply.
TEST_F(SkillMissionTest, TheThreeSkillsShowTheirCaptionsAndStopAtTheEnds) {
    const char* const captions[] = {Easy, Normal, Harder};
    for (int skill = 0; skill <= 2; ++skill) {
        ShowRecord(Record(3, skill));
        EXPECT_EQ(Form.lblSkill()->Caption(), captions[skill]);
        EXPECT_EQ(Form.SkillLevel(), skill);
    }
    Click(Form.btnUpSkill());
    ShowRecord(Record(3, 0));
    Click(Form.btnDownSkill());
    EXPECT_EQ(State.CurrentGame.Skill(), 0);
    EXPECT_FALSE(ApplyEnabled());

    Click(Form.btnUpSkill());
    EXPECT_EQ(State.CurrentGame.Skill(), 1);
    EXPECT_EQ(Form.lblSkill()->Caption(), Normal);
    EXPECT_TRUE(ApplyEnabled());
}

// Skill 7 shows its number, and Up does nothing there. Each Down lowers it by one, so five presses
// reach 2 and its named caption.
TEST_F(SkillMissionTest, AnUnknownSkillShowsItsNumberAndStepsDownOneAtATime) {
    ShowRecord(Record(3, 0)); // the line must not keep this caption
    ShowRecord(Record(3, 7));
    EXPECT_EQ(Form.SkillLevel(), 7);
    EXPECT_EQ(Form.lblSkill()->Caption(), "Skill: 7");
    Click(Form.btnUpSkill());
    EXPECT_EQ(State.CurrentGame.Skill(), 7);
    EXPECT_FALSE(ApplyEnabled());
    for (int expected = 6; expected >= 2; --expected) {
        Click(Form.btnDownSkill());
        EXPECT_EQ(State.CurrentGame.Skill(), expected);
    }
    EXPECT_EQ(Form.lblSkill()->Caption(), Harder);
    EXPECT_TRUE(ApplyEnabled());
}

// SkillLevel clamps the stored skill into 0..255, while the caption and the working copy keep the
// stored value. -5 and Int32Min show level 0, where Up stores 1; 256 and Int32Max show 255, where
// Down stores 254.
TEST_F(SkillMissionTest, ASkillOutsideTheByteRangeIsShownUnchangedAndStepsFromTheNearerEnd) {
    struct Case {
        std::int32_t stored;
        int skillLevel;
        forms::CommandButton* (frmMainAccess::*button)() const;
        std::int32_t afterPress;
    };
    const Case cases[] = {
        {-5, 0, &frmMainAccess::btnUpSkill, 1},
        {Int32Min, 0, &frmMainAccess::btnUpSkill, 1},
        {256, 255, &frmMainAccess::btnDownSkill, 254},
        {Int32Max, 255, &frmMainAccess::btnDownSkill, 254},
    };
    for (const Case& c : cases) {
        const store::SavedGameRecord record = Record(3, c.stored);
        ShowRecord(record);
        EXPECT_EQ(Form.SkillLevel(), c.skillLevel) << c.stored;
        EXPECT_EQ(Form.lblSkill()->Caption(), "Skill: " + std::to_string(c.stored));
        EXPECT_EQ(State.CurrentGame, record) << c.stored;
        EXPECT_FALSE(ApplyEnabled());
        Click((Form.*c.button)());
        EXPECT_EQ(State.CurrentGame.Skill(), c.afterPress) << c.stored;
    }
}

} // namespace
} // namespace editor_testing
