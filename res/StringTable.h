#pragma once

#include <QString>

// The program's string resources (IDS_...). Line breaks are "\r\n", as stored.

// The string `id`; empty for an unknown id.
QString LoadResourceString(int id);
// The string `id` used as a format: each "%d" becomes `value` in decimal, "%%" becomes "%".
QString FormatResourceString(int id, int value);
