#include "tests/render/CPainterReferenceRenderer.h"

#include "game/CGame.h"
#include "platform/CWindowHandle.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The design's colours, and its back bitmap: from the client area's origin to 20 pixels beyond
// the play area's right edge and 200 beyond its bottom edge.
constexpr QRgb kFieldColour = qRgb(0, 128, 0);
constexpr QRgb kBubbleColour = qRgb(0, 255, 0);
constexpr QRgb kBurstColour = qRgb(255, 255, 0);
constexpr int kBackRight = 20;
constexpr int kBackBelow = 200;
// A ray's angle grows by this, from the +x axis toward +y.
constexpr double kRayStep = 0.785398163375;

// Toward zero. The tests' shapes stay well inside int.
int Trunc(double value) {
    return static_cast<int>(std::trunc(value));
}

// A ray as a line-to draws it: Qt's own one-pixel line from `from` to `to`, less its end
// point, each pixel a logical 1 x 1 fillRect of `painter`, within `bounds`. The line goes through
// a scratch image of its own, so that the end point left out is this line's alone. The rays in
// the play area are level, upright or diagonal, whose pixels every rasteriser places alike;
// only near the back image's zero edges, outside the play area, does truncation toward zero
// bend a ray.
void FillLine(QPainter& painter, QPoint from, QPoint to, const QRect& bounds,
              const QColor& colour) {
    const QRect box = QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                            QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())))
                          .intersected(bounds);
    if (from == to || box.isEmpty()) {
        return;
    }
    QImage scratch(box.size(), QImage::Format_RGB32);
    scratch.fill(Qt::black);
    QPainter line(&scratch);
    line.setRenderHint(QPainter::Antialiasing, false);
    line.setPen(QPen(Qt::white, 0));
    line.translate(-box.topLeft());
    line.drawLine(from, to);
    line.end();
    for (int y = 0; y < scratch.height(); ++y) {
        for (int x = 0; x < scratch.width(); ++x) {
            const QPoint pixel = box.topLeft() + QPoint(x, y);
            if (scratch.pixel(x, y) == qRgb(255, 255, 255) && pixel != to) {
                painter.fillRect(QRect(pixel, QSize(1, 1)), colour);
            }
        }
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
    const QRect backRect = BackRect();
    QImage back(int(std::ceil(backRect.width() * ratio)), int(std::ceil(backRect.height() * ratio)),
                QImage::Format_RGB32);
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
    return QRect(0, 0, m_playRect.right + kBackRight, m_playRect.bottom + kBackBelow);
}

void CPainterReferenceRenderer::DrawBubble(const CBubble& bubble, QPainter& painter) const {
    const int left = Trunc(double(bubble.m_x) - bubble.m_radius);
    const int top = Trunc(double(bubble.m_y) - bubble.m_radius);
    const QRect box(QPoint(left, top), QPoint(Trunc(double(bubble.m_x) + bubble.m_radius) - 1,
                                              Trunc(double(bubble.m_y) + bubble.m_radius) - 1));
    if (!box.intersects(BackRect())) {
        return;
    }
    QPainterPath circle;
    circle.addEllipse(QRectF(box));
    painter.fillPath(circle, QColor(kBubbleColour));
}

void CPainterReferenceRenderer::DrawBurst(const CBurst& burst, QPainter& painter) const {
    std::array<QLine, 8> rays;
    for (int i = 0; i < 8; ++i) {
        const double dx = std::cos(i * kRayStep) * burst.m_life;
        const double dy = std::sin(i * kRayStep) * burst.m_life;
        rays[i] = QLine(Trunc(burst.m_x + dx * 0.5), Trunc(burst.m_y + dy * 0.5),
                        Trunc(burst.m_x + dx), Trunc(burst.m_y + dy));
    }
    const QRect bounds = BackRect();
    for (const QLine& ray : rays) {
        FillLine(painter, ray.p1(), ray.p2(), bounds, QColor(kBurstColour));
    }
}
