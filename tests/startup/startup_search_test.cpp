// The search for the game folder at start-up: which places are read, in which
// order, what is written, and what the program is left with.

#include "startup/Misc.h"
#include "startup/Registry.h"
#include "startup/modStartup.h"
#include "tests/platform/registry_sandbox.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <optional>

namespace {

using namespace platform;
using testing_support::RawValue;
using testing_support::TempFolder;

// Watches the calls of the search and passes them on to the real helpers.
class WatchedStores : public startup::FolderStores {
public:
    // Each override logs one line in the order the search makes its calls, then passes the call
    // on. The log format must match what CallTexts builds, character for character.
    std::string GetIniString(const std::string& section, const std::string& key,
                             const std::string& settingsFile) override {
        calls.push_back("read " + settingsFile + " [" + section + "] " + key);
        return FolderStores::GetIniString(section, key, settingsFile);
    }
    bool WriteIniString(const std::string& section, const std::string& key,
                        const std::string& value, const std::string& settingsFile) override {
        calls.push_back("write " + settingsFile + " [" + section + "] " + key + " = " + value);
        // A refused settings write is logged but never reaches the file. refuseWrites does the
        // same for registry writes.
        return !refuseSettingsWrites &&
               FolderStores::WriteIniString(section, key, value, settingsFile);
    }
    bool GetRegistryString(RegistryKey root, const std::string& subKey,
                           const std::string& valueName, std::string& value) override {
        calls.push_back("read " + RootName(root) + subKey + " " + valueName);
        return FolderStores::GetRegistryString(root, subKey, valueName, value);
    }
    bool SaveRegistryString(RegistryKey root, const std::string& subKey,
                            const std::string& valueName, const std::string& data) override {
        calls.push_back("write " + RootName(root) + subKey + " " + valueName + " = " + data);
        return !refuseWrites && FolderStores::SaveRegistryString(root, subKey, valueName, data);
    }

    std::vector<std::string> calls;
    bool refuseWrites = false;
    bool refuseSettingsWrites = false;

private:
    // Only HKEY_LOCAL_MACHINE gets a name. Any other root logs as "?\\", which no expected text
    // contains, so a read from another root fails the comparison.
    static std::string RootName(RegistryKey root) {
        return root == HKeyLocalMachine ? "HKLM\\" : "?\\";
    }
};

// The path must not be empty. It is always a GamePath() result, whose trailing backslash this
// removes.
std::string WithoutTrailingBackslash(std::string path) {
    path.pop_back();
    return path;
}

// Replaces every occurrence. The next search starts after the inserted text, so a replacement
// containing from is not replaced again. For example, Replace("{game}\\{game}", "{game}", "R")
// finds the first at 0, gives "R\\{game}", then resumes at 1 and gives "R\\R".
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Each value stands for one logged call. CallTexts turns it into the exact text WatchedStores logs
// for it.
enum class Call { Settings, Own, AppPaths, WriteOwn };

// One row of the search table: what the settings file and the two registry values hold, the calls
// the search must make, and the GamePath it must end with. Texts use the placeholders {game},
// {bad}, {exe is folder} and {root}, which Expand turns into paths inside the temporary games
// folder.
struct SearchCase {
    const char* name;
    std::optional<std::string> settingsFile; // none: no file
    std::optional<RawValue> own;             // the program's own registry value
    std::optional<RawValue> appPaths;        // the game's App Paths value
    std::vector<Call> calls;
    // A path the search takes carries a trailing backslash, as in "{game}\\".
    std::string gamePath; // "" when no folder is taken
    // When set, the registry write is logged but refused, yet the folder is still taken.
    bool refuseWrites = false;
};

RawValue Text(const std::string& text) {
    return {RegSz, text};
}

// The search reads the settings file, then the own value, then App Paths. The first place giving a
// non-empty text decides even when its folder lacks the game, and later places are then not read.
// An empty value, a missing key, a key in another section, a lone NUL or a non-text value counts
// as nothing. A folder where the executable's name is a directory, a path to the executable
// itself, or a name the file system rejects is not taken.
const SearchCase Cases[] = {
    {"settings file names the game's folder",
     "[INFO]\r\nCarmageddonPath={game}\r\n",
     Text("{bad}"),
     Text("{bad}"),
     {Call::Settings},
     "{game}\\"},
    {"settings file names a wrong folder",
     "[INFO]\r\nCarmageddonPath={bad}\r\n",
     Text("{game}"),
     Text("{game}"),
     {Call::Settings},
     ""},
    {"settings file with an empty value",
     "[INFO]\r\nCarmageddonPath=\r\n",
     Text("{game}"),
     std::nullopt,
     {Call::Settings, Call::Own},
     "{game}\\"},
    {"settings file without the key",
     "[Other]\r\nCarmageddonPath={bad}\r\n",
     Text("{game}"),
     std::nullopt,
     {Call::Settings, Call::Own},
     "{game}\\"},
    {"own value names the game's folder",
     std::nullopt,
     Text("{game}"),
     Text("{bad}"),
     {Call::Settings, Call::Own},
     "{game}\\"},
    {"own value names a wrong folder",
     std::nullopt,
     Text("{bad}"),
     Text("{game}"),
     {Call::Settings, Call::Own},
     ""},
    {"own value of zero bytes",
     std::nullopt,
     Text(""),
     Text("{game}"),
     {Call::Settings, Call::Own, Call::AppPaths, Call::WriteOwn},
     "{game}\\"},
    {"own value of nothing but a NUL",
     std::nullopt,
     Text(std::string(1, '\0')),
     Text("{game}"),
     {Call::Settings, Call::Own, Call::AppPaths, Call::WriteOwn},
     "{game}\\"},
    {"own value that is no text",
     std::nullopt,
     RawValue{RegDword, std::string(4, '\1')},
     Text("{game}"),
     {Call::Settings, Call::Own, Call::AppPaths, Call::WriteOwn},
     "{game}\\"},
    {"App Paths names the game's folder",
     std::nullopt,
     std::nullopt,
     Text("{game}"),
     {Call::Settings, Call::Own, Call::AppPaths, Call::WriteOwn},
     "{game}\\"},
    {"App Paths with its NUL",
     std::nullopt,
     std::nullopt,
     Text(std::string("{game}\0", 7)),
     {Call::Settings, Call::Own, Call::AppPaths, Call::WriteOwn},
     "{game}\\"},
    {"App Paths ending in a backslash",
     std::nullopt,
     std::nullopt,
     Text("{game}\\"),
     {Call::Settings, Call::Own, Call::AppPaths, Call::WriteOwn},
     "{game}\\"},
    {"App Paths as expandable text",
     std::nullopt,
     std::nullopt,
     RawValue{RegExpandSz, "{root}\\%VELKARO_GAME%"},
     {Call::Settings, Call::Own, Call::AppPaths, Call::WriteOwn},
     "{root}\\%VELKARO_GAME%\\"},
    {"App Paths names a wrong folder",
     std::nullopt,
     std::nullopt,
     Text("{bad}"),
     {Call::Settings, Call::Own, Call::AppPaths},
     ""},
    {"App Paths found but not remembered",
     std::nullopt,
     std::nullopt,
     Text("{game}"),
     {Call::Settings, Call::Own, Call::AppPaths, Call::WriteOwn},
     "{game}\\",
     true},
    {"nothing anywhere",
     std::nullopt,
     std::nullopt,
     std::nullopt,
     {Call::Settings, Call::Own, Call::AppPaths},
     ""},
    {"the game's executable is a folder",
     std::nullopt,
     Text("{exe is folder}"),
     Text("{game}"),
     {Call::Settings, Call::Own},
     ""},
    {"a folder that is a file",
     std::nullopt,
     Text("{game}\\carma2.exe"),
     std::nullopt,
     {Call::Settings, Call::Own},
     ""},
    {"a folder the file system rejects",
     std::nullopt,
     Text("{root}\\<>|?*\x01"),
     std::nullopt,
     {Call::Settings, Call::Own},
     ""},
};

// The games folder holds four candidates. Game and %VELKARO_GAME% contain the executable, spelled
// in two letter cases and both accepted. Bad lacks it. ExeIsFolder has a directory under the
// executable's name.
class StartupSearch : public ::testing::Test {
protected:
    StartupSearch() {
        games.Write("Game\\carma2.exe", "game");
        games.Write("Bad\\readme.txt", "not the game");
        games.Write("ExeIsFolder\\Carma2.Exe\\inside", "");
        games.Write("%VELKARO_GAME%\\Carma2.Exe", "game");
        // Were the text expanded, it would name the wrong folder.
        testing_support::SetEnvironment("VELKARO_GAME", std::string("Bad"));
    }
    // Removes the variable set in the constructor so later tests do not see it.
    ~StartupSearch() override { testing_support::SetEnvironment("VELKARO_GAME", std::nullopt); }

    // With R as games.GamePath() minus its backslash, "{game}\\carma2.exe" becomes R +
    // "\\Game\\carma2.exe". {root} is replaced last, and the other expansions never contain a
    // placeholder.
    std::string Expand(const std::string& text) const {
        const std::string root = WithoutTrailingBackslash(games.GamePath());
        std::string expanded = Replace(text, "{game}", root + "\\Game");
        expanded = Replace(expanded, "{bad}", root + "\\Bad");
        expanded = Replace(expanded, "{exe is folder}", root + "\\ExeIsFolder");
        return Replace(expanded, "{root}", root);
    }

    // The bytes may hold NULs; std::string keeps them through Replace.
    RawValue Expand(const RawValue& value) const { return {value.type, Expand(value.bytes)}; }

    struct Outcome {
        store::modStructure state;
        std::vector<std::string> calls;
        std::vector<std::string> loadedFrom; // GamePath at each call of the loader
    };

    // Runs the real search with fresh WatchedStores and a loader that only records GamePath. This
    // shows whether loading would happen and from which folder. The program folder is passed
    // without its trailing backslash.
    Outcome Search(const TempFolder& program, bool refuseWrites = false) {
        Outcome outcome;
        WatchedStores stores;
        stores.refuseWrites = refuseWrites;
        startup::FindGameFolderAndLoad(outcome.state, WithoutTrailingBackslash(program.GamePath()),
                                       SystemFileServices(), stores,
                                       [&](store::modStructure& state, FileServices&) {
                                           outcome.loadedFrom.push_back(state.GamePath);
                                       });
        outcome.calls = stores.calls;
        return outcome;
    }

    // written is the App Paths text as the search stores it; only WriteOwn uses it. The settings
    // file path appears in the Settings text exactly as the search builds it.
    std::vector<std::string> CallTexts(const std::vector<Call>& calls,
                                       const std::string& settingsFile,
                                       const std::string& written) const {
        std::vector<std::string> texts;
        for (Call call : calls) {
            switch (call) {
            case Call::Settings:
                texts.push_back("read " + settingsFile + " [INFO] CarmageddonPath");
                break;
            case Call::Own:
                texts.push_back("read HKLM\\Software\\Brindlecrest\\Velkaro CarmageddonPath");
                break;
            case Call::AppPaths:
                texts.push_back("read HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\"
                                "App Paths\\Carma2.Exe Path");
                break;
            case Call::WriteOwn:
                texts.push_back("write HKLM\\Software\\Brindlecrest\\Velkaro CarmageddonPath = " +
                                written);
                break;
            }
        }
        return texts;
    }

    TempFolder games;
};

std::optional<RawValue> OwnValue() {
    return testing_support::GetRawValue(startup::OwnRegistryKey, startup::OwnRegistryValue);
}

// Each use makes a new sandbox over both keys, so values set for one row do not reach the next.
testing_support::RegistrySandbox SearchRegistry() {
    return testing_support::RegistrySandbox({startup::OwnRegistryKey, startup::AppPathsKey});
}

TEST_F(StartupSearch, TheFirstPlaceWithAValueDecides) {
    for (const SearchCase& c : Cases) {
        SCOPED_TRACE(c.name);
        // The sandbox and program folder are made inside the loop, so every row starts from an
        // empty registry and no settings file.
        auto sandbox = SearchRegistry();
        TempFolder program;
        if (c.settingsFile)
            program.Write("Velkaro.ini", Expand(*c.settingsFile));
        if (c.own) {
            ASSERT_EQ(testing_support::PutRawValue(startup::OwnRegistryKey,
                                                   startup::OwnRegistryValue, Expand(*c.own)),
                      RegistrySuccess);
        }
        if (c.appPaths) {
            ASSERT_EQ(testing_support::PutRawValue(startup::AppPathsKey, startup::AppPathsValue,
                                                   Expand(*c.appPaths)),
                      RegistrySuccess);
        }
        // Taken before the search, so rows that must not write can show the own value is
        // unchanged.
        const std::optional<RawValue> ownBefore = OwnValue();

        const Outcome outcome = Search(program, c.refuseWrites);

        const std::string settingsFile = program.GamePath() + "Velkaro.ini";
        EXPECT_EQ(outcome.state.SettingsFile, settingsFile);
        // App Paths is remembered exactly as read, without one NUL at its end.
        std::string appPathsText = c.appPaths ? Expand(c.appPaths->bytes) : "";
        if (!appPathsText.empty() && appPathsText.back() == '\0')
            appPathsText.pop_back();
        EXPECT_EQ(outcome.calls, CallTexts(c.calls, settingsFile, appPathsText));

        const std::string expectedPath = Expand(c.gamePath);
        EXPECT_EQ(outcome.state.GamePath, expectedPath);
        // GamePathMissing is set exactly when no folder was taken. The loader runs once, with the
        // final GamePath, only when a folder was taken.
        EXPECT_EQ(outcome.state.GamePathMissing, expectedPath.empty());
        EXPECT_EQ(outcome.loadedFrom, expectedPath.empty()
                                          ? std::vector<std::string>{}
                                          : std::vector<std::string>{expectedPath});

        // Only a folder found through App Paths is written, and only to the own value.
        const bool written =
            !c.refuseWrites && !c.calls.empty() && c.calls.back() == Call::WriteOwn;
        if (written) {
            std::string own;
            EXPECT_TRUE(startup::GetRegistryString(HKeyLocalMachine, startup::OwnRegistryKey,
                                                   startup::OwnRegistryValue, own));
            EXPECT_EQ(own, appPathsText);
        } else {
            EXPECT_EQ(OwnValue(), ownBefore);
        }
        // The search only reads the settings file: it keeps its exact text, and none is created
        // when there was none.
        if (c.settingsFile)
            EXPECT_EQ(program.Read("Velkaro.ini"), Expand(*c.settingsFile));
        else
            EXPECT_FALSE(program.Exists("Velkaro.ini"));
    }
}

// The first search finds the folder through App Paths and stores it. The second stops after two
// calls, the settings file and the own value, and loads once.
TEST_F(StartupSearch, AFolderFoundThroughAppPathsIsFoundInTheOwnValueNextTime) {
    auto sandbox = SearchRegistry();
    TempFolder program;
    ASSERT_EQ(testing_support::PutRawValue(startup::AppPathsKey, startup::AppPathsValue,
                                           Text(Expand("{game}"))),
              RegistrySuccess);
    ASSERT_FALSE(Search(program).state.GamePathMissing);

    const Outcome next = Search(program);
    EXPECT_EQ(next.calls.size(), 2u);
    EXPECT_EQ(next.state.GamePath, Expand("{game}\\"));
    EXPECT_EQ(next.loadedFrom.size(), 1u);
}

// RememberPickedFolder always writes the registry first, then reads the settings file. It writes
// the settings file when the registry refuses or when the file names another folder. It returns
// true only if the next start would find the picked folder: in the last row the registry takes it,
// but the file read first still names the old one, so the result is false.
TEST_F(StartupSearch, APickedFolderGoesToTheRegistryAndToTheSettingsFileOnlyWhenNeeded) {
    const struct {
        const char* name;
        std::optional<std::string> settingsFile;
        bool refuseWrites;
        bool settingsFileWritten;
        bool refuseSettingsWrites = false;
        bool remembered = true;
    } cases[] = {
        {"the registry takes it", std::nullopt, false, false},
        {"the registry takes it, the settings file names no folder",
         "[INFO]\r\nCarmageddonPath=\r\n", false, false},
        {"the registry refuses it", std::nullopt, true, true},
        {"the settings file names an old folder", "[INFO]\r\nCarmageddonPath=D:\\Old\r\n", false,
         true},
        // Not remembered: the next start asks again, or finds the old folder first.
        {"neither place takes it", std::nullopt, true, false, true, false},
        {"the settings file keeps naming an old folder", "[INFO]\r\nCarmageddonPath=D:\\Old\r\n",
         false, false, true, false},
    };
    const std::string folder = Expand("{game}");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sandbox = SearchRegistry();
        TempFolder program;
        if (c.settingsFile)
            program.Write("Velkaro.ini", *c.settingsFile);
        const std::string settingsFile = program.GamePath() + "Velkaro.ini";
        WatchedStores stores;
        stores.refuseWrites = c.refuseWrites;
        stores.refuseSettingsWrites = c.refuseSettingsWrites;

        EXPECT_EQ(stores.RememberPickedFolder(folder, settingsFile), c.remembered);

        std::vector<std::string> expected = {
            "write HKLM\\Software\\Brindlecrest\\Velkaro CarmageddonPath = " + folder,
            "read " + settingsFile + " [INFO] CarmageddonPath"};
        // A refused settings write is still attempted and logged.
        if (c.settingsFileWritten || c.refuseSettingsWrites)
            expected.push_back("write " + settingsFile + " [INFO] CarmageddonPath = " + folder);
        EXPECT_EQ(stores.calls, expected);
        if (c.settingsFileWritten)
            EXPECT_EQ(startup::GetIniString("INFO", "CarmageddonPath", settingsFile), folder);
        else if (c.settingsFile)
            EXPECT_EQ(program.Read("Velkaro.ini"), *c.settingsFile);
        else
            EXPECT_FALSE(program.Exists("Velkaro.ini"));
    }
}

#ifdef _WIN32
// An executable with the hidden attribute does not count, so the folder named in the settings file
// is treated as missing and nothing is loaded.
TEST_F(StartupSearch, AHiddenExecutableDoesNotCount) {
    auto sandbox = SearchRegistry();
    TempFolder program;
    games.Write("Hidden\\Carma2.Exe", "game");
    ASSERT_TRUE(::SetFileAttributesA(games.Path("Hidden\\Carma2.Exe").string().c_str(),
                                     FILE_ATTRIBUTE_HIDDEN));
    program.Write("Velkaro.ini", "[INFO]\r\nCarmageddonPath=" + Expand("{root}\\Hidden") + "\r\n");
    const Outcome outcome = Search(program);
    EXPECT_TRUE(outcome.state.GamePathMissing);
    EXPECT_TRUE(outcome.loadedFrom.empty());
    ::SetFileAttributesA(games.Path("Hidden\\Carma2.Exe").string().c_str(), FILE_ATTRIBUTE_NORMAL);
}
#endif

} // namespace
