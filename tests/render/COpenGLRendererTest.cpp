#include "render/COpenGLRenderer.h"

#include "app/GameLayout.h"
#include "game/CGame.h"
#include "game/CGameRules.h"
#include "platform/CWindowHandle.h"
#include "tests/fakes/CRecordingSoundSink.h"
#include "tests/fakes/CSeededRandom.h"
#include "tests/render/CScreenShot.h"
#include "tests/render/OpenGLTestSupport.h"
#include "tests/render/ServerClick.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using GameLayout::kButtonBand;
using GameLayout::kPlayMargin;

// The game window's client area at 96 dpi, laid out as the game window lays it out.
constexpr int kClientWidth = 353;
constexpr int kClientHeight = 470;
constexpr PlayRect kPlayRect{kPlayMargin, kPlayMargin, kClientWidth - kPlayMargin,
                             kClientHeight - kButtonBand};
const QRect kExitButton(139, 436, 75, 23);

// What the lit field and the clear colour come to: the field has only ambient light (the
// light is behind the drawing plane), global 0.2 plus light 0's 0.3, times green 0.65.
constexpr int kClearGreen = 102;
constexpr int kFieldGreen = 83;
constexpr int kTolerance = 2;

// A window laid out like the game window that shows the frames it is given behind its button
// and records the clicks it gets.
class CTestWindow : public QWidget, public CWindowHandle {
public:
    CTestWindow() {
        setFixedSize(kClientWidth, kClientHeight);
        m_exit = new QPushButton("E&xit Game", this);
        m_exit->setGeometry(kExitButton);
    }

    double DevicePixelRatio() const override { return devicePixelRatioF(); }
    void ShowFrame(const QImage& frame, const QRect& area) override {
        m_frame = frame;
        m_shownAreas.push_back(area);
        repaint(area);
    }
    QWidget* Widget() override { return this; }

    QPushButton* m_exit;
    std::vector<QPoint> m_presses;
    std::vector<QRect> m_shownAreas;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        m_presses.push_back(event->position().toPoint());
    }
    // Frames cover the client area from its corner, in device pixels; the button stands on the
    // window's own ground, as in the game window.
    void paintEvent(QPaintEvent*) override {
        if (m_frame.isNull())
            return;
        QPainter painter(this);
        painter.setClipRegion(QRegion(rect()) - m_exit->geometry());
        painter.drawImage(QPointF(0, 0), m_frame);
    }

private:
    QImage m_frame;
};

::testing::AssertionResult IsGreen(QColor color, int green) {
    if (color.red() <= kTolerance && color.blue() <= kTolerance &&
        std::abs(color.green() - green) <= kTolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << color.red() << ", " << color.green() << ", "
                                         << color.blue() << ") is not (0, " << green << ", 0)";
}

// A renderer set up on a shown window, the way the game window sets it up: Init before the
// window appears, frames once it is on screen.
class COpenGLRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (HasNoOpenGL())
            GTEST_SKIP() << "needs OpenGL";
        m_game.m_sound = &m_sound;
        m_renderer->Init(&m_window, &kPlayRect, &m_game);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    CScreenShot Frame() {
        m_renderer->Draw();
        return CScreenShot(m_window);
    }

    void PlaceBubble(float x, float y, int radius) {
        CBubble bubble;
        bubble.m_x = x;
        bubble.m_y = y;
        bubble.m_radius = radius;
        m_game.m_bubbles.push_back(bubble);
    }

    CTestWindow m_window;
    CSeededRandom m_random{1};
    CRecordingSoundSink m_sound;
    CGame m_game{&kPlayRect, new CGameRules, m_random};
    std::unique_ptr<COpenGLRenderer> m_renderer = std::make_unique<COpenGLRenderer>();
};

TEST_F(COpenGLRendererTest, EmptyGameShowsTheClearColourAroundTheLitField) {
    const CScreenShot frame = Frame();
    const struct {
        int x, y, green;
    } cases[] = {
        {1, 1, kClearGreen},                                      // top-left margin
        {kClientWidth - 2, 200, kClearGreen},                     // right margin
        {20, kClientHeight - 10, kClearGreen},                    // bottom band
        {kPlayRect.left - 1, kPlayRect.top - 1, kClearGreen},     // just outside the corner
        {kPlayRect.right, kPlayRect.bottom - 1, kClearGreen},     // right edge is exclusive
        {kPlayRect.right - 1, kPlayRect.bottom, kClearGreen},     // bottom edge is exclusive
        {kPlayRect.left, kPlayRect.top, kFieldGreen},             // first field pixel
        {kPlayRect.right - 1, kPlayRect.bottom - 1, kFieldGreen}, // last field pixel
        {kClientWidth / 2, kClientHeight / 2, kFieldGreen},       // middle
    };
    for (const auto& c : cases)
        EXPECT_TRUE(IsGreen(frame.Pixel(c.x, c.y), c.green)) << "at " << c.x << ", " << c.y;
}

TEST_F(COpenGLRendererTest, SmallerBubblesAreMoreOpaque) {
    const QColor field = Frame().Pixel(176, 200);
    auto opacityAt = [&](int radius) {
        m_game.m_bubbles.clear();
        PlaceBubble(176.0f, 200.0f, radius);
        return CScreenShot::Distance(Frame().Pixel(176, 200), field);
    };
    const int small = opacityAt(10);
    const int large = opacityAt(34);
    EXPECT_GT(large, 0);
    EXPECT_GT(small, large);
}

TEST_F(COpenGLRendererTest, BurstsFadeAndShrinkWithTheirLife) {
    const QRect around(176 - 15, 200 - 15, 31, 31);
    auto frameAt = [&](int life) {
        m_game.m_bursts.clear();
        CBurst burst(176, 200, 10);
        burst.m_life = life;
        m_game.m_bursts.push_back(burst);
        return Frame();
    };
    const CScreenShot full = frameAt(10);
    const CScreenShot half = frameAt(5);
    const CScreenShot gone = frameAt(0);

    EXPECT_GT(full.MaxRed(around), half.MaxRed(around));
    EXPECT_GT(half.MaxRed(around), 0);
    EXPECT_EQ(gone.MaxRed(around), 0);
    // Rays run from half the life to the life away from the centre.
    EXPECT_EQ(full.MaxRed(QRect(176 - 2, 200 - 2, 5, 5)), 0);
    EXPECT_GT(full.MaxRed(QRect(176 + 6, 199, 4, 3)), 0);
    EXPECT_EQ(full.MaxRed(QRect(176 + 12, 200 - 12, 4, 25)), 0);
    EXPECT_EQ(half.MaxRed(QRect(176 + 7, 200 - 7, 3, 15)), 0);
}

// The sphere's outline is symmetric, so the pixels it covers centre on its centre.
TEST_F(COpenGLRendererTest, BubbleIsCentredOnItsFloatCentreWithoutTruncation) {
    const QColor field = Frame().Pixel(100, 50);
    const QRect around(80, 30, 41, 41);
    auto centreOf = [&](float x, float y) {
        m_game.m_bubbles.clear();
        PlaceBubble(x, y, 10);
        return Frame().CentreOfDifference(around, field, kTolerance);
    };
    const QPointF exact = centreOf(100.7f, 50.2f);
    const QPointF whole = centreOf(100.0f, 50.0f);
    EXPECT_NEAR(exact.x(), 100.7, 0.1);
    EXPECT_NEAR(exact.y(), 50.2, 0.1);
    EXPECT_NEAR(whole.x(), 100.0, 0.1);
    EXPECT_NEAR(whole.y(), 50.0, 0.1);
}

// The margins never change, so only the first frame reads them back; every later one reads and
// shows the play area alone, the right way up, and the margins stay as the first one left them.
TEST_F(COpenGLRendererTest, OnlyTheFirstFrameShowsTheMarginsEveryLaterOneThePlayAreaAlone) {
    const QRect playArea(kPlayRect.left, kPlayRect.top, kPlayRect.right - kPlayRect.left,
                         kPlayRect.bottom - kPlayRect.top);
    const QColor field = Frame().Pixel(176, 200);
    // A bubble near the top edge and none near the bottom: a frame turned over would swap them.
    PlaceBubble(176.0f, float(kPlayRect.top + 30), 10);
    const CScreenShot frame = Frame();
    EXPECT_EQ(m_window.m_shownAreas,
              (std::vector<QRect>{QRect(0, 0, kClientWidth, kClientHeight), playArea, playArea}));
    EXPECT_GT(CScreenShot::Distance(frame.Pixel(176, kPlayRect.top + 30), field), 20);
    EXPECT_TRUE(IsGreen(frame.Pixel(176, kPlayRect.bottom - 30), kFieldGreen));
    EXPECT_TRUE(IsGreen(frame.Pixel(1, 1), kClearGreen));
    EXPECT_TRUE(IsGreen(frame.Pixel(20, kClientHeight - 10), kClearGreen));
}

TEST_F(COpenGLRendererTest, ExitButtonStaysVisibleAndClickableOverTheDrawing) {
    const CScreenShot frame = Frame();
    for (int y = kExitButton.top(); y <= kExitButton.bottom(); ++y) {
        for (int x = kExitButton.left(); x <= kExitButton.right(); ++x)
            ASSERT_FALSE(IsGreen(frame.Pixel(x, y), kClearGreen)) << "at " << x << ", " << y;
    }
    EXPECT_TRUE(
        IsGreen(frame.Pixel(kExitButton.left() - 2, kExitButton.center().y()), kClearGreen));
    EXPECT_TRUE(
        IsGreen(frame.Pixel(kExitButton.right() + 2, kExitButton.center().y()), kClearGreen));

    QSignalSpy clicked(m_window.m_exit, &QPushButton::clicked);
    ClickThroughServer(m_window, kExitButton.center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicked.count() == 1; }, 2000));
    EXPECT_TRUE(m_window.m_presses.empty());
}

TEST_F(COpenGLRendererTest, ClicksOnTheDrawingReachTheWindowAtTheirClientPoint) {
    Frame();
    ClickThroughServer(m_window, QPoint(120, 300));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m_window.m_presses.empty(); }, 2000));
    EXPECT_EQ(m_window.m_presses, std::vector<QPoint>{QPoint(120, 300)});
}

// The picture's place follows from the play area and the window alone: with other margins
// than the game window's, the field still covers the play area exactly.
TEST(COpenGLRendererLayoutTest, FieldCoversThePlayAreaWhateverTheMargins) {
    if (HasNoOpenGL())
        GTEST_SKIP() << "needs OpenGL";
    CTestWindow window;
    const PlayRect play{20, 30, kClientWidth - 40, kClientHeight - 90};
    CSeededRandom random(7);
    CGame game(&play, new CGameRules, random);
    COpenGLRenderer renderer;
    renderer.Init(&window, &play, &game);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    renderer.Draw();

    const CScreenShot frame(window);
    const struct {
        int x, y, green;
    } cases[] = {
        {play.left, play.top, kFieldGreen},
        {play.right - 1, play.bottom - 1, kFieldGreen},
        {play.left - 1, play.top, kClearGreen},
        {play.left, play.top - 1, kClearGreen},
        {play.right, play.bottom - 1, kClearGreen},
        {play.right - 1, play.bottom, kClearGreen},
        {play.left, kClientHeight - kButtonBand, kClearGreen}, // where the usual field ends
    };
    for (const auto& c : cases)
        EXPECT_TRUE(IsGreen(frame.Pixel(c.x, c.y), c.green)) << "at " << c.x << ", " << c.y;
}

// The game window releases the game before the renderer; the renderer must not need it then.
TEST(COpenGLRendererLifeTest, KeepsItsContextCurrentUntilDestroyedAndThenLeavesNothingBehind) {
    if (HasNoOpenGL())
        GTEST_SKIP() << "needs OpenGL";
    CTestWindow window;
    CSeededRandom random(7);
    CRecordingSoundSink sound;
    auto game = std::make_unique<CGame>(&kPlayRect, new CGameRules, random);
    game->m_sound = &sound;

    auto renderer = std::make_unique<COpenGLRenderer>();
    renderer->Init(&window, &kPlayRect, game.get());
    QOpenGLContext* context = QOpenGLContext::currentContext();
    ASSERT_NE(context, nullptr);
    ASSERT_EQ(context->surface()->surfaceClass(), QSurface::Offscreen);
    const QPointer<QOffscreenSurface> surface = static_cast<QOffscreenSurface*>(context->surface());

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(GLWindows().empty());
    for (int tick = 0; tick < 20; ++tick) {
        game->Tick(10);
        renderer->Draw();
        QTest::qWait(1);
    }
    EXPECT_EQ(QOpenGLContext::currentContext(), context);

    game.reset();
    renderer.reset();
    EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);
    EXPECT_TRUE(surface.isNull());
}

// Not the game window's order, but a window can go first: the renderer must then neither show
// frames in the dead window nor leave the context current.
TEST(COpenGLRendererLifeTest, OutlivingItsWindowIsHarmless) {
    if (HasNoOpenGL())
        GTEST_SKIP() << "needs OpenGL";
    auto window = std::make_unique<CTestWindow>();
    CSeededRandom random(7);
    CGame game(&kPlayRect, new CGameRules, random);
    COpenGLRenderer renderer;
    renderer.Init(window.get(), &kPlayRect, &game);
    ASSERT_NE(QOpenGLContext::currentContext(), nullptr);
    const QPointer<QOffscreenSurface> surface =
        static_cast<QOffscreenSurface*>(QOpenGLContext::currentContext()->surface());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    renderer.Draw();

    window.reset();
    EXPECT_TRUE(surface.isNull());
    EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);
    renderer.Draw();
}

// Run with QT_XCB_GL_INTEGRATION=none, where the X platform offers no OpenGL at all.
TEST(COpenGLRendererWithoutOpenGLTest, ShowsNothingAndTheGameRunsOn) {
    if (!HasNoOpenGL())
        GTEST_SKIP() << "runs as render_COpenGLRendererTest.WithoutOpenGL";
    CTestWindow window;
    CSeededRandom random(7);
    CRecordingSoundSink sound;
    CGame game(&kPlayRect, new CGameRules, random);
    game.m_sound = &sound;
    auto renderer = std::make_unique<COpenGLRenderer>();

    renderer->Init(&window, &kPlayRect, &game);
    EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (int tick = 0; tick < 50; ++tick) {
        game.Tick(10);
        renderer->Draw();
    }
    EXPECT_FALSE(game.m_bubbles.empty());
    EXPECT_FALSE(game.m_gameOver);

    // The window shows its own background, and clicks reach it as without a renderer.
    const CScreenShot shot(window);
    EXPECT_EQ(shot.Pixel(120, 300), window.palette().window().color());
    ClickThroughServer(window, QPoint(120, 300));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.m_presses.empty(); }, 2000));
    renderer.reset();
}

} // namespace
