#pragma once

#include <QGuiApplication>
#include <QWindow>
#include <vector>

// The OpenGL surfaces that exist in the program.
inline std::vector<QWindow*> GLSurfaces() {
    std::vector<QWindow*> surfaces;
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (window->surfaceType() == QSurface::OpenGLSurface)
            surfaces.push_back(window);
    }
    return surfaces;
}

// True where the X platform was started without OpenGL (QT_XCB_GL_INTEGRATION=none).
inline bool HasNoOpenGL() {
    return qEnvironmentVariable("QT_XCB_GL_INTEGRATION") == "none";
}
