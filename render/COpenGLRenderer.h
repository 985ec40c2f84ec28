#pragma once

#include "render/CRenderer.h"

#include <QMetaObject>
#include <QSize>
#include <memory>

class CBurst;
class CGLSurface;
class QOpenGLContext;
class QRect;

// Draws the game with OpenGL 1.1: lit, translucent spheres and fading yellow stars on a lit
// field, each frame finished off screen and then shown in the window in one piece. Its context
// is current on the calling thread from Init to the destructor, or until the window goes.
// Without OpenGL it shows nothing and the game runs on.
class COpenGLRenderer : public CRenderer {
public:
    // Does no platform work.
    COpenGLRenderer();
    // Gives back the display list, the context and the surface, if Init made them.
    ~COpenGLRenderer() override;

    COpenGLRenderer(const COpenGLRenderer&) = delete;
    COpenGLRenderer& operator=(const COpenGLRenderer&) = delete;

    // Makes a surface as large as the window's client area, makes the context current on it,
    // sets up the fixed-function state once and shows the first frame, so that the window
    // shows the field from the moment it appears.
    void Init(CWindowHandle* window, const PlayRect* playRect, const CGame* game) override;
    // One frame: clear, field, bubbles, bursts, then the finished play area to the window at
    // once.
    void Draw() override;

protected:
    // Draws the frame off screen and shows nothing; false when there is nothing to draw with
    // or nothing to draw. (Protected for the benchmark, which times it against whole frames.)
    bool Compose();

private:
    // Reads `area` of the finished frame back and shows it.
    void Show(const QRect& area);
    void BuildBurstList();
    void DrawBurst(const CBurst& burst);
    // The context that Init made is still current on its surface.
    bool CanDraw() const;
    // Gives back what Init made, while the context is still current.
    void Release();

    std::unique_ptr<CGLSurface> m_dc;
    std::unique_ptr<QOpenGLContext> m_glContext; // empty until Init made one current
    QSize m_clientSize;                          // logical pixels of the frames shown
    QMetaObject::Connection m_windowGone;
};
