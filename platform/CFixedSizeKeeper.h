#pragma once

#include <QObject>
#include <QSize>

class QWidget;

// Keeps a fixed-size top-level window in its own size: an X11 window manager that lets it fill
// the screen is asked at once to give the size back; on Wayland, where a compositor need not
// answer that and ends the connection of a window whose size differs from the state it
// configured, the size limits are lifted while the compositor fills the screen with it and set
// again as soon as that state ends, and a size the compositor gave meanwhile is given back.
class CFixedSizeKeeper : public QObject {
public:
    // The states in which a window fills the screen.
    static constexpr Qt::WindowStates kFillingStates = Qt::WindowMaximized | Qt::WindowFullScreen;

    // Keeps `window` (not owned, outlives the keeper) at `fixedSize`. Made after the window's
    // CWindowStateWatcher, so that a refused state never reaches it.
    CFixedSizeKeeper(QWidget& window, QSize fixedSize, bool wayland);

    // The window is being closed: nothing more is changed.
    void Stop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when the state was refused.
    bool StateChanged(Qt::WindowStates state);
    void WatchSurface();
    // On Wayland: the compositor made the window full screen; it takes the screen's size.
    void TakeScreenSize();
    // On Wayland: the surface took a size; one other than its own outside a filling state is
    // given back.
    void SurfaceResized();
    // Sets the window's size limits to its own size again.
    void KeepOwnSize();
    bool LimitsAreOwnSize() const;

    QWidget& m_window;
    const QSize m_fixedSize;
    const bool m_wayland;
    bool m_stopped = false;
    bool m_watchingSurface = false;
};
