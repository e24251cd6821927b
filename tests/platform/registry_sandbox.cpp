/*
 * Gives each test a registry of its own and reads and writes raw values through the platform
 * calls. While a RegistrySandbox lives, XDG_CONFIG_HOME points at its temporary folder, and the
 * keys it was given are deleted under HKEY_LOCAL_MACHINE both when it is built and when it is
 * destroyed. PutRawValue and GetRawValue each open a key, make one value call and close the key
 * again, turning a missing key or value into a status or into no value.
 */
#include "tests/platform/registry_sandbox.h"

#include <cstdlib>

namespace testing_support {

void SetEnvironment(const std::string& name, const std::optional<std::string>& value) {
#ifdef _WIN32
    // On Windows an empty value given to _putenv_s removes the variable, so no value and an empty
    // one end alike.
    _putenv_s(name.c_str(), value ? value->c_str() : "");
#else
    if (value)
        setenv(name.c_str(), value->c_str(), 1);
    else
        unsetenv(name.c_str());
#endif
}

// The body runs after every member is built, so config_ already names a fresh folder. The old
// value is saved before it is overridden, and keys are removed only once the variable points at
// the sandbox.
RegistrySandbox::RegistrySandbox(std::vector<std::string> keys) : keys_(std::move(keys)) {
    if (const char* home = std::getenv("XDG_CONFIG_HOME"))
        savedConfigHome_ = home;
    SetEnvironment("XDG_CONFIG_HOME", config_.path().string());
    RemoveKeys();
}

RegistrySandbox::~RegistrySandbox() {
    // Keys are removed before the variable is restored, so natively the deletion acts on the
    // sandbox's file and not on the user's.
    RemoveKeys();
    // Restores the saved value, or unsets the variable when it was not set before.
    SetEnvironment("XDG_CONFIG_HOME", savedConfigHome_);
}

void RegistrySandbox::RemoveKeys() const {
    for (const std::string& key : keys_)
        platform::DeleteRegistryTree(platform::HKeyLocalMachine, key);
}

platform::RegistryStatus PutRawValue(const std::string& subKey, const std::string& valueName,
                                     const RawValue& value) {
    platform::RegistryKey key = 0;
    // CreateRegistryKey opens the key when it exists and creates it otherwise.
    platform::RegistryStatus status =
        platform::CreateRegistryKey(platform::HKeyLocalMachine, subKey, key);
    if (status != platform::RegistrySuccess)
        return status;
    status = platform::SetRegistryValue(key, valueName, value.type, value.bytes.data(),
                                        static_cast<std::uint32_t>(value.bytes.size()));
    platform::CloseRegistryKey(key);
    return status;
}

std::optional<RawValue> GetRawValue(const std::string& subKey, const std::string& valueName) {
    platform::RegistryKey key = 0;
    if (platform::OpenRegistryKey(platform::HKeyLocalMachine, subKey, 0, platform::KeyQueryValue,
                                  key) != platform::RegistrySuccess)
        return std::nullopt;
    RawValue value;
    std::uint32_t size = 0;
    // The first query passes no buffer and size 0 and only learns the type and the byte count; the
    // second fills a buffer of exactly that count.
    platform::RegistryStatus status =
        platform::QueryRegistryValue(key, valueName, value.type, nullptr, size);
    if (status == platform::RegistrySuccess) {
        value.bytes.assign(size, '\0');
        status = platform::QueryRegistryValue(key, valueName, value.type, value.bytes.data(), size);
        // Keeps only the bytes the second query reports.
        value.bytes.resize(size);
    }
    platform::CloseRegistryKey(key);
    // Any failure, including one from the second query, yields no value at all rather than partial
    // bytes.
    if (status != platform::RegistrySuccess)
        return std::nullopt;
    return value;
}

} // namespace testing_support
