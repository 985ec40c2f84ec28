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
// copies it to the window's image, which every frame needs at the least; the frames are the
// software renderer's at three populations. At the end the program prints each frame's median
// CPU time as a multiple of the baseline's, all from this one run.

namespace {

constexpr QRgb kFieldColour = qRgb(0, 128, 0);
constexpr const char* kBaselineName = "BM_FillAndCopy";

// A game window at ratio 1 whose client area is an image: a frame is shown by copying its area
// into it, as the game window does.
class CCopyingWindow : public CWindowHandle {
public:
    double DevicePixelRatio() const override { return 1.0; }
    void ShowFrame(const QImage& frame, const QRect& area) override {
        CopyImageArea(frame, area, m_client);
    }
    QWidget* Widget() override { return nullptr; }

    QImage m_client;
};

// Qt's own solid fill, so that the floor does not move with this program's build flags.
void BM_FillAndCopy(benchmark::State& state) {
    CCopyingWindow window;
    QImage image(kWindowPlayRect.right + 20, kWindowPlayRect.bottom + 200, QImage::Format_RGB32);
    const QRect area = ToQRect(kWindowPlayRect);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(area, QColor(kFieldColour));
        painter.end();
        window.ShowFrame(image, area);
        benchmark::DoNotOptimize(window.m_client.constBits());
        benchmark::ClobberMemory();
    }
}

// The same frame again and again: the game does not move between frames.
void BM_SoftwareFrame(benchmark::State& state) {
    CSeededRandom random(20240601);
    PlayRect rect = kWindowPlayRect;
    CGame game(&rect, new CGameRules, random);
    PopulateGame(game, int(state.range(0)), int(state.range(1)), random);
    CCopyingWindow window;
    CSoftwareRenderer renderer;
    renderer.Init(&window, &rect, &game);
    for (auto _ : state) {
        renderer.Draw();
        benchmark::DoNotOptimize(window.m_client.constBits());
        benchmark::ClobberMemory();
    }
}

// The console's report, and each benchmark's CPU times noted by name: every repetition's, or
// only the medians when the report leaves the repetitions out.
class CRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.run_name.function_name + Args(run);
            if (run.error_occurred) {
                continue;
            }
            if (run.run_type == Run::RT_Iteration) {
                m_times[name].push_back(run.GetAdjustedCPUTime());
            } else if (run.aggregate_name == "median") {
                m_medians[name] = run.GetAdjustedCPUTime();
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        const double floor = MedianOf(kBaselineName);
        if (!(floor > 0.0)) {
            return;
        }
        std::printf("\nMedian CPU time as a multiple of %s (%.1f us):\n", kBaselineName, floor);
        for (const std::string& name : Names()) {
            if (name != kBaselineName) {
                const double median = MedianOf(name);
                std::printf("  %-40s %6.2fx  (%.1f us)\n", name.c_str(), median / floor, median);
            }
        }
    }

private:
    static std::string Args(const Run& run) {
        return run.run_name.args.empty() ? std::string() : "/" + run.run_name.args;
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, times] : m_times) {
            names.push_back(name);
        }
        for (const auto& [name, median] : m_medians) {
            if (m_times.count(name) == 0) {
                names.push_back(name);
            }
        }
        return names;
    }

    double MedianOf(const std::string& name) const {
        if (const auto medians = m_medians.find(name); medians != m_medians.end()) {
            return medians->second;
        }
        const auto found = m_times.find(name);
        if (found == m_times.end() || found->second.empty()) {
            return 0.0;
        }
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        const std::size_t middle = times.size() / 2;
        return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
    }

    std::map<std::string, std::vector<double>> m_times;
    std::map<std::string, double> m_medians;
};

} // namespace

BENCHMARK(BM_FillAndCopy)->Unit(benchmark::kMicrosecond);
// Level 1 (4 bubbles, a few bursts), a busy field, and a crowd.
BENCHMARK(BM_SoftwareFrame)
    ->ArgNames({"bubbles", "bursts"})
    ->Args({4, 3})
    ->Args({30, 5})
    ->Args({100, 20})
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
