/*
 * Turns ints and strings into bytes and back, with ReadUnsigned and WriteUnsigned as the one place
 * that knows the byte order. The first read that fails sets m_endedEarly, which nothing here
 * clears, so a caller can chain reads and ask once afterwards.
 */
#include "scores/CArchive.h"

#include <algorithm>
#include <limits>

static_assert(sizeof(int) == 4, "the file's ints are 32 bits");

CArchive::CArchive(std::span<const std::uint8_t> bytes) : m_loading(true), m_input(bytes) {}

CArchive::CArchive() : m_loading(false) {}

CArchive& CArchive::operator>>(int& value) {
    std::uint32_t raw = 0;
    if (ReadUnsigned(4, raw)) {
        // The bit pattern is kept, so the bytes FF FF FF FF come back as -1.
        value = static_cast<int>(raw);
    }
    return *this;
}

CArchive& CArchive::operator>>(std::string& value) {
    const std::size_t start = m_position;
    std::uint32_t length = 0;
    if (!ReadUnsigned(1, length)) {
        return *this;
    }
    if (length == kLongLength) {
        if (!ReadUnsigned(2, length)) {
            // The marker byte is already consumed here, so the position goes back to the string's
            // start.
            m_position = start;
            return *this;
        }
        // 0xFFFE is never written; read as it stands, it is the length 65534.
        if (length == kLength32Follows && !ReadUnsigned(4, length)) {
            m_position = start;
            return *this;
        }
    }
    // Checked against what is there before anything is allocated.
    if (length > Remaining()) {
        // The length itself was read without error, so ReadUnsigned has not set the flag and it is
        // set here.
        m_position = start;
        m_endedEarly = true;
        return *this;
    }
    value.assign(reinterpret_cast<const char*>(m_input.data() + m_position), length);
    m_position += length;
    return *this;
}

CArchive& CArchive::operator<<(int value) {
    WriteUnsigned(4, static_cast<std::uint32_t>(value));
    return *this;
}

CArchive& CArchive::operator<<(const std::string& value) {
    // WriteUnsigned checks the direction itself, but the insert at the end does not.
    if (m_loading) {
        return *this;
    }
    // A length beyond 32 bits cannot be expressed; writing the first 4 GiB keeps the file whole.
    const std::size_t length =
        std::min<std::size_t>(value.size(), std::numeric_limits<std::uint32_t>::max());
    // 254 still fits the single byte FE; 255 is the marker's own value and takes the 16-bit form.
    // A 300-byte string starts with FF 2C 01.
    if (length < kLongLength) {
        WriteUnsigned(1, static_cast<std::uint32_t>(length));
    } else if (length < kLength16Max) {
        WriteUnsigned(1, kLongLength);
        WriteUnsigned(2, static_cast<std::uint32_t>(length));
    } else {
        WriteUnsigned(1, kLongLength);
        WriteUnsigned(2, kLength32Follows);
        WriteUnsigned(4, static_cast<std::uint32_t>(length));
    }
    m_output.insert(m_output.end(), value.begin(),
                    value.begin() + static_cast<std::ptrdiff_t>(length));
    return *this;
}

bool CArchive::ReadUnsigned(std::size_t count, std::uint32_t& value) {
    if (!m_loading || m_endedEarly || count > Remaining()) {
        m_endedEarly = true;
        return false;
    }
    std::uint32_t result = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // The lowest byte comes first: 2C 01 gives 0x2C + 0x01 * 256 = 300.
        result |= static_cast<std::uint32_t>(m_input[m_position + i]) << (8 * i);
    }
    m_position += count;
    value = result;
    return true;
}

void CArchive::WriteUnsigned(std::size_t count, std::uint32_t value) {
    if (m_loading) {
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        m_output.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}
