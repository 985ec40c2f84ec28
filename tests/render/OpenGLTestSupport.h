#pragma once

#include <QGuiApplication>
#include <QWindow>
#include <vector>

// The windows on screen that OpenGL draws on. Frames are drawn off screen and shown by the game
// window itself, so there should be none: a second surface over the window takes its input.
inline std::vector<QWindow*> GLWindows() {
    std::vector<QWindow*> surfaces;
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (window->surfaceType() == QSurface::OpenGLSurface && window->isVisible())
            surfaces.push_back(window);
    }
    return surfaces;
}

// True where the X platform was started without OpenGL (QT_XCB_GL_INTEGRATION=none).
inline bool HasNoOpenGL() {
    return qEnvironmentVariable("QT_XCB_GL_INTEGRATION") == "none";
}
