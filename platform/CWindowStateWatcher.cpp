#include "platform/CWindowStateWatcher.h"

#include <QByteArray>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

constexpr Qt::WindowStates kFillingStates = Qt::WindowMaximized | Qt::WindowFullScreen;

xcb_atom_t WmStateAtom(xcb_connection_t* connection) {
    static const xcb_atom_t atom = [connection] {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, 8, "WM_STATE"), nullptr);
        xcb_atom_t value = XCB_ATOM_NONE;
        if (reply) {
            value = reply->atom;
        }
        std::free(reply);
        return value;
    }();
    return atom;
}

// The window manager's WM_STATE of `window` says IconicState (3).
bool IsIconic(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t wmState) {
    constexpr std::uint32_t kIconicState = 3;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, wmState, wmState, 0, 1), nullptr);
    const bool iconic =
        reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4 &&
        *static_cast<const std::uint32_t*>(xcb_get_property_value(reply)) == kIconicState;
    std::free(reply);
    return iconic;
}

} // namespace

CWindowStateWatcher::Platform CWindowStateWatcher::CurrentPlatform() {
    Platform platform;
    // A Wayland compositor never tells a client that it was minimised, and it ends the
    // connection of a client whose window does not take the size of a maximised state that it
    // configured.
    platform.wayland = QGuiApplication::platformName().startsWith(u"wayland");
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (connection) {
        platform.wmStateAtom = WmStateAtom(connection);
        platform.isIconic = [connection, atom = platform.wmStateAtom](std::uint32_t window) {
            return IsIconic(connection, window, atom);
        };
    }
    return platform;
}

CWindowStateWatcher::CWindowStateWatcher(QWidget& window, QSize fixedSize,
                                         std::function<void(Seen)> report, Platform platform)
    : m_window(window), m_fixedSize(fixedSize), m_report(std::move(report)),
      m_platform(std::move(platform)) {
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
        // Every dialog has a fixed size; a window manager that lets it fill the screen anyway
        // is asked at once to give it back its own size. That change comes back here. (A
        // Wayland compositor need not answer such a request, and a window whose size differs
        // from the state it last acknowledged ends the connection: there the window fills the
        // screen until the player restores it.)
        m_window.setWindowState(state & ~kFillingStates);
        return;
    }
    if (!(state & kFillingStates)) {
        // The widget's state is the compositor's: a request of the program's to end the state
        // changes only the surface's (below), and a window that took its own size while the
        // compositor's last state still filled the screen would end the connection.
        KeepOwnSize();
    }
    if ((state & Qt::WindowFullScreen) && m_platform.wayland) {
        TakeScreenSize();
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
    } else if (watched == m_window.windowHandle()) {
        switch (event->type()) {
        case QEvent::Expose:
            ExposureChanged(m_window.windowHandle()->isExposed());
            break;
        case QEvent::Resize:
            SurfaceResized();
            break;
        default:
            break;
        }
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
    // The compositor answers a request to fill the screen (the title bar's maximise button
    // makes one) with a state of its size, which the window must take before its next frame:
    // while the state lasts, the window may take any size.
    connect(surface, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
        if (m_stopped) {
            return;
        }
        if (state & kFillingStates) {
            m_window.setMinimumSize(0, 0);
            m_window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
        // A new frame at once: a compositor shows the new state only with the window's next
        // frame, which a dialog at rest would not draw until something in it changed.
        m_window.update();
    });
}

void CWindowStateWatcher::TakeScreenSize() {
    // The compositor's full screen came with its size, which was cut to the limits still set
    // then; it comes again only when the compositor chooses to send it (sway does not, once a
    // resize of the window was refused). A full screen is the screen's size.
    // The surface's own size, not the widget's: a widget resized leaves its state.
    QWindow* surface = m_window.windowHandle();
    const QScreen* screen = surface ? surface->screen() : nullptr;
    if (screen && surface->size() == m_fixedSize && screen->size() != m_fixedSize &&
        surface->maximumSize() != m_fixedSize) {
        surface->resize(screen->size());
    }
}

void CWindowStateWatcher::SurfaceResized() {
    // The compositor's size for a window that no longer fills the screen (sway's remembered
    // floating size) may be applied before the limits are set again, in the window's own
    // turn: the window then takes its own size again, as it may outside a filling state.
    QWindow* surface = m_window.windowHandle();
    if (m_stopped || (surface->windowStates() & kFillingStates) || surface->size() == m_fixedSize ||
        m_window.minimumSize() != m_fixedSize || m_window.maximumSize() != m_fixedSize) {
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            QWindow* shown = m_window.windowHandle();
            if (!m_stopped && shown && !(shown->windowStates() & kFillingStates)) {
                m_window.resize(m_fixedSize);
            }
        },
        Qt::QueuedConnection);
}

void CWindowStateWatcher::KeepOwnSize() {
    // At once when the state ends, not when the window is back in its own size: a compositor
    // that leaves the size to the window sends no resize, and a window without its limits
    // would stay resizable.
    if (m_window.minimumSize() != m_fixedSize || m_window.maximumSize() != m_fixedSize) {
        m_window.setFixedSize(m_fixedSize);
    }
}

void CWindowStateWatcher::SetMinimized(bool minimized) {
    m_minimized = minimized;
    m_report(minimized ? Seen::Minimized : Seen::Restored);
}
