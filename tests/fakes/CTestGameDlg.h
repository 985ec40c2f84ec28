#pragma once

#include "app/CGameDlg.h"
#include "res/resource.h"

#include <QList>
#include <utility>

// The game window with its timer taken over by the test: ticks and frame callbacks come when
// the test calls them, the timers it asks for are only noted, and the test says when a frame
// is wanted, whether the windowing system paces frames and what the screen's refresh rate is
// (100 Hz unless it says otherwise: a frame on every tick).
class CTestGameDlg : public CGameDlg {
public:
    using CGameDlg::CGameDlg;
    using CGameDlg::m_game;
    using CGameDlg::m_paused;
    using CGameDlg::m_playRect;
    using CGameDlg::OnExpose;
    using CGameDlg::OnSize;

    void Tick() { OnTimer(IDT_GAME); }
    void Timer(int timerId) { OnTimer(timerId); }
    // The compositor's frame callback, where it paces frames.
    void Frame() { OnFrame(); }

    QList<std::pair<int, int>> m_timers; // (id, period) asked for
    // Whether the windowing system wants the next frame, as the test says.
    bool m_frameWanted = true;
    bool m_framesPaced = false;
    bool m_framesStarted = false; // by StartFrames, until StopFrames
    double m_refreshRate = 100.0;

protected:
    void SetTimer(int timerId, int periodMs) override { m_timers << std::pair{timerId, periodMs}; }
    bool FrameWanted() const override { return m_frameWanted; }
    bool FramesPaced() const override { return m_framesPaced; }
    void StartFrames() override { m_framesStarted = true; }
    void StopFrames() override { m_framesStarted = false; }
    double RefreshRate() const override { return m_refreshRate; }
};
