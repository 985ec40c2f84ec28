#pragma once

#include "app/CGameDlg.h"
#include "game/CBubble.h"
#include "game/CGame.h"
#include "tests/fakes/CStepClock.h"
#include "tests/fakes/MakeBubble.h"

#include <QPoint>

// The clock comes before the window among the bases, so that it is there when the window
// takes it and outlives it.
struct CSteppedGameDlgClock {
    // 5 ms of game time a tick, however slow the machine.
    CStepClock m_stepClock{5};
};

// The real game window on its real timer, timed by a clock of its own that moves 5 ms a tick,
// so that no bubble of the game's own comes near the middle of the play area while a test
// plays; there the test places a bubble of its own and pops it.
class CSteppedGameDlg : private CSteppedGameDlgClock, public CGameDlg {
public:
    static constexpr int kBubbleRadius = 20;
    // A pop scores 40 less the bubble's radius.
    static constexpr int kPopScore = 40 - kBubbleRadius;

    CSteppedGameDlg() : CGameDlg(m_stepClock) {}

    // Turns the game's first bubble into a still one of kBubbleRadius in the middle of the
    // play area; returns its centre, where the test clicks.
    QPoint PlaceBubble() {
        CBubble& bubble = m_game->m_bubbles.front();
        bubble = MiddleBubble(m_playRect, kBubbleRadius);
        return QPoint(static_cast<int>(bubble.m_x), static_cast<int>(bubble.m_y));
    }

    // The running game's score, -1 between games.
    int Score() const { return m_game ? m_game->m_score : -1; }
};
