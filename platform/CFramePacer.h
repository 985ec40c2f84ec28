#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>
#include <functional>

class QWidget;

// Paces a top-level window's frames by its windowing system where that says when it wants the
// next one: a Wayland compositor's frame callback, which Qt delivers as the window's update
// request. A frame shown before then would be committed for nothing, as the compositor shows
// at most one per repaint. Elsewhere every frame is wanted. It also tells when the window is
// shown afresh (exposed again, or resized), when a picture that stands still is drawn again.
class CFramePacer : public QObject {
public:
    // Watches `window` (not owned, outlives the pacer); `paced` where the windowing system
    // paces frames (Paced() for the running application); `shownAfresh` is called on every
    // exposure and resize.
    CFramePacer(QWidget& window, bool paced, std::function<void()> shownAfresh);

    // Whether the running application's windowing system paces frames.
    static bool Paced();
    bool IsPaced() const { return m_paced; }

    // True until a frame is shown; then, where frames are paced, false until the windowing
    // system asks for the next one or shows the window afresh.
    bool FrameWanted() const { return m_wanted; }
    // A frame has just been shown: where frames are paced, asks to be told when the next one
    // is wanted.
    void FrameShown();

    // Where frames are paced: from now on `frameDue` is called whenever the windowing system
    // wants the next frame, the first time as soon as it can take one. It should show a frame
    // (which asks for the next) or stop. Does nothing elsewhere.
    void StartFrames(std::function<void()> frameDue);
    void StopFrames();

    // Before the window is hidden: waits, at most `limitMs`, until the compositor has answered
    // every frame the window committed. Qt 6.4 destroys a frame callback still on its way when
    // the window hides, unguarded against its own thread that is handling the same callback's
    // answer at that moment; that thread then aborts the program.
    void Settle(int limitMs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WatchSurface();
    // Asks to be told at the next frame callback, or at once when none is on its way.
    void Ask();

    QWidget& m_window;
    const bool m_paced;
    const std::function<void()> m_shownAfresh;
    std::function<void()> m_frameDue;
    QPointer<QWindow> m_surface; // watched once the window has one
    bool m_wanted = true;
    bool m_asked = false;             // an update request of ours is on its way
    bool m_paintedSince = false;      // the window painted since the last request was made
    std::function<void()> m_answered; // while settling
};
