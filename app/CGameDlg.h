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
// the caption, and end with the score once the game is over. Frames come at the screen's pace,
// each showing the game at that moment: at a Wayland compositor's frame callback, with the game
// first advanced to it; elsewhere on every tick, or every few, as often as the screen's refresh
// rate allows. The last frame of a game is drawn at once; while paused the picture is drawn
// only once. Renderers see the window as theirs:
// frames they show are kept and painted behind the "E&xit Game" button.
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
    void OnFrame() override;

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
    // A tick's work before its drawing: the time, the game, the caption.
    void Advance();
    // A frame of the running game, advanced to this moment; the end when it is over.
    void DrawMoment();
    // The game over: its last frame at once, then the coughs and the end.
    void Finish();
    void StartDrawing();
    void StopDrawing();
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
    QImage m_frame; // the frame last shown, and the part of it that the frames covered
    QRect m_frameArea;
    QString m_caption; // as last set by a tick
    // While paused the game stands still: its picture is drawn once, and again only when the
    // window is shown afresh.
    bool m_stillDrawn = false;
    // Where ticks draw the running game: on every m_ticksPerFrame-th.
    int m_ticksPerFrame = 1;
    int m_ticksSinceFrame = 0;
    int m_announcedLevel = 0; // the level a screen reader last heard of
};
