#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The console's report, and each benchmark's CPU times noted by name: every repetition's, or
// only the medians when the report leaves the repetitions out. At the end each benchmark's
// median CPU time is printed as a multiple of its baseline's, all from this one run, since
// other work on the machine shifts the times much more than their ratios.
class CRatioReporter : public benchmark::ConsoleReporter {
public:
    // `baselineOf` names the baseline of a benchmark ("BM_Frame/bubbles:4"); a benchmark that is
    // its own baseline is not printed.
    explicit CRatioReporter(std::function<std::string(const std::string&)> baselineOf)
        : m_baselineOf(std::move(baselineOf)) {}

    // Runs the benchmarks that the command line names through such a reporter; the exit code.
    static int RunAll(int argc, char** argv,
                      std::function<std::string(const std::string&)> baselineOf) {
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
            return 1;
        }
        CRatioReporter reporter(std::move(baselineOf));
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        return 0;
    }

    // The populations a frame is timed at: level 1 (4 bubbles, a few bursts), a busy field,
    // and a crowd. For BENCHMARK(...)->Apply.
    static void FramePopulations(benchmark::internal::Benchmark* bench) {
        bench->ArgNames({"bubbles", "bursts"})
            ->Args({4, 3})
            ->Args({30, 5})
            ->Args({100, 20})
            ->Unit(benchmark::kMicrosecond);
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.run_name.function_name + Args(run);
            if (Failed(run)) {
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
        std::printf("\nMedian CPU time as a multiple of its baseline's:\n");
        for (const std::string& name : Names()) {
            const std::string baseline = m_baselineOf(name);
            const double floor = MedianOf(baseline);
            if (name == baseline || !(floor > 0.0)) {
                continue;
            }
            const double median = MedianOf(name);
            std::printf("  %-44s %6.2fx  (%.1f us against %s, %.1f us)\n", name.c_str(),
                        median / floor, median, baseline.c_str(), floor);
        }
    }

private:
    // Google Benchmark 1.8 replaced the flag `error_occurred` (Debian 12's 1.7) with `skipped`
    // (Debian 13's 1.9), which also tells a benchmark that skipped itself.
    template <typename R> static bool Failed(const R& run) {
        if constexpr (requires { run.skipped; }) {
            return static_cast<bool>(run.skipped);
        } else {
            return run.error_occurred;
        }
    }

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

    std::function<std::string(const std::string&)> m_baselineOf;
    std::map<std::string, std::vector<double>> m_times;
    std::map<std::string, double> m_medians;
};
