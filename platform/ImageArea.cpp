/*
 * Maps logical rectangles to device pixels and uses that to refresh just one area of an image from
 * another of the same layout.
 */
#include "platform/ImageArea.h"

#include <QImage>
#include <QRect>
#include <cstring>

QRect DevicePixels(const QRect& logical, double ratio) {
    // At ratio 1.5, x 1 with width 1 spans 1.5 to 3.0 and becomes pixels 1 and 2.
    return QRectF(QPointF(logical.topLeft()) * ratio, QSizeF(logical.size()) * ratio)
        .toAlignedRect();
}

bool CopyImageArea(const QImage& from, const QRect& area, QImage& to) {
    const bool anew = to.size() != from.size() || to.format() != from.format() ||
                      to.devicePixelRatio() != from.devicePixelRatio();
    if (anew) {
        to = QImage(from.size(), from.format());
        to.setDevicePixelRatio(from.devicePixelRatio());
    }
    // Whole bytes only: no picture of ours is drawn in fewer than 8 bits a pixel.
    if (to.isNull() || from.depth() % 8 != 0) {
        return anew;
    }
    // Clipping to the image keeps the offset and length below inside each row.
    const QRect pixels = DevicePixels(area, from.devicePixelRatio()) & from.rect();
    if (pixels.isEmpty()) {
        return anew;
    }
    const int bytesPerPixel = from.depth() / 8;
    const qsizetype offset = qsizetype(pixels.left()) * bytesPerPixel;
    const size_t length = size_t(pixels.width()) * bytesPerPixel;
    // QRect's bottom() is the last row itself, hence <=.
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        std::memcpy(to.scanLine(y) + offset, from.constScanLine(y) + offset, length);
    }
    return anew;
}
