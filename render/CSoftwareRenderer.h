#pragma once

#include "render/CRenderer.h"

#include <QLine>
#include <QRect>
#include <array>

class CBubble;
class CBurst;
class QPainter;

// Composes every frame with QPainter in an off-screen image and shows its play area in one copy.
// Nothing is kept from one frame to the next.
class CSoftwareRenderer : public CRenderer {
public:
    static constexpr int kRayCount = 8;

    CSoftwareRenderer() = default;
    ~CSoftwareRenderer() override = default;

    // Called on every tick, after the game advanced: field, then bubbles, then bursts.
    void Draw() override;

    // The box a bubble's circle is inscribed in, as x, y, width and height: it covers
    // trunc(x - r) .. trunc(x + r) - 1 and trunc(y - r) .. trunc(y + r) - 1.
    static QRect BubbleBox(const CBubble& bubble);
    // A burst's eight rays, each from its start to its end; the end pixel is not drawn.
    static std::array<QLine, kRayCount> BurstRays(const CBurst& burst);

private:
    // The back image in logical pixels, from the client area's origin.
    QRect BackRect() const;
    void DrawBubble(const CBubble& bubble, QPainter& painter) const;
    void DrawBurst(const CBurst& burst, QPainter& painter) const;
};
