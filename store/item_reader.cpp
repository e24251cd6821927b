#include "store/item_reader.h"

#include <algorithm>
#include <cstring>

namespace store {
namespace {

constexpr std::size_t ChunkSize = 64 * 1024;
constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr char Quote = '"';
// Put after the bytes read: it ends every run of bytes, so that a scan needs no bound.
constexpr char Sentinel = CR;

std::size_t LongestOf(const std::vector<std::string>& texts) {
    std::size_t longest = 0;
    for (const std::string& text : texts)
        longest = std::max(longest, text.size());
    return longest;
}

unsigned char Byte(char c) {
    return static_cast<unsigned char>(c);
}

// Whether `text`, not empty (the empty ones are held from the start), occurs in `bytes`. A
// plain loop: most items are a few bytes, fewer than a call into the library costs.
bool Contains(std::string_view bytes, std::string_view text) {
    if (text.size() > bytes.size())
        return false;
    const char* last = bytes.data() + (bytes.size() - text.size());
    for (const char* at = bytes.data(); at <= last; ++at) {
        if (*at == text[0] && std::memcmp(at, text.data(), text.size()) == 0)
            return true;
    }
    return false;
}

} // namespace

ItemReader::ItemReader(platform::RandomAccessFile& file, std::size_t keptLength,
                       std::uint64_t readLimit, std::vector<std::string> watched)
    : file_(file), keptLength_(keptLength), readLimit_(readLimit), watched_(std::move(watched)),
      longestWatched_(LongestOf(watched_)),
      // Left unset: every byte used is read into it first. One byte more for the sentinel.
      chunk_(new char[ChunkSize + 1]) {
    chunk_[0] = Sentinel;
    roles_.fill(0);
    roles_[Byte(' ')] = roles_[Byte('\t')] = Blank;
    roles_[Byte(',')] = EndsItem;
    roles_[Byte(Quote)] = EndsQuotedItem | OpensQuote;
    roles_[Byte(CR)] = CarriageReturn | EndsItem | EndsQuotedItem;
    roles_[Byte(LF)] = EndsItem | EndsQuotedItem;
    for (std::size_t i = 0; i < watched_.size(); ++i) {
        const std::string& text = watched_[i];
        if (text.empty())
            emptyWatched_ |= 1u << i;
        else
            roles_[Byte(text[0])] |= Roles{1} << (StartsWatched + i);
        if (text.size() == 1)
            oneByteWatched_ |= 1u << i;
    }
}

bool ItemReader::ReadChunk() {
    // A chunk shorter than asked for ended at the end of the file: no read to learn it.
    if (lastChunk_)
        endReached_ = true;
    if (endReached_)
        return false;
    HoldText();
    chunkStart_ += chunkLength_;
    position_ = 0;
    const std::uint64_t left = readLimit_ - std::min(readLimit_, chunkStart_);
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(ChunkSize, left));
    std::size_t got = 0;
    // A read error ends the input like the end of the file, and so does the limit.
    if (want == 0 || !file_.ReadAt(chunkStart_, chunk_.get(), want, got) || got > want)
        got = 0;
    chunkLength_ = got;
    chunk_[got] = Sentinel;
    endReached_ = got == 0;
    lastChunk_ = got < want;
    return !endReached_;
}

void ItemReader::HoldText() {
    if (reading_ == nullptr || reading_->text.data() == kept_.data())
        return;
    kept_.assign(reading_->text);
    reading_->text = kept_;
}

bool ItemReader::AtEnd() {
    return !Fill();
}

std::size_t ItemReader::RunEnd(Roles stops, Roles& seen) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(chunk_.get());
    for (std::size_t end = position_;; ++end) {
        const Roles roles = roles_[bytes[end]];
        if ((roles & stops) != 0)
            return end;
        seen |= roles;
    }
}

void ItemReader::SkipBlanks() {
    const auto* bytes = reinterpret_cast<const unsigned char*>(chunk_.get());
    while (Fill()) {
        while ((roles_[bytes[position_]] & Blank) != 0)
            ++position_;
        if (position_ < chunkLength_)
            return;
    }
}

void ItemReader::Search(std::string_view bytes, std::uint32_t texts, Item& item) const {
    for (std::size_t i = 0; i < watched_.size(); ++i) {
        if ((texts >> i & 1u) != 0 && !item.Holds(i) && Contains(bytes, watched_[i]))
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
    Search(window_, ~0u, item);
    if (window_.size() > overlap)
        window_.erase(0, window_.size() - overlap);
}

void ItemReader::Keep(const char* bytes, std::size_t length, Item& item) {
    const std::size_t room = keptLength_ - std::min(keptLength_, item.text.size());
    const std::size_t taken = std::min(room, length);
    if (item.text.empty()) {
        item.text = std::string_view(bytes, taken);
    } else if (taken > 0) {
        // Bytes kept from an earlier chunk were held when this one was read.
        kept_.append(bytes, taken);
        item.text = kept_;
    }
    if (taken == length)
        return;
    const char* rest = bytes + taken;
    const char* restEnd = bytes + length;
    if (!item.cut && std::find_if(rest, restEnd, [](char c) { return c != ' '; }) != restEnd)
        item.cut = true;
    Watch(rest, length - taken, item);
}

ItemReader::Roles ItemReader::TakeUntil(Roles stops, Item& item) {
    Roles seen = 0;
    while (Fill()) {
        const std::size_t end = RunEnd(stops, seen);
        Keep(chunk_.get() + position_, end - position_, item);
        position_ = end;
        if (end < chunkLength_)
            break;
    }
    return seen;
}

void ItemReader::SkipRestOfItem() {
    Roles seen = 0;
    while (Fill()) {
        position_ = RunEnd(EndsItem, seen);
        if (position_ == chunkLength_)
            continue;
        // A comma, or a line end: CR LF, or a lone CR or LF.
        if (chunk_[position_++] == CR && Peek() == LF)
            Skip();
        return;
    }
}

void ItemReader::Found(Roles seen, Item& item) const {
    // A text of one byte is in the item when its byte is; a longer one only when its first
    // byte is, and then it is looked for in the kept bytes (Watch looked past them).
    const auto started = static_cast<std::uint32_t>(seen >> StartsWatched);
    item.holds |= started & oneByteWatched_;
    if ((started & ~oneByteWatched_) != 0)
        Search(item.text, started & ~oneByteWatched_, item);
}

bool ItemReader::TakeItem(Item& item) {
    item.text = {};
    kept_.clear();
    window_.clear();
    if (AtEnd()) {
        item.holds = 0;
        return false;
    }
    reading_ = &item;
    SkipBlanks();
    Roles seen = 0;
    if (Peek() == Quote) {
        Skip();
        seen = TakeUntil(EndsQuotedItem, item);
        if (Peek() == Quote)
            Skip();
    } else {
        seen = TakeUntil(EndsItem, item);
    }
    SkipRestOfItem();
    reading_ = nullptr;
    Found(seen, item);
    return true;
}

bool ItemReader::Next(Item& item) {
    item.cut = false;
    item.holds = emptyWatched_;
    // Most items are not quoted, end with their line end inside the chunk and are no longer
    // than the kept bytes: they are read here in one pass, their text left in the chunk.
    const auto* chunk = reinterpret_cast<const unsigned char*>(chunk_.get());
    const auto* at = chunk + position_;
    Roles roles = roles_[*at];
    while ((roles & Blank) != 0)
        roles = roles_[*++at];
    if ((roles & OpensQuote) != 0)
        return TakeItem(item);
    const auto* start = at;
    // Most bytes have no role: one test each.
    Roles seen = 0;
    for (;;) {
        if (roles == 0) {
            roles = roles_[*++at];
            continue;
        }
        if ((roles & EndsItem) != 0)
            break;
        seen |= roles;
        roles = roles_[*++at];
    }
    // Its end lies in the chunk, and for a CR the byte after it too (the role is bit 0).
    const auto end = static_cast<std::size_t>(at - chunk);
    const auto length = static_cast<std::size_t>(at - start);
    if (end + (roles & CarriageReturn) >= chunkLength_ || length > keptLength_)
        return TakeItem(item);
    item.text = std::string_view(reinterpret_cast<const char*>(start), length);
    position_ = end + ((roles & CarriageReturn) != 0 && at[1] == LF ? 2 : 1);
    if (seen != 0)
        Found(seen, item);
    return true;
}

} // namespace store
