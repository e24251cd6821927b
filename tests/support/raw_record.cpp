/*
 * Implements RawRecord. The constructor fills the 808 bytes from a Mersenne Twister seeded with
 * `seed`. Every named setter comes down to Number or Text, which write at fixed offsets through
 * Put or bytes_.at. Record copies the finished bytes into the program's record type, and each
 * setter returns *this so fixture code can chain them.
 */
#include "tests/support/raw_record.h"

#include <algorithm>
#include <random>
#include <stdexcept>

namespace testing_support {

RawRecord::RawRecord(std::uint32_t seed) : bytes_(Size, '\0') {
    std::mt19937 random(seed);
    for (char& byte : bytes_)
        byte = static_cast<char>(static_cast<std::uint8_t>(random()));
}

RawRecord& RawRecord::Number(std::size_t offset, std::size_t width, std::int64_t value) {
    // Little-endian, two's complement.
    auto bits = static_cast<std::uint64_t>(value);
    // For example, value -2 at width 4 becomes FE FF FF FF, and bits above width * 8 are dropped;
    // bytes_.at throws out_of_range past the end.
    for (std::size_t i = 0; i < width; ++i, bits >>= 8)
        bytes_.at(offset + i) = static_cast<char>(static_cast<std::uint8_t>(bits & 0xFF));
    return *this;
}

RawRecord& RawRecord::Text(std::size_t offset, std::size_t width, const std::string& text) {
    // Text is cut to `width` and then padded with blanks, so "ab" at width 4 gives "ab  ".
    std::string field = text.substr(0, std::min(text.size(), width));
    field.resize(width, ' ');
    return Put(offset, field);
}

RawRecord& RawRecord::Put(std::size_t offset, const std::string& bytes) {
    // The check is split into two comparisons so that offset + size can never overflow.
    if (offset > Size || bytes.size() > Size - offset)
        throw std::out_of_range("bytes past the end of the record");
    bytes_.replace(offset, bytes.size(), bytes);
    return *this;
}

RawRecord& RawRecord::RaceState(int k, std::int32_t value) {
    if (k < 0 || k > 39)
        throw std::out_of_range("race state entry outside 0 to 39");
    // Entry 2, for example, lands at 116 + 8 = 124.
    return Number(116 + 4 * static_cast<std::size_t>(k), 4, value);
}

RawRecord& RawRecord::Cars(int k, std::int32_t value) {
    if (k < 1 || k > 60)
        throw std::out_of_range("car entry outside 1 to 60");
    // Entry 1 sits at 532 and entry 60 at 532 + 236 = 768, whose last byte, 771, is just before
    // CurrentCar at 772.
    return Number(532 + 4 * static_cast<std::size_t>(k - 1), 4, value);
}

RawRecord& RawRecord::Levels(store::LevelKind kind, std::int32_t level, std::int32_t maximum) {
    switch (kind) {
    case store::LevelKind::Armor:
        return ArmorLevel(level).ArmorMax(maximum);
    case store::LevelKind::Power:
        return PowerLevel(level).PowerMax(maximum);
    case store::LevelKind::Offence:
        break;
    }
    // Offence, and any value outside the three named kinds, ends up writing the offence fields.
    return OffenceLevel(level).OffenceMax(maximum);
}

store::SavedGameRecord RawRecord::Record() const {
    store::SavedGameRecord::Bytes bytes{};
    // The check depends only on the two sizes, so if the program's record size ever differs from
    // Size, every call throws.
    if (bytes.size() != bytes_.size())
        throw std::length_error("the program's record is not " + std::to_string(Size) + " bytes");
    for (std::size_t i = 0; i < Size; ++i)
        bytes[i] = static_cast<std::uint8_t>(bytes_[i]);
    return store::SavedGameRecord(bytes);
}

} // namespace testing_support
