#pragma once

#include "sound/CSoundSink.h"

#include <cmath>

// A sound sink that plays nothing and keeps nothing but counts: how many cues, and how many at
// a position that is not a finite number. For long runs where a recording would grow.
class CSilentSoundSink : public CSoundSink {
public:
    void Play(SoundCue, float x, float z) override {
        ++m_plays;
        m_nonFinite += !std::isfinite(x) || !std::isfinite(z);
    }

    long long m_plays = 0;
    long long m_nonFinite = 0;
};
