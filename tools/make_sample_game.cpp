// Writes a small game folder of our own for trying the editor without the game:
// an empty carma2.exe, a data\savedgames.ars with a few saved games and a
// data\Opponent.txt with invented opponents.
//
//   make_sample_game FOLDER

#include "store/saved_game_record.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The count OpponentList writes comes from this array's size, so adding or removing a name changes
// the written count with it.
const char* const kOpponents[] = {
    "Rusty Hinge",   "Dora Diesel",   "Max Throttle",  "Lugnut Larry",   "Vera Vroom",
    "Crank Carter",  "Pixie Pistons", "Gus Gasket",    "Tilly Torque",   "Brake Barnaby",
    "Sally Sump",    "Oswald Octane", "Wanda Wheelie", "Clutch Connors", "Hubcap Hattie",
    "Ignatius Idle", "Fenda Bender",  "Radiator Ron",  "Cam Shafter",    "Nitro Nell",
    "Axle Rose",     "Skid Mark",     "Polly Pothole", "Chassis Chuck",  "Gearbox Gail",
    "Dipstick Dave", "Muffler Mabel", "Turbo Tess",    "Spark Sparrow",  "Bumper Bob",
};

// One saved game's values, which MakeGame writes into a record; `cars` lists the car numbers in
// slot order, starting at slot 1.
struct SampleGame {
    const char* listTextA;
    const char* listTextB;
    const char* name;
    int money, skill, progress, armor, armorMax, power, powerMax, offence, offenceMax;
    std::vector<int> cars;
    int currentCar;
};

// Each car list starts with 0, and each game's currentCar is one of its listed cars.
const SampleGame kGames[] = {
    {"Level 1", "Quarry Lanes", "Max", 2500, 0, 3, 3, 8, 2, 6, 1, 5, {0, 1}, 0},
    {"Level 2", "Harbour Run", "Dora", 14000, 1, 7, 6, 12, 5, 10, 4, 9, {0, 1, 4, 7}, 4},
    {"Level 4", "Dam Busters", "Gus", 52750, 1, 15, 12, 18, 10, 16, 9, 14, {0, 2, 3, 5, 8, 11}, 8},
    {"Level 6",
     "Ice Rink",
     "Tilly",
     98000,
     2,
     23,
     20,
     25,
     18,
     22,
     15,
     20,
     {0, 1, 2, 3, 9, 12, 15, 21},
     12},
    {"Level 9",
     "Sky Docks",
     "Nell",
     310500,
     2,
     35,
     28,
     30,
     27,
     30,
     26,
     30,
     {0, 5, 10, 19, 20, 25, 29},
     25},
};

store::SavedGameRecord MakeGame(const SampleGame& game) {
    // Unlike the tests' RawRecord, this goes through the program's own setters and layout
    // constants, so the sample follows whatever layout the program uses.
    store::SavedGameRecord record;
    // setText pads with NUL bytes, not blanks, and cuts any text longer than `length`.
    auto setText = [&record](std::size_t offset, std::size_t length, const std::string& text) {
        for (std::size_t i = 0; i < length; ++i)
            record.bytes()[offset + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0;
    };
    setText(store::layout::ListTextAOffset, store::layout::ListTextALength, game.listTextA);
    setText(store::layout::ListTextBOffset, store::layout::ListTextBLength, game.listTextB);
    // The terminating NUL is appended explicitly to the name.
    record.SetPlayerName(std::string(game.name) + '\0');
    record.SetMoney(game.money);
    record.SetSkill(game.skill);
    record.SetProgress(game.progress);
    record.SetArmorLevel(game.armor);
    record.SetArmorMax(game.armorMax);
    record.SetPowerLevel(game.power);
    record.SetPowerMax(game.powerMax);
    record.SetOffenceLevel(game.offence);
    record.SetOffenceMax(game.offenceMax);
    // The count is the size of `cars`; slots past it keep what a default record holds.
    record.SetCarCount(static_cast<std::int32_t>(game.cars.size()));
    for (std::size_t k = 0; k < game.cars.size(); ++k)
        record.SetCars(static_cast<int>(k) + 1, game.cars[k]);
    record.SetCurrentCar(game.currentCar);
    // For example, progress 7 gives 8 / 4 - 1 = 1 mission done, so race states 0 to 3 become 1;
    // progress 3 gives 0 and sets none. The k < 36 bound only binds from progress 39 upward.
    int missionsDone = (game.progress + 1) / 4 - 1;
    for (int k = 0; k < 4 * missionsDone && k < 36; ++k)
        record.SetRaceState(k, 1);
    return record;
}

std::string OpponentList() {
    const int count = static_cast<int>(sizeof kOpponents / sizeof kOpponents[0]);
    // The count line is followed by a blank line, and each block ends with one too, unlike the
    // layout the test fixtures write.
    std::string text = std::to_string(count) + "\r\n\r\n";
    for (int i = 0; i < count; ++i) {
        text += "// Opponent " + std::to_string(i) + "\r\n";
        text += "Driver,Sample\r\n";
        text += std::string(kOpponents[i]) + "\r\n";
        text += "0,0\r\n1\r\n2\r\n";
        text += "car" + std::to_string(i) + ".txt\r\n\r\n";
    }
    return text;
}

// Returns false when opening or writing failed, as the stream's state shows.
bool WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path folder = argv[1];
    std::error_code error;
    // This also creates FOLDER itself, and a folder that already exists is no error.
    fs::create_directories(folder / "data", error);
    if (error) {
        std::fprintf(stderr, "cannot create %s: %s\n", folder.string().c_str(),
                     error.message().c_str());
        return 1;
    }
    std::string saves;
    for (const SampleGame& game : kGames) {
        const auto record = MakeGame(game);
        // Records are appended back to back in kGames order, with no header.
        saves.append(reinterpret_cast<const char*>(record.bytes().data()), record.bytes().size());
    }
    // The && chain stops at the first failed write and leaves files written earlier in place;
    // carma2.exe is written empty.
    bool written = WriteFile(folder / "carma2.exe", "") &&
                   WriteFile(folder / "data" / "savedgames.ars", saves) &&
                   WriteFile(folder / "data" / "Opponent.txt", OpponentList());
    if (!written) {
        std::fprintf(stderr, "cannot write the sample game into %s\n", folder.string().c_str());
        return 1;
    }
    std::printf("Sample game written to %s\n", folder.string().c_str());
    return 0;
}
