#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

class QFontMetrics;
struct DialogTemplate;

// Dialog units: x in quarters of the font's average character width, y in eighths of its
// height, so that a template keeps its proportions whatever font the desktop gives it.
namespace DialogUnits {

// The template's font; the faces that Windows dialogs name become the desktop's sans-serif.
QFont Font(const DialogTemplate& dialog);
// The base units of a font: the average width of the letters, rounded, and the height.
QSize BaseUnits(const QFontMetrics& metrics);
// A rectangle in dialog units to logical pixels, each edge converted on its own.
QRect ToPixels(const QRect& units, QSize baseUnits);

} // namespace DialogUnits
