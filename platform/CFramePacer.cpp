#include "platform/CFramePacer.h"

#include "platform/WindowingSystem.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

CFramePacer::CFramePacer(QWidget& window, bool paced, std::function<void()> shownAfresh)
    : m_window(window), m_paced(paced), m_shownAfresh(std::move(shownAfresh)) {
    m_window.installEventFilter(this);
    WatchSurface();
}

bool CFramePacer::Paced() {
    // Elsewhere an update request is only a timer, which would pace nothing.
    return WindowingSystem::Current().wayland;
}

void CFramePacer::FrameShown() {
    if (!m_paced) {
        return;
    }
    WatchSurface();
    if (!m_surface) {
        return;
    }
    m_wanted = false;
    m_asked = true;
    // Delivered at the frame callback of the frame just committed.
    m_surface->requestUpdate();
}

bool CFramePacer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_window) {
        if (event->type() == QEvent::Show) {
            WatchSurface();
        } else if (event->type() == QEvent::Resize && m_shownAfresh) {
            m_shownAfresh();
        }
    } else if (watched == m_surface) {
        if (event->type() == QEvent::UpdateRequest && m_asked) {
            m_asked = false;
            m_wanted = true;
            // Ours: Qt's own answer would repaint the whole window, its controls included,
            // where the next frame repaints what changed.
            return true;
        }
        if (event->type() == QEvent::Expose && m_surface->isExposed()) {
            m_wanted = true;
            if (m_shownAfresh) {
                m_shownAfresh();
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void CFramePacer::WatchSurface() {
    QWindow* surface = m_window.windowHandle();
    if (!surface || surface == m_surface) {
        return;
    }
    if (m_surface) {
        m_surface->removeEventFilter(this);
    }
    m_surface = surface;
    m_surface->installEventFilter(this);
}
