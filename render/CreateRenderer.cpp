/*
 * Picks the renderer class, leaving Init to the caller.
 */
#include "render/CreateRenderer.h"

#include "render/COpenGLRenderer.h"
#include "render/CSoftwareRenderer.h"
#include "render/DisplayMode.h"

CRenderer* CreateRenderer(int displayMode) {
    if (displayMode == DisplayMode::OpenGL) {
        return new COpenGLRenderer();
    }
    // Any other value, say 2, lands here.
    return new CSoftwareRenderer();
}
