#include "store/item_reader.h"

#include <algorithm>
#include <cstring>

namespace store {
namespace {

constexpr std::size_t ChunkSize = 64 * 1024;
constexpr char CR = '\r';
constexpr char LF = '\n';

// The bytes that end an item, and a quoted item.
const char* const EndsItem = ",\r\n";
const char* const EndsQuotedItem = "\"\r\n";

std::size_t LongestOf(const std::vector<std::string>& texts) {
    std::size_t longest = 0;
    for (const std::string& text : texts)
        longest = std::max(longest, text.size());
    return longest;
}

} // namespace

ItemReader::ItemReader(platform::RandomAccessFile& file, std::size_t keptLength,
                       std::uint64_t readLimit, std::vector<std::string> watched)
    : file_(file), keptLength_(keptLength), readLimit_(readLimit), watched_(std::move(watched)),
      longestWatched_(LongestOf(watched_)),
      // Left unset: every byte used is read into it first. One byte more for the NUL
      // that ends the bytes read.
      chunk_(new char[ChunkSize + 1]) {}

bool ItemReader::ReadChunk() {
    // A chunk shorter than asked for ended at the end of the file: no read to learn it.
    if (lastChunk_)
        endReached_ = true;
    if (endReached_)
        return false;
    chunkStart_ += chunkLength_;
    position_ = 0;
    const std::uint64_t left = readLimit_ - std::min(readLimit_, chunkStart_);
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(ChunkSize, left));
    std::size_t got = 0;
    // A read error ends the input like the end of the file, and so does the limit.
    if (want == 0 || !file_.ReadAt(chunkStart_, chunk_.get(), want, got) || got > want)
        got = 0;
    chunkLength_ = got;
    chunk_[got] = '\0';
    endReached_ = got == 0;
    lastChunk_ = got < want;
    return !endReached_;
}

bool ItemReader::AtEnd() {
    return !Fill();
}

void ItemReader::SkipLineEnd() {
    if (Peek() == CR) {
        Skip();
        if (Peek() == LF)
            Skip();
    } else if (Peek() == LF) {
        Skip();
    }
}

// The searches run in the C library, a run of bytes at a time rather than a byte at a
// time. They stop at the NUL after the bytes read at the latest; a NUL among the bytes
// is passed over.
std::size_t ItemReader::RunEnd(const char* stops) const {
    const char* chunk = chunk_.get();
    std::size_t end = position_;
    for (;;) {
        end += std::strcspn(chunk + end, stops);
        if (end >= chunkLength_ || chunk[end] != '\0')
            return end;
        ++end;
    }
}

void ItemReader::SkipBlanks() {
    while (Fill()) {
        position_ += std::strspn(chunk_.get() + position_, " \t");
        if (position_ < chunkLength_)
            return;
    }
}

void ItemReader::Search(const std::string& text, Item& item) const {
    for (std::size_t i = 0; i < watched_.size(); ++i) {
        if (!item.Holds(i) && text.find(watched_[i]) != std::string::npos)
            item.holds |= 1u << i;
    }
}

void ItemReader::Watch(const char* bytes, std::size_t length, Item& item) {
    if (watched_.empty())
        return;
    // The window holds the last bytes before these, so a text across the border is found.
    const std::size_t overlap = longestWatched_ > 0 ? longestWatched_ - 1 : 0;
    if (window_.empty())
        window_ = item.text.substr(item.text.size() - std::min(overlap, item.text.size()));
    window_.append(bytes, length);
    Search(window_, item);
    if (window_.size() > overlap)
        window_.erase(0, window_.size() - overlap);
}

void ItemReader::Keep(const char* bytes, std::size_t length, Item& item) {
    const std::size_t room = keptLength_ - std::min(keptLength_, item.text.size());
    const std::size_t taken = std::min(room, length);
    item.text.append(bytes, taken);
    if (taken == length)
        return;
    const char* rest = bytes + taken;
    const char* restEnd = bytes + length;
    if (!item.cut && std::find_if(rest, restEnd, [](char c) { return c != ' '; }) != restEnd)
        item.cut = true;
    Watch(rest, length - taken, item);
}

void ItemReader::TakeUntil(const char* stops, Item& item) {
    while (Fill()) {
        const std::size_t end = RunEnd(stops);
        Keep(chunk_.get() + position_, end - position_, item);
        const bool stopped = end < chunkLength_;
        position_ = end;
        if (stopped)
            return;
    }
}

void ItemReader::SkipRestOfItem() {
    while (Fill()) {
        position_ = RunEnd(EndsItem);
        if (position_ == chunkLength_)
            continue;
        if (chunk_[position_] == ',')
            Skip();
        else
            SkipLineEnd();
        return;
    }
}

bool ItemReader::Next(Item& item) {
    item.text.clear();
    item.cut = false;
    item.holds = 0;
    window_.clear();
    if (AtEnd())
        return false;
    SkipBlanks();
    if (Peek() == '"') {
        Skip();
        TakeUntil(EndsQuotedItem, item);
        if (Peek() == '"')
            Skip();
    } else {
        TakeUntil(EndsItem, item);
    }
    SkipRestOfItem();
    Search(item.text, item);
    return true;
}

} // namespace store
