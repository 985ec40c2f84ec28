#pragma once

#include "game/CGame.h"
#include "game/CGameRules.h"
#include "tests/fakes/CRecordingSoundSink.h"
#include "tests/fakes/CScriptedRandom.h"
#include "tests/fakes/MakeBubble.h"

#include <cstddef>

// A game on a 590-pixel-wide play area that draws from a script (0 once it runs out) and
// records its sounds. Tests place bubbles and bursts directly through the public members.
struct CGameHarness {
    static constexpr PlayRect kRect{5, 5, 595, 430};

    CGameHarness() { m_game.m_sound = &m_sink; }

    CBubble& Place(float x, float y, float vx, float vy, int radius) {
        m_game.m_bubbles.push_back(MakeBubble(x, y, vx, vy, radius));
        return m_game.m_bubbles.back();
    }

    // Fills the population up to the level's target so that a tick adds nothing.
    void FillPopulation() {
        const std::size_t target = m_game.m_level + m_game.m_rules->m_extraBubbles;
        while (m_game.m_bubbles.size() < target) {
            Place(300.0f, 1000.0f, 0.0f, 0.0f, 10); // still, far below the field
        }
    }

    CScriptedRandom m_random;
    CRecordingSoundSink m_sink;
    CGame m_game{&kRect, new CGameRules, m_random};
};
