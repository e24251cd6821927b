#pragma once
// A registry of a test's own. Natively the registry file goes to a fresh folder
// (XDG_CONFIG_HOME points there while the sandbox lives); on Windows the keys the
// test names are removed before and after it, so it starts clean and leaves
// nothing behind.

#include "platform/registry.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace testing_support {

// Sets or (with no value) removes an environment variable of this process.
void SetEnvironment(const std::string& name, const std::optional<std::string>& value);

class RegistrySandbox {
public:
    // Keys under HKEY_LOCAL_MACHINE that the test may create.
    explicit RegistrySandbox(std::vector<std::string> keys);
    ~RegistrySandbox();
    RegistrySandbox(const RegistrySandbox&) = delete;
    RegistrySandbox& operator=(const RegistrySandbox&) = delete;

    // The folder that stands for the user's configuration folder natively.
    const std::filesystem::path& ConfigFolder() const { return config_.path(); }

private:
    void RemoveKeys() const;

    std::vector<std::string> keys_;
    TempFolder config_;
    std::optional<std::string> savedConfigHome_;
};

// A raw value of a type, as the platform stores it.
struct RawValue {
    std::uint32_t type = platform::RegNone;
    std::string bytes;
    bool operator==(const RawValue& other) const {
        return type == other.type && bytes == other.bytes;
    }
};

inline void PrintTo(const RawValue& value, std::ostream* out) {
    *out << "type " << value.type << ", " << ::testing::PrintToString(value.bytes);
}

// Creates the key when missing and stores exactly the value's bytes; the status of
// the write.
platform::RegistryStatus PutRawValue(const std::string& subKey, const std::string& valueName,
                                     const RawValue& value);

// The value as stored, or nothing when the key or the value is missing.
std::optional<RawValue> GetRawValue(const std::string& subKey, const std::string& valueName);

} // namespace testing_support
