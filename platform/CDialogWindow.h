#pragma once

#include "platform/CDialog.h"
#include "platform/CFixedSizeKeeper.h"
#include "platform/CFramePacer.h"
#include "platform/CWindowStateWatcher.h"

#include <QDialog>
#include <functional>
#include <map>
#include <vector>

// The window of one showing of a CDialog: its controls, built from the template, its modal
// loop, and the window's events turned into the owner's handlers until the loop is ended.
class CDialog::CWindow : public QDialog {
public:
    struct CControl {
        int id;
        QWidget* widget;
    };

    CWindow(CDialog& owner, const DialogTemplate& dialog);

    // Runs the modal loop until End, unless it was ended before; the result given to End, or
    // -1 when the loop ended otherwise.
    int Run();
    // Ends the loop with `result` once the running handler returns. The first call counts;
    // timers stop and nothing more reaches the owner.
    void End(int result);
    bool Ended() const { return m_ended; }

    // Gives the focus to the first control with a tab stop, unless the loop was ended.
    void FocusFirstTabStop();
    QWidget* Item(int id) const;
    // Every control, in template order.
    const std::vector<CControl>& Controls() const { return m_controls; }
    // Where the client area lies in the window: at (0, 0) in its own size, in the middle of a
    // window held larger.
    QRect ClientRect() const;
    void StartTimer(int timerId, int periodMs);
    // The session ends: the owner is told unless the dialog has ended already.
    void EndSession();
    // Gives the window the largest font of `dialog`'s at which every control's text fits, as
    // the texts now are.
    void FitFont(const DialogTemplate& dialog);
    // Shows a frame: repaints `area` (window coordinates) now, where the owner paints every
    // pixel of it that no control covers.
    void ShowFrame(const QRect& area);
    // Whether the windowing system wants the next frame (CFramePacer).
    bool FrameWanted() const { return m_framePacer.FrameWanted(); }
    // Frames at the windowing system's own moments, where it says when (CFramePacer).
    bool FramesPaced() const { return m_framePacer.IsPaced(); }
    void StartFrames(std::function<void()> onFrame) { m_framePacer.StartFrames(std::move(onFrame)); }
    void StopFrames() { m_framePacer.StopFrames(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // QDialog's own ways out become the dialog's commands.
    void accept() override { Command(IDOK); }
    void reject() override { Command(IDCANCEL); }

private:
    void StopTimers();
    void Command(int id);
    // Tells the owner what the player now sees of the window.
    void Report(CWindowStateWatcher::Seen seen);

    CDialog& m_owner;
    const QSize m_baseUnits;
    const QSize m_fixedSize;
    int m_defaultId = IDOK;
    bool m_running = false; // inside exec()
    bool m_ended = false;
    int m_result = -1;
    std::vector<CControl> m_controls;
    QWidget* m_firstTabStop = nullptr;
    CWindowStateWatcher m_stateWatcher;
    CFixedSizeKeeper m_sizeKeeper; // after the watcher: it refuses a state before the watcher hears
    CFramePacer m_framePacer;
    std::map<int, int> m_timers; // Qt's timer id to ours
    QPoint m_origin;             // of the client area in the window
};
