#include "platform/CGLSurface.h"

#include <QRegion>
#include <QWidget>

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

CGLSurface::CGLSurface(QWidget* host, const QRect& area) {
    m_window = new QWindow;
    m_window->setSurfaceType(QSurface::OpenGLSurface);
    m_window->setFormat(PixelFormat());
    // Clicks go to whatever lies below: the host, which hands them on as its own.
    m_window->setFlag(Qt::WindowTransparentForInput);

    // The container owns the window from here on.
    QWidget* container = QWidget::createWindowContainer(m_window, host);
    m_container = container;
    container->setAttribute(Qt::WA_TransparentForMouseEvents);
    container->setFocusPolicy(Qt::NoFocus);
    container->setGeometry(area);

    // A native window covers everything the host paints beneath it; the controls show
    // through holes, painted by the host, so they must stack above the container there.
    QRegion shape(QRect(QPoint(0, 0), area.size()));
    for (QWidget* child : host->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != container && !child->isWindow() && !child->isHidden())
            shape -= QRegion(child->geometry().translated(-area.topLeft()));
    }
    container->lower();
    if (shape != QRegion(QRect(QPoint(0, 0), area.size())))
        m_window->setMask(shape);

    container->show();
    // At its final size from the start: a driver may take the first frame's buffer size from
    // the window as it was created.
    m_window->resize(area.size());
    m_window->create();
}

CGLSurface::~CGLSurface() {
    delete m_container.data();
}

QWindow* CGLSurface::Window() const {
    return m_window.data();
}

QSurfaceFormat CGLSurface::Format() const {
    return m_window ? m_window->requestedFormat() : PixelFormat();
}

double CGLSurface::DevicePixelRatio() const {
    return m_window ? m_window->devicePixelRatio() : 1.0;
}
