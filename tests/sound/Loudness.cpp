#include "Loudness.h"

#include "CRecording.h"
#include "tools/sounds/Biquad.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

// The two stages of the K-weighting: a shelf of about +4 dB above 2 kHz for the head, then a
// high-pass at 38 Hz. BS.1770 gives their coefficients at 48 kHz; these are the analogue
// prototypes they come from, mapped to any rate by the bilinear transform.
Biquad HeadShelf(int rate) {
    const double k = std::tan(std::numbers::pi * 1681.974450955533 / rate);
    const double q = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

Biquad HighPass(int rate) {
    const double k = std::tan(std::numbers::pi * 38.13547087602444 / rate);
    const double q = 0.5003270373238773;
    const double a0 = 1 + k / q + k * k;
    return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

double ToLufs(double meanSquare) {
    return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare)
                          : -std::numeric_limits<double>::infinity();
}

// Mean square of the K-weighted signal, summed over the channels, for every 400 ms block
// that starts 100 ms after the previous one.
std::vector<double> BlockPowers(const CRecording& r) {
    const std::int64_t block = r.FramesIn(0.4);
    const std::int64_t step = r.FramesIn(0.1);
    const std::int64_t frames = std::max(r.Frames(), block);
    std::vector<double> squares(static_cast<std::size_t>(frames), 0.0);
    for (int c = 0; c < r.Channels(); ++c) {
        Biquad shelf = HeadShelf(r.Rate());
        Biquad highPass = HighPass(r.Rate());
        for (std::int64_t f = 0; f < frames; ++f) {
            const double y = highPass(shelf(f < r.Frames() ? r.At(f, c) : 0.0));
            squares[static_cast<std::size_t>(f)] += y * y;
        }
    }
    std::vector<double> powers;
    for (std::int64_t start = 0; start + block <= frames; start += step) {
        double sum = 0;
        for (std::int64_t f = start; f < start + block; ++f)
            sum += squares[static_cast<std::size_t>(f)];
        powers.push_back(sum / static_cast<double>(block));
    }
    return powers;
}

double MeanAbove(const std::vector<double>& powers, double gateLufs) {
    double sum = 0;
    int count = 0;
    for (double p : powers)
        if (ToLufs(p) > gateLufs) {
            sum += p;
            ++count;
        }
    return count > 0 ? sum / count : 0;
}

} // namespace

double IntegratedLoudness(const CRecording& recording) {
    if (recording.Rate() <= 0)
        return -std::numeric_limits<double>::infinity();
    const std::vector<double> powers = BlockPowers(recording);
    const double relativeGate = ToLufs(MeanAbove(powers, -70.0)) - 10.0;
    return ToLufs(MeanAbove(powers, std::max(relativeGate, -70.0)));
}

double MaxMomentaryLoudness(const CRecording& recording) {
    if (recording.Rate() <= 0)
        return -std::numeric_limits<double>::infinity();
    const std::vector<double> powers = BlockPowers(recording);
    return ToLufs(powers.empty() ? 0 : *std::max_element(powers.begin(), powers.end()));
}
