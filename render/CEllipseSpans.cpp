#include "render/CEllipseSpans.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>

namespace {

// A bound on the shapes kept: far more than the radii and ratios of any game, but a shape that
// changes every frame (a ratio whose corners never repeat) cannot grow the table without end.
constexpr std::size_t kShapeLimit = 4096;

} // namespace

QPoint CEllipseSpans::CornerPixel(const QRect& box, double ratio) {
    return QPoint(int(std::floor(box.x() * ratio)), int(std::floor(box.y() * ratio)));
}

void CEllipseSpans::BeginFrame(double ratio) {
    if (ratio != m_ratio || m_shapes.size() >= kShapeLimit) {
        m_shapes.clear();
        m_ratio = ratio;
    }
}

const std::vector<CEllipseSpans::CSpan>& CEllipseSpans::Spans(const QRect& box) {
    const QPoint corner = CornerPixel(box, m_ratio);
    const CShape shape{box.width(), box.height(), box.x() * m_ratio - corner.x(),
                       box.y() * m_ratio - corner.y()};
    auto found = m_shapes.find(shape);
    if (found == m_shapes.end()) {
        found = m_shapes.emplace(shape, Rasterise(shape)).first;
    }
    return found->second;
}

std::size_t CEllipseSpans::CShapeHash::operator()(const CShape& shape) const {
    const std::size_t size = std::size_t(shape.width) * 1000003u + std::size_t(shape.height);
    return size ^ (std::hash<double>()(shape.cornerX) * 31u) ^ std::hash<double>()(shape.cornerY);
}

std::vector<CEllipseSpans::CSpan> CEllipseSpans::Rasterise(const CShape& shape) const {
    // The same fill as a bubble's own path: aliased, the pixels whose centres the flattened
    // outline holds.
    const int width = int(std::ceil(shape.width * m_ratio + shape.cornerX)) + 1;
    const int height = int(std::ceil(shape.height * m_ratio + shape.cornerY)) + 1;
    std::vector<CSpan> spans;
    QImage mask(width, height, QImage::Format_RGB32);
    if (mask.isNull()) {
        return spans;
    }
    constexpr QRgb kClear = qRgb(0, 0, 0);
    mask.fill(kClear);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setTransform(QTransform(m_ratio, 0.0, 0.0, m_ratio, shape.cornerX, shape.cornerY));
        QPainterPath outline;
        outline.addEllipse(QRectF(0.0, 0.0, shape.width, shape.height));
        painter.fillPath(outline, QColor(Qt::white));
    }
    for (int row = 0; row < height; ++row) {
        const auto* line = reinterpret_cast<const QRgb*>(mask.constScanLine(row));
        for (int x = 0; x < width;) {
            if (line[x] == kClear) {
                ++x;
                continue;
            }
            const int left = x;
            while (x < width && line[x] != kClear) {
                ++x;
            }
            spans.push_back({row, left, x});
        }
    }
    return spans;
}
