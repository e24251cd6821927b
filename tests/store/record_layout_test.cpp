// Where every field the program reads or writes lies in a record of
// data\savedgames.ars, stated here by hand in offsets and bytes (never through the
// program's layout constants): the program reads exactly those bytes, writes exactly
// those and no others, and the tests' fixture writer puts each field where the
// program looks for it.
#include "store/saved_game_record.h"
#include "tests/support/raw_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using store::SavedGameRecord;
using testing_support::RawRecord;

// A number field: where it lies, and how the program and the fixture writer reach it.
struct NumberField {
    std::string name;
    std::size_t offset;
    std::size_t width; // 2 or 4 bytes
    // Widened to 64 bits so that 2-byte and 4-byte fields share one value type and one comparison.
    std::function<std::int64_t(const SavedGameRecord&)> read;
    // The program's setter, given the value narrowed to the field's width inside the lambda.
    std::function<void(SavedGameRecord&, std::int64_t)> write;
    // The fixture writer's setter, checked separately so that it cannot drift from the program.
    std::function<void(RawRecord&, std::int64_t)> put;
};

using Int32Getter = std::int32_t (SavedGameRecord::*)() const;
using Int32Setter = void (SavedGameRecord::*)(std::int32_t);
using Int32Putter = RawRecord& (RawRecord::*)(std::int32_t);

// Turns member-function pointers into the three lambdas, so each 32-bit field takes one line in
// the table below.
NumberField Int32Field(std::string name, std::size_t offset, Int32Getter get, Int32Setter set,
                       Int32Putter put) {
    return {std::move(name),
            offset,
            4,
            [get](const SavedGameRecord& r) -> std::int64_t { return (r.*get)(); },
            [set](SavedGameRecord& r, std::int64_t v) { (r.*set)(static_cast<std::int32_t>(v)); },
            [put](RawRecord& r, std::int64_t v) { (r.*put)(static_cast<std::int32_t>(v)); }};
}

// Lists 113 number fields in all: one 2-byte name tail, twelve named 4-byte fields, 40 race states
// and 60 cars, each given its offset by hand.
std::vector<NumberField> NumberFields() {
    using R = SavedGameRecord;
    std::vector<NumberField> fields = {
        {"PlayerNameTail", 12, 2, [](const R& r) -> std::int64_t { return r.PlayerNameTail(); },
         [](R& r, std::int64_t v) { r.SetPlayerNameTail(static_cast<std::int16_t>(v)); },
         [](RawRecord& r, std::int64_t v) { r.PlayerNameTail(static_cast<std::int16_t>(v)); }},
        Int32Field("Money", 516, &R::Money, &R::SetMoney, &RawRecord::Money),
        Int32Field("Skill", 520, &R::Skill, &R::SetSkill, &RawRecord::Skill),
        Int32Field("CarCount", 528, &R::CarCount, &R::SetCarCount, &RawRecord::CarCount),
        Int32Field("CurrentCar", 772, &R::CurrentCar, &R::SetCurrentCar, &RawRecord::CurrentCar),
        Int32Field("Progress", 776, &R::Progress, &R::SetProgress, &RawRecord::Progress),
        Int32Field("ProgressFlag", 780, &R::ProgressFlag, &R::SetProgressFlag,
                   &RawRecord::ProgressFlag),
        Int32Field("ArmorLevel", 784, &R::ArmorLevel, &R::SetArmorLevel, &RawRecord::ArmorLevel),
        Int32Field("PowerLevel", 788, &R::PowerLevel, &R::SetPowerLevel, &RawRecord::PowerLevel),
        Int32Field("OffenceLevel", 792, &R::OffenceLevel, &R::SetOffenceLevel,
                   &RawRecord::OffenceLevel),
        Int32Field("ArmorMax", 796, &R::ArmorMax, &R::SetArmorMax, &RawRecord::ArmorMax),
        Int32Field("PowerMax", 800, &R::PowerMax, &R::SetPowerMax, &RawRecord::PowerMax),
        Int32Field("OffenceMax", 804, &R::OffenceMax, &R::SetOffenceMax, &RawRecord::OffenceMax),
    };
    // 40 race states, entry k (0 to 39) at 116 + 4k.
    for (int k = 0; k < 40; ++k)
        fields.push_back(
            {"RaceState(" + std::to_string(k) + ")", 116 + 4 * static_cast<std::size_t>(k), 4,
             [k](const SavedGameRecord& r) -> std::int64_t { return r.RaceState(k); },
             [k](SavedGameRecord& r, std::int64_t v) {
                 // The last race state, 39, lies at 116 + 156 = 272 up to 275.
                 r.SetRaceState(k, static_cast<std::int32_t>(v));
             },
             [k](RawRecord& r, std::int64_t v) { r.RaceState(k, static_cast<std::int32_t>(v)); }});
    // 60 cars, entry k (1 to 60) at 532 + 4(k - 1).
    for (int k = 1; k <= 60; ++k)
        fields.push_back(
            {"Cars(" + std::to_string(k) + ")", 532 + 4 * static_cast<std::size_t>(k - 1), 4,
             [k](const SavedGameRecord& r) -> std::int64_t { return r.Cars(k); },
             [k](SavedGameRecord& r, std::int64_t v) {
                 // Cars are numbered from 1, so car 60 lies at 532 + 4 × 59 = 768 and ends at 771,
                 // just below CurrentCar at 772.
                 r.SetCars(k, static_cast<std::int32_t>(v));
             },
             [k](RawRecord& r, std::int64_t v) { r.Cars(k, static_cast<std::int32_t>(v)); }});
    return fields;
}

// Hand-encoded: little-endian, the top bit set, so that both the byte order and the
// sign show. 01 02 03 84 is 0x84030201; 01 84 is 0x8401.
const std::string FourBytes("\x01\x02\x03\x84", 4);
constexpr std::int64_t FourBytesValue = -2080177663; // 0x84030201 as a signed 32-bit integer
const std::string TwoBytes("\x01\x84", 2);
constexpr std::int64_t TwoBytesValue = -31743; // 0x8401 as a signed 16-bit integer

// Picks the pattern that fits the field: only width 2 takes the two-byte pattern, and every other
// width takes the four-byte one.
const std::string& Encoded(const NumberField& field) {
    return field.width == 2 ? TwoBytes : FourBytes;
}
std::int64_t EncodedValue(const NumberField& field) {
    return field.width == 2 ? TwoBytesValue : FourBytesValue;
}

// Copied into a std::string so that whole records compare with EXPECT_EQ and can be spliced with
// With.
std::string BytesOf(const SavedGameRecord& record) {
    return std::string(reinterpret_cast<const char*>(record.bytes().data()), record.bytes().size());
}

// The bytes of `before` with `bytes` put at `offset`.
std::string With(std::string before, std::size_t offset, const std::string& bytes) {
    // The replacement is as long as the bytes it covers, so the size stays the same. `before` is
    // taken by value, so the caller's copy is not changed.
    return before.replace(offset, bytes.size(), bytes);
}

// Neighbouring fields of a record drawn at random differ, so a read or a write that
// lands beside its field shows.
const std::uint32_t Seed = 808;

TEST(RecordLayout, ARecordIs808Bytes) {
    // A default record is 808 zero bytes, and the fixture writer's record holds exactly the bytes
    // it reports. Because of this, the tests below may compare against either one.
    EXPECT_EQ(SavedGameRecord().bytes().size(), 808u);
    EXPECT_EQ(BytesOf(SavedGameRecord()), std::string(808, '\0'));
    EXPECT_EQ(BytesOf(RawRecord(Seed).Record()), RawRecord(Seed).Bytes());
}

TEST(RecordLayout, EachNumberIsReadFromItsOwnBytes) {
    for (const NumberField& field : NumberFields()) {
        RawRecord raw(Seed);
        // The pattern is planted among random neighbours, so reading back the exact negative value
        // checks offset, width, byte order and sign extension all at once.
        raw.Put(field.offset, Encoded(field));
        EXPECT_EQ(field.read(raw.Record()), EncodedValue(field)) << field.name;
    }
}

TEST(RecordLayout, EachNumberIsWrittenToItsOwnBytesAndNoOthers) {
    for (const NumberField& field : NumberFields()) {
        SavedGameRecord record = RawRecord(Seed).Record();
        const std::string before = BytesOf(record);
        field.write(record, EncodedValue(field));
        // Any byte changed outside the field, or any byte of the field left unwritten, breaks this
        // equality.
        EXPECT_EQ(BytesOf(record), With(before, field.offset, Encoded(field))) << field.name;
    }
}

TEST(RecordLayout, TheFixtureWriterPutsEachNumberAtTheSameBytes) {
    for (const NumberField& field : NumberFields()) {
        RawRecord raw(Seed);
        const std::string before = raw.Bytes();
        // The same splice check as above, this time for the fixture writer.
        field.put(raw, EncodedValue(field));
        EXPECT_EQ(raw.Bytes(), With(before, field.offset, Encoded(field))) << field.name;
    }
}

// Checks that the accessors indexed by LevelKind reach the same words as the named fields: Armor
// at 784 and 796, Power at 788 and 800, Offence at 792 and 804.
TEST(RecordLayout, TheLevelsOfEachPanelAreItsOwn) {
    struct Case {
        store::LevelKind kind;
        std::size_t levelOffset, maximumOffset;
    };
    const Case cases[] = {{store::LevelKind::Armor, 784, 796},
                          {store::LevelKind::Power, 788, 800},
                          {store::LevelKind::Offence, 792, 804}};
    for (const Case& c : cases) {
        RawRecord raw(Seed);
        // The maximum 7 is planted as the little-endian word 07 00 00 00.
        raw.Put(c.levelOffset, FourBytes).Put(c.maximumOffset, std::string("\x07\0\0\0", 4));
        const SavedGameRecord record = raw.Record();
        EXPECT_EQ(record.Level(c.kind), FourBytesValue) << c.levelOffset;
        EXPECT_EQ(record.Max(c.kind), 7) << c.maximumOffset;

        SavedGameRecord written = RawRecord(Seed).Record();
        const std::string before = BytesOf(written);
        written.SetLevel(c.kind, 9);
        written.SetMax(c.kind, 10);
        // Level 9 and maximum 10 must change only their own two little-endian words.
        EXPECT_EQ(BytesOf(written), With(With(before, c.levelOffset, std::string("\x09\0\0\0", 4)),
                                         c.maximumOffset, std::string("\x0A\0\0\0", 4)))
            << c.levelOffset;

        RawRecord put(Seed);
        put.Levels(c.kind, 9, 10);
        // Levels in the fixture writer must give exactly the bytes of the two program setters.
        EXPECT_EQ(put.Bytes(), BytesOf(written)) << c.levelOffset;
    }
}

// Each text is read back byte for byte at its full width. This includes NULs, high bytes and
// everything after them, so the reader neither stops at a NUL nor trims.
TEST(RecordLayout, EachTextIsReadFromItsOwnBytes) {
    struct Case {
        const char* name;
        std::size_t offset;
        std::string bytes; // as wide as the field
        std::function<std::string(const SavedGameRecord&)> read;
    };
    const Case cases[] = {
        {"PlayerName", 4, std::string("Ab\0\xFF\x80 yZ", 8),
         [](const SavedGameRecord& r) { return r.PlayerName(); }},
        {"ListTextA", 50, std::string("Cd\0\xFE\x81 xW", 8),
         [](const SavedGameRecord& r) { return r.ListTextA(); }},
        {"ListTextB", 82, std::string("Ef\0\xFD\x82 vU tS\x01", 12),
         [](const SavedGameRecord& r) { return r.ListTextB(); }},
    };
    for (const Case& c : cases) {
        RawRecord raw(Seed);
        raw.Put(c.offset, c.bytes);
        EXPECT_EQ(c.read(raw.Record()), c.bytes) << c.name;
    }
}

TEST(RecordLayout, ThePlayerNameIsWrittenToItsOwnBytesAndNoOthers) {
    SavedGameRecord record = RawRecord(Seed).Record();
    const std::string before = BytesOf(record);
    record.SetPlayerName(std::string("Max\0", 4));
    // The 4-byte name fills the 8-byte field at offset 4, and its last 4 bytes become spaces.
    EXPECT_EQ(BytesOf(record), With(before, 4, std::string("Max\0    ", 8)));

    RawRecord raw(Seed);
    raw.PlayerName(std::string("Max\0", 4));
    EXPECT_EQ(raw.Bytes(), BytesOf(record));
    raw.ListTextA("A").ListTextB("B");
    // Short texts are padded with spaces, to 8 bytes at offset 50 and to 12 bytes at offset 82.
    EXPECT_EQ(raw.Bytes(), With(With(BytesOf(record), 50, "A       "), 82, "B           "));
}

} // namespace
