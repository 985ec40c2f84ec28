#pragma once

#include <QRect>
#include <cstddef>
#include <unordered_map>
#include <vector>

// The rows of pixels of filled ellipses, each shape rasterised once by Qt's own filler and
// only looked up after that: a bubble drawn from them covers exactly the pixels that filling
// its path would. Shapes are told apart by their box's size and by where its corner falls
// inside a device pixel, since neither changes as the ellipse moves by whole device pixels.
class CEllipseSpans {
public:
    // Device pixels left .. right - 1 of one row, counted from the device pixel that holds the
    // box's top-left corner.
    struct CSpan {
        int row;
        int left;
        int right;
    };

    // The device pixel that holds the top-left corner of `box`, a box of logical pixels: where
    // its spans are counted from.
    static QPoint CornerPixel(const QRect& box, double ratio);

    // Called before the frame's first look-up: the shapes of another ratio are dropped, and so
    // is everything once the table has grown past its bound.
    void BeginFrame(double ratio);
    // The spans of the ellipse inscribed in `box`, a box of logical pixels, at the frame's
    // ratio, row by row.
    const std::vector<CSpan>& Spans(const QRect& box);

private:
    struct CShape {
        int width;
        int height;
        double cornerX; // where the corner falls inside its device pixel, 0 up to 1
        double cornerY;
        bool operator==(const CShape& other) const = default;
    };
    struct CShapeHash {
        std::size_t operator()(const CShape& shape) const;
    };

    std::vector<CSpan> Rasterise(const CShape& shape) const;

    double m_ratio = 0.0;
    std::unordered_map<CShape, std::vector<CSpan>, CShapeHash> m_shapes;
};
