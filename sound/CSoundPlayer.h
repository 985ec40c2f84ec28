#pragma once

#include "sound/CSoundSink.h"

#include <memory>

class CWindowHandle;

// Plays the six effects of one game at a position and with a Doppler speed, on OpenAL Soft.
// With the sound flag off it never touches the audio system.
class CSoundPlayer : public CSoundSink {
public:
    // soundOn: 0 off, any other value on. Calls no audio service.
    explicit CSoundPlayer(int soundOn);
    // Stops every effect at once and releases the audio system.
    ~CSoundPlayer() override;

    CSoundPlayer(const CSoundPlayer&) = delete;
    CSoundPlayer& operator=(const CSoundPlayer&) = delete;

    // Opens the audio device and loads the effects from "audio" under the current directory.
    // True when sound is off or everything started; false when the audio system did not.
    bool Init(CWindowHandle* window);
    // Starts `cue` at once, panned by x across the stereo field and moving at (0, 0, z × 50);
    // never blocks, reads no file.
    void Play(SoundCue cue, float x, float z) override;

    // Off: sound off, for good. Created: on, not set up yet. Ready: set up; plays every cue whose
    // file loaded. Failed: the audio system did not start; silent for good.
    enum class State { Off, Created, Ready, Failed };
    State GetState() const;
    // True while an effect still sounds, for callers that wait for the effects to end.
    bool IsSounding() const;

private:
    struct CAudio; // the device, context, buffers and sources
    std::unique_ptr<CAudio> m_audio;
    int m_enabled;
};
