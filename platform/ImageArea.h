#pragma once

class QImage;
class QRect;

// The device pixels that a rectangle of logical pixels touches at `ratio`: at a fractional
// ratio its edges fall inside device pixels, which it then covers whole.
QRect DevicePixels(const QRect& logical, double ratio);

// Copies the device pixels of the logical `area` of `from` to the same place in `to`, row by
// row. `to` is made anew, with the size, format and ratio of `from`, unless it has them already;
// the rest of it is left as it was. True when `to` was made anew: nothing else of it is drawn.
bool CopyImageArea(const QImage& from, const QRect& area, QImage& to);
