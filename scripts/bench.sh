#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them, five repetitions each; after each
# program a summary gives the ratios and whether each target is met. Arguments go to
# Google Benchmark, e.g. --benchmark_filter=Load. The launch of the program to its
# first paint is measured on an X display (a virtual one when there is none).
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$root"
bash scripts/install-deps.sh

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELKARO_BENCH=ON \
    -DVELKARO_TESTS=OFF >/dev/null
cmake --build build/bench -j "$jobs"

run=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@")
echo "== store_bench"
build/bench/bench/store_bench "${run[@]}"
if [ -x build/bench/bench/window_bench ]; then
    echo "== window_bench"
    # The launches are drawn on an X display, as on a desktop: a virtual one when there
    # is none (the benchmark's own windows are drawn offscreen).
    if [ -n "${DISPLAY:-}" ] || [ -n "${QT_QPA_PLATFORM:-}" ]; then
        build/bench/bench/window_bench "${run[@]}"
    else
        xvfb-run -a -s "-screen 0 1024x768x24" build/bench/bench/window_bench "${run[@]}"
    fi
fi
