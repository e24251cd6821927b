#include "store/item_reader.h"

#include <algorithm>

namespace store {
namespace {

constexpr std::size_t ChunkSize = 64 * 1024;
constexpr char CR = '\r';
constexpr char LF = '\n';

bool IsLineEnd(char c) {
    return c == CR || c == LF;
}

bool EndsItem(char c) {
    return c == ',' || IsLineEnd(c);
}

bool EndsQuotedItem(char c) {
    return c == '"' || IsLineEnd(c);
}

std::size_t LongestOf(const std::vector<std::string>& texts) {
    std::size_t longest = 0;
    for (const std::string& text : texts)
        longest = std::max(longest, text.size());
    return longest;
}

} // namespace

ItemReader::ItemReader(platform::RandomAccessFile& file, std::size_t keptLength,
                       std::vector<std::string> watched)
    : file_(file), keptLength_(keptLength), watched_(std::move(watched)),
      longestWatched_(LongestOf(watched_)),
      // Left unset: every byte used is read into it first.
      chunk_(new char[ChunkSize]) {}

bool ItemReader::Fill() {
    if (position_ < chunkLength_)
        return true;
    if (endReached_)
        return false;
    chunkStart_ += chunkLength_;
    position_ = 0;
    std::size_t got = 0;
    // A read error ends the input like the end of the file.
    if (!file_.ReadAt(chunkStart_, chunk_.get(), ChunkSize, got) || got > ChunkSize)
        got = 0;
    chunkLength_ = got;
    endReached_ = got == 0;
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

void ItemReader::Watch(const char* bytes, std::size_t length, Item& item) {
    if (watched_.empty())
        return;
    // The window holds the last bytes before these, so a text across the border is found.
    const std::size_t overlap = longestWatched_ > 0 ? longestWatched_ - 1 : 0;
    if (window_.empty())
        window_ = item.text.substr(item.text.size() - std::min(overlap, item.text.size()));
    window_.append(bytes, length);
    for (std::size_t i = 0; i < watched_.size(); ++i) {
        if (!item.holds[i] && window_.find(watched_[i]) != std::string::npos)
            item.holds[i] = true;
    }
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

void ItemReader::TakeUntil(bool (*isStop)(char), Item& item) {
    while (Fill()) {
        const char* begin = chunk_.get() + position_;
        const char* end = chunk_.get() + chunkLength_;
        const char* stop = std::find_if(begin, end, isStop);
        Keep(begin, static_cast<std::size_t>(stop - begin), item);
        position_ += static_cast<std::size_t>(stop - begin);
        if (stop != end)
            return;
    }
}

void ItemReader::SkipRestOfItem() {
    while (Fill()) {
        const char* begin = chunk_.get() + position_;
        const char* end = chunk_.get() + chunkLength_;
        const char* stop = std::find_if(begin, end, EndsItem);
        position_ += static_cast<std::size_t>(stop - begin);
        if (stop == end)
            continue;
        if (*stop == ',')
            Skip();
        else
            SkipLineEnd();
        return;
    }
}

bool ItemReader::Next(Item& item) {
    item.text.clear();
    item.cut = false;
    item.holds.assign(watched_.size(), false);
    window_.clear();
    if (AtEnd())
        return false;
    while (Peek() == ' ' || Peek() == '\t')
        Skip();
    if (Peek() == '"') {
        Skip();
        TakeUntil(EndsQuotedItem, item);
        if (Peek() == '"')
            Skip();
    } else {
        TakeUntil(EndsItem, item);
    }
    SkipRestOfItem();
    for (std::size_t i = 0; i < watched_.size(); ++i) {
        if (!item.holds[i] && item.text.find(watched_[i]) != std::string::npos)
            item.holds[i] = true;
    }
    return true;
}

} // namespace store
