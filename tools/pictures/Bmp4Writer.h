#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// Writers of 4-bit (16-colour) BMP and ICO files from images made by QuantiseTo16.
// Index 16 means transparent: black in the colour bits, set in an icon's AND mask.

// A whole BMP file: file header, BITMAPINFOHEADER, 16-entry palette, 4-bit rows bottom-up.
QByteArray WriteBmp4(const QImage& indexed);
// A whole ICO file with one 4-bit image (with its AND mask) per entry of `images`.
QByteArray WriteIco4(const QList<QImage>& images);
