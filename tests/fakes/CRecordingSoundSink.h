#pragma once

#include "sound/CSoundSink.h"

#include <ostream>
#include <vector>

// A sound sink that keeps every Play in order, for tests to compare.
class CRecordingSoundSink : public CSoundSink {
public:
    struct CPlayed {
        SoundCue cue;
        float x;
        float z;

        bool operator==(const CPlayed&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const CPlayed& played) {
            return out << "{cue " << static_cast<int>(played.cue) << ", x " << played.x << ", z "
                       << played.z << "}";
        }
    };

    void Play(SoundCue cue, float x, float z) override { m_played.push_back({cue, x, z}); }

    std::vector<CPlayed> m_played;
};
