/*
 * Checks the three rows of thirty level boxes (armour, power, offence): how a stored level and
 * maximum are painted, and how a mouse press on a box sets the level or the maximum. Each case
 * loads a record whose three kinds share one level and one maximum. That way a press on one row
 * can be shown to leave the other two rows untouched. Colours are compared as letter strings from
 * LevelColors and ExpectedLevelColors.
 */
#include "tests/editor/main_window_fixture.h"
#include "tests/support/fixture_writer.h"

#include <gtest/gtest.h>

namespace editor_testing {
namespace {

using store::LevelKind;

const LevelKind AllKinds[] = {LevelKind::Armor, LevelKind::Power, LevelKind::Offence};

class LevelBoxesTest : public MainWindowTest {
protected:
    // Offence breaks out of the switch to the return after it, so every path returns a reference.
    // Any value outside the three kinds also gets the offence boxes.
    const forms::ControlArray<forms::PictureBox>& Boxes(LevelKind kind) {
        switch (kind) {
        case LevelKind::Armor:
            return Form.ArmorBox();
        case LevelKind::Power:
            return Form.PowerBox();
        case LevelKind::Offence:
            break;
        }
        return Form.OffenceBox();
    }

    // Starts from raw record 4 and writes the same level and maximum into all three kinds. It
    // stays raw so a test can still change one kind before calling Record.
    static testing_support::RawRecord RawWithLevels(int level, int maximum) {
        testing_support::RawRecord record = testing_support::MakeRawRecord(4);
        for (LevelKind kind : AllKinds)
            record.Levels(kind, level, maximum);
        return record;
    }
    static store::SavedGameRecord RecordWithLevels(int level, int maximum) {
        return RawWithLevels(level, maximum).Record();
    }
};

TEST_F(LevelBoxesTest, StoredValuesAreShownAsTheyAreWithoutChangingTheRecord) {
    struct Case {
        int level, maximum;
    };
    // The cases include a level above its maximum, zeros, negatives and a value past the thirty
    // boxes. Each must be painted as stored, leave the current game equal to the loaded record and
    // keep Apply off.
    const Case cases[] = {{5, 12}, {10, 4}, {0, 0}, {-3, -1}, {7, 45}, {45, 7}, {30, 30}};
    for (const Case& c : cases) {
        const store::SavedGameRecord record = RecordWithLevels(c.level, c.maximum);
        ShowRecord(record);
        for (LevelKind kind : AllKinds)
            EXPECT_EQ(LevelColors(Boxes(kind)), ExpectedLevelColors(c.level, c.maximum))
                << c.level << "/" << c.maximum;
        EXPECT_EQ(State.CurrentGame, record);
        EXPECT_FALSE(ApplyEnabled());
    }
}

TEST_F(LevelBoxesTest, APressSetsTheLevelOrTheMaximumAndTheOtherFollows) {
    struct Case {
        int level, maximum;
        int box;
        Qt::MouseButton button;
        int newLevel, newMaximum;
    };
    // A left press sets the level and raises a lower maximum to it: 5/12 with box 20 gives 20/20.
    // A right press sets the maximum and lowers a higher level to it: 5/12 with box 3 gives 3/3. A
    // middle press changes neither value, yet the record is still expected to count as changed.
    const Case cases[] = {
        {5, 12, 20, Qt::LeftButton, 20, 20}, {5, 12, 2, Qt::LeftButton, 2, 12},
        {5, 12, 8, Qt::RightButton, 5, 8},   {5, 12, 3, Qt::RightButton, 3, 3},
        {5, 12, 5, Qt::LeftButton, 5, 12},   {5, 12, 12, Qt::RightButton, 5, 12},
        {5, 12, 9, Qt::MiddleButton, 5, 12}, {10, 4, 6, Qt::RightButton, 6, 6},
        {7, 45, 3, Qt::LeftButton, 3, 45},   {7, 45, 20, Qt::RightButton, 7, 20},
        {-4, -9, 1, Qt::LeftButton, 1, 1},   {0, 0, 30, Qt::RightButton, 0, 30},
    };
    for (LevelKind kind : AllKinds) {
        for (const Case& c : cases) {
            ShowRecord(RecordWithLevels(c.level, c.maximum));
            Click(Boxes(kind)(c.box), c.button);
            // The kind is printed as its underlying number, since the enum has no name text here.
            const std::string which = std::to_string(static_cast<int>(kind)) + ": " +
                                      std::to_string(c.level) + "/" + std::to_string(c.maximum) +
                                      " box " + std::to_string(c.box);
            EXPECT_EQ(State.CurrentGame.Level(kind), c.newLevel) << which;
            EXPECT_EQ(State.CurrentGame.Max(kind), c.newMaximum) << which;
            EXPECT_EQ(LevelColors(Boxes(kind)), ExpectedLevelColors(c.newLevel, c.newMaximum))
                << which;
            EXPECT_TRUE(Form.RecordChanged()) << which << ": every press is an edit";
            EXPECT_TRUE(ApplyEnabled()) << which;
            // The other two kinds must keep the case's starting level and colours, which shows a
            // press changes only its own row.
            for (LevelKind other : AllKinds) {
                if (other == kind)
                    continue;
                EXPECT_EQ(State.CurrentGame.Level(other), c.level) << which;
                EXPECT_EQ(LevelColors(Boxes(other)), ExpectedLevelColors(c.level, c.maximum))
                    << which;
            }
        }
    }
}

// Power alone is set to 15 of 20. A right press on box 12 sets the maximum to 12 and pulls the
// level down from 15 to 12, leaving twelve yellow boxes, eighteen green and no blue.
TEST_F(LevelBoxesTest, ARightPressOnPowerBox12LowersAHigherLevel) {
    ShowRecord(RawWithLevels(3, 4).PowerLevel(15).PowerMax(20).Record());
    Click(Form.PowerBox(12), Qt::RightButton);
    EXPECT_EQ(State.CurrentGame.PowerMax(), 12);
    EXPECT_EQ(State.CurrentGame.PowerLevel(), 12);
    EXPECT_EQ(LevelColors(Form.PowerBox()), std::string(12, 'Y') + std::string(18, 'G'));
    EXPECT_TRUE(ApplyEnabled());
}

// With no record shown, the press still writes level 7 into the current game, but the window does
// not count it as an edit and Apply stays off.
TEST_F(LevelBoxesTest, APressBeforeARecordIsShownCountsAsNoEdit) {
    Click(Form.ArmorBox(7), Qt::LeftButton);
    EXPECT_EQ(State.CurrentGame.ArmorLevel(), 7);
    EXPECT_FALSE(Form.RecordChanged());
    EXPECT_FALSE(ApplyEnabled());
}

} // namespace
} // namespace editor_testing
