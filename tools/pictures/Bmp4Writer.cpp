/*
 * Builds 4-bit BMP and ICO files in memory from indexed images. Both writers get the info header,
 * palette and rows from InfoAndPixels and put their own file header in front; the body comes first
 * because the header needs its size. Pixels are read as one byte each, so images must be 8-bit
 * indexed, with values from 0 to 16.
 */
#include "tools/pictures/Bmp4Writer.h"

#include <QtEndian>

namespace {

constexpr int kTransparent = 16;

void Put16(QByteArray& out, quint16 value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void Put32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// Rows are padded to a multiple of four bytes: 9 pixels take 36 bits, which round up to 64, or 8
// bytes.
int RowBytes4(int width) {
    return ((width * 4 + 31) / 32) * 4;
}
int RowBytes1(int width) {
    return ((width + 31) / 32) * 4;
}

// BITMAPINFOHEADER, palette and pixel rows; an icon entry doubles the height and adds the mask.
QByteArray InfoAndPixels(const QImage& image, bool withMask) {
    const int width = image.width();
    const int height = image.height();
    const int colourBytes = RowBytes4(width) * height;
    const int maskBytes = withMask ? RowBytes1(width) * height : 0;
    QByteArray out;
    Put32(out, 40);
    Put32(out, static_cast<quint32>(width));
    // A 32-pixel icon states 64, for the colour rows and the mask rows together.
    Put32(out, static_cast<quint32>(withMask ? 2 * height : height));
    Put16(out, 1); // planes
    Put16(out, 4); // bits per pixel
    Put32(out, 0); // BI_RGB
    Put32(out, static_cast<quint32>(colourBytes + maskBytes));
    Put32(out, 2835); // 72 dpi
    Put32(out, 2835);
    Put32(out, 16); // colours used
    Put32(out, 0);  // all important
    const QList<QRgb> table = image.colorTable();
    for (int i = 0; i < 16; ++i) {
        // value() yields 0, black, past the end of a short table, so 16 entries are written
        // regardless.
        const QRgb c = table.value(i);
        out.append(static_cast<char>(qBlue(c)));
        out.append(static_cast<char>(qGreen(c)));
        out.append(static_cast<char>(qRed(c)));
        out.append('\0');
    }
    for (int y = height - 1; y >= 0; --y) {
        const uchar* line = image.constScanLine(y);
        QByteArray row(RowBytes4(width), '\0');
        for (int x = 0; x < width; ++x) {
            // 16 needs a fifth bit, which at an odd x would spill into the left neighbour's half
            // of the byte.
            const int index = line[x] == kTransparent ? 0 : line[x];
            // The left pixel takes the high half: indices 3 and 10 give 0x3A.
            row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 == 0 ? index << 4 : index));
        }
        out.append(row);
    }
    if (withMask) {
        for (int y = height - 1; y >= 0; --y) {
            const uchar* line = image.constScanLine(y);
            QByteArray row(RowBytes1(width), '\0');
            for (int x = 0; x < width; ++x) {
                if (line[x] == kTransparent) {
                    // The leftmost pixel is the top bit: x = 10 sets 0x20 in byte 1.
                    row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
                }
            }
            out.append(row);
        }
    }
    return out;
}

} // namespace

QByteArray WriteBmp4(const QImage& indexed) {
    const QByteArray body = InfoAndPixels(indexed, false);
    QByteArray out;
    out.append("BM");
    Put32(out, static_cast<quint32>(14 + body.size()));
    Put32(out, 0);
    Put32(out, 14 + 40 + 16 * 4); // offset of the pixels
    out.append(body);
    return out;
}

QByteArray WriteIco4(const QList<QImage>& images) {
    QList<QByteArray> bodies;
    for (const QImage& image : images) {
        bodies.append(InfoAndPixels(image, true));
    }
    QByteArray out;
    Put16(out, 0);
    Put16(out, 1); // icon
    Put16(out, static_cast<quint16>(images.size()));
    // The first image follows the directory: with two images, at 6 + 32 = 38.
    quint32 offset = 6 + 16 * static_cast<quint32>(images.size());
    for (int i = 0; i < images.size(); ++i) {
        // One byte holds the size; 256 wraps to 0, which the ICO format reads as 256.
        out.append(static_cast<char>(images[i].width()));
        out.append(static_cast<char>(images[i].height()));
        out.append(static_cast<char>(16)); // colours
        out.append('\0');
        Put16(out, 1); // planes
        Put16(out, 4); // bits per pixel
        Put32(out, static_cast<quint32>(bodies[i].size()));
        Put32(out, offset);
        offset += static_cast<quint32>(bodies[i].size());
    }
    for (const QByteArray& body : bodies) {
        out.append(body);
    }
    return out;
}
