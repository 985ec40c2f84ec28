/*
 * Sends pointer and key events through the X server with XTest, and reads the screen back from the
 * root window, so input reaches a window by way of the server instead of being posted inside Qt.
 * The input functions share one connection, which keeps their events in order, and end with a
 * flush because Xlib buffers requests; the flush doesn't wait for a window to handle them.
 */
#include "tests/render/ServerClick.h"

#include <QGuiApplication>
#include <QWidget>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <vector>

namespace {

// The program's own connection where it is an X client, else one of the test's own.
Display* ServerDisplay() {
    if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
        return x11->display();
    }
    static Display* own = XOpenDisplay(nullptr);
    return own;
}

// The button events carry no position: they land wherever the pointer is, so callers move it
// first.
void FakeClick(Display* display) {
    XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 0);
    XFlush(display);
}

} // namespace

void ClickThroughServer(QWidget& window, QPoint client) {
    Display* display = ServerDisplay();
    // The server counts device pixels.
    const QPoint global = window.mapToGlobal(client) * window.devicePixelRatioF();
    XTestFakeMotionEvent(display, -1, global.x(), global.y(), 0);
    FakeClick(display);
}

void PressKeyThroughServer(unsigned long keysym) {
    PressKeysThroughServer({keysym});
}

void MovePointerThroughServer(QPoint screen) {
    Display* display = ServerDisplay();
    XTestFakeMotionEvent(display, -1, screen.x(), screen.y(), 0);
    XFlush(display);
}

void ClickAtServerPoint(QPoint screen) {
    MovePointerThroughServer(screen);
    FakeClick(ServerDisplay());
}

void PressKeysThroughServer(std::initializer_list<unsigned long> keysyms) {
    Display* display = ServerDisplay();
    std::vector<KeyCode> keys;
    for (unsigned long keysym : keysyms) {
        // A keycode names a key without its shift level, so a capital letter needs Shift listed
        // before it.
        keys.push_back(XKeysymToKeycode(display, keysym));
        XTestFakeKeyEvent(display, keys.back(), True, 0);
    }
    // Releases in reverse, so a modifier listed first is held throughout: Control, C goes down in
    // that order and comes up C, Control.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        XTestFakeKeyEvent(display, *key, False, 0);
    }
    XFlush(display);
}

QImage GrabServerScreen() {
    Display* display = ServerDisplay();
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    XImage* shot =
        XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!shot) {
        return {};
    }
    QImage image(attributes.width, attributes.height, QImage::Format_RGB32);
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            // Format_RGB32 expects the top byte to be 0xff, which the server's pixel value need
            // not have.
            image.setPixel(x, y, static_cast<QRgb>(XGetPixel(shot, x, y)) | 0xff000000u);
        }
    }
    XDestroyImage(shot);
    return image;
}
