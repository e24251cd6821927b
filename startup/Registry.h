#pragma once
// Registry helpers for text values. Every key is opened with the six specific key
// rights (0x3F), also for reading: a key the user may not change cannot be read
// through them either.

#include "platform/registry.h"

#include <string>

namespace startup {

constexpr std::uint32_t KeyAccess = platform::KeyQueryValue | platform::KeySetValue |
                                    platform::KeyCreateSubKey | platform::KeyEnumerateSubKeys |
                                    platform::KeyNotify | platform::KeyCreateLink;

// Stores `data` as the REG_SZ value `valueName` of `subKey`, without a terminating
// NUL, creating the key when missing. True when the value was written.
bool SaveRegistryString(platform::RegistryKey root, const std::string& subKey,
                        const std::string& valueName, const std::string& data);

// Reads the REG_SZ or REG_EXPAND_SZ value `valueName` of `subKey` (as stored: no
// variable is expanded; one terminating NUL is dropped) into `value`. False, with
// `value` empty, when the key or value is missing, not a text, empty, or longer
// than 1024 bytes.
bool GetRegistryString(platform::RegistryKey root, const std::string& subKey,
                       const std::string& valueName, std::string& value);

} // namespace startup
