#pragma once

#include <QRect>
#include <QSize>

struct DialogTemplate;

// Dialog units: x in quarters of the template font's average character width, y in eighths of
// its height. The templates were laid out in 8-point "MS Sans Serif" at 96 dpi, so its base
// units are taken whatever font the desktop has: every window keeps its size everywhere.
namespace DialogUnits {

// The base units of the template's font size in logical pixels: 6 x 13 at 8 points.
QSize BaseUnits(const DialogTemplate& dialog);
// A rectangle in dialog units to logical pixels, each edge converted on its own.
QRect ToPixels(const QRect& units, QSize baseUnits);

} // namespace DialogUnits
