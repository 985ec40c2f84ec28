#include "platform/DialogUnits.h"

#include "platform/DialogTemplate.h"

#include <cstdint>
#include <cstdlib>

namespace {

// a × b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
    const std::int64_t product = std::int64_t{a} * b;
    const std::int64_t rounded = (std::llabs(product) * 2 + c) / (std::int64_t{c} * 2);
    return static_cast<int>(product < 0 ? -rounded : rounded);
}

} // namespace

namespace DialogUnits {

QSize BaseUnits(const DialogTemplate& dialog) {
    // 8-point "MS Sans Serif" at 96 dpi: 6 pixels of average width, 13 of height.
    constexpr int kDesignPoints = 8;
    return {MulDiv(6, dialog.fontPoints, kDesignPoints),
            MulDiv(13, dialog.fontPoints, kDesignPoints)};
}

QRect ToPixels(const QRect& units, QSize baseUnits) {
    const int left = MulDiv(units.x(), baseUnits.width(), 4);
    const int top = MulDiv(units.y(), baseUnits.height(), 8);
    const int right = MulDiv(units.x() + units.width(), baseUnits.width(), 4);
    const int bottom = MulDiv(units.y() + units.height(), baseUnits.height(), 8);
    return {left, top, right - left, bottom - top};
}

} // namespace DialogUnits
