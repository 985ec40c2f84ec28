#pragma once

#include <QIcon>
#include <QPixmap>

// The program's pictures, built in from the files that tools/pictures draws.

// Icon resource `id` (IDI_APP) with all its sizes, 16 to 256 pixels; a null icon for an unknown id.
QIcon LoadIcon(int id);
// Bitmap resource `id` (IDB_TITLE) at its own size, or drawn for `density` device pixels to the
// logical one (2: twice the pixels each way, with that device pixel ratio); a null pixmap for
// an unknown id or density.
QPixmap LoadBitmap(int id, int density = 1);
