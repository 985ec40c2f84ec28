#pragma once

#include <vector>

class CRecording;

// The share of a channel's energy that lies above `frequency` Hz, from the spectrum of the
// whole recording.
double EnergyShareAbove(const CRecording& recording, int channel, double frequency);

// Energy above `frequency` Hz in windows of 2 × kWindowStep frames (Hann, about 6 ms),
// one starting every kWindowStep frames from the first frame on: where a click sits shows as
// a window far above its neighbours.
inline constexpr int kWindowStep = 128;
std::vector<double> EnergiesAbove(const CRecording& recording, int channel, double frequency);
