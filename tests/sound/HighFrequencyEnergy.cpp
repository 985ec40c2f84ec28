/*
 * Measures how much of one channel's energy lies above a frequency, either as a share of the whole
 * recording or window by window. Both ways fill a zero-padded buffer, transform it in place and
 * sum the squared magnitudes of the bins. The sums are not scaled by the transform's size, so
 * compare only those from transforms of equal length.
 */
#include "HighFrequencyEnergy.h"

#include "CRecording.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <utility>
#include <vector>

namespace {

// In-place radix-2 FFT; the size is a power of two.
void Transform(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Puts the input in bit-reversed order, which the passes below need; j counts from the top bit
    // down, for n = 8 as 4, 2, 6, 1, 5, 3, 7. Without i < j a second swap would undo the first.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const std::complex<double> turn = std::polar(1.0, -2 * std::numbers::pi / length);
        for (std::size_t start = 0; start < n; start += length) {
            std::complex<double> w = 1;
            for (std::size_t k = 0; k < length / 2; ++k, w *= turn) {
                const std::complex<double> even = a[start + k];
                const std::complex<double> odd = w * a[start + k + length / 2];
                a[start + k] = even + odd;
                a[start + k + length / 2] = even - odd;
            }
        }
    }
}

// Energy of the bins above `frequency` Hz; both halves of the spectrum count.
double EnergyAbove(const std::vector<std::complex<double>>& bins, int rate, double frequency) {
    const std::size_t n = bins.size();
    double above = 0;
    // Bins past n / 2 mirror the lower ones: at 44100 Hz and n = 256, bin 250 counts as bin 6,
    // about 1034 Hz.
    for (std::size_t k = 0; k < n; ++k)
        if (static_cast<double>(std::min(k, n - k)) * rate / n > frequency)
            above += std::norm(bins[k]);
    return above;
}

} // namespace

double EnergyShareAbove(const CRecording& recording, int channel, double frequency) {
    std::size_t n = 1;
    while (n < static_cast<std::size_t>(recording.Frames()))
        n <<= 1;
    // Padding with silence keeps every frame's energy (Parseval) and only interpolates the bins.
    std::vector<std::complex<double>> bins(n);
    for (std::int64_t f = 0; f < recording.Frames(); ++f)
        bins[static_cast<std::size_t>(f)] = recording.At(f, channel);
    Transform(bins);
    // The comparison is strict, so a limit of 0 would leave out the constant part; -1 takes in
    // every bin.
    const double total = EnergyAbove(bins, recording.Rate(), -1);
    return total > 0 ? EnergyAbove(bins, recording.Rate(), frequency) / total : 0;
}

std::vector<double> EnergiesAbove(const CRecording& recording, int channel, double frequency) {
    // Must stay a power of two for the transform, and so must kWindowStep.
    constexpr std::size_t kWindow = 2 * kWindowStep;
    std::vector<double> energies;
    for (std::int64_t start = 0; start < recording.Frames(); start += kWindowStep) {
        std::vector<std::complex<double>> bins(kWindow);
        for (std::size_t i = 0; i < kWindow; ++i) {
            const std::int64_t f = start + static_cast<std::int64_t>(i);
            // The window keeps the leakage of loud low tones far below a click.
            const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / kWindow);
            bins[i] = f < recording.Frames() ? hann * recording.At(f, channel) : 0.0;
        }
        Transform(bins);
        energies.push_back(EnergyAbove(bins, recording.Rate(), frequency));
    }
    return energies;
}
