#pragma once

#include "game/PlayRect.h"
#include "platform/CDialog.h"
#include "platform/CWindowHandle.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>

class CGame;
class CHighResClock;
class CRenderer;
class CSoundPlayer;
class CSteadyClock;

// The window one game is played in (template IDD_GAME). Its 10 ms timer is the program's main
// loop: measure the time, advance the game unless minimised, show level, score and damage in
// the caption, draw, and end with the score once the game is over. A frame is drawn only when
// the windowing system wants one, and while paused only once. Renderers see it as their
// window: frames they show are kept and painted behind the "E&xit Game" button.
class CGameDlg : public CDialog, public CWindowHandle {
public:
    // Times the game with the system's monotonic clock.
    CGameDlg();
    // Times the game with `clock`, which outlives the dialog.
    explicit CGameDlg(CHighResClock& clock);
    ~CGameDlg() override;

    // Ends with the final score. Whatever the showing leaves behind is released.
    int DoModal() override;

    double DevicePixelRatio() const override;
    void ShowFrame(const QImage& frame, const QRect& area) override;
    QWidget* Widget() override;

    // Handed over by the screen flow before each showing; owned by the window from then on,
    // released at the end of the game.
    CRenderer* m_renderer = nullptr;
    CSoundPlayer* m_soundPlayer = nullptr;

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnCommand(int id) override;
    void OnClose() override;
    void OnTimer(int timerId) override;
    void OnLButtonDown(int x, int y) override;
    void OnSize(int sizeType, int width, int height) override;
    void OnPaint(QPainter& painter) override;
    void OnExpose() override;

    // "E&xit Game", Enter, Space on the button, Escape and the close request.
    void OnExitGame();

    PlayRect m_playRect;
    CGame* m_game = nullptr; // owned
    bool m_paused = false;
    std::int64_t m_lastCount = 0;
    std::int64_t m_countFrequency = 0;

private:
    // The whole milliseconds since the previous reading, at most one tick's worth of play.
    int ElapsedMs();
    // Tell a screen reader, once each, of a new level and that the game ended with its score.
    void AnnounceLevel();
    void AnnounceGameOver();
    void PlayGameOver();
    // Ends the modal loop with the score, then releases the sound player, the game and the
    // renderer, in that order.
    void EndGame();
    void ReleaseGame();

    std::unique_ptr<CSteadyClock> m_ownClock;
    CHighResClock* m_clock;
    QImage m_frame; // a copy of the frames shown, and the part of it that they covered
    QRect m_frameArea;
    QString m_caption; // as last set by a tick
    // While paused the game stands still: its picture is drawn once, and again only when the
    // window is shown afresh.
    bool m_stillDrawn = false;
    int m_announcedLevel = 0; // the level a screen reader last heard of
};
