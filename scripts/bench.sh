#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them, five repetitions each; after each
# program a summary gives the ratios and whether each target is met. Arguments go to
# Google Benchmark, e.g. --benchmark_filter=Load.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$root"
bash scripts/install-deps.sh

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELKARO_BENCH=ON \
    -DVELKARO_TESTS=OFF >/dev/null
cmake --build build/bench -j "$jobs"

for program in store_bench window_bench; do
    if [ ! -x "build/bench/bench/$program" ]; then
        continue
    fi
    echo "== $program"
    QT_QPA_PLATFORM=offscreen "build/bench/bench/$program" --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true "$@"
done
