/*
 * Walks the chunks of a RIFF/WAVE byte buffer, checks the format against what the header file
 * allows, and can then write the same samples behind a fixed 44-byte header. Parse looks for the
 * format chunk first, hands it to ParseFormat, and stops at the first data chunk, so anything
 * after the samples is ignored. The fields those two fill are what Canonical works from, which is
 * why it needs the same buffer again. After a failed Parse the format fields may hold refused
 * values, so they mean something only when it returned true.
 */
#include "sound/CWaveHeader.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint16_t kFormatPcm = 0x0001;
constexpr std::uint16_t kFormatFloat = 0x0003;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// The GUID of an extensible format, after its leading 16-bit format code.
constexpr std::uint8_t kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
constexpr std::size_t kChunkHeader = 8;

// Little-endian, like every number in the format. Neither this nor U32 checks bounds: the caller
// has already made sure the bytes are there.
std::uint16_t U16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t U32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) |
           (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

bool IsTag(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
    return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

constexpr std::size_t kCanonicalHeader = 44;

// Stores the lowest `bytes` bytes of the value, lowest first, over existing elements; `out` must
// already have its full size.
void PutAt(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

void PutTagAt(std::vector<std::uint8_t>& out, std::size_t at, const char* tag) {
    std::memcpy(out.data() + at, tag, 4);
}

} // namespace

bool CWaveHeader::ParseFormat(std::span<const std::uint8_t> chunk) {
    if (chunk.size() < 16) {
        return false;
    }
    std::uint16_t format = U16(chunk, 0);
    // An extensible chunk keeps the real format code in the first two bytes of its GUID, at 24.
    // The fixed tail fills bytes 26 to 39, hence the minimum of 40.
    if (format == kFormatExtensible) {
        if (chunk.size() < 40 ||
            !std::equal(std::begin(kGuidTail), std::end(kGuidTail), chunk.begin() + 26)) {
            return false;
        }
        format = U16(chunk, 24);
    }
    m_channels = U16(chunk, 2);
    const std::uint32_t rate = U32(chunk, 4);
    const std::uint16_t blockAlign = U16(chunk, 12);
    m_bitsPerSample = U16(chunk, 14);
    m_float = format == kFormatFloat;
    const bool bitsFit =
        m_float ? (m_bitsPerSample == 32 || m_bitsPerSample == 64)
                : (m_bitsPerSample % 8 == 0 && m_bitsPerSample >= 8 && m_bitsPerSample <= 32);
    // The block size must agree with the other fields, as frames are later cut by it: 16-bit
    // stereo needs 2 * 16 / 8 = 4.
    if ((format != kFormatPcm && format != kFormatFloat) || !bitsFit || m_channels < 1 ||
        m_channels > 2 || rate < kMinRate || rate > kMaxRate ||
        blockAlign != m_channels * m_bitsPerSample / 8) {
        return false;
    }
    m_sampleRate = static_cast<int>(rate);
    return true;
}

bool CWaveHeader::Parse(std::span<const std::uint8_t> file) {
    *this = CWaveHeader();
    if (file.size() < 12 || !IsTag(file, 0, "RIFF") || !IsTag(file, 8, "WAVE")) {
        return false;
    }
    bool haveFormat = false;
    std::size_t at = 12;
    // `at` never passes the end of the file here, so the unsigned subtraction cannot wrap.
    while (file.size() - at >= kChunkHeader) {
        const std::size_t size = U32(file, at + 4);
        const std::size_t body = at + kChunkHeader;
        const std::size_t present = std::min(size, file.size() - body);
        if (IsTag(file, at, "fmt ")) {
            if (haveFormat || present < size || !ParseFormat(file.subspan(body, size))) {
                return false;
            }
            haveFormat = true;
        } else if (IsTag(file, at, "data")) {
            if (!haveFormat) {
                return false;
            }
            // Never zero, since ParseFormat let through at least one channel of 8 bits.
            const std::size_t frameBytes =
                static_cast<std::size_t>(m_channels) * m_bitsPerSample / 8;
            // Division drops a trailing partial frame: 1003 bytes of 4-byte frames give 250
            // frames, 1000 bytes.
            const std::size_t frames = present / frameBytes;
            if (frames == 0 || frames > static_cast<std::size_t>(m_sampleRate) * kMaxSeconds) {
                return false;
            }
            m_dataOffset = body;
            m_dataBytes = frames * frameBytes;
            return true;
        }
        if (present < size) {
            return false;
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1);
        // An odd-sized last chunk without its padding byte lands one past the end and is refused
        // here.
        if (at > file.size()) {
            return false;
        }
    }
    return false;
}

std::vector<std::uint8_t> CWaveHeader::Canonical(std::span<const std::uint8_t> file) const {
    const auto frameBytes = static_cast<std::uint32_t>(m_channels * m_bitsPerSample / 8);
    const auto rate = static_cast<std::uint32_t>(m_sampleRate);
    std::vector<std::uint8_t> out(kCanonicalHeader + m_dataBytes);
    PutTagAt(out, 0, "RIFF");
    // The RIFF size leaves out its own tag and size field, so it is 36 plus the samples. Parse's
    // limits keep that far below 32 bits: at most 192000 * 10 frames of 16 bytes, 30720000.
    PutAt(out, 4, static_cast<std::uint32_t>(kCanonicalHeader - 8 + m_dataBytes), 4);
    PutTagAt(out, 8, "WAVE");
    PutTagAt(out, 12, "fmt ");
    PutAt(out, 16, 16, 4);
    PutAt(out, 20, m_float ? kFormatFloat : kFormatPcm, 2);
    PutAt(out, 22, static_cast<std::uint32_t>(m_channels), 2);
    PutAt(out, 24, rate, 4);
    PutAt(out, 28, rate * frameBytes, 4);
    PutAt(out, 32, frameBytes, 2);
    PutAt(out, 34, static_cast<std::uint32_t>(m_bitsPerSample), 2);
    PutTagAt(out, 36, "data");
    PutAt(out, 40, static_cast<std::uint32_t>(m_dataBytes), 4);
    std::memcpy(out.data() + kCanonicalHeader, file.data() + m_dataOffset, m_dataBytes);
    return out;
}
