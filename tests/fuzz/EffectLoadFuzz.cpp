// Feeds arbitrary bytes to the sound effects' loader as the content of an effect's file.
// Besides the sanitizers' findings it checks what a load promises: an accepted file decodes to
// no more frames than it holds, at most ten seconds at its own rate.

#include "sound/CEffectFile.h"
#include "sound/CWaveHeader.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    std::vector<short> mono;
    int sampleRate = 0;
    const bool loaded = CEffectFile::Decode(file, mono, sampleRate);
    CWaveHeader header;
    const bool accepted = header.Parse(file);
    Check(!loaded || accepted);
    Check(loaded == !mono.empty());
    if (loaded) {
        const std::size_t frameBytes =
            static_cast<std::size_t>(header.m_channels) * header.m_bitsPerSample / 8;
        Check(mono.size() <= header.m_dataBytes / frameBytes);
        Check(mono.size() <= static_cast<std::size_t>(sampleRate) * CWaveHeader::kMaxSeconds);
        Check(header.m_dataOffset + header.m_dataBytes <= size);
        // The rebuilt file is accepted again, as the same samples.
        CWaveHeader again;
        Check(again.Parse(header.Canonical(file)) && again.m_dataBytes == header.m_dataBytes);
    }
    return 0;
}
