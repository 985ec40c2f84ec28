#pragma once

#include <QImage>
#include <array>

// The classic 16-colour display palette; both pictures are stored in it.
using Palette16 = std::array<QRgb, 16>;
const Palette16& StandardPalette16();

// Maps every pixel of `image` to the nearest palette entry (no dithering: thin outlines stay
// crisp). Pixels at most half transparent become palette index 0 and are marked transparent.
QImage QuantiseTo16(const QImage& image, const Palette16& palette);
