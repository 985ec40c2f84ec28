#include "bench/CRatioReporter.h"
#include "game/CGame.h"
#include "game/CGameRules.h"
#include "platform/CWindowHandle.h"
#include "platform/ImageArea.h"
#include "render/CSoftwareRenderer.h"
#include "tests/fakes/CSeededRandom.h"
#include "tests/fakes/PopulateGame.h"
#include "tests/fakes/WindowPlayRect.h"
#include "tests/support/ToQRect.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// The software frame against its floor: the baseline fills the play area of an image and
// copies it to another image, which a frame drawn off screen and shown needs at the least;
// the frames are the software renderer's at three populations, each handed to a window that
// keeps it, as the game window does. At the end the program prints each frame's median CPU
// time as a multiple of the baseline's, all from this one run.

namespace {

constexpr QRgb kFieldColour = qRgb(0, 128, 0);
constexpr const char* kBaselineName = "BM_FillAndCopy";

// A game window at ratio 1 that keeps each frame shown until the next, as the game window
// does.
class CKeepingWindow : public CWindowHandle {
public:
    double DevicePixelRatio() const override { return 1.0; }
    void ShowFrame(const QImage& frame, const QRect&) override { m_client = frame; }
    QWidget* Widget() override { return nullptr; }

    QImage m_client;
};

// Qt's own solid fill, so that the floor does not move with this program's build flags.
void BM_FillAndCopy(benchmark::State& state) {
    QImage image(kWindowPlayRect.right + CSoftwareRenderer::kBackMarginRight,
                 kWindowPlayRect.bottom + CSoftwareRenderer::kBackMarginBottom,
                 QImage::Format_RGB32);
    QImage shown;
    const QRect area = ToQRect(kWindowPlayRect);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(area, QColor(kFieldColour));
        painter.end();
        CopyImageArea(image, area, shown);
        benchmark::DoNotOptimize(shown.constBits());
        benchmark::ClobberMemory();
    }
}

// The same frame again and again: the game does not move between frames.
void BM_SoftwareFrame(benchmark::State& state) {
    CSeededRandom random(20240601);
    PlayRect rect = kWindowPlayRect;
    CGame game(&rect, new CGameRules, random);
    PopulateGame(game, int(state.range(0)), int(state.range(1)), random);
    CKeepingWindow window;
    CSoftwareRenderer renderer;
    renderer.Init(&window, &rect, &game);
    for (auto _ : state) {
        renderer.Draw();
        benchmark::DoNotOptimize(window.m_client.constBits());
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(BM_FillAndCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoftwareFrame)->Apply(CRatioReporter::FramePopulations);

int main(int argc, char** argv) {
    return CRatioReporter::RunAll(argc, argv,
                                  [](const std::string&) { return std::string(kBaselineName); });
}
