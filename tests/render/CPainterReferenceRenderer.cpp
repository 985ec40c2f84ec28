#include "tests/render/CPainterReferenceRenderer.h"

#include "game/CGame.h"
#include "platform/CWindowHandle.h"
#include "render/CSoftwareRenderer.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr QRgb kFieldColour = qRgb(0, 128, 0);
constexpr QRgb kBubbleColour = qRgb(0, 255, 0);
constexpr QRgb kBurstColour = qRgb(255, 255, 0);
constexpr int kBackMarginRight = 20;
constexpr int kBackMarginBottom = 200;

std::int64_t LineOffset(std::int64_t k, std::int64_t d, std::int64_t n) {
    const std::int64_t magnitude = (2 * k * std::abs(d) + n - 1) / (2 * n);
    return d < 0 ? -magnitude : magnitude;
}

// From `from` up to, not including, `to`; each pixel a logical 1 x 1 square.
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

void CPainterReferenceRenderer::Draw() {
    if (m_window == nullptr || m_game == nullptr) {
        return;
    }
    double ratio = m_window->DevicePixelRatio();
    if (!(ratio > 0.0) || !std::isfinite(ratio)) {
        ratio = 1.0;
    }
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
    painter.setRenderHint(QPainter::Antialiasing, false);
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

QRect CPainterReferenceRenderer::BackRect() const {
    return QRect(0, 0, m_playRect.right + kBackMarginRight, m_playRect.bottom + kBackMarginBottom);
}

void CPainterReferenceRenderer::DrawBubble(const CBubble& bubble, QPainter& painter) const {
    const QRect box = CSoftwareRenderer::BubbleBox(bubble);
    if (!box.intersects(BackRect())) {
        return;
    }
    QPainterPath circle;
    circle.addEllipse(QRectF(box));
    painter.fillPath(circle, QColor(kBubbleColour));
}

void CPainterReferenceRenderer::DrawBurst(const CBurst& burst, QPainter& painter) const {
    const auto rays = CSoftwareRenderer::BurstRays(burst);
    const QRect bounds = BackRect();
    for (const QLine& ray : rays) {
        FillLine(painter, ray.p1(), ray.p2(), bounds, QColor(kBurstColour));
    }
}
