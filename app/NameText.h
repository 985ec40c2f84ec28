#pragma once

#include <QString>
#include <string>

// Names in the high-score table are bytes: typed ones are UTF-8, those of files written by the
// game's older releases are Windows-1252. These convert between the bytes and what the dialogs
// show and take.

// The bytes as text: decoded as UTF-8 when they are valid UTF-8, else as Windows-1252.
QString NameToDisplay(const std::string& bytes);
// A typed name as the bytes the table keeps: its UTF-8 encoding, whole.
std::string NameFromTyped(const QString& text);
