#include "platform/CGLSurface.h"

#include "platform/ImageArea.h"

#include <GL/gl.h>
#include <QOffscreenSurface>
#include <QOpenGLFramebufferObject>
#include <cmath>

QSurfaceFormat CGLSurface::PixelFormat() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setAlphaBufferSize(0);
    format.setDepthBufferSize(16);
    format.setStencilBufferSize(0);
    return format;
}

CGLSurface::CGLSurface(QSize size, double ratio)
    : m_surface(std::make_unique<QOffscreenSurface>()),
      m_deviceSize(static_cast<int>(std::ceil(size.width() * ratio)),
                   static_cast<int>(std::ceil(size.height() * ratio))),
      m_ratio(ratio) {
    m_surface->setFormat(PixelFormat());
    m_surface->create();
}

CGLSurface::~CGLSurface() = default;

QSurface* CGLSurface::Surface() const {
    return m_surface->isValid() ? m_surface.get() : nullptr;
}

QSurfaceFormat CGLSurface::Format() const {
    return m_surface->requestedFormat();
}

double CGLSurface::DevicePixelRatio() const {
    return m_ratio;
}

bool CGLSurface::Bind() {
    if (!QOpenGLFramebufferObject::hasOpenGLFramebufferObjects())
        return false;
    // Colour without alpha, as the pixel format asks: every frame read back is opaque, whatever
    // blending leaves in an alpha channel.
    m_frameBuffer = std::make_unique<QOpenGLFramebufferObject>(
        m_deviceSize, QOpenGLFramebufferObject::Depth, GL_TEXTURE_2D, GL_RGB8);
    if (!m_frameBuffer->isValid() || !m_frameBuffer->bind()) {
        m_frameBuffer.reset();
        return false;
    }
    return true;
}

void CGLSurface::Release() {
    m_frameBuffer.reset();
}

QImage CGLSurface::Frame(const QRect& area) {
    if (!m_frameBuffer)
        return {};
    // Two images for all frames: none is made per frame, and the window keeps the one it shows.
    QImage& frame = m_frames[m_next];
    m_next = 1 - m_next;
    QRect pixels = DevicePixels(area, m_ratio);
    if (frame.isNull()) {
        frame = QImage(m_deviceSize, QImage::Format_RGB32);
        frame.setDevicePixelRatio(m_ratio);
        pixels = frame.rect();
    }
    pixels &= frame.rect();
    if (pixels.isEmpty())
        return frame;
    // Straight into the area's place in the image: OpenGL's row y is the image's row y, since
    // the picture is drawn upside down, and each row is as long as the image's.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(frame.bytesPerLine() / 4));
    glReadPixels(pixels.x(), pixels.y(), pixels.width(), pixels.height(), GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, frame.scanLine(pixels.y()) + pixels.x() * 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    return frame;
}
