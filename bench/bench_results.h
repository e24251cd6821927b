#pragma once
// Runs the benchmarks chosen on the command line, shows them as Google Benchmark
// does, and keeps each one's time and counters so that a summary can compare them.
// With repetitions, the median stands for a benchmark.

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace bench {

struct BenchResult {
    double seconds = 0; // real time of one iteration
    std::map<std::string, double> counters;
};

using BenchResults = std::map<std::string, BenchResult>;

// False when the arguments were not understood.
bool RunBenchmarks(int argc, char** argv, BenchResults& results);

// One line: subject / baseline, and whether the ratio stays within `target`.
// Prints nothing when one of them did not run.
void PrintRatio(const BenchResults& results, const std::string& label, const std::string& subject,
                const std::string& baseline, double target);

// One line: a ratio a benchmark measured itself (its counter `counter`), and whether it
// stays within `target`. `benchmark` is the name up to its first "/". Prints nothing
// when it did not run.
void PrintCounter(const BenchResults& results, const std::string& label,
                  const std::string& benchmark, const std::string& counter, double target);

} // namespace bench
