#include "render/CSoftwareRenderer.h"

#include "game/CGame.h"
#include "platform/CWindowHandle.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

constexpr QRgb kFieldColour = qRgb(0, 128, 0);
constexpr QRgb kBubbleColour = qRgb(0, 255, 0);
constexpr QRgb kBurstColour = qRgb(255, 255, 0);

// The back image reaches this far beyond the play area, so that bubbles rising from below and
// rays crossing the edges are drawn whole before the copy cuts them off.
constexpr int kBackMarginRight = 20;
constexpr int kBackMarginBottom = 200;

// Slightly less than pi/4: this is what puts ray 6 one column left of the centre.
constexpr double kRayAngleStep = 0.785398163375;

// Far beyond any image, and small enough that the line arithmetic below cannot overflow.
constexpr int kCoordinateLimit = 1 << 29;

// Converts toward zero, as the game converts everywhere; values beyond the limit saturate.
int Trunc(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int>(std::clamp(value, double(-kCoordinateLimit), double(kCoordinateLimit)));
}

// k steps of n along a line that moves by d in total: k * d / n rounded to the nearest pixel,
// halves toward the start.
std::int64_t LineOffset(std::int64_t k, std::int64_t d, std::int64_t n) {
    const std::int64_t magnitude = (2 * k * std::abs(d) + n - 1) / (2 * n);
    return d < 0 ? -magnitude : magnitude;
}

// A one-pixel line as a line-to lights it: from `from` up to, not including, `to`. Each pixel is
// filled as a logical 1 x 1 square, so the line keeps its place and stays crisp at any device
// pixel ratio (a QPen of width 1 would sit half a pixel off at a ratio of 2). Only the pixels
// whose major coordinate lies within `bounds` are visited: a long ray costs no more than the image
// is wide.
void FillLine(QPainter& painter, QPoint from, QPoint to, const QRect& bounds,
              const QColor& colour) {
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
    for (std::int64_t k = first; k <= last; ++k) {
        const int x = int(from.x() + LineOffset(k, dx, n));
        const int y = int(from.y() + LineOffset(k, dy, n));
        painter.fillRect(QRect(x, y, 1, 1), colour);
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

    // Device pixels, so that drawing in logical coordinates stays sharp on a high-density screen.
    const double width = (double(m_playRect.right) + kBackMarginRight) * ratio;
    const double height = (double(m_playRect.bottom) + kBackMarginBottom) * ratio;
    if (!(width >= 1.0 && height >= 1.0 && width * height < double(1 << 30))) {
        return;
    }
    QImage back(int(std::ceil(width)), int(std::ceil(height)), QImage::Format_RGB32);
    if (back.isNull()) {
        return;
    }
    back.setDevicePixelRatio(ratio);

    QPainter painter(&back);
    if (!painter.isActive()) {
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing, false);

    // At a fractional ratio the edges of the play area fall inside device pixels; the field covers
    // those pixels whole, so that the window's copy of the area shows no unset seam. Outside the
    // field the image stays unset: the window shows only the play area.
    const QRectF playArea(m_playRect.left, m_playRect.top, m_width, m_height);
    const QRectF fieldPixels(
        QRectF(playArea.topLeft() * ratio, playArea.size() * ratio).toAlignedRect());
    if (!playArea.isEmpty()) {
        painter.fillRect(QRectF(fieldPixels.topLeft() / ratio, fieldPixels.size() / ratio),
                         QColor(kFieldColour));
    }

    for (const CBubble& bubble : m_game->m_bubbles) {
        DrawBubble(bubble, painter);
    }
    for (const CBurst& burst : m_game->m_bursts) {
        DrawBurst(burst, painter);
    }
    painter.end();

    m_window->ShowFrame(back, QRect(m_playRect.left, m_playRect.top, m_width, m_height));
}

QRect CSoftwareRenderer::BackRect() const {
    return QRect(0, 0, m_playRect.right + kBackMarginRight, m_playRect.bottom + kBackMarginBottom);
}

QRect CSoftwareRenderer::BubbleBox(const CBubble& bubble) {
    const int left = Trunc(double(bubble.m_x) - bubble.m_radius);
    const int top = Trunc(double(bubble.m_y) - bubble.m_radius);
    const int right = Trunc(double(bubble.m_x) + bubble.m_radius);
    const int bottom = Trunc(double(bubble.m_y) + bubble.m_radius);
    return QRect(left, top, right - left, bottom - top);
}

std::array<QLine, CSoftwareRenderer::kRayCount> CSoftwareRenderer::BurstRays(const CBurst& burst) {
    std::array<QLine, kRayCount> rays;
    for (int i = 0; i < kRayCount; ++i) {
        const double angle = i * kRayAngleStep;
        const double dx = std::cos(angle) * burst.m_life;
        const double dy = std::sin(angle) * burst.m_life;
        rays[i] = QLine(Trunc(burst.m_x + dx * 0.5), Trunc(burst.m_y + dy * 0.5),
                        Trunc(burst.m_x + dx), Trunc(burst.m_y + dy));
    }
    return rays;
}

void CSoftwareRenderer::DrawBubble(const CBubble& bubble, QPainter& painter) const {
    const QRect box = BubbleBox(bubble);
    // A bubble entirely off the image (flung far away, say) is not built into a path at all.
    if (!box.intersects(BackRect())) {
        return;
    }
    // The outline has the fill's colour, so one fill of the inscribed ellipse draws both: every
    // pixel whose centre lies inside it, which keeps the circle within the box. drawEllipse is
    // not used: for whole-pixel boxes it takes a shortcut that leaves the top row out.
    QPainterPath circle;
    circle.addEllipse(QRectF(box));
    painter.fillPath(circle, QColor(kBubbleColour));
}

void CSoftwareRenderer::DrawBurst(const CBurst& burst, QPainter& painter) const {
    // All eight rays are worked out before the first is drawn.
    const std::array<QLine, kRayCount> rays = BurstRays(burst);
    const QRect bounds = BackRect();
    for (const QLine& ray : rays) {
        FillLine(painter, ray.p1(), ray.p2(), bounds, QColor(kBurstColour));
    }
}
