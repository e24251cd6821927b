#pragma once
// A fresh folder for one test, removed with everything in it when the test ends.

#include <filesystem>
#include <string>

namespace testing_support {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The folder in the program's own form, ending in the platform's separator
    // turned into a backslash: what GamePath holds once a folder is accepted.
    std::string GamePath() const;
    // `relative` may use "/" or "\"; the file is written in binary.
    std::filesystem::path Write(const std::string& relative, const std::string& bytes) const;
    std::string Read(const std::string& relative) const;
    bool Exists(const std::string& relative) const;
    std::filesystem::path Path(const std::string& relative) const;

private:
    std::filesystem::path path_;
};

} // namespace testing_support
