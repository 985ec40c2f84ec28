#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QSurfaceFormat>
#include <array>
#include <memory>

class QOffscreenSurface;
class QOpenGLFramebufferObject;
class QSurface;

// Where an OpenGL context draws, in place of a window's device context with a pixel format: an
// off-screen frame buffer as large as the window's client area in device pixels. A finished
// frame is read back as a picture that the window shows like any other, so the window keeps one
// surface of its own: pointer input, title bar and controls stay as they are without OpenGL on
// every windowing system.
class CGLSurface {
public:
    // What every surface asks for: a double-buffered RGBA surface of a compatibility profile,
    // 8 bits per colour, no alpha, 16 depth bits, no stencil.
    static QSurfaceFormat PixelFormat();

    // A surface for frames of `size` logical pixels at `ratio` device pixels per logical pixel.
    // Calls no OpenGL.
    CGLSurface(QSize size, double ratio);
    ~CGLSurface();

    CGLSurface(const CGLSurface&) = delete;
    CGLSurface& operator=(const CGLSurface&) = delete;

    // The surface to make a context current on; nullptr where the platform has none.
    QSurface* Surface() const;
    QSurfaceFormat Format() const;
    double DevicePixelRatio() const;

    // Makes the frame buffer in the context current on Surface() and draws into it from then
    // on; false where that context has no frame buffers.
    bool Bind();
    // Gives the frame buffer back; its context must still be current.
    void Release();
    // The frame drawn so far, at DevicePixelRatio(); opaque. Null before Bind. Two images take
    // turns, so that the window can keep the last one while the next is read: only the device
    // pixels of `area` (logical pixels) are read into an image that was read before, the whole
    // frame into a new one, so that each holds what the frames before showed. The drawing must
    // be upside down in OpenGL's terms (the projection puts the client area's top row at the
    // frame buffer's row 0), so that the rows arrive top row first, as the image holds them.
    QImage Frame(const QRect& area);

private:
    std::unique_ptr<QOffscreenSurface> m_surface;
    std::unique_ptr<QOpenGLFramebufferObject> m_frameBuffer;
    std::array<QImage, 2> m_frames; // read back in turns
    int m_next = 0;
    QSize m_deviceSize;
    double m_ratio;
};
