#pragma once

#include "game/PlayRect.h"

#include <QRect>

// The play rectangle as Qt spells it: `right` and `bottom` lie just outside, as in the game.
inline QRect ToQRect(const PlayRect& rect) {
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}
