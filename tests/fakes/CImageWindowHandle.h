#pragma once

#include "platform/CWindowHandle.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QtMath>

// A game window whose client area is an image, first filled with a marker colour. Every shown
// frame's area is copied into it device pixel for device pixel, as a window would show it; the
// calls are counted and the last frame is kept, so tests can also look at what was not shown.
class CImageWindowHandle : public CWindowHandle {
public:
    CImageWindowHandle(QSize clientSize, double ratio, QRgb marker)
        : m_client(QSize(qCeil(clientSize.width() * ratio), qCeil(clientSize.height() * ratio)),
                   QImage::Format_RGB32),
          m_ratio(ratio) {
        m_client.setDevicePixelRatio(ratio);
        m_client.fill(marker);
    }

    double DevicePixelRatio() const override { return m_ratio; }

    void ShowFrame(const QImage& frame, const QRect& area) override {
        ++m_shownFrames;
        m_lastFrame = frame;
        m_lastArea = area;
        const QRect pixels =
            QRectF(QPointF(area.topLeft()) * m_ratio, QSizeF(area.size()) * m_ratio)
                .toAlignedRect()
                .intersected(m_client.rect())
                .intersected(frame.rect());
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                m_client.setPixel(x, y, frame.pixel(x, y));
            }
        }
    }

    QWidget* Widget() override { return nullptr; }

    // The logical client pixel (x, y); at ratios above 1 its top-left device pixel.
    QRgb Pixel(int x, int y) const { return m_client.pixel(int(x * m_ratio), int(y * m_ratio)); }

    QImage m_client;
    double m_ratio;
    int m_shownFrames = 0;
    QImage m_lastFrame;
    QRect m_lastArea;
};
