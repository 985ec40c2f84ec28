#pragma once

#include <QFont>
#include <span>

class QWidget;
struct DialogTemplate;

// The font of a dialog's texts. Templates name Windows' dialog face, whose stand-in is
// Liberation Sans (the game's package depends on it): it has the widths of the faces the
// templates were laid out in. Where it is missing the desktop's sans-serif stands in, a little
// smaller where its texts would not fit their controls at the template's size.
namespace DialogFont {

// The template's face at `points`, sized as at 96 dpi on a screen of `logicalDpi`, as the
// dialog units are.
QFont Font(const DialogTemplate& dialog, qreal points, int logicalDpi);
// Whether the text of `control` shows whole in it at its font: labels, push buttons, check
// boxes, radio buttons, a frame's title and a multi-line edit's lines; other controls have no
// text of the template's to fit.
bool TextFits(const QWidget& control);
// Gives `window` the template's font at the largest size, in steps of half a point, at which
// the text of every control fits.
void Choose(QWidget& window, const DialogTemplate& dialog, std::span<QWidget* const> controls);

} // namespace DialogFont
