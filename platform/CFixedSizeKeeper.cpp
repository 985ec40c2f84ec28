#include "platform/CFixedSizeKeeper.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

CFixedSizeKeeper::CFixedSizeKeeper(QWidget& window, QSize fixedSize, bool wayland)
    : m_window(window), m_fixedSize(fixedSize), m_wayland(wayland) {
    m_window.installEventFilter(this);
}

void CFixedSizeKeeper::Stop() {
    m_stopped = true;
}

bool CFixedSizeKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_window) {
        if (event->type() == QEvent::WindowStateChange) {
            // A refused state is over before anyone else hears of it: the window's state is
            // already its own again, and that change has been told.
            if (StateChanged(m_window.windowState())) {
                return true;
            }
        } else if (event->type() == QEvent::Show) {
            WatchSurface();
        }
    } else if (event->type() == QEvent::Resize && watched == m_window.windowHandle()) {
        SurfaceResized();
    }
    return QObject::eventFilter(watched, event);
}

bool CFixedSizeKeeper::StateChanged(Qt::WindowStates state) {
    if (m_stopped) {
        return false;
    }
    if ((state & kFillingStates) && !m_wayland) {
        // Every dialog has a fixed size; a window manager that lets it fill the screen anyway
        // is asked at once to give it back its own size. That change comes back as an event of
        // its own. (On Wayland the window fills the screen until the player restores it.)
        m_window.setWindowState(state & ~kFillingStates);
        return true;
    }
    if (!(state & kFillingStates)) {
        // The widget's state is the compositor's: a request of the program's to end the state
        // changes only the surface's (below), and a window that took its own size while the
        // compositor's last state still filled the screen would end the connection.
        KeepOwnSize();
    }
    if ((state & Qt::WindowFullScreen) && m_wayland) {
        TakeScreenSize();
    }
    return false;
}

void CFixedSizeKeeper::WatchSurface() {
    QWindow* surface = m_window.windowHandle();
    if (!surface || !m_wayland || m_watchingSurface) {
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

void CFixedSizeKeeper::TakeScreenSize() {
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

void CFixedSizeKeeper::SurfaceResized() {
    // The compositor's size for a window that no longer fills the screen (sway's remembered
    // floating size) is applied even while the limits are set. The surface takes its own size
    // again before it draws a frame in the other: sway takes each size a floating window
    // commits as its own and sends it back, so frames in both sizes would keep the two
    // answering each other.
    QWindow* surface = m_window.windowHandle();
    if (m_stopped || (surface->windowStates() & kFillingStates) || surface->size() == m_fixedSize ||
        !LimitsAreOwnSize()) {
        return;
    }
    surface->resize(m_fixedSize);
}

void CFixedSizeKeeper::KeepOwnSize() {
    // At once when the state ends, not when the window is back in its own size: a compositor
    // that leaves the size to the window sends no resize, and a window without its limits
    // would stay resizable.
    if (!LimitsAreOwnSize()) {
        m_window.setFixedSize(m_fixedSize);
    }
}

bool CFixedSizeKeeper::LimitsAreOwnSize() const {
    return m_window.minimumSize() == m_fixedSize && m_window.maximumSize() == m_fixedSize;
}
