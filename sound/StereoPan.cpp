#include "sound/StereoPan.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// OpenAL Soft 1.19 pans a mono source on a stereo pair through a first-order ambisonic
// decode: at an azimuth a towards one side it widens the front by 1.5 (phi = min(1.5 a, 90°))
// and gives the near speaker 0.5 + 0.5 sin phi + kFront cos phi and the far one
// 0.5 - 0.5 sin phi + kFront cos phi. Placed as the game places it, at (x, 0, 50), anything
// beyond x = ±30 ends up almost in one ear and the middle 1.5 dB quieter than the sides. So
// the player picks the pan it wants, solves for the azimuth whose gains have that ratio,
// and evens out the level with the source's gain.

namespace {

constexpr double kPi = std::numbers::pi;
// Half the width of the play area: the pan reaches a side there.
constexpr double kHalfWidth = 200.0;
// OpenAL Soft 1.19's front widening, and the weight its stereo decode gives the front-back
// component, times that component's normalisation (the square root of 3).
constexpr double kFrontWidening = 1.5;
constexpr double kFront = 0.0552305643 * 1.7320508076;

// Near and far speaker gains of OpenAL Soft at the widened azimuth phi.
double NearGain(double phi) {
    return 0.5 + 0.5 * std::sin(phi) + kFront * std::cos(phi);
}
double FarGain(double phi) {
    return 0.5 - 0.5 * std::sin(phi) + kFront * std::cos(phi);
}
double Power(double phi) {
    return NearGain(phi) * NearGain(phi) + FarGain(phi) * FarGain(phi);
}

} // namespace

SourcePlacement PlaceOnStereoField(float x) {
    // Constant-power pan: far and near gains cos and sin of (1 + side) × 45°.
    const double side = std::min(std::abs(static_cast<double>(x)) / kHalfWidth, 1.0);
    const double ratio = std::tan(kPi / 4 * (1 - side)); // far gain over near gain

    // FarGain(phi) = ratio × NearGain(phi), written as A sin phi - B cos phi = C.
    const double a = (1 + ratio) / 2;
    const double b = kFront * (1 - ratio);
    const double c = (1 - ratio) / 2;
    const double phi = std::atan2(b, a) + std::asin(std::clamp(c / std::hypot(a, b), -1.0, 1.0));
    const double azimuth = std::clamp(phi, 0.0, kPi / 2) / kFrontWidening;

    const double sourceX = std::copysign(kSourceZ * std::tan(azimuth), static_cast<double>(x));
    // The middle is the quietest place on OpenAL's pair: every other place is brought down
    // to it, so that the source's gain never needs to exceed 1.
    const double gain = std::sqrt(Power(0) / Power(phi));
    return {static_cast<float>(sourceX), static_cast<float>(gain)};
}
