#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The scores file's serialisation: signed 32-bit little-endian ints and strings as a length in
// one of three forms followed by the bytes. A loading archive reads a byte buffer and never
// reads past its end; a storing archive collects the bytes written.
class CArchive {
public:
    // Loads from `bytes`, which must outlive the archive.
    explicit CArchive(std::span<const std::uint8_t> bytes);
    // Stores into a buffer of its own.
    CArchive();

    bool IsLoading() const { return m_loading; }
    bool IsStoring() const { return !m_loading; }

    // A read that finds fewer bytes than it needs consumes nothing, leaves its target as it was
    // and marks the archive as ended early; from then on every read fails the same way. Writing
    // into a loading archive, or reading from a storing one, does nothing but fail.
    CArchive& operator>>(int& value);
    CArchive& operator>>(std::string& value);
    CArchive& operator<<(int value);
    // Writes the shortest length form that fits.
    CArchive& operator<<(const std::string& value);

    bool EndedEarly() const { return m_endedEarly; }
    // Bytes a loading archive has not read yet.
    std::size_t Remaining() const { return m_input.size() - m_position; }
    // What a storing archive holds so far.
    const std::vector<std::uint8_t>& Bytes() const { return m_output; }

    // The length forms: one byte below kLongLength; kLongLength, then 16 bits below
    // kLength16Max; kLongLength, kLength32Follows, then 32 bits.
    static constexpr std::uint8_t kLongLength = 0xFF;
    static constexpr std::uint16_t kLength16Max = 0xFFFE;
    static constexpr std::uint16_t kLength32Follows = 0xFFFF;

private:
    // Takes `count` bytes as an unsigned little-endian value, or ends early.
    bool ReadUnsigned(std::size_t count, std::uint32_t& value);
    void WriteUnsigned(std::size_t count, std::uint32_t value);

    bool m_loading;
    bool m_endedEarly = false;
    std::span<const std::uint8_t> m_input;
    std::size_t m_position = 0;
    std::vector<std::uint8_t> m_output;
};
