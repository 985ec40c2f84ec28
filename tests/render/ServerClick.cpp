#include "tests/render/ServerClick.h"

#include <QGuiApplication>
#include <QWidget>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

Display* ServerDisplay() {
    return qApp->nativeInterface<QNativeInterface::QX11Application>()->display();
}

} // namespace

void ClickThroughServer(QWidget& window, QPoint client) {
    Display* display = ServerDisplay();
    // The server counts device pixels.
    const QPoint global = window.mapToGlobal(client) * window.devicePixelRatioF();
    XTestFakeMotionEvent(display, -1, global.x(), global.y(), 0);
    XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 0);
    XFlush(display);
}

void PressKeyThroughServer(unsigned long keysym) {
    Display* display = ServerDisplay();
    const KeyCode key = XKeysymToKeycode(display, keysym);
    XTestFakeKeyEvent(display, key, True, 0);
    XTestFakeKeyEvent(display, key, False, 0);
    XFlush(display);
}
