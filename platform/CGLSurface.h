#pragma once

#include <QPointer>
#include <QRect>
#include <QSurfaceFormat>
#include <QWindow>

class QWidget;

// The window surface an OpenGL context draws on, in place of a window's device context with a
// pixel format: a native child window over part of a widget's client area. The widget's
// controls stay visible and usable through holes left where they are, and every other click
// passes through the surface to the widget, as if the surface were not there.
class CGLSurface {
public:
    // What every surface asks for: a double-buffered RGBA window surface of a compatibility
    // profile, 8 bits per colour, no alpha, 16 depth bits, no stencil.
    static QSurfaceFormat PixelFormat();

    // Covers `area` (logical pixels of `host`) with a surface of PixelFormat(). The native
    // window exists on return, even before the host is shown. Calls no OpenGL.
    CGLSurface(QWidget* host, const QRect& area);
    // Takes the surface off the host.
    ~CGLSurface();

    CGLSurface(const CGLSurface&) = delete;
    CGLSurface& operator=(const CGLSurface&) = delete;

    // The surface to make a context current on; nullptr once the host has destroyed it.
    QWindow* Window() const;
    QSurfaceFormat Format() const;
    // Device pixels per logical pixel of the surface.
    double DevicePixelRatio() const;

private:
    QPointer<QWidget> m_container; // a child of the host; owns the window
    QPointer<QWindow> m_window;
};
