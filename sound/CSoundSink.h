#pragma once

#include "sound/SoundCue.h"

// What the game needs of a sound player: start one effect at a place.
// x: pixels left (negative) or right of the listener; z: speed away from the listener, in
// units of 50 per second, which lowers the pitch.
class CSoundSink {
public:
    virtual ~CSoundSink() = default;
    virtual void Play(SoundCue cue, float x, float z) = 0;
};
