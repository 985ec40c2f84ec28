#pragma once

#include <QByteArray>
#include <QImage>

// The program's two pictures, drawn by code in full colour; main.cpp stores them in 16 colours.

// Bitmap 134: "Zorvik" in magenta script over thin white bubble outlines on black, 200 x 100
// times `scale` (2 for screens of twice the density), drawn afresh at that size.
QImage DrawTitlePicture(int scale = 1);
// Icon 128 at `size` pixels: a magenta bubble with a white rim and a highlight, on a
// transparent ground. Below 32 pixels the rim and highlight are bolder, so they still show.
QImage DrawAppIcon(int size);
// The same bubble as a scalable SVG document, in the shapes of the 32-pixel drawing.
QByteArray AppIconSvg();
