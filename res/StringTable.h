#pragma once

#include <QString>

// The program's string resources (IDS_...), in the application's language. Line breaks are
// "\r\n", as stored.

// The string `id`; empty for an unknown id.
QString LoadResourceString(int id);
// The string `id` used as a format, in the plural form for `value`: each "%d" (or a
// translation's "%n") becomes `value` in decimal, "%%" becomes "%".
QString FormatResourceString(int id, int value);
