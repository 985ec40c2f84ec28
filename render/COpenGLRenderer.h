#pragma once

#include "render/CRenderer.h"

#include <memory>

class CBurst;
class CGLSurface;
class QOpenGLContext;

// Draws the game with OpenGL 1.1: lit, translucent spheres and fading yellow stars on a lit
// field, double-buffered. Its context is current on the calling thread from Init to the
// destructor. Without OpenGL it shows nothing and the game runs on.
class COpenGLRenderer : public CRenderer {
public:
    // Does no platform work.
    COpenGLRenderer();
    // Gives back the display list, the context and the surface, if Init made them.
    ~COpenGLRenderer() override;

    COpenGLRenderer(const COpenGLRenderer&) = delete;
    COpenGLRenderer& operator=(const COpenGLRenderer&) = delete;

    // Puts a surface over the window's client area, makes the context current and sets up
    // the fixed-function state once.
    void Init(CWindowHandle* window, const PlayRect* playRect, const CGame* game) override;
    // One frame: clear, field, bubbles, bursts, one swap.
    void Draw() override;

private:
    void BuildBurstList();
    void DrawBurst(const CBurst& burst);
    // The context that Init made is still current on its surface.
    bool CanDraw() const;

    std::unique_ptr<CGLSurface> m_dc;
    std::unique_ptr<QOpenGLContext> m_glContext; // empty until Init made one current
};
