#pragma once

#include "platform/WindowingSystem.h"

#include <QObject>
#include <functional>

class QByteArray;
class QWidget;

// Tells when the player can no longer see a fixed-size top-level window, sees it again, or sees
// it fill the screen, from what each platform reports: Qt's window states, X11's WM_STATE
// (a shaded window is iconic without Qt calling it minimised) and, on Wayland, where no
// compositor tells a client that it was minimised, the window's exposure. The window's size is
// CFixedSizeKeeper's to keep.
class CWindowStateWatcher : public QObject {
public:
    enum class Seen { Minimized, Restored, Filling };

    // Watches `window` (not owned, outlives the watcher) on `system`
    // (WindowingSystem::Current() for the running application); `report` is called on every
    // change the player sees.
    CWindowStateWatcher(QWidget& window, std::function<void(Seen)> report, WindowingSystem system);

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
    void SetMinimized(bool minimized);

    QWidget& m_window;
    const std::function<void(Seen)> m_report;
    const WindowingSystem m_platform;
    bool m_stopped = false;
    bool m_minimized = false;
    bool m_watchingSurface = false;
    bool m_exposed = false; // on screen, as far as the compositor tells
};
