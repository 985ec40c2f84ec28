#pragma once

#include "app/CGameDlg.h"
#include "res/resource.h"

#include <QList>
#include <algorithm>
#include <utility>

// The game window with its timers taken over by the test: ticks and frames come when the test
// calls them, the timers it asks for are only noted, and the test says when a frame is wanted,
// whether the windowing system paces frames, and the screen's refresh rate.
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

    // The period of a running timer, 0 when it does not run.
    int TimerPeriod(int timerId) const {
        const auto found = std::find_if(m_running.begin(), m_running.end(),
                                        [&](const auto& timer) { return timer.first == timerId; });
        return found == m_running.end() ? 0 : found->second;
    }

    QList<std::pair<int, int>> m_timers;  // (id, period) asked for, in order
    QList<std::pair<int, int>> m_running; // the timers running now
    // Whether the windowing system wants the next frame, as the test says.
    bool m_frameWanted = true;
    bool m_framesPaced = false;
    bool m_framesStarted = false; // by StartFrames, until StopFrames
    double m_refreshRate = 60.0;

protected:
    void SetTimer(int timerId, int periodMs) override {
        m_timers << std::pair{timerId, periodMs};
        KillTimer(timerId);
        m_running << std::pair{timerId, periodMs};
    }
    void KillTimer(int timerId) override {
        m_running.removeIf([&](const auto& timer) { return timer.first == timerId; });
    }
    bool FrameWanted() const override { return m_frameWanted; }
    bool FramesPaced() const override { return m_framesPaced; }
    void StartFrames() override { m_framesStarted = true; }
    void StopFrames() override { m_framesStarted = false; }
    double RefreshRate() const override { return m_refreshRate; }
};
