#pragma once

#include "game/CBubble.h"
#include "game/CBurst.h"
#include "game/PlayRect.h"

#include <list>
#include <memory>
#include <vector>

class CGameRules;
class CRandomSource;
class CSoundSink;

// One game: its bubbles, bursts, level, score and damage. Time arrives only through Tick,
// the player only through Click.
class CGame {
public:
    // Draws from the C library's rand, seeded here with the current time.
    CGame(const PlayRect* playRect, CGameRules* rules);
    // Draws from `random`, which must outlive the game; the C library's state is left alone.
    CGame(const PlayRect* playRect, CGameRules* rules, CRandomSource& random);
    virtual ~CGame();

    CGame(const CGame&) = delete;
    CGame& operator=(const CGame&) = delete;

    void Tick(int elapsedMs);
    void Click(int x, int y);
    void AddBubble();
    void LevelUp();

    CSoundSink* m_sound; // not owned; set by the owner before the first tick or click
    bool m_gameOver;
    std::vector<CBubble> m_bubbles;
    std::list<CBurst> m_bursts;
    int m_level;
    int m_score;
    int m_damage;
    int m_levelPops;
    PlayRect m_playRect;
    CGameRules* m_rules; // owned

private:
    std::unique_ptr<CRandomSource> m_ownRandom;
    CRandomSource* m_random;
};
