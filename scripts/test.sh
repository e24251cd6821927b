#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: natively; then for
# Windows (Qt for MinGW-w64 is built first when its cache is missing) the core, the
# windows and velkaro.exe's start, under Wine; a minute of libFuzzer on each file
# reader and text parser; last the native tests under the sanitizers. A failure in any
# step fails the run and names the step.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$root"

step=""
begin() {
    step="$1"
    echo "== $step"
}
wine_prefix=""
finish() {
    local status=$?
    if [ -n "$wine_prefix" ]; then
        WINEPREFIX="$wine_prefix" wineserver -k >/dev/null 2>&1 || true
        rm -rf "$wine_prefix"
    fi
    if [ $status -ne 0 ]; then
        echo "test.sh: FAILED in step \"$step\" (exit $status)" >&2
    fi
}
trap finish EXIT

begin "Native build and tests"
bash scripts/install-deps.sh
build_native
QT_QPA_PLATFORM=offscreen ctest --test-dir build/native -j "$jobs" --output-on-failure

begin "Qt for Windows (built once into its cache)"
bash scripts/install-deps.sh windows
bash scripts/qt-windows.sh

begin "Windows build: the core, the windows and velkaro.exe"
bash scripts/build-windows.sh --target all

begin "Windows tests under Wine (core, windows, the start of velkaro.exe)"
# A Wine prefix of our own, so no earlier registry or file leaks into the tests.
wine_prefix="$(mktemp -d /tmp/velkaro-wine.XXXXXX)"
export WINEPREFIX="$wine_prefix" WINEDEBUG=-all
wineboot -i >/dev/null 2>&1
ctest --test-dir build/windows -j "$jobs" --output-on-failure
unset WINEPREFIX

begin "Fuzzing the two game-file readers and the registry and settings texts"
bash scripts/install-deps.sh fuzz
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELKARO_GUI=OFF -DVELKARO_TESTS=OFF -DVELKARO_FUZZ=ON -DVELKARO_SANITIZE=ON -DVELKARO_WERROR=ON >/dev/null
cmake --build build/fuzz -j "$jobs"
fuzz=build/fuzz/fuzz
rm -rf build/fuzz/corpus build/fuzz/artifacts
mkdir -p build/fuzz/artifacts
"$fuzz/make_fuzz_seeds" build/fuzz/corpus/opponent_list build/fuzz/corpus/load_saved_games
"$fuzz/make_text_seeds" build/fuzz/corpus/registry_text build/fuzz/corpus/settings_text
# name, longest input, options of its own: the loader's compact inputs reach past 254
# saved games; the registry text's inputs start long, so that they nest deep within the
# minute (libFuzzer would lengthen them only slowly).
fuzzers=("opponent_list 65536" "load_saved_games 16384" "registry_text 65536 -len_control=0"
    "settings_text 16384")
pids=()
for entry in "${fuzzers[@]}"; do
    read -r name max_len options <<<"$entry"
    # Without a quarantine freed memory is reused at once: many more runs a second.
    # shellcheck disable=SC2086 # the options are words of their own
    ASAN_OPTIONS=quarantine_size_mb=0 "$fuzz/${name}_fuzzer" -max_total_time=60 \
        -rss_limit_mb=2048 -max_len="$max_len" -timeout=10 -print_final_stats=1 $options \
        -artifact_prefix="build/fuzz/artifacts/$name-" \
        "build/fuzz/corpus/$name" >"build/fuzz/$name.log" 2>&1 &
    pids+=($!)
done
fuzz_failed=0
for i in "${!fuzzers[@]}"; do
    read -r name _ <<<"${fuzzers[$i]}"
    if wait "${pids[$i]}"; then
        echo "$name: $(grep -E '^Done [0-9]+ runs' "build/fuzz/$name.log")"
    else
        echo "$name: FAILED (input kept in build/fuzz/artifacts)"
        tail -n 60 "build/fuzz/$name.log"
        fuzz_failed=1
    fi
done

begin "Native tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELKARO_SANITIZE=ON \
    -DVELKARO_WERROR=ON >/dev/null
cmake --build build/sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    QT_QPA_PLATFORM=offscreen ctest --test-dir build/sanitize -j "$jobs" --output-on-failure

# The sanitizer run comes last so that the test summary closes the output; a fuzzer
# that found something still fails the whole run.
if [ "$fuzz_failed" -ne 0 ]; then
    step="Fuzzing the two game-file readers and the registry and settings texts"
    exit 1
fi
echo "== All steps passed"
