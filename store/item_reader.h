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

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace store {

// What the reader keeps of one item.
struct Item {
    // The item's first bytes, all of them when it is short enough. They stay in the
    // reader's buffers, so that most items cost no copy: valid until the reader's next call.
    std::string_view text;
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
    // Moves the kept bytes of the item being read out of the chunk, which is to be read over.
    void HoldText();
    // What a byte is to the reader, a bit per role, so that one look-up tells whether a
    // run of bytes goes on and which watched texts begin with the byte. The scans take a
    // byte at a time in a loop of our own: a call into the C library costs more than the
    // few bytes of a usual item.
    using Roles = std::uint64_t;
    static constexpr Roles CarriageReturn = 1; // a CR; bit 0, so that it adds one to a length
    static constexpr Roles EndsItem = 2;       // a comma or a line end
    static constexpr Roles EndsQuotedItem = 4; // a double quote or a line end
    static constexpr Roles Blank = 8;          // skipped before an item
    static constexpr Roles OpensQuote = 16;    // a double quote
    static constexpr int StartsWatched = 32;   // bit 32 + i: the first byte of watched text i
    // Where the bytes from the reading position on meet one of the roles `stops`, or
    // the end of the chunk; adds the roles of the bytes before to `seen`.
    std::size_t RunEnd(Roles stops, Roles& seen) const;
    void SkipBlanks();
    // Takes bytes into `item` up to the first one of the roles `stops`, or the end of
    // the file; the roles of the bytes taken.
    Roles TakeUntil(Roles stops, Item& item);
    void Keep(const char* bytes, std::size_t length, Item& item);
    // Sets the bits of the watched texts among `texts` (a bit each) found in `bytes`.
    void Search(std::string_view bytes, std::uint32_t texts, Item& item) const;
    // Looks for the watched texts in bytes past what is kept.
    void Watch(const char* bytes, std::size_t length, Item& item);
    // Reads past the rest of the item up to its comma or line end, and consumes that.
    void SkipRestOfItem();
    // Sets the bits of the watched texts in the item whose bytes have the roles `seen`.
    void Found(Roles seen, Item& item) const;
    // Any item, in steps that read further chunks as they need; false at the end.
    bool TakeItem(Item& item);

    platform::RandomAccessFile& file_;
    const std::size_t keptLength_;
    const std::uint64_t readLimit_;
    const std::vector<std::string> watched_;
    std::size_t longestWatched_ = 0;
    std::uint32_t emptyWatched_ = 0;   // the bits of the empty watched texts, in every item
    std::uint32_t oneByteWatched_ = 0; // the bits of the watched texts of one byte
    std::array<Roles, 256> roles_;     // of each byte
    Item* reading_ = nullptr;          // the item TakeItem reads, whose text HoldText moves
    // The kept bytes of an item across chunks.
    std::string kept_;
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
