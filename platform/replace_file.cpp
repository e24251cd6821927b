/*
 * Replaces a file by writing a new one beside it under a random temporary name and renaming that
 * over the old one. ReplaceFileWith first removes leftover temporaries of the same file name
 * through FileServices, creates a fresh temporary (retrying with new names), lets the caller's
 * fill write it, then flushes, closes and renames it; any failure deletes the temporary.
 * IsTemporaryNameOf accepts exactly the shape TemporaryNameFor builds (path, ".", 16 lowercase hex
 * digits, ".tmp"), which is what the cleanup step relies on.
 */
#include "platform/replace_file.h"
#include "platform/text.h"

#include <random>

namespace platform {
namespace {

constexpr char Digits[] = "0123456789abcdef";
constexpr std::size_t RandomDigits = 16;
constexpr char TemporaryEnding[] = ".tmp";

// A name beside `path` that no other writer will pick: 64 random bits.
std::string TemporaryNameFor(const std::string& path) {
    // Made once per thread: opening a random source costs far more than drawing from it.
    thread_local std::random_device source;
    // Two draws fill the 64 bits: one shifted into the high half, the other XORed into the low
    // half.
    std::uint64_t bits = (static_cast<std::uint64_t>(source()) << 32) ^ source();
    std::string name = path + ".";
    // Each step takes the low four bits as one digit and shifts them away, so 16 digits use all 64
    // bits, lowest nibble first: bits ending in 0x2f give "f" and then "2".
    for (std::size_t i = 0; i < RandomDigits; ++i, bits >>= 4)
        name += Digits[bits & 15];
    return name + TemporaryEnding;
}

std::string FileNameOf(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// A few names are tried in case one is taken after all.
constexpr int NameAttempts = 4;

} // namespace

bool IsTemporaryNameOf(const std::string& name, const std::string& fileName) {
    const std::size_t ending = sizeof TemporaryEnding - 1;
    // The length check rejects most names at once: for "a.ini" (5 bytes) only names of 5 + 1 + 16
    // + 4 = 26 bytes go on. Then the prefix is matched ignoring case, and the dot and ".tmp" are
    // matched exactly.
    if (name.size() != fileName.size() + 1 + RandomDigits + ending ||
        !SameNameIgnoringCase(std::string_view(name).substr(0, fileName.size()), fileName) ||
        name[fileName.size()] != '.' || name.compare(name.size() - ending, ending, TemporaryEnding))
        return false;
    const std::string random = name.substr(fileName.size() + 1, RandomDigits);
    // Only lowercase hex digits pass, as TemporaryNameFor writes them.
    return random.find_first_not_of(Digits) == std::string::npos;
}

Status ReplaceFileWith(FileServices& files, const std::string& path, const FillReplacement& fill,
                       std::optional<NewFileAccess> access) {
    const HeldFolderWrite write;
    const std::string fileName = FileNameOf(path);
    // Leftovers are matched on the file name alone, before this call's own temporary exists.
    files.RemoveUnusedFiles(
        path, [&](const std::string& name) { return IsTemporaryNameOf(name, fileName); });
    const NewFileAccess given = access ? *access : NewFileAccess::Replacing(path);
    std::string temporary = TemporaryNameFor(path);
    auto created = files.CreateNew(temporary, given);
    // At most NameAttempts creations in all, each with a new random name.
    for (int attempt = 1; !created && attempt < NameAttempts; ++attempt) {
        temporary = TemporaryNameFor(path);
        created = files.CreateNew(temporary, given);
    }
    if (!created)
        return created.status();
    RandomAccessFile& target = **created;
    Status written = fill(target);
    if (written)
        written = target.Flush();
    // Close runs even after a failed fill or flush, so the temporary is closed before it is
    // removed; its failure replaces the result only when writing had succeeded, so the first
    // failure is the one returned.
    Status closed = target.Close();
    if (written && !closed)
        written = closed;
    // The rename comes only after the data is flushed and the file closed.
    if (written)
        written = files.RenameOver(temporary, path);
    if (!written)
        (void)files.RemoveFile(temporary); // the failure that counts is the one above
    return written;
}

Status ReplaceFileContent(FileServices& files, const std::string& path, const std::string& content,
                          std::optional<NewFileAccess> access) {
    return ReplaceFileWith(
        files, path,
        [&content](RandomAccessFile& target) {
            return target.WriteAt(0, content.data(), content.size());
        },
        access);
}

} // namespace platform
