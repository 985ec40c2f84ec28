#include "tests/render/ServerClick.h"

#include <QGuiApplication>
#include <QWidget>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

void ClickThroughServer(QWidget& window, QPoint client) {
    Display* display = qApp->nativeInterface<QNativeInterface::QX11Application>()->display();
    // The server counts device pixels.
    const QPoint global = window.mapToGlobal(client) * window.devicePixelRatioF();
    XTestFakeMotionEvent(display, -1, global.x(), global.y(), 0);
    XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 0);
    XFlush(display);
}
