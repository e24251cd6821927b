// Writes the fuzzers' starting inputs with our own fixture writer:
//
//   make_fuzz_seeds OPPONENT_FOLDER LOADER_FOLDER
#include "fuzz/game_input.h"
#include "fuzz/seed_files.h"
#include "tests/support/fixture_writer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::FixtureOpponent;
using testing_support::NumberedOpponentList;
using testing_support::OpponentListBytes;

// Drops every carriage return, so a CRLF text gets bare line feeds; this turns the out-of-order
// list into the line-feeds-only seed.
std::string WithLineFeedsOnly(std::string text) {
    std::string out;
    for (char c : text) {
        if (c != '\r')
            out.push_back(c);
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> OpponentSeeds() {
    // Three opponents in the order 2, 0, 1, with a padded name, a quoted name holding a comma, and
    // file names with several dots or only a leading one.
    const std::string outOfOrder = OpponentListBytes(
        3, {{2, "Two", "two.txt"}, {0, "  Zero  ", "a.b.c"}, {1, "\"Quoted, with comma\"", ".x"}});
    // Each pair is a seed's file name and its bytes. The broken seeds are edited good lists:
    // substr(3) drops the first three bytes of a written list, and a leading text of the seed's
    // own takes their place.
    return {
        {"none", NumberedOpponentList(0)},
        {"one", NumberedOpponentList(1)},
        {"eighty", NumberedOpponentList(80)},
        {"hundred", NumberedOpponentList(100)},
        {"out-of-order", outOfOrder},
        {"line-feeds-only", WithLineFeedsOnly(outOfOrder)},
        {"fewer-blocks-than-count", OpponentListBytes(5, {{0, "A", "a.txt"}, {2, "C", "c.txt"}})},
        {"index-out-of-range", OpponentListBytes(2, {{0, "A", "a.txt"}, {7, "H", "h.txt"}})},
        {"no-dot-in-file-name", OpponentListBytes(2, {{0, "A", "a"}, {1, "B", "b.txt"}})},
        {"noise-between-blocks",
         "4.0\r\nxx// Opponent 4\r\n// opponent 1\r\n\"unclosed,\r\n" +
             OpponentListBytes(4, {{1, "B", "b.txt"}, {3, "D", "d.txt"}}).substr(3)},
        {"negative-count", "-3\r\n" + NumberedOpponentList(2).substr(3)},
        // Items longer than the reader keeps: a name, a file name, a marker far inside one.
        {"long-items",
         OpponentListBytes(
             2, {{0, std::string(5000, 'n'), std::string(5000, 'f') + ".txt"}, {1, "B", "b.txt"}}) +
             std::string(5000, 'x') + "// Opponent 1,a,b,C,d,e,f,g,c.txt"},
    };
}

std::vector<std::pair<std::string, std::string>> LoaderSeeds() {
    // Builds count records seeded 1 to count, either from RandomRecord or from MakeRecord.
    auto records = [](int count, bool random) {
        std::vector<store::SavedGameRecord> list;
        for (int i = 0; i < count; ++i) {
            const auto seed = static_cast<std::uint32_t>(i + 1);
            list.push_back(random ? testing_support::RandomRecord(seed)
                                  : testing_support::MakeRecord(seed));
        }
        return list;
    };
    using fuzzing::JoinGameInput;
    using testing_support::SavedGamesFileBytes;
    // One list of 80 opponents, shared by most of the loader seeds.
    const std::string opponents = NumberedOpponentList(80);
    const std::string one = SavedGamesFileBytes(records(1, false));
    // The repeat counts probe the record limits: 254 and 255 copies of one record, 128 copies of a
    // two-record template for 256 records, and a template one byte longer than a record, so each
    // repeat shifts the records one more byte out of line.
    return {
        {"empty", JoinGameInput("", 0, "")},
        {"short-tail-only", JoinGameInput(std::string(807, 't'), 1, opponents)},
        {"one", JoinGameInput(one, 1, opponents)},
        {"three-and-tail",
         JoinGameInput(SavedGamesFileBytes(records(3, false), std::string(100, 't')), 1,
                       NumberedOpponentList(3))},
        {"seven-random", JoinGameInput(SavedGamesFileBytes(records(7, true)), 1, opponents)},
        {"254", JoinGameInput(one, 254, opponents)},
        {"255-random", JoinGameInput(SavedGamesFileBytes(records(1, true)), 255, "")},
        {"256-in-pairs", JoinGameInput(SavedGamesFileBytes(records(2, true)), 128, opponents)},
        {"record-and-a-byte", JoinGameInput(one + "t", 255, opponents)},
    };
}

} // namespace

// Exits with 2 on wrong usage and 1 when a folder's seeds fail to write; because && stops at the
// first false, the loader seeds are not written when the opponent seeds fail.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_fuzz_seeds OPPONENT_FOLDER LOADER_FOLDER\n");
        return 2;
    }
    using fuzzing::WriteSeeds;
    return WriteSeeds(argv[1], OpponentSeeds()) && WriteSeeds(argv[2], LoaderSeeds()) ? 0 : 1;
}
