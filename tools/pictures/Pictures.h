#pragma once

#include <QImage>

// The program's two pictures, drawn by code in full colour; main.cpp stores them in 16 colours.

// Bitmap 134: "Zorvik" in magenta script over thin white bubble outlines on black, 200 x 100.
QImage DrawTitlePicture();
// Icon 128 at `size` (32 or 16) pixels: a magenta bubble with a white rim and a highlight, on
// a transparent ground.
QImage DrawAppIcon(int size);
