#include "game/CGame.h"
#include "game/CGameRules.h"
#include "render/CSoftwareRenderer.h"
#include "tests/fakes/CImageWindowHandle.h"
#include "tests/fakes/CSeededRandom.h"
#include "tests/fakes/MakeBubble.h"
#include "tests/fakes/PopulateGame.h"
#include "tests/fakes/WindowPlayRect.h"
#include "tests/render/CPainterReferenceRenderer.h"
#include "tests/support/ReadableName.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

// The software renderer draws the same picture as QPainter did: the same field, every bubble
// the same filled circle, every ray the same pixels, in the same order, and only the play area
// shown. Each state is compared in what the window shows, device pixel for device pixel.

namespace {

constexpr QRgb kBubble = qRgb(0, 255, 0);
constexpr QRgb kBurst = qRgb(255, 255, 0);
constexpr QRgb kMarker = qRgb(255, 0, 255);

// Level 1 as it is played: bubbles rise from below, and four clicks a little apart leave
// bursts of different ages.
void PlayLevelOne(CGame& game) {
    for (int tick = 1; tick <= 300; ++tick) {
        game.Tick(10);
        if (tick == 270 || tick == 280 || tick == 290 || tick == 295) {
            for (const CBubble& bubble : game.m_bubbles) {
                if (bubble.m_y < kWindowPlayRect.bottom) {
                    game.Click(int(bubble.m_x), int(bubble.m_y));
                    break;
                }
            }
        }
    }
}

void Crowd(CGame& game) {
    CSeededRandom random(20240601);
    PopulateGame(game, 100, 20, random);
}

// Bubbles and bursts across every edge of the play area and of the back image (to 368 x 620),
// partly outside them, and bursts whose lives give odd, empty and reversed stars.
void OnEveryEdge(CGame& game) {
    game.m_bubbles = {
        StillBubble(5.0f, 100.0f, 20),   StillBubble(347.5f, 200.0f, 15),
        StillBubble(150.0f, 5.5f, 30),   StillBubble(200.0f, 419.9f, 25),
        StillBubble(5.0f, 5.0f, 34),     StillBubble(348.0f, 420.0f, 12),
        StillBubble(-3.5f, 30.25f, 10),  StillBubble(30.25f, -3.5f, 10),
        StillBubble(0.5f, 300.0f, 11),   StillBubble(366.0f, 300.0f, 30),
        StillBubble(100.0f, 618.0f, 34), StillBubble(250.0f, 480.0f, 33),
        StillBubble(100.7f, 50.2f, 10),  StillBubble(-40.0f, -40.0f, 34),
        StillBubble(5e8f, 80.0f, 20),    StillBubble(120.25f, 120.75f, 13),
        StillBubble(121.5f, 300.5f, 22), StillBubble(340.9f, 10.1f, 18),
    };
    game.m_bursts = {
        {5, 100, 34},  {347, 50, 20},  {100, 5, 25},           {250, 419, 30}, {5, 420, 34},
        {2, 2, 30},    {365, 617, 34}, {360, 10, 21},          {100, 200, 11}, {200, 200, -15},
        {150, 150, 0}, {60, 60, 1},    {300, 300, 2000000000},
    };
}

struct CState {
    const char* name;
    std::function<void(CGame&)> build;
    bool empty;
};

const CState kStates[] = {
    {"no bubbles", [](CGame&) {}, true},
    {"level 1", PlayLevelOne, false},
    {"a crowd of 100 with 20 bursts", Crowd, false},
    {"bubbles and bursts on every edge", OnEveryEdge, false},
};

// A game in one of the states, on its own seeded generator.
struct CStateGame {
    explicit CStateGame(const CState& state) { state.build(m_game); }

    CSeededRandom m_random{5};
    PlayRect m_play = kWindowPlayRect;
    CGame m_game{&m_play, new CGameRules, m_random};
};

std::unique_ptr<CImageWindowHandle> MakeWindow(double ratio) {
    return std::make_unique<CImageWindowHandle>(
        QSize(kWindowPlayRect.right + 5, kWindowPlayRect.bottom + 50), ratio, kMarker);
}

// What the window shows after `renderer` drew one frame; the window starts from its marker.
QImage Shown(CRenderer& renderer, CImageWindowHandle& window) {
    window.m_client.fill(kMarker);
    renderer.Draw();
    return window.m_client.copy();
}

// A fresh window after the QPainter drawing of `game`.
std::unique_ptr<CImageWindowHandle> ReferenceWindow(const CGame& game, double ratio) {
    PlayRect play = kWindowPlayRect;
    auto window = MakeWindow(ratio);
    CPainterReferenceRenderer reference;
    reference.Init(window.get(), &play, &game);
    Shown(reference, *window);
    return window;
}

// What the QPainter drawing shows of `game` in a fresh window.
QImage ReferenceOf(const CGame& game, double ratio) {
    return ReferenceWindow(game, ratio)->m_client;
}

// Empty when both show the same; otherwise how many device pixels differ and where the first do.
std::string Differences(const QImage& shown, const QImage& expected) {
    if (shown.size() != expected.size()) {
        return "the images differ in size";
    }
    int count = 0;
    std::ostringstream where;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) != expected.pixel(x, y)) {
                if (++count <= 8) {
                    where << " (" << x << ", " << y << ") " << std::hex << shown.pixel(x, y)
                          << " for " << expected.pixel(x, y) << std::dec;
                }
            }
        }
    }
    if (count == 0) {
        return {};
    }
    return std::to_string(count) + " device pixels differ, the first at" + where.str();
}

bool Shows(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour) {
                return true;
            }
        }
    }
    return false;
}

struct CPictureCase {
    const CState* state;
    double ratio;
};

void PrintTo(const CPictureCase& c, std::ostream* out) {
    *out << c.state->name << " at ratio " << c.ratio;
}

std::vector<CPictureCase> PictureCases() {
    std::vector<CPictureCase> cases;
    for (const double ratio : {1.0, 1.25, 1.5, 1.75, 2.0}) {
        for (const CState& state : kStates) {
            cases.push_back({&state, ratio});
        }
    }
    return cases;
}

class SoftwareRendererPictureTest : public ::testing::TestWithParam<CPictureCase> {};

TEST_P(SoftwareRendererPictureTest, FrameShowsWhatQPainterDrew) {
    const CPictureCase& c = GetParam();
    CStateGame state(*c.state);
    const auto reference = ReferenceWindow(state.m_game, c.ratio);
    const QImage& expected = reference->m_client;
    // The state draws something of each kind where it is shown.
    EXPECT_EQ(Shows(expected, kBubble), !c.state->empty);
    EXPECT_EQ(Shows(expected, kBurst), !c.state->empty);

    PlayRect play = kWindowPlayRect;
    auto window = MakeWindow(c.ratio);
    CSoftwareRenderer renderer;
    renderer.Init(window.get(), &play, &state.m_game);

    EXPECT_EQ(Differences(Shown(renderer, *window), expected), "");
    // Drawn into a back image as large as the design's bitmap.
    EXPECT_EQ(window->m_lastFrame.size(), reference->m_lastFrame.size());
}

INSTANTIATE_TEST_SUITE_P(States, SoftwareRendererPictureTest, ::testing::ValuesIn(PictureCases()),
                         ReadableName());

class SoftwareRendererFrameAfterFrameTest : public ::testing::TestWithParam<double> {};

// One renderer draws every state in turn and back again: each frame shows its own game and
// nothing of the one before.
TEST_P(SoftwareRendererFrameAfterFrameTest, EachFrameShowsWhatQPainterDrewOfItsGame) {
    const double ratio = GetParam();
    CStateGame shown(kStates[0]);
    PlayRect play = kWindowPlayRect;
    auto window = MakeWindow(ratio);
    CSoftwareRenderer renderer;
    renderer.Init(window.get(), &play, &shown.m_game);

    std::vector<const CState*> order;
    for (const CState& state : kStates) {
        order.push_back(&state);
    }
    for (auto it = std::rbegin(kStates); it != std::rend(kStates); ++it) {
        order.push_back(&*it);
    }
    for (const CState* state : order) {
        SCOPED_TRACE(state->name);
        CStateGame source(*state);
        shown.m_game.m_bubbles = source.m_game.m_bubbles;
        shown.m_game.m_bursts = source.m_game.m_bursts;
        EXPECT_EQ(Differences(Shown(renderer, *window), ReferenceOf(shown.m_game, ratio)), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, SoftwareRendererFrameAfterFrameTest,
                         ::testing::Values(1.0, 1.5, 2.0), ReadableName());

// The window moves to screens of other ratios between frames: nothing drawn for one ratio
// shows at the next.
TEST(SoftwareRendererRatioChangeTest, EachFrameShowsWhatQPainterDrewAtItsWindowsRatio) {
    CStateGame shown(kStates[3]);
    PlayRect play = kWindowPlayRect;
    auto window = MakeWindow(1.0);
    CSoftwareRenderer renderer;
    renderer.Init(window.get(), &play, &shown.m_game);
    for (const double ratio : {1.0, 2.0, 1.5, 1.0}) {
        SCOPED_TRACE(ratio);
        *window = *MakeWindow(ratio);
        EXPECT_EQ(Differences(Shown(renderer, *window), ReferenceOf(shown.m_game, ratio)), "");
    }
}

} // namespace
