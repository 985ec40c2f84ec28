#include "render/COpenGLRenderer.h"

#include "game/CGame.h"
#include "platform/CGLSurface.h"
#include "platform/CWindowHandle.h"
#include "render/BurstStar.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <QOpenGLContext>
#include <QRect>
#include <QWidget>
#include <cmath>

namespace {

constexpr GLuint kBurstList = 1;

// Smaller bubbles are more opaque; the halving is an integer one, so 10 and 11 look alike.
float BubbleAlpha(int radius) {
    const int half = radius / 2;
    return half == 0 ? 1.0f : static_cast<float>(1.0 / half); // 1 / 0 would clamp to 1 anyway
}

// A burst fades as its life runs out; at 0 or below it is invisible.
float BurstAlpha(const CBurst& burst) {
    if (burst.m_initialLife == 0)
        return 0.0f;
    return static_cast<float>(static_cast<double>(burst.m_life) / burst.m_initialLife);
}

int ToDevice(int logical, double ratio) {
    return static_cast<int>(std::lround(logical * ratio));
}

} // namespace

COpenGLRenderer::COpenGLRenderer() = default;

COpenGLRenderer::~COpenGLRenderer() {
    QObject::disconnect(m_windowGone);
    Release();
}

void COpenGLRenderer::Init(CWindowHandle* window, const PlayRect* playRect, const CGame* game) {
    CRenderer::Init(window, playRect, game);

    QWidget* host = window ? window->Widget() : nullptr;
    if (!host)
        return;
    const QRect surface = host->rect();
    m_clientSize = surface.size();
    m_dc = std::make_unique<CGLSurface>(m_clientSize, window->DevicePixelRatio());
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(m_dc->Format());
    if (!m_dc->Surface() || !context->create() || !context->makeCurrent(m_dc->Surface()) ||
        !m_dc->Bind()) {
        // No OpenGL here: the window keeps its own background, and nothing is drawn.
        context->doneCurrent();
        m_dc.reset();
        return;
    }
    m_glContext = std::move(context);
    // Frames go to the window only while it exists; a window that goes first takes the
    // renderer's drawing with it.
    m_windowGone = QObject::connect(host, &QObject::destroyed, [this] { Release(); });

    // The picture is drawn upside down in OpenGL's terms: the surface's row 0 holds the client
    // area's top row, so frames are read back in the order an image keeps its rows, without a
    // pass that turns them over. The viewport's rows therefore count from the top, and the
    // play area's place follows from its own edges and the surface's.
    const double ratio = m_dc->DevicePixelRatio();
    glViewport(ToDevice(m_playRect.left - surface.left(), ratio),
               ToDevice(m_playRect.top - surface.top(), ratio), ToDevice(m_width, ratio),
               ToDevice(m_height, ratio));
    // The top edge at the viewport's first row: y grows downward, in the window's logical
    // client pixels, and the rows come out top row first. Lighting is worked out in eye space,
    // which the projection leaves as it was.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(m_playRect.left, m_playRect.right, m_playRect.top, m_playRect.bottom, -100, 100);

    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.4f, 0.0f, 0.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_COLOR_MATERIAL);
    glDisable(GL_DEPTH_TEST);

    // Set while the model-view matrix is the identity, so the light stays put in eye space:
    // above the play area and behind the drawing plane.
    glEnable(GL_LIGHT0);
    const GLfloat position[] = {static_cast<GLfloat>(m_width / 2), static_cast<GLfloat>(-m_height),
                                static_cast<GLfloat>(-(m_height / 2)), 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    const GLfloat ambient[] = {0.3f, 0.3f, 0.3f, 0.3f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glEnable(GL_LIGHTING);
    glEnable(GL_NORMALIZE);
    glLineWidth(1.0f);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    BuildBurstList();
    // The margins never change after this first frame, so later frames show the play area only.
    if (Compose())
        Show(QRect(QPoint(0, 0), m_clientSize));
}

void COpenGLRenderer::Draw() {
    if (Compose())
        Show(QRect(m_playRect.left, m_playRect.top, m_width, m_height));
}

bool COpenGLRenderer::Compose() {
    if (!CanDraw() || !m_game)
        return false;

    // Clears the whole surface, margins included, not only the viewport.
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glColor3f(0.0f, 0.65f, 0.0f);
    glRecti(m_playRect.left, m_playRect.bottom, m_playRect.right, m_playRect.top);

    // Made and deleted every frame; without one the frame has no bubbles.
    if (GLUquadric* quadric = gluNewQuadric()) {
        for (const CBubble& bubble : m_game->m_bubbles) {
            glLoadIdentity();
            glTranslatef(bubble.m_x, bubble.m_y, 0.0f);
            glColor4f(0.0f, 1.0f, 0.0f, BubbleAlpha(bubble.m_radius));
            gluSphere(quadric, bubble.m_radius, bubble.m_radius + 2, 8);
        }
        gluDeleteQuadric(quadric);
    }

    for (const CBurst& burst : m_game->m_bursts)
        DrawBurst(burst);
    return true;
}

void COpenGLRenderer::Show(const QRect& area) {
    m_window->ShowFrame(m_dc->Frame(area), area);
}

void COpenGLRenderer::BuildBurstList() {
    // The rays from radius 0.5 to 1 around the origin; a burst scales them by its life. The end
    // is twice the start as rounded to float.
    glNewList(kBurstList, GL_COMPILE);
    glBegin(GL_LINES);
    for (int i = 0; i < BurstStar::kRayCount; ++i) {
        const double angle = i * BurstStar::kRayAngleStep;
        const GLfloat c = static_cast<GLfloat>(std::cos(angle) * BurstStar::kRayStart);
        const GLfloat s = static_cast<GLfloat>(std::sin(angle) * BurstStar::kRayStart);
        glVertex2f(c, s);
        glVertex2f(2 * c, 2 * s);
    }
    glEnd();
    glEndList();
}

void COpenGLRenderer::DrawBurst(const CBurst& burst) {
    glColor4f(1.0f, 1.0f, 0.0f, BurstAlpha(burst));
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(static_cast<GLfloat>(burst.m_x), static_cast<GLfloat>(burst.m_y), 0.0f);
    glScalef(static_cast<GLfloat>(burst.m_life), static_cast<GLfloat>(burst.m_life), 1.0f);
    glCallList(kBurstList);
}

bool COpenGLRenderer::CanDraw() const {
    return m_glContext && QOpenGLContext::currentContext() == m_glContext.get();
}

void COpenGLRenderer::Release() {
    if (m_glContext) {
        if (CanDraw()) {
            glDeleteLists(kBurstList, 1);
            m_dc->Release();
        }
        m_glContext->doneCurrent();
        m_glContext.reset();
    }
    m_dc.reset();
}
