#pragma once

#include <QObject>
#include <QSize>
#include <cstdint>
#include <functional>

class QByteArray;
class QWidget;

// Tells when the player can no longer see a fixed-size top-level window, sees it again, or sees
// it fill the screen, from what each platform reports: Qt's window states, X11's WM_STATE
// (a shaded window is iconic without Qt calling it minimised) and, on Wayland, where no
// compositor tells a client that it was minimised, the window's exposure. It also keeps the
// window in its own size: an X11 window manager that lets it fill the screen is asked to give
// the size back; on Wayland the size limits are lifted while the compositor fills the screen
// with it and set again as soon as that state ends, and a size the compositor gave meanwhile
// is given back.
class CWindowStateWatcher : public QObject {
public:
    enum class Seen { Minimized, Restored, Filling };

    // What the window's platform is; CurrentPlatform() for the running application.
    struct Platform {
        bool wayland = false;
        // X11 only: the WM_STATE atom (0 elsewhere) and a reading of a window's WM_STATE as
        // IconicState.
        std::uint32_t wmStateAtom = 0;
        std::function<bool(std::uint32_t window)> isIconic;
    };
    static Platform CurrentPlatform();

    // Watches `window` (not owned, outlives the watcher), whose own size is `fixedSize`;
    // `report` is called on every change the player sees.
    CWindowStateWatcher(QWidget& window, QSize fixedSize, std::function<void(Seen)> report,
                        Platform platform);

    // The window's nativeEvent, passed on: reads WM_STATE changes. Never consumes the event.
    void NativeEvent(const QByteArray& eventType, void* message);
    // The window is being closed: nothing more is reported or changed.
    void Stop();

    // What the platform told, as the watched events carry it; public so that a test can tell it.
    void WindowStateChanged(Qt::WindowStates state);
    void WmStateChanged(bool iconic);
    void ExposureChanged(bool exposed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WatchSurface();
    // On Wayland: the compositor made the window full screen; it takes the screen's size.
    void TakeScreenSize();
    // On Wayland: the surface took a size; one other than its own outside a filling state is
    // given back.
    void SurfaceResized();
    // Sets the window's size limits to its own size again.
    void KeepOwnSize();
    void SetMinimized(bool minimized);

    QWidget& m_window;
    const QSize m_fixedSize;
    const std::function<void(Seen)> m_report;
    const Platform m_platform;
    bool m_stopped = false;
    bool m_minimized = false;
    bool m_watchingSurface = false;
    bool m_exposed = false; // on screen, as far as the compositor tells
};
