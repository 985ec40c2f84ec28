#include "render/CSoftwareRenderer.h"

#include "game/CGame.h"
#include "platform/CWindowHandle.h"
#include "platform/ImageArea.h"
#include "render/CScanLines.h"

#include <QImage>
#include <QRect>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr QRgb kFieldColour = qRgb(0, 128, 0);
constexpr QRgb kBubbleColour = qRgb(0, 255, 0);
constexpr QRgb kBurstColour = qRgb(255, 255, 0);

// Far beyond any image, and small enough that the line arithmetic below cannot overflow.
constexpr int kCoordinateLimit = 1 << 29;

// Converts toward zero, as the game converts everywhere; values beyond the limit saturate.
int Trunc(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int>(std::clamp(value, double(-kCoordinateLimit), double(kCoordinateLimit)));
}

// One coordinate of a line that moves by d in n steps: after k steps it has moved k * d / n,
// rounded to the nearest pixel with halves toward the start, here kept up step by step in whole
// numbers (|d| <= n, so it moves by at most one pixel a step).
class CLineCoordinate {
public:
    CLineCoordinate(std::int64_t start, std::int64_t k, std::int64_t d, std::int64_t n)
        : m_start(start), m_sign(d < 0 ? -1 : 1), m_rise(2 * std::abs(d)), m_run(2 * n) {
        const std::int64_t numerator = k * m_rise + n - 1;
        m_moved = numerator / m_run;
        m_remainder = numerator % m_run;
    }

    int Value() const { return int(m_start + m_sign * m_moved); }

    void Step() {
        m_remainder += m_rise;
        if (m_remainder >= m_run) {
            m_remainder -= m_run;
            ++m_moved;
        }
    }

private:
    std::int64_t m_start;
    std::int64_t m_sign;
    std::int64_t m_rise;
    std::int64_t m_run;
    std::int64_t m_moved;
    std::int64_t m_remainder;
};

// A one-pixel line as a line-to lights it: from `from` up to, not including, `to`. Each pixel is
// a logical 1 x 1 square, its device edges rounded as a painter rounds a filled rectangle's, so
// the line keeps its place and stays crisp at any device pixel ratio. Only the pixels whose
// major coordinate lies within `bounds` are visited: a long ray costs no more than the image is
// wide.
void FillLine(const CScanLines& lines, double ratio, QPoint from, QPoint to, const QRect& bounds,
              QRgb colour) {
    const std::int64_t dx = std::int64_t(to.x()) - from.x();
    const std::int64_t dy = std::int64_t(to.y()) - from.y();
    const std::int64_t n = std::max(std::abs(dx), std::abs(dy));
    if (n == 0) {
        return;
    }
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t start = xMajor ? from.x() : from.y();
    const std::int64_t step = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t low = xMajor ? bounds.left() : bounds.top();
    const std::int64_t high = xMajor ? bounds.right() : bounds.bottom();
    const std::int64_t first = std::max<std::int64_t>(0, step > 0 ? low - start : start - high);
    const std::int64_t last = std::min<std::int64_t>(n - 1, step > 0 ? high - start : start - low);
    if (first > last) {
        return;
    }
    CLineCoordinate x(from.x(), first, dx, n);
    CLineCoordinate y(from.y(), first, dy, n);
    if (ratio == 1.0) {
        for (std::int64_t k = first; k <= last; ++k, x.Step(), y.Step()) {
            lines.Set(x.Value(), y.Value(), colour);
        }
        return;
    }
    // A pixel left of or above the image, or two beyond its right or bottom edge, covers no
    // device pixel of it at any ratio of a half or more.
    const int reachRight = bounds.left() + bounds.width() + 2;
    const int reachBottom = bounds.top() + bounds.height() + 2;
    for (std::int64_t k = first; k <= last; ++k, x.Step(), y.Step()) {
        const int px = x.Value();
        const int py = y.Value();
        if (px >= 0 && py >= 0 && px < reachRight && py < reachBottom) {
            lines.Fill(qRound(px * ratio), qRound(py * ratio), qRound(px * ratio + ratio),
                       qRound(py * ratio + ratio), colour);
        }
    }
}

} // namespace

void CSoftwareRenderer::Draw() {
    if (m_window == nullptr || m_game == nullptr) {
        return;
    }
    double ratio = m_window->DevicePixelRatio();
    if (!(ratio > 0.0) || !std::isfinite(ratio)) {
        ratio = 1.0;
    }
    QImage& back = m_backs[m_next];
    if (!PrepareBack(back, ratio)) {
        return;
    }

    // At a fractional ratio the edges of the play area fall inside device pixels; the field covers
    // those pixels whole, so that the window's copy of the area shows no unset seam. Outside the
    // field the image is left as it was: the window shows only the play area.
    const QRect playArea(m_playRect.left, m_playRect.top, m_width, m_height);
    const QRect field = playArea.isEmpty() ? QRect() : DevicePixels(playArea, ratio);

    const CScanLines lines(back);
    lines.Fill(field, kFieldColour);

    m_circles.BeginFrame(ratio);
    for (const CBubble& bubble : m_game->m_bubbles) {
        DrawBubble(bubble, lines, ratio);
    }
    for (const CBurst& burst : m_game->m_bursts) {
        DrawBurst(burst, lines, ratio);
    }

    m_window->ShowFrame(back, playArea);
    m_next = 1 - m_next;
}

QRect CSoftwareRenderer::BackRect() const {
    return QRect(0, 0, m_playRect.right + kBackMarginRight, m_playRect.bottom + kBackMarginBottom);
}

bool CSoftwareRenderer::PrepareBack(QImage& back, double ratio) const {
    // Device pixels, so that drawing in logical coordinates stays sharp on a high-density screen.
    const double width = (double(m_playRect.right) + kBackMarginRight) * ratio;
    const double height = (double(m_playRect.bottom) + kBackMarginBottom) * ratio;
    if (!(width >= 1.0 && height >= 1.0 && width * height < double(1 << 30))) {
        return false;
    }
    const QSize size(int(std::ceil(width)), int(std::ceil(height)));
    if (back.size() != size || back.devicePixelRatio() != ratio) {
        back = QImage(size, QImage::Format_RGB32);
        back.setDevicePixelRatio(ratio);
    }
    return !back.isNull();
}

QRect CSoftwareRenderer::BubbleBox(const CBubble& bubble) {
    const int left = Trunc(double(bubble.m_x) - bubble.m_radius);
    const int top = Trunc(double(bubble.m_y) - bubble.m_radius);
    const int right = Trunc(double(bubble.m_x) + bubble.m_radius);
    const int bottom = Trunc(double(bubble.m_y) + bubble.m_radius);
    return QRect(left, top, right - left, bottom - top);
}

std::array<QLine, CSoftwareRenderer::kRayCount> CSoftwareRenderer::BurstRays(const CBurst& burst) {
    // The rays' directions, the same for every burst: worked out once.
    struct CDirection {
        double cos;
        double sin;
    };
    static const std::array<CDirection, kRayCount> kDirections = [] {
        std::array<CDirection, kRayCount> directions;
        for (int i = 0; i < kRayCount; ++i) {
            const double angle = i * BurstStar::kRayAngleStep;
            directions[i] = {std::cos(angle), std::sin(angle)};
        }
        return directions;
    }();
    std::array<QLine, kRayCount> rays;
    for (int i = 0; i < kRayCount; ++i) {
        const double dx = kDirections[i].cos * burst.m_life;
        const double dy = kDirections[i].sin * burst.m_life;
        rays[i] = QLine(Trunc(burst.m_x + dx * BurstStar::kRayStart),
                        Trunc(burst.m_y + dy * BurstStar::kRayStart), Trunc(burst.m_x + dx),
                        Trunc(burst.m_y + dy));
    }
    return rays;
}

void CSoftwareRenderer::DrawBubble(const CBubble& bubble, const CScanLines& lines, double ratio) {
    const QRect box = BubbleBox(bubble);
    // A bubble entirely off the image (flung far away, say) is not looked at further.
    if (!box.intersects(BackRect())) {
        return;
    }
    // The outline has the fill's colour, so the filled ellipse inscribed in the box is the whole
    // bubble: every pixel whose centre lies inside it, which keeps it within the box.
    lines.FillSpans(CEllipseSpans::CornerPixel(box, ratio), m_circles.Spans(box), kBubbleColour);
}

void CSoftwareRenderer::DrawBurst(const CBurst& burst, const CScanLines& lines,
                                  double ratio) const {
    // All eight rays are worked out before the first is drawn.
    const std::array<QLine, kRayCount> rays = BurstRays(burst);
    const QRect bounds = BackRect();
    for (const QLine& ray : rays) {
        FillLine(lines, ratio, ray.p1(), ray.p2(), bounds, kBurstColour);
    }
}
