#pragma once
// Sequential text input split into items, the way the game's opponent list is read:
// - blanks and tabs before an item are skipped;
// - an item that begins with a double quote runs to the next double quote (both
//   left out, commas kept); what follows it up to the next comma or line end is dropped;
// - any other item runs to the next comma, line end or the end of the file;
// - the comma or line end that ends an item is consumed.
// A line end is CR LF, or a lone CR or LF as other editors write them. It also ends a
// quoted item whose closing quote is missing, so one stray quote costs one line only.
// Bytes are kept as they are, NUL and 128 to 255 included.
//
// A game folder may hold an item of any size, so the reader keeps only the first bytes
// of an item and reads past the rest in chunks: memory stays the same whatever the
// file holds. Texts the reader is told to watch for are looked for in the whole item.
// And it may hold a file of any size, or one that never ends, so the reader reads no
// more than its first bytes: the input ends there as it ends at the end of a file.

#include "platform/file_services.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace store {

// What the reader keeps of one item.
struct Item {
    std::string text; // the item's first bytes, all of them when it is short enough
    bool cut = false; // a byte other than a blank was left out of `text`
    // Bit i is set when watched text i occurs anywhere in the whole item.
    std::uint32_t holds = 0;

    bool Holds(std::size_t watched) const { return (holds >> watched & 1u) != 0; }
};

class ItemReader {
public:
    // Reads the first `readLimit` bytes of `file` at most. At most 32 watched texts.
    ItemReader(platform::RandomAccessFile& file, std::size_t keptLength, std::uint64_t readLimit,
               std::vector<std::string> watched = {});

    // True once every byte has been read (or the file could not be read further, or
    // the limit is reached).
    bool AtEnd();
    // The next item; false when the end of the file had already been reached.
    bool Next(Item& item);

private:
    // True while there is a byte at the reading position, reading the next chunk when
    // the last one is used up.
    bool Fill() { return position_ < chunkLength_ || ReadChunk(); }
    bool ReadChunk();
    // The byte at the reading position, or -1 at the end of the file.
    int Peek() { return Fill() ? static_cast<unsigned char>(chunk_[position_]) : -1; }
    void Skip() { ++position_; }
    void SkipLineEnd();
    // Where the bytes from the reading position on meet one of `stops`, or the end of
    // the chunk.
    std::size_t RunEnd(const char* stops) const;
    void SkipBlanks();
    // Takes bytes into `item` up to the first one of `stops`, or the end of the file.
    void TakeUntil(const char* stops, Item& item);
    void Keep(const char* bytes, std::size_t length, Item& item);
    // Sets the bits of the watched texts in `text`.
    void Search(const std::string& text, Item& item) const;
    // Looks for the watched texts in bytes past what is kept.
    void Watch(const char* bytes, std::size_t length, Item& item);
    // Reads past the rest of the item up to its comma or line end, and consumes that.
    void SkipRestOfItem();

    platform::RandomAccessFile& file_;
    const std::size_t keptLength_;
    const std::uint64_t readLimit_;
    const std::vector<std::string> watched_;
    std::size_t longestWatched_ = 0;
    // The last bytes past the kept ones, so that a watched text across two chunks is found.
    std::string window_;
    std::unique_ptr<char[]> chunk_;
    std::size_t chunkLength_ = 0;
    std::size_t position_ = 0; // within chunk_
    std::uint64_t chunkStart_ = 0;
    bool endReached_ = false;
    bool lastChunk_ = false; // the chunk read last was cut short by the end of the file
};

} // namespace store
