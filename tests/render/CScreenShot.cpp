/*
 * Copies a window's pixels once, at construction, and answers colour queries from that copy, so
 * later repaints don't show in it. Points and rectangles arrive in logical units and are scaled by
 * the ratio read along with the grab.
 */
#include "tests/render/CScreenShot.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>

CScreenShot::CScreenShot(QWidget& window)
    : m_image(window.screen()->grabWindow(window.winId()).toImage()),
      m_ratio(window.devicePixelRatioF()) {}

QColor CScreenShot::At(double x, double y) const {
    // Rounds down to the device pixel that contains the point: at ratio 1.5, x = 2.5 gives 3.75
    // and so column 3.
    return m_image.pixelColor(static_cast<int>(std::floor(x * m_ratio)),
                              static_cast<int>(std::floor(y * m_ratio)));
}

QPointF CScreenShot::CentreOfDifference(const QRect& area, QColor background, int tolerance) const {
    double sumX = 0;
    double sumY = 0;
    int count = 0;
    const QRect device = ToDevice(area);
    for (int y = device.top(); y <= device.bottom(); ++y) {
        for (int x = device.left(); x <= device.right(); ++x) {
            if (Distance(m_image.pixelColor(x, y), background) > tolerance) {
                // The half counts each pixel at its centre: a lone match in device column 10 gives
                // 10.5, which is 5.25 at ratio 2.
                sumX += x + 0.5;
                sumY += y + 0.5;
                ++count;
            }
        }
    }
    if (count == 0)
        return QPointF(-1, -1);
    return QPointF(sumX / count / m_ratio, sumY / count / m_ratio);
}

int CScreenShot::MaxRed(const QRect& area) const {
    int red = 0;
    const QRect device = ToDevice(area);
    for (int y = device.top(); y <= device.bottom(); ++y) {
        for (int x = device.left(); x <= device.right(); ++x)
            red = std::max(red, m_image.pixelColor(x, y).red());
    }
    return red;
}

int CScreenShot::Distance(QColor a, QColor b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

// QRect's right() and bottom() lie inside the area, so the outer edge is scaled and then stepped
// back by one: at ratio 1.5, columns 2..3 become 3..5. An area wholly off the image comes out
// empty, and the callers' loops do nothing.
QRect CScreenShot::ToDevice(const QRect& area) const {
    const int left = static_cast<int>(std::lround(area.left() * m_ratio));
    const int top = static_cast<int>(std::lround(area.top() * m_ratio));
    const int right = static_cast<int>(std::lround((area.right() + 1) * m_ratio));
    const int bottom = static_cast<int>(std::lround((area.bottom() + 1) * m_ratio));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(m_image.rect());
}
