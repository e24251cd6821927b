/*
 * Tests the car boxes of the main window: one box per opponent, ticks taken from a record and
 * gathered back into it, the green mark on the current car, and which mouse buttons, keys and the
 * 60-car limit count as edits. OpponentCarsTest builds records with testing_support::RawRecord and
 * reads them back from State.CurrentGame. A test usually lists opponents, shows a record, acts on
 * the boxes and then calls StoreOpponentCars before checking the stored entries. Ticks live only
 * in the boxes until that call.
 */
#include "editor/form_error.h"
#include "editor/main_window_colors.h"
#include "forms/widget_access.h"
#include "tests/editor/main_window_fixture.h"
#include "tests/support/fixture_writer.h"

#include <QTest>
#include <gtest/gtest.h>

namespace editor_testing {
namespace {

// The message expected when a tick would go past 60 cars; \r separates its two sentences.
const char* const TooManyCars =
    "A saved game holds at most 60 cars.\rUntick a car before you tick another one.";

class OpponentCarsTest : public MainWindowTest {
protected:
    // Builds record 21 with the given car count and current car, writing the cars into entries 1,
    // 2, … in order. The count may disagree with the number of entries, and several cases rely on
    // that.
    static store::SavedGameRecord Cars(std::int32_t count, const std::vector<std::int32_t>& cars,
                                       std::int32_t currentCar = 0) {
        testing_support::RawRecord record = testing_support::MakeRawRecord(21);
        record.CarCount(count).CurrentCar(currentCar);
        for (std::size_t k = 0; k < cars.size(); ++k)
            record.Cars(static_cast<int>(k) + 1, cars[k]);
        return record.Record();
    }

    // Reads all 60 entries, so unused ones come back as zeros and must be compared with Padded
    // lists.
    std::vector<std::int32_t> StoredCars() const {
        std::vector<std::int32_t> cars;
        for (int k = 1; k <= 60; ++k)
            cars.push_back(State.CurrentGame.Cars(k));
        return cars;
    }

    // The boxes whose text is green.
    std::vector<int> GreenCars() const {
        std::vector<int> green;
        for (int i = 0; i < 80; ++i) {
            if (Form.chkOpponentsCar(i)->ForeColor() == editor::colors::CurrentCarGreen())
                green.push_back(i);
        }
        return green;
    }

    // Fills out to the 60 entries StoredCars returns; {2, 7} becomes 2, 7 and 58 zeros.
    static std::vector<std::int32_t> Padded(std::vector<std::int32_t> cars) {
        cars.resize(60, 0);
        return cars;
    }

    static std::vector<int> Range(int first, int last) {
        std::vector<int> values;
        for (int i = first; i <= last; ++i)
            values.push_back(i);
        return values;
    }
};

// A new form for each count keeps boxes shown by a larger listing from carrying over into a
// smaller one. LastOpponent is count - 1, so 0 opponents gives -1 and no box.
TEST_F(OpponentCarsTest, OneBoxIsShownAndNamedPerOpponent) {
    for (int count : {0, 3, 80}) {
        editor::frmMain form(State, platform::SystemFileServices(), Stores);
        const editor::frmMainAccess access(form);
        State.Opponents.clear();
        for (int i = 0; i < count; ++i)
            State.Opponents.push_back({"Driver " + std::to_string(i), ""});
        State.LastOpponent = static_cast<std::int16_t>(count - 1);
        access.ListOpponents();
        for (int i = 0; i < 80; ++i) {
            EXPECT_EQ(access.chkOpponentsCar(i)->Visible(), i < count) << count << ": " << i;
            if (i < count) {
                EXPECT_EQ(access.chkOpponentsCar(i)->Caption(), "Driver " + std::to_string(i));
            }
        }
    }
}

TEST_F(OpponentCarsTest, ListingFailsPastTheLastBoxOrAMissingRowAfterShowingWhatItCould) {
    // 81 rows with LastOpponent 80 run past the last box, index 79; the error must carry number
    // 1002 and some description.
    State.Opponents.assign(81, {"Driver", ""});
    State.LastOpponent = 80;
    try {
        Form.ListOpponents();
        FAIL() << "81 opponents cannot be listed";
    } catch (const editor::FormError& error) {
        EXPECT_EQ(error.Number(), 1002);
        EXPECT_FALSE(error.Description().empty());
    }
    // The boxes up to 79 were shown before the failure.
    EXPECT_TRUE(Form.chkOpponentsCar(79)->Visible());

    editor::frmMain otherWindow(State, platform::SystemFileServices(), Stores);
    const editor::frmMainAccess other(otherWindow);
    // Three rows but LastOpponent 5: box 3 is made visible, the missing row 3 then fails the call,
    // and box 4 is never reached.
    State.Opponents.assign(3, {"Driver", ""});
    State.LastOpponent = 5;
    EXPECT_THROW(other.ListOpponents(), editor::FormError);
    EXPECT_TRUE(other.chkOpponentsCar(3)->Visible()) << "shown before its row is missed";
    EXPECT_FALSE(other.chkOpponentsCar(4)->Visible());
}

TEST_F(OpponentCarsTest, StoredCarsAreTickedAndGatheredBackInAscendingOrderWithoutRepeats) {
    struct Case {
        const char* what;
        store::SavedGameRecord record;
        std::vector<int> ticked;
    };
    std::vector<std::int32_t> descending; // entries 1 to 60 name cars 74 down to 15
    for (int i = 0; i < 60; ++i)
        descending.push_back(74 - i);
    std::vector<std::int32_t> sixty;
    for (int i = 0; i < 60; ++i)
        sixty.push_back(i);
    // Repeats collapse, so {7, 2, 7} gives 2 and 7. A count of 1 reads only entry 1, and counts of
    // 0 or below read nothing. A count of 75 still reads just the 60 entries, ticking 15 to 74.
    // Indexes outside 0 to 79 are skipped.
    const Case cases[] = {
        {"repeats", Cars(3, {7, 2, 7}), {2, 7}},
        {"car 0 alone", Cars(1, {0, 9}), {0}},
        {"count 0", Cars(0, {5, 6}), {}},
        {"negative count", Cars(-4, {5, 6}), {}},
        {"count above 60", Cars(75, descending), Range(15, 74)},
        {"exactly 60", Cars(60, sixty), Range(0, 59)},
        {"indexes naming no box", Cars(4, {80, -1, 100000, 12}), {12}},
    };
    ListOpponents(80);
    for (const Case& c : cases) {
        ShowRecord(c.record);
        EXPECT_EQ(TickedCars(Form), c.ticked) << c.what;
        EXPECT_EQ(State.CurrentGame, c.record) << c.what << ": showing changes nothing";
        // Storing writes the ticks back in ascending order, one entry each, and sets the count to
        // how many there are.
        Form.StoreOpponentCars();
        EXPECT_EQ(State.CurrentGame.CarCount(), static_cast<std::int32_t>(c.ticked.size()))
            << c.what;
        EXPECT_EQ(StoredCars(), Padded({c.ticked.begin(), c.ticked.end()})) << c.what;
        // Neither showing nor storing turns Apply on.
        EXPECT_FALSE(ApplyEnabled()) << c.what;
    }
}

TEST_F(OpponentCarsTest, WithoutOpponentsStoringClearsTheCars) {
    // With no boxes listed nothing can be ticked, so storing drops the record's two cars and
    // zeroes every entry.
    ListOpponents(0);
    ShowRecord(Cars(2, {3, 4}));
    Form.StoreOpponentCars();
    EXPECT_EQ(State.CurrentGame.CarCount(), 0);
    EXPECT_EQ(StoredCars(), Padded({}));
}

// Current car 9 is green and becomes State.PlayerCar while only car 4 is ticked. Showing another
// record moves the mark, and storing keeps current car 2.
TEST_F(OpponentCarsTest, TheCurrentCarIsGreenAndIndependentOfTheTicks) {
    ListOpponents(20);
    ShowRecord(Cars(1, {4}, 9));
    EXPECT_EQ(GreenCars(), std::vector<int>{9});
    EXPECT_EQ(State.PlayerCar, 9);
    EXPECT_EQ(TickedCars(Form), std::vector<int>{4});
    ShowRecord(Cars(0, {}, 2));
    EXPECT_EQ(GreenCars(), std::vector<int>{2}) << "the mark of the record before is gone";
    Form.StoreOpponentCars();
    EXPECT_EQ(State.CurrentGame.CurrentCar(), 2);
}

// A right click sets the current car in State.CurrentGame and State.PlayerCar and enables Apply,
// even when it names the car that is already current.
TEST_F(OpponentCarsTest, ARightClickMakesTheCurrentCarWithoutTouchingTicks) {
    ListOpponents(20);
    ShowRecord(Cars(1, {4}, 4));
    Click(Form.chkOpponentsCar(9), Qt::RightButton);
    EXPECT_EQ(GreenCars(), std::vector<int>{9});
    EXPECT_EQ(TickedCars(Form), std::vector<int>{4}) << "the old current car keeps its tick";
    EXPECT_EQ(State.CurrentGame.CurrentCar(), 9);
    EXPECT_EQ(State.PlayerCar, 9);
    EXPECT_TRUE(ApplyEnabled());

    ShowRecord(Cars(1, {4}, 4));
    Click(Form.chkOpponentsCar(4), Qt::RightButton);
    EXPECT_EQ(GreenCars(), std::vector<int>{4});
    EXPECT_EQ(State.CurrentGame.CurrentCar(), 4);
    EXPECT_TRUE(ApplyEnabled()) << "even the same car counts as an edit";
}

// A current car outside 0 to 79 leaves every box plain and sets PlayerCar to -1, while the record
// keeps the stored value. 65536 + 3 would name box 3 if only its low 16 bits counted, and the test
// expects it not to. A later right click still marks and stores box 6.
TEST_F(OpponentCarsTest, ACurrentCarNamingNoBoxColoursNothingAndALaterRightClickRepaintsOnlyBoxes) {
    ListOpponents(80);
    for (std::int32_t stored : {80, -1, 65536 + 3, std::numeric_limits<std::int32_t>::min()}) {
        ShowRecord(Cars(0, {}, stored));
        EXPECT_TRUE(GreenCars().empty()) << stored;
        EXPECT_EQ(State.PlayerCar, -1) << stored;
        EXPECT_EQ(State.CurrentGame.CurrentCar(), stored);
        Click(Form.chkOpponentsCar(6), Qt::RightButton);
        EXPECT_EQ(GreenCars(), std::vector<int>{6}) << stored;
        EXPECT_EQ(State.CurrentGame.CurrentCar(), 6);
    }
}

TEST_F(OpponentCarsTest, ALeftPressIsAnEditEvenWhenTheTickDoesNotChange) {
    ListOpponents(20);
    ShowRecord(Cars(0, {}));
    forms::CheckBox* box = Form.chkOpponentsCar(3);
    QCheckBox* widget = forms::WidgetOf(*box);
    // Pressing inside the box and releasing 40 pixels past its right edge leaves the tick
    // unchanged, yet the press alone counts as an edit.
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(widget->width() + 40, 3));
    EXPECT_TRUE(TickedCars(Form).empty());
    EXPECT_TRUE(ApplyEnabled());

    ShowRecord(Cars(0, {}));
    Click(box, Qt::LeftButton, QPoint(widget->width() - 3, 5));
    EXPECT_EQ(TickedCars(Form), std::vector<int>{3}) << "a click anywhere on the box ticks";
    EXPECT_EQ(State.CurrentGame.CarCount(), 0) << "ticks stay in the boxes until stored";
    EXPECT_TRUE(ApplyEnabled());
}

// The middle button changes neither tick nor green mark. The space bar does toggle the tick but is
// not counted as an edit, so Apply stays off.
TEST_F(OpponentCarsTest, TheMiddleButtonAndTheSpaceBarAreNoEdits) {
    ListOpponents(20);
    ShowRecord(Cars(0, {}, 1));
    Click(Form.chkOpponentsCar(5), Qt::MiddleButton);
    EXPECT_TRUE(TickedCars(Form).empty());
    EXPECT_EQ(GreenCars(), std::vector<int>{1});
    QTest::keyClick(forms::WidgetOf(*Form.chkOpponentsCar(5)), Qt::Key_Space);
    EXPECT_EQ(TickedCars(Form), std::vector<int>{5});
    EXPECT_FALSE(ApplyEnabled());
}

TEST_F(OpponentCarsTest, ASixtyFirstTickIsRefusedWithAMessage) {
    ListOpponents(80);
    std::vector<std::int32_t> sixty;
    for (int i = 0; i < 60; ++i)
        sixty.push_back(i);
    ShowRecord(Cars(60, sixty));
    // With 60 cars ticked, a 61st tick by click or by space bar each brings up the message once;
    // one Boxes.Expect before each checks both, and the ticks stay 0 to 59.
    Boxes.Expect(TooManyCars, forms::MsgBoxButtons::OK, "Velkaro", forms::MsgBoxResult::OK);
    Click(Form.chkOpponentsCar(70));
    Boxes.Expect(TooManyCars, forms::MsgBoxButtons::OK, "Velkaro", forms::MsgBoxResult::OK);
    QTest::keyClick(forms::WidgetOf(*Form.chkOpponentsCar(71)), Qt::Key_Space);
    EXPECT_EQ(TickedCars(Form), Range(0, 59));

    Click(Form.chkOpponentsCar(10)); // untick one, then another tick fits
    Click(Form.chkOpponentsCar(70));
    // After unticking 10 and ticking 70, the stored list is 0 to 9, 11 to 59 and then 70, so entry
    // 60 holds 70.
    Form.StoreOpponentCars();
    EXPECT_EQ(State.CurrentGame.CarCount(), 60);
    EXPECT_EQ(State.CurrentGame.Cars(60), 70);
}

} // namespace
} // namespace editor_testing
