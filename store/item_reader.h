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

#include "platform/file_services.h"

#include <cstdint>
#include <string>
#include <vector>

namespace store {

class ItemReader {
public:
    explicit ItemReader(platform::RandomAccessFile& file) : file_(file) {}

    // True once every byte has been read (or the file could not be read further).
    bool AtEnd();
    // The next item; false when the end of the file had already been reached.
    bool Next(std::string& item);

private:
    // The byte at the reading position, or -1 at the end of the file.
    int Peek();
    void Skip() { ++position_; }
    void SkipLineEnd();
    void SkipRestOfItem();

    platform::RandomAccessFile& file_;
    std::vector<char> buffer_;
    std::size_t position_ = 0; // within buffer_
    std::uint64_t bufferStart_ = 0;
    bool endReached_ = false;
};

} // namespace store
