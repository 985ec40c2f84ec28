#include "app/CGameDlg.h"
#include "game/CGame.h"
#include "render/CreateRenderer.h"
#include "render/DisplayMode.h"
#include "res/resource.h"
#include "sound/CSoundPlayer.h"
#include "tests/fakes/CStepClock.h"
#include "tests/fakes/CTestGameDlg.h"
#include "tests/fakes/MakeBubble.h"
#include "tests/render/CScreenShot.h"
#include "tests/render/OpenGLTestSupport.h"
#include "tests/render/ServerClick.h"
#include "tests/support/ModalScript.h"

#include <QOpenGLContext>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <X11/keysym.h>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr int kTickMs = 100;

// A game in display mode 1, as the screen flow hands it to the game window.
class COpenGLGameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (HasNoOpenGL())
            GTEST_SKIP() << "needs OpenGL";
    }

    // Shows the window and runs `script` in it (RunModal) once the window is on screen.
    int Play(const std::function<void(QWidget&)>& script) {
        m_dialog.m_renderer = CreateRenderer(DisplayMode::OpenGL);
        m_dialog.m_soundPlayer = new CSoundPlayer(0);
        return RunModal(m_dialog, [&](QWidget* window) {
            if (QTest::qWaitForWindowExposed(window)) {
                EXPECT_TRUE(GLWindows().empty()) << "the window keeps one surface of its own";
                script(*window);
            }
        });
    }

    // One tick kTickMs after the previous one: the game moves, then the renderer draws.
    void Tick() {
        m_clock.m_now += kTickMs;
        m_dialog.Tick();
    }

    // Where the bubbles in a column of the play area show on screen.
    QPointF BubbleOnScreen(QWidget& window, int x, int halfWidth) {
        const PlayRect& area = m_dialog.m_playRect;
        const QRect column(x - halfWidth, area.top, 2 * halfWidth + 1, area.bottom - area.top);
        const CScreenShot shot(window);
        // The field's colour, from a corner no bubble reaches in these tests.
        const QColor field = shot.Pixel(area.left + 2, area.top + 2);
        return shot.CentreOfDifference(column, field, 2);
    }

    CStepClock m_clock; // moves on only when the test says so
    CTestGameDlg m_dialog{m_clock};
};

// The window shows the lit field from the moment it appears, not an undrawn surface until
// the first tick.
TEST_F(COpenGLGameWindowTest, TheFirstFrameIsOnScreenBeforeTheFirstTick) {
    Play([&](QWidget& window) {
        const PlayRect& area = m_dialog.m_playRect;
        const CScreenShot shot(window);
        EXPECT_LE(CScreenShot::Distance(shot.Pixel(1, 1), QColor(0, 102, 0)), 2) << "margin";
        EXPECT_LE(CScreenShot::Distance(shot.Pixel(area.left + 2, area.top + 2), QColor(0, 83, 0)),
                  2)
            << "field";
    });
}

TEST_F(COpenGLGameWindowTest, BubblesRiseOnScreenTickByTick) {
    Play([&](QWidget& window) {
        const PlayRect& area = m_dialog.m_playRect;
        const float x = static_cast<float>((area.left + area.right) / 2);
        const float below = static_cast<float>(area.bottom + 200);
        // One bubble rising 10 pixels a tick, and three that keep still out of sight, so
        // that the game adds none of its own.
        m_dialog.m_game->m_bubbles = {RisingBubble(x, 300.0f, 100.0f, 20),
                                      StillBubble(50, below, 10), StillBubble(100, below, 10),
                                      StillBubble(150, below, 10)};
        float previous = 0;
        for (int tick = 0; tick < 5; ++tick) {
            Tick();
            const CBubble& bubble = m_dialog.m_game->m_bubbles.front();
            const QPointF shown = BubbleOnScreen(window, static_cast<int>(x), 25);
            EXPECT_NEAR(shown.x(), bubble.m_x, 0.25) << "tick " << tick;
            EXPECT_NEAR(shown.y(), bubble.m_y, 0.25) << "tick " << tick;
            if (tick > 0) {
                EXPECT_NEAR(previous - shown.y(), 10.0, 0.5) << "tick " << tick;
            }
            previous = static_cast<float>(shown.y());
        }
    });
}

TEST_F(COpenGLGameWindowTest, ClicksThroughTheDrawingPopAndTheExitButtonEndsTheGame) {
    const int result = Play([&](QWidget& window) {
        const PlayRect& area = m_dialog.m_playRect;
        const float below = static_cast<float>(area.bottom + 200);
        m_dialog.m_game->m_bubbles = {StillBubble(150.0f, 200.0f, 20), StillBubble(50, below, 10),
                                      StillBubble(100, below, 10), StillBubble(150, below, 10)};
        Tick();

        ClickThroughServer(window, QPoint(150, 200));
        // The game is gone once the window has ended, so look at it only while it is there.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return m_dialog.m_game != nullptr && m_dialog.m_game->m_score == 20; }, 2000));
        Tick();
        EXPECT_GT(CScreenShot(window).MaxRed(QRect(150 - 25, 200 - 25, 51, 51)), 0)
            << "the burst shows";

        QWidget* exit = m_dialog.GetDlgItem(IDOK);
        ASSERT_NE(exit, nullptr);
        ClickThroughServer(window, exit->geometry().center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_dialog.m_game == nullptr; }, 2000));
    });
    EXPECT_EQ(result, 20);
    EXPECT_TRUE(GLWindows().empty());
    EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);
}

// The surface takes no keyboard focus from the button: Enter still ends the game.
TEST_F(COpenGLGameWindowTest, EnterThroughTheServerEndsTheGame) {
    const int result = Play([&](QWidget& window) {
        Tick();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        PressKeyThroughServer(XK_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_dialog.m_game == nullptr; }, 2000));
    });
    EXPECT_EQ(result, 0);
}

} // namespace
