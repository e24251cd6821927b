/*
 * CollectingReporter sits in Google Benchmark's console reporter: each run it reports is stored in
 * a BenchResults map under its run name, then printed as usual. RunBenchmarks must fill the map
 * first; PrintRatio and PrintCounter then read it and print one line judged against a target.
 */
#include "bench/bench_results.h"

#include <cstdio>
#include <vector>

namespace bench {
namespace {

class CollectingReporter final : public benchmark::ConsoleReporter {
public:
    explicit CollectingReporter(BenchResults& results)
        : ConsoleReporter(OO_Tabular), results_(results) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            // Runs with errors and any aggregate other than the median are dropped. Kept runs with
            // the same name overwrite one another, so the last one stands.
            if (run.error_occurred || (run.run_type == Run::RT_Aggregate && !median))
                continue;
            BenchResult& result = results_[run.run_name.str()];
            // The adjusted time is in the run's own unit; e.g. 250 in microseconds / 1e6 = 0.00025
            // s.
            result.seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto& [name, counter] : run.counters)
                result.counters[name] = counter.value;
        }
        // The console still shows every run, dropped ones included.
        ConsoleReporter::ReportRuns(runs);
    }

private:
    BenchResults& results_;
};

void PrintLine(const std::string& label, double ratio, double target) {
    std::printf("%-48s %6.2f x  (target %.1f x: %s)\n", label.c_str(), ratio, target,
                ratio <= target ? "met" : "NOT met");
}

} // namespace

bool RunBenchmarks(int argc, char** argv, BenchResults& results) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return false;
    CollectingReporter reporter(results);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return true;
}

void PrintRatio(const BenchResults& results, const std::string& label, const std::string& subject,
                const std::string& baseline, double target) {
    const auto measured = results.find(subject);
    const auto base = results.find(baseline);
    // A zero baseline is skipped rather than divided by.
    if (measured == results.end() || base == results.end() || base->second.seconds <= 0)
        return;
    PrintLine(label, measured->second.seconds / base->second.seconds, target);
}

void PrintCounter(const BenchResults& results, const std::string& label,
                  const std::string& benchmark, const std::string& counter, double target) {
    for (const auto& [name, result] : results) {
        const auto value = result.counters.find(counter);
        // "BM_WriteSavedGame/254" matches "BM_WriteSavedGame". The first match in the map's name
        // order is printed.
        if (name.substr(0, name.find('/')) == benchmark && value != result.counters.end()) {
            PrintLine(label, value->second, target);
            return;
        }
    }
}

} // namespace bench
