#include "render/CSoftwareRenderer.h"

#include "app/GameLayout.h"
#include "game/CGame.h"
#include "game/CGameRules.h"
#include "tests/fakes/CImageWindowHandle.h"
#include "tests/fakes/CScriptedRandom.h"
#include "tests/fakes/MakeBubble.h"
#include "tests/support/ReadableName.h"
#include "tests/support/ToQRect.h"

#include <QImage>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr QRgb kField = qRgb(0, 128, 0);
constexpr QRgb kBubble = qRgb(0, 255, 0);
constexpr QRgb kBurst = qRgb(255, 255, 0);
constexpr QRgb kMarker = qRgb(255, 0, 255);

using GameLayout::kButtonBand;
using GameLayout::kPlayMargin;

// The game window's layout around a play area of 200 x 160.
constexpr PlayRect kPlay{kPlayMargin, kPlayMargin, kPlayMargin + 200, kPlayMargin + 160};
constexpr QSize kClient(kPlay.right + kPlayMargin, kPlay.bottom + kButtonBand);
// For shapes near y = 0: the play area starts at the origin, so the image's top rows are shown.
constexpr PlayRect kPlayFromTop{0, 0, 200, 160};

using Pixel = std::pair<int, int>;
using PixelSet = std::set<Pixel>;

// The pixels of a one-pixel ray from `from` toward `to` that run straight or at 45 degrees:
// from `from` up to, not including, `to`.
PixelSet RayPixels(Pixel from, Pixel to) {
    const int dx = to.first - from.first;
    const int dy = to.second - from.second;
    const int n = std::max(std::abs(dx), std::abs(dy));
    PixelSet pixels;
    for (int k = 0; k < n; ++k) {
        pixels.insert({from.first + k * dx / n, from.second + k * dy / n});
    }
    return pixels;
}

class SoftwareRendererTest : public ::testing::Test {
protected:
    void UseGame(const PlayRect& play) {
        m_play = play;
        m_game = std::make_unique<CGame>(&m_play, new CGameRules, m_random);
    }

    void SetUp() override { UseGame(kPlay); }

    // Draws the game's present state into a fresh window of the game window's size.
    CImageWindowHandle& DrawFrame(double ratio = 1.0) {
        m_window = std::make_unique<CImageWindowHandle>(
            QSize(m_play.right + kPlayMargin, m_play.bottom + kButtonBand), ratio, kMarker);
        m_renderer = std::make_unique<CSoftwareRenderer>();
        m_renderer->Init(m_window.get(), &m_play, m_game.get());
        m_renderer->Draw();
        return *m_window;
    }

    // The logical pixels of `colour` in the shown client area.
    PixelSet PixelsOf(QRgb colour) const {
        PixelSet pixels;
        const QRect client(QPoint(0, 0), m_window->m_client.deviceIndependentSize().toSize());
        for (int y = client.top(); y <= client.bottom(); ++y) {
            for (int x = client.left(); x <= client.right(); ++x) {
                if (m_window->Pixel(x, y) == colour) {
                    pixels.insert({x, y});
                }
            }
        }
        return pixels;
    }

    PlayRect m_play;
    CScriptedRandom m_random; // 0 at every draw
    std::unique_ptr<CGame> m_game;
    std::unique_ptr<CImageWindowHandle> m_window;
    std::unique_ptr<CSoftwareRenderer> m_renderer;
};

TEST_F(SoftwareRendererTest, EmptyGameShowsAPlainFieldAndLeavesTheRestOfTheWindowAlone) {
    const CImageWindowHandle& window = DrawFrame();

    EXPECT_EQ(window.m_shownFrames, 1);
    EXPECT_EQ(window.m_lastArea, ToQRect(kPlay));
    EXPECT_EQ(window.m_lastFrame.size(), QSize(kPlay.right + 20, kPlay.bottom + 200));
    const QRect play = ToQRect(kPlay);
    for (int y = 0; y < kClient.height(); ++y) {
        for (int x = 0; x < kClient.width(); ++x) {
            ASSERT_EQ(window.Pixel(x, y), play.contains(x, y) ? kField : kMarker)
                << "at " << x << ", " << y;
        }
    }
}

struct BubbleCase {
    float x;
    float y;
    int radius;
    QRect box; // x, y, width, height: covers left..right-1, top..bottom-1
};

// The design's examples; -13.5 becomes -13, not -14, and the box is 19 pixels tall.
const BubbleCase kBubbleCases[] = {
    {100.7f, 50.2f, 10, QRect(90, 40, 20, 20)},
    {30.25f, -3.5f, 10, QRect(20, -13, 20, 19)},
    {-3.5f, 30.25f, 10, QRect(-13, 20, 19, 20)},
    {60.9f, 80.9f, 34, QRect(26, 46, 68, 68)},
};

void PrintTo(const BubbleCase& c, std::ostream* out) {
    *out << "bubble at x " << c.x << " y " << c.y << " radius " << c.radius;
}

class SoftwareRendererBubbleTest : public SoftwareRendererTest,
                                   public ::testing::WithParamInterface<BubbleCase> {};

TEST_P(SoftwareRendererBubbleTest, BoundingBoxEdgesAreTruncatedTowardZero) {
    const BubbleCase& c = GetParam();
    EXPECT_EQ(CSoftwareRenderer::BubbleBox(StillBubble(c.x, c.y, c.radius)), c.box);
}

// Pixels well inside the inscribed ellipse are filled and pixels well outside are not; which
// pixels right on the curve it covers is the rasteriser's choice.
TEST_P(SoftwareRendererBubbleTest, BubbleIsAFilledCircleInscribedInItsBox) {
    const BubbleCase& c = GetParam();
    UseGame(kPlayFromTop);
    m_game->m_bubbles.push_back(StillBubble(c.x, c.y, c.radius));

    const CImageWindowHandle& window = DrawFrame();

    const double cx = c.box.x() + c.box.width() / 2.0;
    const double cy = c.box.y() + c.box.height() / 2.0;
    int filled = 0;
    for (int y = 0; y < kPlayFromTop.bottom; ++y) {
        for (int x = 0; x < kPlayFromTop.right; ++x) {
            const double u = (x + 0.5 - cx) / (c.box.width() / 2.0);
            const double v = (y + 0.5 - cy) / (c.box.height() / 2.0);
            const double reach = u * u + v * v;
            const QRgb pixel = window.Pixel(x, y);
            if (reach < 0.99) {
                ASSERT_EQ(pixel, kBubble) << "at " << x << ", " << y;
                ++filled;
            } else if (reach > 1.01) {
                ASSERT_EQ(pixel, kField) << "at " << x << ", " << y;
            }
        }
    }
    EXPECT_GT(filled, 0);
}

INSTANTIATE_TEST_SUITE_P(Examples, SoftwareRendererBubbleTest, ::testing::ValuesIn(kBubbleCases),
                         ReadableName());

TEST_F(SoftwareRendererTest, BubbleReachesTheEdgesOfItsBoxButNotBeyond) {
    m_game->m_bubbles.push_back(StillBubble(100.7f, 50.2f, 10));

    DrawFrame();

    const PixelSet bubble = PixelsOf(kBubble);
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const auto& [x, y] : bubble) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
    EXPECT_EQ(QRect(QPoint(left, top), QPoint(right, bottom)), QRect(90, 40, 20, 20));
}

struct BurstCase {
    int life;
    std::vector<QLine> rays;
};

const std::vector<QLine> kRaysOfLife10 = {
    {105, 100, 110, 100}, {103, 103, 107, 107}, {100, 105, 100, 110}, {96, 103, 92, 107},
    {95, 100, 90, 100},   {96, 96, 92, 92},     {99, 95, 99, 90},     {103, 96, 107, 92},
};
// The same formulas: every ray points the other way, and ray 4 now lies a row above the centre
// (sin of its angle is a tiny positive number).
const std::vector<QLine> kRaysOfLifeMinus10 = {
    {95, 100, 90, 100}, {96, 96, 92, 92},     {99, 95, 99, 90},     {103, 96, 107, 92},
    {105, 99, 110, 99}, {103, 103, 107, 107}, {100, 105, 100, 110}, {96, 103, 92, 107},
};
const BurstCase kBurstCases[] = {
    {10, kRaysOfLife10},
    {-10, kRaysOfLifeMinus10},
    {0, std::vector<QLine>(8, QLine(100, 100, 100, 100))},
};

void PrintTo(const BurstCase& c, std::ostream* out) {
    *out << "life " << c.life;
}

class SoftwareRendererBurstTest : public SoftwareRendererTest,
                                  public ::testing::WithParamInterface<BurstCase> {};

TEST_P(SoftwareRendererBurstTest, RaysOfABurstAt100x100) {
    const BurstCase& c = GetParam();
    const auto rays = CSoftwareRenderer::BurstRays(CBurst(100, 100, c.life));
    EXPECT_EQ(std::vector<QLine>(rays.begin(), rays.end()), c.rays);
}

// Each ray lights its start and every pixel up to its end, but not the end itself; nothing
// else is yellow. A life of 0 draws nothing.
TEST_P(SoftwareRendererBurstTest, RayIsDrawnFromItsStartUpToButNotIncludingItsEnd) {
    const BurstCase& c = GetParam();
    m_game->m_bursts.emplace_back(100, 100, c.life);

    const CImageWindowHandle& window = DrawFrame();

    PixelSet expected;
    for (const QLine& ray : c.rays) {
        const PixelSet pixels = RayPixels({ray.x1(), ray.y1()}, {ray.x2(), ray.y2()});
        expected.insert(pixels.begin(), pixels.end());
    }
    EXPECT_EQ(PixelsOf(kBurst), expected);
    for (const QLine& ray : c.rays) {
        if (ray.p1() != ray.p2()) {
            EXPECT_EQ(window.Pixel(ray.x1(), ray.y1()), kBurst);
            EXPECT_EQ(window.Pixel(ray.x2(), ray.y2()), kField);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, SoftwareRendererBurstTest, ::testing::ValuesIn(kBurstCases),
                         ReadableName());

TEST_F(SoftwareRendererTest, OddLifeTruncatesTheHalfWayPointsToo) {
    const auto rays = CSoftwareRenderer::BurstRays(CBurst(100, 100, 11));
    EXPECT_EQ(rays[0], QLine(105, 100, 111, 100));
    EXPECT_EQ(rays[4], QLine(94, 100, 89, 100));

    m_game->m_bursts.emplace_back(100, 100, 11);
    DrawFrame();

    // Row 100 holds rays 0 and 4 and nothing else.
    std::set<int> row;
    for (const auto& [x, y] : PixelsOf(kBurst)) {
        if (y == 100) {
            row.insert(x);
        }
    }
    EXPECT_EQ(row, (std::set<int>{90, 91, 92, 93, 94, 105, 106, 107, 108, 109, 110}));
}

TEST_F(SoftwareRendererTest, NothingOutsideThePlayAreaChanges) {
    // Bubbles across every edge and below the bottom, rays across the left and bottom edges.
    m_game->m_bubbles = {StillBubble(5.0f, 80.0f, 20),    StillBubble(204.0f, 80.0f, 20),
                         StillBubble(100.0f, 6.0f, 20),   StillBubble(100.0f, 164.0f, 20),
                         StillBubble(150.0f, 200.0f, 34), StillBubble(-10.0f, -10.0f, 34)};
    m_game->m_bursts.emplace_back(12, 120, 14);
    m_game->m_bursts.emplace_back(200, 160, 34);

    const CImageWindowHandle& window = DrawFrame();

    const QRect play = ToQRect(kPlay);
    for (int y = 0; y < kClient.height(); ++y) {
        for (int x = 0; x < kClient.width(); ++x) {
            if (!play.contains(x, y)) {
                ASSERT_EQ(window.Pixel(x, y), kMarker) << "at " << x << ", " << y;
            }
        }
    }
    // Inside, the shapes reach the edges.
    EXPECT_EQ(window.Pixel(5, 80), kBubble);
    EXPECT_EQ(window.Pixel(204, 80), kBubble);
    EXPECT_EQ(window.Pixel(100, 5), kBubble);
    EXPECT_EQ(window.Pixel(100, 164), kBubble);
    EXPECT_EQ(window.Pixel(5, 120), kBurst); // ray 4 of the left burst, (5, 120) to (-1, 120)
    // The bubble below the play area is drawn into the frame but not shown.
    EXPECT_EQ(window.m_lastFrame.pixel(150, 200), kBubble);
    EXPECT_EQ(window.Pixel(150, 200), kMarker);
}

// After a long pause a burst's life can be far below zero, and pushes can fling a bubble far away.
TEST_F(SoftwareRendererTest, ShapesFarOffTheImageDrawNothing) {
    m_game->m_bubbles = {StillBubble(5e8f, 80.0f, 20), StillBubble(-5e8f, -5e8f, 20),
                         StillBubble(100.0f, 3e38f, 20)};
    m_game->m_bursts.emplace_back(100, 100, INT_MIN);
    m_game->m_bursts.emplace_back(100, 100, 2000000000);

    DrawFrame();

    EXPECT_EQ(PixelsOf(kField).size(), std::size_t(200 * 160));
}

TEST_F(SoftwareRendererTest, BurstsAreDrawnOverBubbles) {
    m_game->m_bursts.emplace_back(100, 100, 10);
    m_game->m_bubbles.push_back(StillBubble(100.0f, 100.0f, 20));

    const CImageWindowHandle& window = DrawFrame();

    EXPECT_EQ(window.Pixel(105, 100), kBurst);
    EXPECT_EQ(window.Pixel(104, 100), kBubble);
    EXPECT_EQ(window.Pixel(110, 100), kBubble);
}

TEST_F(SoftwareRendererTest, UnchangedGameDrawsTheSamePictureAgain) {
    m_game->m_bubbles = {StillBubble(60.5f, 70.25f, 17), StillBubble(150.0f, 150.0f, 30)};
    m_game->m_bursts.emplace_back(120, 60, 7);

    CImageWindowHandle& window = DrawFrame();
    const QImage first = window.m_client.copy();
    window.m_client.fill(kMarker);
    m_renderer->Draw();

    EXPECT_EQ(window.m_shownFrames, 2);
    EXPECT_EQ(window.m_client, first);
}

TEST_F(SoftwareRendererTest, AtRatio2TheFrameHasTwiceThePixelsInTheSameLogicalPlace) {
    m_game->m_bubbles.push_back(StillBubble(100.7f, 50.2f, 10));
    m_game->m_bursts.emplace_back(150, 100, 10);

    const CImageWindowHandle& window = DrawFrame(2.0);

    EXPECT_EQ(window.m_lastFrame.size(), QSize(2 * (kPlay.right + 20), 2 * (kPlay.bottom + 200)));
    EXPECT_EQ(window.m_lastFrame.devicePixelRatio(), 2.0);
    const QImage& client = window.m_client;
    const QRect play(10, 10, 400, 320);
    for (int y = 0; y < client.height(); ++y) {
        for (int x = 0; x < client.width(); ++x) {
            const QRgb pixel = client.pixel(x, y);
            if (!play.contains(x, y)) {
                ASSERT_EQ(pixel, kMarker) << "at " << x << ", " << y;
            } else {
                // No antialiasing: no blend of the three colours anywhere.
                ASSERT_TRUE(pixel == kField || pixel == kBubble || pixel == kBurst)
                    << "at " << x << ", " << y;
            }
        }
    }
    // The circle fills device columns 180..219 and rows 80..119, the box (90, 40, 110, 60).
    EXPECT_EQ(client.pixel(180, 100), kBubble);
    EXPECT_EQ(client.pixel(179, 100), kField);
    EXPECT_EQ(client.pixel(219, 99), kBubble);
    EXPECT_EQ(client.pixel(220, 99), kField);
    EXPECT_EQ(client.pixel(200, 80), kBubble);
    EXPECT_EQ(client.pixel(200, 79), kField);
    EXPECT_EQ(client.pixel(199, 119), kBubble);
    EXPECT_EQ(client.pixel(199, 120), kField);
    // Ray 0, (155, 100) to (160, 100): one logical pixel wide, two device pixels.
    for (int x = 308; x <= 322; ++x) {
        for (int y = 198; y <= 203; ++y) {
            const bool onRay = x >= 310 && x < 320 && y >= 200 && y < 202;
            EXPECT_EQ(client.pixel(x, y), onRay ? kBurst : kField) << "at " << x << ", " << y;
        }
    }
}

TEST_F(SoftwareRendererTest, AtAFractionalRatioTheWholeShownAreaIsDrawn) {
    const CImageWindowHandle& window = DrawFrame(1.5);

    EXPECT_EQ(window.m_lastFrame.devicePixelRatio(), 1.5);
    const QRect shown =
        QRectF(QPointF(kPlay.left, kPlay.top) * 1.5, QSizeF(200, 160) * 1.5).toAlignedRect();
    for (int y = shown.top(); y <= shown.bottom(); ++y) {
        for (int x = shown.left(); x <= shown.right(); ++x) {
            ASSERT_EQ(window.m_client.pixel(x, y), kField) << "at " << x << ", " << y;
        }
    }
}

TEST_F(SoftwareRendererTest, RendererOutlivesItsGame) {
    m_game->m_bubbles.push_back(StillBubble(100.0f, 100.0f, 10));
    DrawFrame();

    m_game.reset();
    m_renderer.reset(); // must not read the game: under the sanitizers a read would show
}

} // namespace
