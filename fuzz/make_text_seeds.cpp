// Writes the starting inputs of the two text fuzzers with our own writers of the
// registry file and the settings file:
//
//   make_text_seeds REGISTRY_FOLDER SETTINGS_FOLDER
#include "fuzz/seed_files.h"
#include "platform/registry.h"
#include "platform/registry_text.h"
#include "platform/settings_text.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using fuzzing::Seeds;

// Inserts a carriage return before every line feed; the full registry text is written again this
// way as the full-crlf seed.
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

Seeds RegistrySeeds() {
    using namespace platform;
    Hive hive;
    // The main key gives one value of each type: string, expandable string, number, bytes and
    // multi-string, plus comments on the key, on a value and around the whole text.
    HiveKey& own = hive.Ensure("HKEY_LOCAL_MACHINE\\Software\\Brindlecrest\\Velkaro");
    own.comments = {"; the program's own key"};
    own.Put({"CarmageddonPath", RegSz, "D:\\Games\\Carma2", {"; set by hand"}});
    // An empty name stands for the key's default value; its data holds quotes, a backslash and a
    // trailing NUL byte, which only the explicit length of 19 keeps in the string.
    own.Put({"", RegSz, std::string("default \"quoted\" \\\0", 19), {}});
    own.Put({"Expand", RegExpandSz, "%SystemRoot%\\Games", {}});
    own.Put({"Number", RegDword, std::string("\x2A\0\0\x80", 4), {}});
    own.Put({"Bytes", RegBinary, std::string(40, '\xAB'), {}});
    // Two strings, each ended by a NUL, and a final NUL closing the list: five bytes in all.
    own.Put({"List", RegMultiSz, std::string("a\0b\0\0", 5), {}});
    // A second key under a long path, whose string value keeps its terminating NUL within its 16
    // bytes.
    hive.Ensure("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\"
                "Carma2.Exe")
        .Put({"Path", RegSz, std::string("C:\\Games\\Carma2\0", 16), {}});
    hive.leadingComments = {"; written by hand"};
    hive.trailingComments = {"; the end"};
    const std::string full = FormatRegistryText(hive);

    Hive one;
    one.Ensure("HKEY_CURRENT_USER\\A").Put({"V", RegSz, "x", {}});

    // Keys as deep as Windows keeps them, of short and of long names, and a key 25,000
    // levels deep in 50 KB: nesting must cost no more than the text's length.
    auto nested = [](int levels, const std::string& name) {
        // nested(3, "a") gives HKEY_LOCAL_MACHINE\a\a\a: the root, then the given number of levels
        // of the given name.
        std::string path = "HKEY_LOCAL_MACHINE";
        for (int level = 1; level <= levels; ++level)
            path += "\\" + name;
        return path;
    };
    Hive deep;
    deep.Ensure(nested(DeepestKeyLevel, "a")).Put({"V", RegSz, "x", {}});
    deep.Ensure(nested(100, std::string(200, 'b'))).Put({"W", RegDword, std::string(4, '\1'), {}});
    Hive tooDeep;
    // Each level adds a backslash and one letter, two bytes, so 25,000 levels make a path of
    // 50,000 bytes.
    tooDeep.Ensure(nested(25000, "c")).Put({"V", RegSz, "x", {}});
    return {
        {"empty", ""},
        {"header-only", FormatRegistryText(Hive())},
        {"one-value", FormatRegistryText(one)},
        {"full", full},
        {"full-crlf", WithCrLf(full)},
        {"deep", FormatRegistryText(deep)},
        {"too-deep", FormatRegistryText(tooDeep)},
    };
}

Seeds SettingsSeeds() {
    using namespace platform;
    SettingsText text;
    PutSetting(text, "INFO", "CarmageddonPath", "D:\\Games\\Carma2");
    const std::string one = FormatSettingsText(text);
    // A comment line is added to the first section, then a new section and a value holding = and
    // ;. The byte-order mark is set after one was formatted, so only the several seed carries it.
    text.sections.front().entries.push_back({"; top comment", false, ""});
    PutSetting(text, "Other", "Key", "\"quoted value\"");
    PutSetting(text, "INFO", "Next", "a=b ; c");
    text.byteOrderMark = true;
    const std::string several = FormatSettingsText(text);
    // The line-feeds-only seed is written by hand: bare line feeds, a single-quoted value, and the
    // section named again in lower case with the same key.
    return {
        {"empty", ""},
        {"one", one},
        {"several", several},
        {"line-feeds-only", "[INFO]\nCarmageddonPath = 'D:\\x'\n[info]\nCarmageddonPath=2\n"},
    };
}

} // namespace

// Exits with 2 on wrong usage and 1 when a folder's seeds fail to write; the settings seeds are
// skipped when the registry seeds fail.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_text_seeds REGISTRY_FOLDER SETTINGS_FOLDER\n");
        return 2;
    }
    using fuzzing::WriteSeeds;
    return WriteSeeds(argv[1], RegistrySeeds()) && WriteSeeds(argv[2], SettingsSeeds()) ? 0 : 1;
}
