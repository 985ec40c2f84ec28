#pragma once

#include <functional>

class QUrl;

// Hands `page` to the desktop's viewer through xdg-open, as a URL, so that no shell and no
// option parser sees a path. False when xdg-open could not be started. It is watched until it
// ends, without waiting for it: `failedLater` is called when it ends reporting a failure (it
// starts, and then finds no viewer where no browser is installed: status 3). It runs in a
// session of its own and is never ended by the program, since it may be the viewer itself
// that runs on: the end of the game, or a Ctrl+C in its terminal, leaves the page open.
bool OpenWithDesktop(const QUrl& page, const std::function<void()>& failedLater);
