#pragma once

#include "render/BurstStar.h"
#include "render/CEllipseSpans.h"
#include "render/CRenderer.h"

#include <QImage>
#include <QLine>
#include <QRect>
#include <array>

class CBubble;
class CBurst;
class CScanLines;

// Composes every frame in an off-screen image, writing straight into its scan lines, and shows
// its play area in one copy. Two images take turns, since the window keeps the one it shows;
// both are kept from one frame to the next (each frame covers the play area whole; the rest is
// never shown), and so are the rows of each bubble size.
class CSoftwareRenderer : public CRenderer {
public:
    static constexpr int kRayCount = BurstStar::kRayCount;
    // The back image reaches this far beyond the play area, so that bubbles rising from below
    // and rays crossing the edges are drawn whole before the copy cuts them off.
    static constexpr int kBackMarginRight = 20;
    static constexpr int kBackMarginBottom = 200;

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
    // Makes the back image again when the window's ratio or the play area asks for another
    // size; false when there can be none.
    bool PrepareBack(QImage& back, double ratio) const;
    void DrawBubble(const CBubble& bubble, const CScanLines& lines, double ratio);
    void DrawBurst(const CBurst& burst, const CScanLines& lines, double ratio) const;

    // Device pixels, carrying the window's ratio. The next frame is drawn into m_backs[m_next].
    std::array<QImage, 2> m_backs;
    int m_next = 0;
    CEllipseSpans m_circles;
};
