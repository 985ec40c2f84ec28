#pragma once

#include "game/PlayRect.h"

class CGame;
class CWindowHandle;

// Draws frames of one game into the game window. Init once, then Draw on every tick.
class CRenderer {
public:
    // Never touches m_game: the game may already be gone.
    virtual ~CRenderer();
    // Overrides call this first.
    virtual void Init(CWindowHandle* window, const PlayRect* playRect, const CGame* game);
    virtual void Draw() = 0;

protected:
    CWindowHandle* m_window = nullptr; // not owned
    PlayRect m_playRect;
    int m_width = 0;
    int m_height = 0;
    const CGame* m_game = nullptr; // not owned; read only
};
