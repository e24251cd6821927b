// The settings-file calls, run natively against our own reader and writer and on
// Windows against the system's: both must give the same values and leave the
// same bytes.

#include "platform/settings_file.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using platform::ReadSettingsString;
using platform::WriteSettingsString;
using testing_support::TempFolder;

// A settings file of its own for every case: the system caches what it has read.
std::string NewSettingsFile(const TempFolder& folder, const std::optional<std::string>& content) {
    // The counter is static, so every call in the run gets a new name (case1.ini, case2.ini, ...),
    // even across tests. A later case therefore never reads a file the system has already cached
    // under that name.
    static int count = 0;
    const std::string name = "case" + std::to_string(++count) + ".ini";
    // With no content no file is written, so the returned path names a file that does not exist;
    // the "missing file" cases rely on this.
    if (content)
        folder.Write(name, *content);
    // GamePath ends with its separator, so the name is appended directly.
    return folder.GamePath() + name;
}

// One call of ReadSettingsString. `size` is the buffer size handed over and includes the
// terminating NUL, so 128 leaves room for at most 127 bytes of value. `expected` is what must come
// before that NUL. `defaultValue` is empty unless a case sets it, so a missing entry reads as
// empty text.
struct ReadCase {
    const char* name;
    std::optional<std::string> content; // none: no file
    std::string section;
    std::string key;
    std::uint32_t size;
    std::string expected;
    std::string defaultValue = "";
};

// 127 bytes is the longest value a 128-byte buffer holds next to its NUL, so the 127-, 128- and
// 200-byte cases below all expect exactly this text.
const std::string Long127(127, 'a');

// Each row is traced through the same call. For "small buffer", size 4 holds "abc" and the NUL.
// For "buffer of one byte" only the NUL fits, so the result is empty. For "default cut to fit",
// "fallback" is cut to the three bytes "fal". Blanks are trimmed outside quotes but kept inside a
// matching pair. A lone or mismatched quote is kept as text.
const ReadCase ReadCases[] = {
    {"CR LF lines", "[INFO]\r\nCarmageddonPath=D:\\Games\\Carma2\r\n", "INFO", "CarmageddonPath",
     128, "D:\\Games\\Carma2"},
    {"LF lines", "[INFO]\nCarmageddonPath=D:\\x\n", "INFO", "CarmageddonPath", 128, "D:\\x"},
    {"CR lines", "[INFO]\rCarmageddonPath=v\r", "INFO", "CarmageddonPath", 128, "v"},
    {"no line end at the end", "[INFO]\r\nCarmageddonPath=v", "INFO", "CarmageddonPath", 128, "v"},
    {"letter case", "[info]\nCARMAGEDDONPATH=D:\\x\n", "INFO", "CarmageddonPath", 128, "D:\\x"},
    {"blanks around names and value", "  [ INFO ]  \n  CarmageddonPath  =   D:\\x y   \n", "INFO",
     "CarmageddonPath", 128, "D:\\x y"},
    {"tabs around the value", "[INFO]\n\tCarmageddonPath\t=\tv\tw\t\n", "INFO", "CarmageddonPath",
     128, "v\tw"},
    {"blanks around the asked names", "[INFO]\nCarmageddonPath=x\n", " INFO ", " CarmageddonPath ",
     128, "x"},
    {"double quotes", "[INFO]\nCarmageddonPath=\"D:\\q\"\n", "INFO", "CarmageddonPath", 128,
     "D:\\q"},
    {"single quotes", "[INFO]\nCarmageddonPath='D:\\q'\n", "INFO", "CarmageddonPath", 128, "D:\\q"},
    {"blanks inside quotes", "[INFO]\nCarmageddonPath = \"  spaced  \"  \n", "INFO",
     "CarmageddonPath", 128, "  spaced  "},
    {"opening quote only", "[INFO]\nCarmageddonPath=\"D:\\q\n", "INFO", "CarmageddonPath", 128,
     "\"D:\\q"},
    {"quotes that differ", "[INFO]\nCarmageddonPath='a\"\n", "INFO", "CarmageddonPath", 128,
     "'a\""},
    {"empty quotes", "[INFO]\nCarmageddonPath=\"\"\n", "INFO", "CarmageddonPath", 128, ""},
    {"a lone quote", "[INFO]\nCarmageddonPath=\"\n", "INFO", "CarmageddonPath", 128, "\""},
    {"quote inside quotes", "[INFO]\nCarmageddonPath=\"a\"b\"\n", "INFO", "CarmageddonPath", 128,
     "a\"b"},
    {"duplicate keys: the first", "[INFO]\nCarmageddonPath=first\nCarmageddonPath=second\n", "INFO",
     "CarmageddonPath", 128, "first"},
    {"duplicate sections: the first", "[INFO]\nCarmageddonPath=first\n[INFO]\nCarmageddonPath=2\n",
     "INFO", "CarmageddonPath", 128, "first"},
    {"duplicate sections: only the first", "[INFO]\nOther=1\n[INFO]\nCarmageddonPath=second\n",
     "INFO", "CarmageddonPath", 128, ""},
    {"comment line", "[INFO]\n;CarmageddonPath=comment\n", "INFO", "CarmageddonPath", 128, ""},
    {"commented section", ";[INFO]\nCarmageddonPath=x\n", "INFO", "CarmageddonPath", 128, ""},
    {"semicolon in a value", "[INFO]\nCarmageddonPath=a ; b\n", "INFO", "CarmageddonPath", 128,
     "a ; b"},
    {"text after the section's bracket", "[INFO] ; c\nCarmageddonPath=x\n", "INFO",
     "CarmageddonPath", 128, "x"},
    {"section without its bracket", "[INFO\nCarmageddonPath=x\n", "INFO", "CarmageddonPath", 128,
     ""},
    {"equals sign in a value", "[INFO]\r\nCarmageddonPath=a=b\r\n", "INFO", "CarmageddonPath", 128,
     "a=b"},
    {"key before any section", "CarmageddonPath=x\n[INFO]\n", "INFO", "CarmageddonPath", 128, ""},
    {"key in the next section", "[INFO]\r\n[INFO2]\r\nCarmageddonPath=v\r\n", "INFO",
     "CarmageddonPath", 128, ""},
    {"key without equals sign", "[INFO]\nCarmageddonPath\n", "INFO", "CarmageddonPath", 128, ""},
    {"empty value", "[INFO]\nCarmageddonPath=\n", "INFO", "CarmageddonPath", 128, ""},
    {"longer key only", "[INFO]\nCarmageddonPath=v\n", "INFO", "Carmageddon", 128, ""},
    {"NUL ends the value", std::string("[INFO]\nCarmageddonPath=abc\0def\n", 29), "INFO",
     "CarmageddonPath", 128, "abc"},
    {"byte order mark", "\xEF\xBB\xBF[INFO]\nCarmageddonPath=bom\n", "INFO", "CarmageddonPath", 128,
     "bom"},
    {"127 bytes", "[INFO]\nCarmageddonPath=" + Long127 + "\n", "INFO", "CarmageddonPath", 128,
     Long127},
    {"128 bytes", "[INFO]\nCarmageddonPath=" + Long127 + "b\n", "INFO", "CarmageddonPath", 128,
     Long127},
    {"200 bytes", "[INFO]\nCarmageddonPath=" + Long127 + std::string(73, 'c') + "\n", "INFO",
     "CarmageddonPath", 128, Long127},
    {"200 bytes in quotes", "[INFO]\nCarmageddonPath=\"" + Long127 + std::string(73, 'c') + "\"\n",
     "INFO", "CarmageddonPath", 128, Long127},
    {"small buffer", "[INFO]\nCarmageddonPath=abcdef\n", "INFO", "CarmageddonPath", 4, "abc"},
    {"buffer of one byte", "[INFO]\nCarmageddonPath=abcdef\n", "INFO", "CarmageddonPath", 1, ""},
    // The closing quote just fits, and the byte before it is lost with it.
    {"quoted value that just fits", "[INFO]\nCarmageddonPath=\"abc\"\n", "INFO", "CarmageddonPath",
     4, "ab"},
    {"missing key", "[INFO]\nOther=x\n", "INFO", "CarmageddonPath", 128, ""},
    {"missing section", "[Other]\nCarmageddonPath=x\n", "INFO", "CarmageddonPath", 128, ""},
    {"missing file", std::nullopt, "INFO", "CarmageddonPath", 128, ""},
    {"default for a missing key", "[INFO]\n", "INFO", "CarmageddonPath", 128, "fallback",
     "fallback"},
    {"default cut to fit", std::nullopt, "INFO", "CarmageddonPath", 4, "fal", "fallback"},
};

// The buffer starts as 256 spaces, larger than any case's size. A NUL the call failed to write
// would show as a space at buffer[copied]. The returned count excludes the NUL, so the first
// `copied` bytes are compared and the byte after them must be the NUL.
TEST(SettingsFile, ReadsValuesByTheSystemsRules) {
    TempFolder folder;
    for (const ReadCase& c : ReadCases) {
        // Every case reads its own file, so no case sees another's content through the system's
        // cache.
        const std::string file = NewSettingsFile(folder, c.content);
        std::string buffer(256, ' ');
        const std::uint32_t copied =
            ReadSettingsString(c.section, c.key, c.defaultValue, buffer.data(), c.size, file);
        EXPECT_EQ(buffer.substr(0, copied), c.expected) << c.name;
        EXPECT_EQ(buffer[copied], '\0') << c.name;
    }
}

// The file's folder does not exist, so the default "d" is copied. The call returns 1, its length
// without the NUL.
TEST(SettingsFile, AMissingFolderGivesTheDefault) {
    TempFolder folder;
    char buffer[16];
    EXPECT_EQ(ReadSettingsString("INFO", "CarmageddonPath", "d", buffer, sizeof buffer,
                                 folder.GamePath() + "missing\\Velkaro.ini"),
              1u);
    EXPECT_EQ(buffer[0], 'd');
}

// `before` is the file's content before the write (none: no file), and `after` is the exact bytes
// the file must hold afterwards.
struct WriteCase {
    const char* name;
    std::optional<std::string> before; // none: no file
    std::string section;
    std::string key;
    std::string value;
    std::string after;
};

// A rewritten file gets CR LF line ends, and lines whose text is kept lose the blanks around their
// equals sign. Blank lines are dropped, and a missing last line end is added. A new key goes after
// the last non-blank line of its section, and a new section goes at the file's end. Existing names
// keep their spelling, and new ones are spelt as asked. A value equal byte for byte to the stored
// one leaves the file untouched, line feeds included. The comparison is case-sensitive, so "OLD"
// replaces "old".
const WriteCase WriteCases[] = {
    {"creates a missing file", std::nullopt, "INFO", "CarmageddonPath", "D:\\Games\\Carma2",
     "[INFO]\r\nCarmageddonPath=D:\\Games\\Carma2\r\n"},
    {"fills an empty file", "", "INFO", "CarmageddonPath", "D:\\G",
     "[INFO]\r\nCarmageddonPath=D:\\G\r\n"},
    {"replaces a value in place", "[INFO]\r\nCarmageddonPath=old\r\nNext=1\r\n", "INFO",
     "CarmageddonPath", "new", "[INFO]\r\nCarmageddonPath=new\r\nNext=1\r\n"},
    {"keeps every other line in the system's form",
     "; top comment\n[Other]\nkey = value ; c\n\n[info]\n  carmageddonpath  =  old  \nAfter=1\n\n"
     "[Last]\nx=y",
     "INFO", "CarmageddonPath", "new",
     "; top comment\r\n[Other]\r\nkey=value ; c\r\n[info]\r\ncarmageddonpath=new\r\nAfter=1\r\n"
     "[Last]\r\nx=y\r\n"},
    {"adds a missing section at the end", "[Other]\nkey=value", "INFO", "CarmageddonPath", "new",
     "[Other]\r\nkey=value\r\n[INFO]\r\nCarmageddonPath=new\r\n"},
    {"adds a missing key at the end of its section", "[INFO]\nOther=1\n;c\n\n[Next]\nx=1\n", "INFO",
     "CarmageddonPath", "new",
     "[INFO]\r\nOther=1\r\n;c\r\nCarmageddonPath=new\r\n[Next]\r\nx=1\r\n"},
    {"a new key is spelt as asked", "[INFO]\nA=1\n", "info", "carmageddonpath", "new",
     "[INFO]\r\nA=1\r\ncarmageddonpath=new\r\n"},
    {"the first of duplicate keys", "[INFO]\nCarmageddonPath=first\nCarmageddonPath=second\n",
     "INFO", "CarmageddonPath", "new",
     "[INFO]\r\nCarmageddonPath=new\r\nCarmageddonPath=second\r\n"},
    {"the first of duplicate sections", "[INFO]\nA=1\n[INFO]\nCarmageddonPath=second\n", "INFO",
     "CarmageddonPath", "new",
     "[INFO]\r\nA=1\r\nCarmageddonPath=new\r\n[INFO]\r\nCarmageddonPath=second\r\n"},
    {"a key without equals sign", "garbage line\n[INFO]\nCarmageddonPath\n", "INFO",
     "CarmageddonPath", "new", "garbage line\r\n[INFO]\r\nCarmageddonPath=new\r\n"},
    {"lines ended by CR alone", "a\rb\r[INFO]\r", "INFO", "CarmageddonPath", "x",
     "a\r\nb\r\n[INFO]\r\nCarmageddonPath=x\r\n"},
    {"byte order mark", "\xEF\xBB\xBF[INFO]\nA=1\n", "INFO", "CarmageddonPath", "new",
     "\xEF\xBB\xBF[INFO]\r\nA=1\r\nCarmageddonPath=new\r\n"},
    {"the same value leaves the file as it is", "[INFO]\nCarmageddonPath\t=\told\n", "INFO",
     "CarmageddonPath", "old", "[INFO]\nCarmageddonPath\t=\told\n"},
    {"a value in other letters is written", "[INFO]\nCarmageddonPath=old\n", "INFO",
     "CarmageddonPath", "OLD", "[INFO]\r\nCarmageddonPath=OLD\r\n"},
    {"an empty value", "[INFO]\nCarmageddonPath=old\n", "INFO", "CarmageddonPath", "",
     "[INFO]\r\nCarmageddonPath=\r\n"},
    {"leading blanks of a value are dropped", "[INFO]\nCarmageddonPath=old\n", "INFO",
     "CarmageddonPath", " spaced ", "[INFO]\r\nCarmageddonPath=spaced \r\n"},
    {"quotes are written as given", "[INFO]\nCarmageddonPath=old\n", "INFO", "CarmageddonPath",
     "\"quoted\"", "[INFO]\r\nCarmageddonPath=\"quoted\"\r\n"},
};

TEST(SettingsFile, WritesByTheSystemsRules) {
    TempFolder folder;
    for (const WriteCase& c : WriteCases) {
        const std::string file = NewSettingsFile(folder, c.before);
        EXPECT_TRUE(WriteSettingsString(c.section, c.key, c.value, file)) << c.name;
        // The path's last backslash separates the folder from the file name, and Read takes the
        // name relative to the temporary folder.
        const std::string name = file.substr(file.rfind('\\') + 1);
        EXPECT_EQ(folder.Read(name), c.after) << c.name;
    }
}

// The first write cannot succeed because the file's folder does not exist. The second fails
// because the settings path names a folder.
TEST(SettingsFile, AWriteThatCannotReachTheFileFails) {
    TempFolder folder;
    EXPECT_FALSE(WriteSettingsString("INFO", "CarmageddonPath", "x",
                                     folder.GamePath() + "missing\\Velkaro.ini"));
    // The failed write must not create the missing folder.
    EXPECT_FALSE(folder.Exists("missing"));

    // Writing a file below "Velkaro.ini" makes "Velkaro.ini" itself a folder.
    folder.Write("Velkaro.ini\\inner", "");
    EXPECT_FALSE(
        WriteSettingsString("INFO", "CarmageddonPath", "x", folder.GamePath() + "Velkaro.ini"));
    // The folder and the file inside it are left as they were.
    EXPECT_EQ(folder.Read("Velkaro.ini\\inner"), "");
}

#ifndef _WIN32
// A folder name on Linux may hold a line feed; written as it is, it would add
// sections and keys of its own. The stand-in refuses it and leaves the file alone.
TEST(SettingsFile, ATextWithALineBreakIsRefused) {
    // Line breaks are tried in the value, the key and the section name, and both LF and CR alone
    // count.
    TempFolder folder;
    const std::string before = "[INFO]\r\nCarmageddonPath=C:\\Old\r\n";
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"INFO", "CarmageddonPath", "D:\\x\n[Other]\nKey=1"},
        {"INFO", "CarmageddonPath", "D:\\x\rKey=1"},
        {"INFO", "CarmageddonPath\r\nKey", "1"},
        {"INFO]\n[Other", "CarmageddonPath", "1"},
    };
    for (const auto& c : cases) {
        // The file is rewritten before every case, so each refusal is checked against the same
        // bytes.
        folder.Write("Velkaro.ini", before);
        EXPECT_FALSE(
            WriteSettingsString(c.section, c.key, c.value, folder.GamePath() + "Velkaro.ini"))
            << c.value;
        // A refused write must leave the file's bytes exactly as they were.
        EXPECT_EQ(folder.Read("Velkaro.ini"), before) << c.value;
    }
}
#endif

} // namespace
