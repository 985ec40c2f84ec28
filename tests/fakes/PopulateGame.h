#pragma once

#include "game/CBubble.h"
#include "game/CGame.h"
#include "game/CGameRules.h"
#include "game/CRandomSource.h"

// A game in full swing: bubbles spread over the field with some sideways speed, bursts of
// every age; the level is the one whose population target is exactly this many bubbles.
inline void PopulateGame(CGame& game, int bubbles, int bursts, CRandomSource& random) {
    const PlayRect& rect = game.m_playRect;
    const int height = rect.bottom - rect.top;
    const int width = rect.right - rect.left;
    game.m_level = bubbles - game.m_rules->m_extraBubbles;
    const int speedRange = game.m_rules->SpeedRange(game.m_level);
    for (int i = 0; i < bubbles; ++i) {
        CBubble bubble;
        bubble.Respawn(rect, speedRange, random);
        bubble.m_y = static_cast<float>(rect.top + random.Next() % height);
        bubble.m_vx = static_cast<float>(random.Next() % 81 - 40);
        game.m_bubbles.push_back(bubble);
    }
    for (int i = 0; i < bursts; ++i) {
        game.m_bursts.emplace_back(rect.left + random.Next() % width,
                                   rect.top + random.Next() % height, random.Next() % 25 + 10);
    }
}
