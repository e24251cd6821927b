/*
 * Creates one uniquely named folder under the system temp directory for each TempFolder and
 * deletes it in the destructor. The path helpers map the program's backslash paths onto it, and
 * Write, Read and Exists give tests byte-exact access to the files inside.
 */
#include "tests/support/temp_folder.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>

namespace testing_support {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    // A steady-clock stamp plus a process-wide atomic counter keep the names of folders made in
    // the same tick apart, even across threads.
    static std::atomic<unsigned> counter{0};
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    std::ostringstream name;
    name << "velkaro-test-" << stamp << "-" << counter++;
    path_ = fs::temp_directory_path() / name.str();
    fs::create_directories(path_);
}

TempFolder::~TempFolder() {
    // Every step uses the error_code overloads, so the destructor never throws; a failure just
    // leaves the folder behind.
    std::error_code ignored;
    // A test may leave read-only files behind; make them writable again first.
    for (auto it = fs::recursive_directory_iterator(path_, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // Adding owner permissions to each entry first lets remove_all delete read-only files and
        // enter folders a test locked.
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

std::string TempFolder::GamePath() const {
    std::string text = path_.string();
    for (char& c : text) {
        if (c == '/')
            c = '\\';
    }
    // For example, /tmp/velkaro-test-5-0 becomes \tmp\velkaro-test-5-0\.
    return text + "\\";
}

fs::path TempFolder::Path(const std::string& relative) const {
    std::string normal = relative;
    for (char& c : normal) {
        if (c == '\\')
            c = '/';
    }
    return path_ / fs::path(normal);
}

fs::path TempFolder::Write(const std::string& relative, const std::string& bytes) const {
    fs::path target = Path(relative);
    fs::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return target;
}

std::string TempFolder::Read(const std::string& relative) const {
    std::ifstream in(Path(relative), std::ios::binary);
    // A missing file reads as an empty string rather than an error.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempFolder::Exists(const std::string& relative) const {
    return fs::exists(Path(relative));
}

} // namespace testing_support
