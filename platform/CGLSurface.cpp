#include "platform/CGLSurface.h"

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

QImage CGLSurface::Frame() {
    if (!m_frameBuffer)
        return {};
    // One image for every frame: the window copies what it shows, so none is made per frame.
    if (m_frame.isNull()) {
        m_frame = QImage(m_deviceSize, QImage::Format_RGB32);
        m_frame.setDevicePixelRatio(m_ratio);
    }
    // Rows of 32-bit pixels need no padding; OpenGL counts them from the bottom.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, m_deviceSize.width(), m_deviceSize.height(), GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, m_frame.bits());
    m_frame.mirror(false, true);
    return m_frame;
}
