#pragma once

#include <QPoint>

class QWidget;

// Presses and releases the left mouse button at a client point of `window` through the X
// server (XTest), which hands the click to whichever window is on top at that point.
void ClickThroughServer(QWidget& window, QPoint client);
