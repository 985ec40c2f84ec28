#pragma once

#include <vector>

class CRecording;

// The share of a channel's energy that lies above `frequency` Hz, from the spectrum of the
// whole recording.
double EnergyShareAbove(const CRecording& recording, int channel, double frequency);

// Energy above `frequency` Hz in frames of about 6 ms (256 frames, Hann window, half
// overlapping), from the first frame on: where a click sits shows as a frame far above its
// neighbours.
std::vector<double> EnergiesAbove(const CRecording& recording, int channel, double frequency);
