/*
 * Each accessor checks its offset and width against the array size N before joining or splitting
 * bytes, lowest byte first.
 */
#pragma once
// Bounds-checked little-endian access to a byte buffer. An access outside the
// buffer throws std::out_of_range instead of touching memory it does not own.

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace store {

template <std::size_t N> void CheckRange(std::size_t offset, std::size_t width) {
    // Checking offset <= N first lets width > N - offset stand in for offset + width > N without
    // overflow; with N = 8, offset 6 and width 4, 4 > 2 throws.
    if (offset > N || width > N - offset)
        throw std::out_of_range("record field outside the record");
}

template <std::size_t N>
std::uint32_t ReadUInt32LE(const std::array<std::uint8_t, N>& bytes, std::size_t offset) {
    CheckRange<N>(offset, 4);
    // The bytes 01 02 03 04 at the offset read as 0x04030201.
    return static_cast<std::uint32_t>(bytes[offset]) |
           static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

template <std::size_t N>
void WriteUInt32LE(std::array<std::uint8_t, N>& bytes, std::size_t offset, std::uint32_t value) {
    CheckRange<N>(offset, 4);
    for (std::size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

template <std::size_t N>
std::uint16_t ReadUInt16LE(const std::array<std::uint8_t, N>& bytes, std::size_t offset) {
    CheckRange<N>(offset, 2);
    // Both bytes are promoted to int before the shift, so no high bits are lost before the cast.
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

template <std::size_t N>
void WriteUInt16LE(std::array<std::uint8_t, N>& bytes, std::size_t offset, std::uint16_t value) {
    CheckRange<N>(offset, 2);
    bytes[offset] = static_cast<std::uint8_t>(value);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

} // namespace store
