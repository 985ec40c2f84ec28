#include "platform/CFramePacer.h"

#include "platform/WindowingSystem.h"

#include <QEvent>
#include <QEventLoop>
#include <QTimer>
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
    Ask();
}

void CFramePacer::StartFrames(std::function<void()> frameDue) {
    if (!m_paced) {
        return;
    }
    m_frameDue = std::move(frameDue);
    WatchSurface();
    Ask();
}

void CFramePacer::StopFrames() {
    m_frameDue = nullptr;
}

void CFramePacer::Settle(int limitMs) {
    WatchSurface();
    if (!m_paced || !m_surface || !m_surface->isVisible()) {
        return;
    }
    // An answer to our request means Qt has handled the callback of the last commit before it.
    // A paint just then (a control's, say) commits again: a second request waits for that
    // commit's callback too, or is answered at once.
    QEventLoop loop;
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    int answers = 0;
    m_answered = [&] {
        if ((++answers < 2 || m_paintedSince) && m_surface && m_surface->isExposed()) {
            Ask();
        } else {
            loop.quit();
        }
    };
    Ask();
    if (m_asked) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    m_answered = nullptr;
}

void CFramePacer::Ask() {
    // A window that is not shown is never repainted: its request would be answered at once,
    // again and again. Its next exposure asks afresh.
    if (m_asked || !m_surface || !m_surface->isExposed()) {
        return;
    }
    m_asked = true;
    m_paintedSince = false;
    // Delivered at the frame callback of the frame just committed, or at once without one.
    m_surface->requestUpdate();
}

bool CFramePacer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_window) {
        if (event->type() == QEvent::Show) {
            WatchSurface();
        } else if (event->type() == QEvent::Paint) {
            m_paintedSince = true;
        } else if (event->type() == QEvent::Resize && m_shownAfresh) {
            m_shownAfresh();
        }
    } else if (watched == m_surface) {
        if (event->type() == QEvent::UpdateRequest && m_asked) {
            m_asked = false;
            m_wanted = true;
            if (m_answered) {
                m_answered();
            } else if (m_frameDue) {
                m_frameDue();
            }
            // Ours: Qt's own answer would repaint the whole window, its controls included,
            // where the next frame repaints what changed.
            return true;
        }
        if (event->type() == QEvent::Expose && m_surface->isExposed()) {
            m_wanted = true;
            if (m_shownAfresh) {
                m_shownAfresh();
            }
            if (m_frameDue) {
                Ask();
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
