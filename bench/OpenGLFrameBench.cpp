#include "app/GameLayout.h"
#include "bench/CRatioReporter.h"
#include "game/CGame.h"
#include "game/CGameRules.h"
#include "platform/CWindowHandle.h"
#include "render/COpenGLRenderer.h"
#include "tests/fakes/CSeededRandom.h"
#include "tests/fakes/PopulateGame.h"

#include <GL/gl.h>
#include <QApplication>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <string>

// The OpenGL frame against the renderer's drawing alone: the drawing is finished (glFinish)
// but neither read back nor shown; the frame is the renderer's whole Draw, the read-back of
// the play area included, handed to a window that keeps it as the game window does. At the end the
// program prints each frame's median CPU time as a multiple of its drawing's, at three populations.
// Needs an X server with OpenGL (Xvfb gives Mesa's software rasteriser).

namespace {

// The game window's client area at 96 dots per inch.
constexpr int kClientWidth = 353;
constexpr int kClientHeight = 470;
constexpr PlayRect kRect{GameLayout::kPlayMargin, GameLayout::kPlayMargin,
                         kClientWidth - GameLayout::kPlayMargin,
                         kClientHeight - GameLayout::kButtonBand};
constexpr const char* kDrawingName = "BM_OpenGLDrawing";
constexpr const char* kFrameName = "BM_OpenGLFrame";

// A game window at ratio 1 that keeps each frame shown until the next, as the game window
// does. Its widget is never shown; the renderer takes its size.
class CKeepingWindow : public CWindowHandle {
public:
    CKeepingWindow() { m_widget.setFixedSize(kClientWidth, kClientHeight); }
    double DevicePixelRatio() const override { return 1.0; }
    void ShowFrame(const QImage& frame, const QRect&) override { m_client = frame; }
    QWidget* Widget() override { return &m_widget; }

    QWidget m_widget;
    QImage m_client;
};

class CBenchRenderer : public COpenGLRenderer {
public:
    using COpenGLRenderer::Compose;
};

// The same game again and again: it does not move between frames.
struct CBenchGame {
    explicit CBenchGame(const benchmark::State& state) {
        PopulateGame(game, int(state.range(0)), int(state.range(1)), random);
        renderer.Init(&window, &rect, &game);
    }
    // Skips the benchmark where there is no OpenGL.
    bool CanDraw(benchmark::State& state) {
        if (renderer.Compose()) {
            return true;
        }
        state.SkipWithError("no OpenGL");
        return false;
    }
    CSeededRandom random{20240601};
    PlayRect rect = kRect;
    CGame game{&rect, new CGameRules, random};
    CKeepingWindow window;
    CBenchRenderer renderer;
};

void BM_OpenGLDrawing(benchmark::State& state) {
    CBenchGame bench(state);
    if (!bench.CanDraw(state)) {
        return;
    }
    for (auto _ : state) {
        bench.renderer.Compose();
        glFinish();
    }
}

void BM_OpenGLFrame(benchmark::State& state) {
    CBenchGame bench(state);
    if (!bench.CanDraw(state)) {
        return;
    }
    for (auto _ : state) {
        bench.renderer.Draw();
        benchmark::DoNotOptimize(bench.window.m_client.constBits());
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(BM_OpenGLDrawing)->Apply(CRatioReporter::FramePopulations);
BENCHMARK(BM_OpenGLFrame)->Apply(CRatioReporter::FramePopulations);

int main(int argc, char** argv) {
    // OpenGL through the X server; the widgets are never shown.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    return CRatioReporter::RunAll(argc, argv, [](const std::string& name) {
        std::string baseline = name;
        if (baseline.rfind(kFrameName, 0) == 0) {
            baseline.replace(0, std::string(kFrameName).size(), kDrawingName);
        }
        return baseline;
    });
}
