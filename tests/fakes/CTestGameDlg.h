#pragma once

#include "app/CGameDlg.h"
#include "res/resource.h"

#include <QList>
#include <utility>

// The game window with its timer taken over by the test: ticks come when the test calls them,
// the timers it asks for are only noted, and the test says when a frame is wanted.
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

    QList<std::pair<int, int>> m_timers; // (id, period) asked for
    // Whether the windowing system wants the next frame, as the test says.
    bool m_frameWanted = true;

protected:
    void SetTimer(int timerId, int periodMs) override { m_timers << std::pair{timerId, periodMs}; }
    bool FrameWanted() const override { return m_frameWanted; }
};
