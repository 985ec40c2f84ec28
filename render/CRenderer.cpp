/*
 * Holds the state that the renderers share for drawing.
 */
#include "render/CRenderer.h"

CRenderer::~CRenderer() = default;

void CRenderer::Init(CWindowHandle* window, const PlayRect* playRect, const CGame* game) {
    m_window = window;
    // Copied by value, so playRect must not be null.
    m_playRect = *playRect;
    m_width = m_playRect.right - m_playRect.left;
    m_height = m_playRect.bottom - m_playRect.top;
    m_game = game;
}
