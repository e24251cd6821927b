// Feeds any bytes to the registry file's reader as the text of registry.reg.
#include "fuzz/fuzz_check.h"
#include "platform/registry_text.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool SameValues(const platform::HiveKey& a, const platform::HiveKey& b) {
    if (a.values().size() != b.values().size() || a.comments != b.comments)
        return false;
    for (std::size_t i = 0; i < a.values().size(); ++i) {
        const platform::HiveValue& x = a.values()[i];
        const platform::HiveValue& y = b.values()[i];
        if (x.name != y.name || x.type != y.type || x.data != y.data || x.comments != y.comments)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    platform::Hive hive;
    if (!platform::ParseRegistryText(text, hive)) {
        FUZZ_CHECK(hive.keys().empty());
        return 0;
    }
    // Every key is found by its path, below its parent, and every value by its name;
    // none lies deeper than Windows keeps keys.
    for (const platform::HiveKey& key : hive.keys()) {
        FUZZ_CHECK(hive.Find(key.path()) == &key);
        FUZZ_CHECK(!platform::IsTooDeep(key.path()));
        const std::size_t parentEnd = key.path().rfind('\\');
        FUZZ_CHECK(parentEnd == std::string::npos || hive.Exists(key.path().substr(0, parentEnd)));
        for (const platform::HiveValue& value : key.values())
            FUZZ_CHECK(key.Find(value.name) == &value);
    }

    // What is written is read back as the same keys, values and comments, and is no
    // more than a few times as long as what was read: no key costs more than its line.
    const std::string written = platform::FormatRegistryText(hive);
    FUZZ_CHECK(written.size() <= 4 * text.size() + 64);
    platform::Hive again;
    FUZZ_CHECK(platform::ParseRegistryText(written, again));
    FUZZ_CHECK(again.keys().size() == hive.keys().size());
    for (std::size_t i = 0; i < hive.keys().size(); ++i) {
        FUZZ_CHECK(again.keys()[i].path() == hive.keys()[i].path());
        FUZZ_CHECK(SameValues(again.keys()[i], hive.keys()[i]));
    }
    FUZZ_CHECK(again.leadingComments == hive.leadingComments);
    FUZZ_CHECK(again.trailingComments == hive.trailingComments);
    FUZZ_CHECK(platform::FormatRegistryText(again) == written);

    // A removed tree leaves no key below it and every other key findable.
    if (!hive.keys().empty()) {
        const std::string top = hive.keys().back().path();
        hive.RemoveTree(hive.keys().front().path());
        for (const platform::HiveKey& key : hive.keys())
            FUZZ_CHECK(hive.Find(key.path()) == &key);
        FUZZ_CHECK(hive.Find(again.keys().front().path()) == nullptr);
        hive.Ensure(top);
        FUZZ_CHECK(hive.Find(top) != nullptr);
    }
    return 0;
}
