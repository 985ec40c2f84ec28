#pragma once

#include <array>

// The six effects, numbered as the sound files are listed.
enum class SoundCue : int {
    Pop = 0,
    LevelUp = 1,
    Cough1 = 2,
    Cough2 = 3,
    Cough3 = 4,
    Bing = 5,
};

inline constexpr int kSoundCueCount = 6;

// The effects' files in "audio/", in cue order: the build makes them under these names and
// the sound player loads them by them. The build reads the names from here.
inline constexpr std::array<const char*, kSoundCueCount> kSoundFiles = {
    "pop.wav", "levelup.wav", "cough1.wav", "cough2.wav", "cough3.wav", "bing.wav"};
