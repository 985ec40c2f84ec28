#pragma once

#include <QString>
#include <functional>
#include <string>

// Names in the high-score table are bytes: typed ones are UTF-8, those of files written by the
// game's older releases are Windows-1252. These convert between the bytes and what the dialogs
// show and take.

// The bytes as text: decoded as UTF-8 when they are valid UTF-8, else as Windows-1252.
QString NameToDisplay(const std::string& bytes);
// Whether the font that shows a text has a glyph of its own for a character.
using HasGlyph = std::function<bool(char32_t)>;

// What a row of the high-score list shows of a name: its text with every control character as
// a visible sign, so that none can end the line early or hide what follows, and no longer than
// a row could ever show, so that a name of megabytes costs no more to draw than a short one.
// A sign is a symbol that the list's font has, or else an escape in plain letters ("^J").
QString NameForList(const std::string& bytes, const HasGlyph& hasGlyph);
// A typed name as the bytes the table keeps: its UTF-8 encoding, whole.
std::string NameFromTyped(const QString& text);
