#include "tools/pictures/Pictures.h"

#include <QColor>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <QTransform>
#include <cmath>

namespace {

// Drawn at this multiple of the final size and scaled down, so edges get soft before they are
// quantised.
constexpr double kOversample = 4.0;

constexpr double kBaseline = 70.0;
constexpr double kSlant = 0.24; // of the script, dx per unit of height
constexpr double kNibWidth = 5.4;
constexpr double kNibAngleDeg = 38.0;
constexpr double kHairline = 1.4;

// The letters of the name as pen strokes, upright; the slant is applied afterwards.
QPainterPath NameStrokes() {
    QPainterPath p;
    // Z: arched top, a sharp turn into the diagonal, a wavy foot that runs on into the o.
    p.moveTo(22, 34);
    p.cubicTo(23, 25, 34, 23, 44, 27);
    p.cubicTo(52, 30, 58, 29, 62, 24);
    p.cubicTo(51, 39, 37, 55, 25, 69);
    p.cubicTo(34, 63, 44, 72, 54, 69);
    p.cubicTo(60, 67, 64, 63, 67, 57);
    // o, closed at the top and tied on to the r.
    p.moveTo(83, 51);
    p.cubicTo(80, 47, 70, 48, 69, 59);
    p.cubicTo(68, 68, 76, 72, 81, 69);
    p.cubicTo(87, 65, 88, 53, 82, 48);
    p.cubicTo(85, 52, 89, 52, 92, 49);
    // r: peak above the others, a short shoulder, the stem.
    p.cubicTo(94, 48, 95, 46, 96, 43);
    p.cubicTo(96, 47, 99, 49, 103, 46);
    p.cubicTo(102, 53, 101, 62, 101, 70);
    // v, begun with a hook and ended with a curl that runs into the i.
    p.moveTo(107, 51);
    p.cubicTo(109, 48, 112, 48, 113, 53);
    p.cubicTo(114, 60, 115, 70, 118, 70);
    p.cubicTo(122, 70, 126, 60, 128, 51);
    p.cubicTo(129, 47, 132, 47, 133, 50);
    // i: up, down, out into the k.
    p.cubicTo(134, 50, 136, 49, 137, 48);
    p.cubicTo(136, 56, 135, 64, 136, 69);
    p.cubicTo(138, 71, 143, 70, 148, 63);
    // k: looped ascender, stem, a looped arm and a leg ending in a flourish.
    p.cubicTo(153, 52, 159, 34, 157, 26);
    p.cubicTo(156, 20, 150, 22, 149, 30);
    p.cubicTo(148, 42, 148, 60, 147, 70);
    p.moveTo(148, 60);
    p.cubicTo(153, 52, 161, 48, 162, 52);
    p.cubicTo(163, 56, 155, 59, 150, 59);
    p.cubicTo(157, 61, 159, 70, 165, 70);
    p.cubicTo(170, 70, 175, 66, 180, 58);
    return p;
}

QPainterPath NameDots() {
    QPainterPath p;
    p.addEllipse(QPointF(137.0, 38.5), 2.3, 2.0);
    return p;
}

QTransform Slant() {
    return QTransform(1, 0, -kSlant, 1, kSlant * kBaseline, 0);
}

// A broad-nib stroke: every short piece of the line is swept by a nib held at a fixed angle,
// so strokes across the nib come out thick and along it thin.
void StrokeWithNib(QPainter& painter, const QPainterPath& strokes, double nibWidth,
                   const QColor& colour) {
    const double angle = kNibAngleDeg * M_PI / 180.0;
    const QPointF half(std::cos(angle) * nibWidth / 2, -std::sin(angle) * nibWidth / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const QTransform fine = QTransform::fromScale(16, 16);
    for (const QPolygonF& line : fine.map(strokes).toSubpathPolygons()) {
        for (int i = 1; i < line.size(); ++i) {
            const QPointF a = line[i - 1] / 16;
            const QPointF b = line[i] / 16;
            painter.drawPolygon(QPolygonF{a - half, a + half, b + half, b - half});
        }
    }
    painter.setPen(QPen(colour, kHairline + (nibWidth - kNibWidth), Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(strokes);
}

struct Bubble {
    double x;
    double y;
    double r;
};

// Placed by hand: large ones behind the name, small ones rising at the sides, a few cut by
// the edges.
constexpr Bubble kBubbles[] = {
    {30, 78, 17}, {64, 22, 13}, {98, 80, 15}, {122, 24, 10}, {166, 32, 19}, {186, 84, 12},
    {8, 22, 9},   {12, 54, 5},  {46, 92, 6},  {84, 44, 6},   {138, 88, 8},  {192, 56, 6},
    {104, 8, 5},  {150, 62, 4}, {70, 90, 4},  {178, 8, 5},   {40, 6, 4},    {118, 56, 3},
};

void DrawBubble(QPainter& painter, const Bubble& b) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1.2));
    painter.drawEllipse(QPointF(b.x, b.y), b.r, b.r);
    if (b.r >= 5) {
        // A short glint inside the upper left of the rim.
        const double inner = b.r * 0.7;
        painter.setPen(QPen(QColor(200, 200, 200), 0.9, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(QRectF(b.x - inner, b.y - inner, 2 * inner, 2 * inner), 100 * 16, 50 * 16);
    }
}

// The icon is drawn in a 32 x 32 frame and scaled to each size.
constexpr int kIconFrame = 32;

// One ellipse of the icon: filled, or only outlined when `stroke` is above 0.
struct IconShape {
    QPointF centre;
    double rx;
    double ry;
    QColor colour;
    double stroke;
};

// Back to front. `small`: the bolder rim and the single highlight that still show at 16 pixels.
QList<IconShape> AppIconShapes(bool small) {
    const QPointF c(16, 16);
    const double body = small ? 9.5 : 10.5;
    const double rim = small ? 14.4 : 14.6;
    // Body: dark rim colour outside, bright magenta inside, a white rim around both.
    QList<IconShape> shapes = {
        {c, 13.6, 13.6, QColor(128, 0, 128), 0},
        {c + QPointF(-1.8, -1.8), body, body, QColor(255, 0, 255), 0},
        {c, rim, rim, Qt::white, small ? 2.6 : 1.8},
    };
    // Highlight.
    if (small) {
        shapes.append({QPointF(10.5, 10.5), 4.0, 3.4, Qt::white, 0});
    } else {
        shapes.append({QPointF(10.5, 10.5), 3.6, 2.6, Qt::white, 0});
        shapes.append({QPointF(21.5, 22.5), 1.4, 1.4, Qt::white, 0});
    }
    return shapes;
}

} // namespace

QImage DrawTitlePicture(int scale) {
    const QSize size(200, 100);
    QImage big(size * scale * kOversample, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::black);
    QPainter painter(&big);
    painter.setRenderHint(QPainter::Antialiasing);
    // Every size is drawn from the same strokes in the 200 x 100 frame.
    painter.scale(kOversample * scale, kOversample * scale);
    for (const Bubble& b : kBubbles) {
        DrawBubble(painter, b);
    }

    const QPainterPath strokes = Slant().map(NameStrokes());
    const QPainterPath dots = Slant().map(NameDots());
    const QRectF bounds = strokes.boundingRect().united(dots.boundingRect());
    const QPointF centre(size.width() / 2.0, size.height() / 2.0 + 2);
    const QTransform toCentre = QTransform::fromTranslate(centre.x() - bounds.center().x(),
                                                          centre.y() - bounds.center().y());
    const QPainterPath name = toCentre.map(strokes);
    const QPainterPath dot = toCentre.map(dots);
    const QPointF shadowOffset(1.2, 1.4);

    // A black halo keeps the bubble lines off the letters, then a purple shadow, then the ink.
    StrokeWithNib(painter, name.translated(shadowOffset), kNibWidth + 3.0, Qt::black);
    StrokeWithNib(painter, name, kNibWidth + 3.0, Qt::black);
    painter.setPen(QPen(Qt::black, 3.0));
    painter.setBrush(Qt::black);
    painter.drawPath(dot.translated(shadowOffset));
    painter.drawPath(dot);
    StrokeWithNib(painter, name.translated(shadowOffset), kNibWidth, QColor(128, 0, 128));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(128, 0, 128));
    painter.drawPath(dot.translated(shadowOffset));
    StrokeWithNib(painter, name, kNibWidth, QColor(255, 0, 255));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 0, 255));
    painter.drawPath(dot);
    painter.end();
    return big.scaled(size * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage DrawAppIcon(int size) {
    QImage big(QSize(size, size) * kOversample, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    QPainter painter(&big);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kOversample * size / kIconFrame, kOversample * size / kIconFrame);
    for (const IconShape& shape : AppIconShapes(size < kIconFrame)) {
        if (shape.stroke > 0) {
            painter.setPen(QPen(shape.colour, shape.stroke));
            painter.setBrush(Qt::NoBrush);
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(shape.colour);
        }
        painter.drawEllipse(shape.centre, shape.rx, shape.ry);
    }
    painter.end();
    return big.scaled(QSize(size, size), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QByteArray AppIconSvg() {
    QByteArray svg;
    svg += QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                          "viewBox=\"0 0 %1 %1\">\n")
               .arg(kIconFrame)
               .toUtf8();
    for (const IconShape& shape : AppIconShapes(false)) {
        const QString paint = shape.stroke > 0
                                  ? QStringLiteral("fill=\"none\" stroke=\"%1\" "
                                                   "stroke-width=\"%2\"")
                                        .arg(shape.colour.name())
                                        .arg(shape.stroke)
                                  : QStringLiteral("fill=\"%1\"").arg(shape.colour.name());
        svg += QStringLiteral("  <ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" %5/>\n")
                   .arg(shape.centre.x())
                   .arg(shape.centre.y())
                   .arg(shape.rx)
                   .arg(shape.ry)
                   .arg(paint)
                   .toUtf8();
    }
    svg += "</svg>\n";
    return svg;
}
