#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <algorithm>
#include <cstdint>
#include <cstring>

// The rows of a 32-bit image, written directly rather than through a painter. Every fill is
// clipped to the image. The image must outlive this and keep its size meanwhile.
class CScanLines {
public:
    explicit CScanLines(QImage& image)
        : m_bits(reinterpret_cast<QRgb*>(image.bits())), m_stride(image.bytesPerLine() / 4),
          m_width(image.width()), m_height(image.height()) {}

    // Device pixels left .. right - 1 of rows top .. bottom - 1.
    void Fill(int left, int top, int right, int bottom, QRgb colour) const {
        left = std::max(left, 0);
        top = std::max(top, 0);
        right = std::min(right, m_width);
        bottom = std::min(bottom, m_height);
        if (left >= right) {
            return;
        }
        QRgb block[kBlock];
        std::fill_n(block, kBlock, colour);
        for (int y = top; y < bottom; ++y) {
            FillRow(m_bits + y * m_stride, left, right, block);
        }
    }

    // Rows of `spans`, each a row and its pixels left .. right - 1 counted from `origin`.
    template <typename Spans> void FillSpans(QPoint origin, const Spans& spans, QRgb colour) const {
        QRgb block[kBlock];
        std::fill_n(block, kBlock, colour);
        for (const auto& span : spans) {
            const int y = origin.y() + span.row;
            const int left = std::max(origin.x() + span.left, 0);
            const int right = std::min(origin.x() + span.right, m_width);
            if (y >= 0 && y < m_height && left < right) {
                FillRow(m_bits + y * m_stride, left, right, block);
            }
        }
    }

    void Fill(const QRect& pixels, QRgb colour) const {
        Fill(pixels.left(), pixels.top(), pixels.left() + pixels.width(),
             pixels.top() + pixels.height(), colour);
    }

    // One device pixel.
    void Set(int x, int y, QRgb colour) const {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height) {
            m_bits[y * m_stride + x] = colour;
        }
    }

private:
    static constexpr int kBlock = 8;

    // Whole blocks of pixels, the first and the last overlapping their neighbours and the others
    // on block boundaries, rather than a loop pixel by pixel: most rows of a bubble are a few
    // dozen pixels, and a loop's set-up and its end, which the processor cannot foresee, cost
    // more there than the writing.
    static void FillRow(QRgb* line, int left, int right, const QRgb (&block)[kBlock]) {
        QRgb* pixel = line + left;
        const int count = right - left;
        if (count >= kBlock) {
            QRgb* const last = line + right - kBlock;
            std::memcpy(pixel, block, sizeof block);
            pixel =
                reinterpret_cast<QRgb*>((reinterpret_cast<std::uintptr_t>(pixel) + sizeof block) &
                                        ~std::uintptr_t(sizeof block - 1));
            for (; pixel < last; pixel += kBlock) {
                std::memcpy(pixel, block, sizeof block);
            }
            std::memcpy(last, block, sizeof block);
        } else if (count >= kBlock / 2) {
            std::memcpy(pixel, block, sizeof block / 2);
            std::memcpy(line + right - kBlock / 2, block, sizeof block / 2);
        } else {
            std::copy_n(block, count, pixel);
        }
    }

    QRgb* m_bits;
    qsizetype m_stride;
    int m_width;
    int m_height;
};
