#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>

class QWidget;

// What the X server shows of a window, taken in device pixels and read at logical points.
class CScreenShot {
public:
    explicit CScreenShot(QWidget& window);

    // The device pixel under the logical point.
    QColor At(double x, double y) const;
    // At the centre of the logical pixel (x, y).
    QColor Pixel(int x, int y) const { return At(x + 0.5, y + 0.5); }
    // Logical centre of the device pixels in `area` that differ from `background` by more than
    // `tolerance` in some channel; (-1, -1) when none does.
    QPointF CentreOfDifference(const QRect& area, QColor background, int tolerance) const;
    // The largest red value in `area`: in the OpenGL picture only bursts have red.
    int MaxRed(const QRect& area) const;

    // The largest difference of the two colours in one channel.
    static int Distance(QColor a, QColor b);

    const QImage& Image() const { return m_image; }

private:
    QRect ToDevice(const QRect& area) const;

    QImage m_image;
    double m_ratio;
};
