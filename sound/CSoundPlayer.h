#pragma once

#include "sound/CSoundSink.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class CWindowHandle;

// How the sound server's mixer lists the program's stream: its name and the icon's name in the
// desktop's icon theme. Empty ones leave what the server would show.
struct SoundStreamName {
    std::string application;
    std::string iconName;
};

// Plays the six effects of one game at a position and with a Doppler speed, on OpenAL Soft.
// With the sound flag off it never touches the audio system. A device that goes away (the
// sound server stopped or restarted) is opened again while effects are played, at most once
// a second, so the sound comes back within the game.
class CSoundPlayer : public CSoundSink {
public:
    // soundOn: 0 off, any other value on. Calls no audio service.
    explicit CSoundPlayer(int soundOn, SoundStreamName name = {});
    // Stops every effect at once and releases the audio system.
    ~CSoundPlayer() override;

    CSoundPlayer(const CSoundPlayer&) = delete;
    CSoundPlayer& operator=(const CSoundPlayer&) = delete;

    // Opens the audio device and loads the effects from "audio" under the current directory.
    // True when sound is off or everything started; false when the audio system did not.
    bool Init(CWindowHandle* window);
    // Starts `cue` at once, panned by x across the stereo field and moving at (0, 0, z × 50);
    // never waits for a sound, reads no file unless the device has to be opened again.
    void Play(SoundCue cue, float x, float z) override;

    // Milliseconds on a monotonic clock; the steady clock unless a test sets its own.
    using Clock = std::function<std::int64_t()>;
    void SetClock(Clock clock);

    // Off: sound off, for good. Created: on, not set up yet. Ready: set up; plays every cue whose
    // file loaded. Failed: the audio system did not start; silent for good. Lost: it was set
    // up, but the device went away; opened again by Play, at most once a second.
    enum class State { Off, Created, Ready, Failed, Lost };
    State GetState() const;
    // True while an effect still sounds, for callers that wait for the effects to end.
    bool IsSounding() const;

private:
    struct CAudio; // the device, context, buffers and sources
    // Opens the device afresh after it went away, unless the last try was under a second ago.
    void Reopen();

    std::unique_ptr<CAudio> m_audio;
    int m_enabled;
    SoundStreamName m_name;
    Clock m_clock;
    bool m_lost = false;
    std::optional<std::int64_t> m_lastOpenMs; // of the last reopening
};
