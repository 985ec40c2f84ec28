/*
 * Reduces full-colour pictures to indexed ones by matching each sufficiently opaque pixel, on its
 * own, against 16 fixed colours. The palette fills the colour table in its own order, so an index
 * from 0 to 15 is also a position in the palette.
 */
#include "tools/pictures/Palette16.h"

const Palette16& StandardPalette16() {
    static const Palette16 palette = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
    };
    return palette;
}

namespace {

int Nearest(QRgb colour, const Palette16& palette) {
    int best = 0;
    // A negative distance means nothing has been measured yet, so entry 0 is always taken first.
    // On a tie the lower index stays.
    long bestDistance = -1;
    for (int i = 0; i < 16; ++i) {
        // Weighted like the eye: green matters most, blue least.
        const long dr = qRed(colour) - qRed(palette[i]);
        const long dg = qGreen(colour) - qGreen(palette[i]);
        const long db = qBlue(colour) - qBlue(palette[i]);
        // For (100, 0, 0), black is 3 * 100 * 100 = 30000 away and (128, 0, 0) is 3 * 28 * 28 =
        // 2352, so index 1 wins.
        const long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

QImage QuantiseTo16(const QImage& image, const Palette16& palette) {
    // Gives one unpremultiplied QRgb per pixel, as the scan-line cast below needs, so soft edges
    // are matched by their true colour.
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    QImage result(source.size(), QImage::Format_Indexed8);
    QList<QRgb> table(palette.begin(), palette.end());
    // Entry 16 stands for "transparent"; the writers turn it into the icon's mask.
    table.append(qRgba(0, 0, 0, 0));
    result.setColorTable(table);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* out = result.scanLine(y);
        for (int x = 0; x < source.width(); ++x) {
            out[x] = qAlpha(in[x]) < 128 ? 16 : static_cast<uchar>(Nearest(in[x], palette));
        }
    }
    return result;
}
