#include "platform/CWindowStateWatcher.h"

#include "platform/CFixedSizeKeeper.h"

#include <QByteArray>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

namespace {

constexpr Qt::WindowStates kFillingStates = CFixedSizeKeeper::kFillingStates;

} // namespace

CWindowStateWatcher::CWindowStateWatcher(QWidget& window, std::function<void(Seen)> report,
                                         WindowingSystem system)
    : m_window(window), m_report(std::move(report)), m_platform(std::move(system)) {
    m_window.installEventFilter(this);
}

void CWindowStateWatcher::NativeEvent(const QByteArray& eventType, void* message) {
    // Qt reports a window as minimised only when the window manager also marks it hidden; a
    // shaded window is only iconic (WM_STATE), and the player cannot see it either.
    if (eventType != "xcb_generic_event_t" || !m_platform.isIconic || m_stopped) {
        return;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
        return;
    }
    const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
    if (change->atom == m_platform.wmStateAtom) {
        WmStateChanged(m_platform.isIconic(change->window));
    }
}

void CWindowStateWatcher::Stop() {
    m_stopped = true;
}

void CWindowStateWatcher::WindowStateChanged(Qt::WindowStates state) {
    if (m_stopped) {
        return;
    }
    if ((state & kFillingStates) && !m_platform.wayland) {
        // On X11 the window never fills the screen for the player: its CFixedSizeKeeper asks
        // for its own size back at once.
        return;
    }
    if (state & Qt::WindowMinimized) {
        SetMinimized(true);
    } else if (m_minimized || !(state & kFillingStates)) {
        // Shown again after a minimise, whatever else the window manager did meanwhile.
        SetMinimized(false);
    } else {
        m_report(Seen::Filling);
    }
}

void CWindowStateWatcher::WmStateChanged(bool iconic) {
    if (!m_stopped && iconic != m_minimized) {
        SetMinimized(iconic);
    }
}

void CWindowStateWatcher::ExposureChanged(bool exposed) {
    // Where minimising is never reported, a window the compositor stops showing counts as
    // minimised and one it shows again as restored. Only a window that was on screen once
    // can be hidden: a new one is unexposed until its first frame.
    if (m_stopped || exposed == m_exposed) {
        return;
    }
    m_exposed = exposed;
    if (!exposed || m_minimized) {
        SetMinimized(!exposed);
    }
}

bool CWindowStateWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_window) {
        switch (event->type()) {
        case QEvent::WindowStateChange:
            WindowStateChanged(m_window.windowState());
            break;
        case QEvent::Show:
            WatchSurface();
            break;
        default:
            break;
        }
    } else if (event->type() == QEvent::Expose && watched == m_window.windowHandle()) {
        ExposureChanged(m_window.windowHandle()->isExposed());
    }
    return QObject::eventFilter(watched, event);
}

void CWindowStateWatcher::WatchSurface() {
    QWindow* surface = m_window.windowHandle();
    if (!surface || !m_platform.wayland || m_watchingSurface) {
        return;
    }
    m_watchingSurface = true;
    surface->installEventFilter(this);
}

void CWindowStateWatcher::SetMinimized(bool minimized) {
    m_minimized = minimized;
    m_report(minimized ? Seen::Minimized : Seen::Restored);
}
