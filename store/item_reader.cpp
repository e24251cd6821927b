#include "store/item_reader.h"

namespace store {
namespace {

constexpr std::size_t ChunkSize = 64 * 1024;
constexpr int CR = '\r';
constexpr int LF = '\n';

bool IsLineEnd(int c) {
    return c == CR || c == LF;
}

} // namespace

int ItemReader::Peek() {
    if (position_ >= buffer_.size()) {
        if (endReached_)
            return -1;
        bufferStart_ += buffer_.size();
        buffer_.resize(ChunkSize);
        position_ = 0;
        std::size_t got = 0;
        // A read error ends the input like the end of the file.
        if (!file_.ReadAt(bufferStart_, buffer_.data(), buffer_.size(), got))
            got = 0;
        buffer_.resize(got);
        if (got == 0) {
            endReached_ = true;
            return -1;
        }
    }
    return static_cast<unsigned char>(buffer_[position_]);
}

bool ItemReader::AtEnd() {
    return Peek() < 0;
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

void ItemReader::SkipRestOfItem() {
    for (int c = Peek(); c >= 0; c = Peek()) {
        if (c == ',') {
            Skip();
            return;
        }
        if (IsLineEnd(c)) {
            SkipLineEnd();
            return;
        }
        Skip();
    }
}

bool ItemReader::Next(std::string& item) {
    item.clear();
    if (AtEnd())
        return false;
    while (Peek() == ' ' || Peek() == '\t')
        Skip();
    if (Peek() == '"') {
        Skip();
        for (int c = Peek(); c >= 0 && c != '"' && !IsLineEnd(c); c = Peek()) {
            item += static_cast<char>(c);
            Skip();
        }
        if (Peek() == '"')
            Skip();
        SkipRestOfItem();
        return true;
    }
    for (int c = Peek(); c >= 0 && c != ',' && !IsLineEnd(c); c = Peek()) {
        item += static_cast<char>(c);
        Skip();
    }
    SkipRestOfItem();
    return true;
}

} // namespace store
