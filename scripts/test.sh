#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: natively, then
# the Windows build of the core under Wine.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/install-deps.sh

jobs="$(nproc)"

echo "== Native build and tests"
cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/native -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build/native -j "$jobs" --output-on-failure

echo "== Windows build of the core, tests under Wine"
cmake -S . -B build/windows -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake >/dev/null
cmake --build build/windows -j "$jobs"
# A Wine prefix of our own, so no earlier registry or file leaks into the tests.
WINEPREFIX="$(mktemp -d /tmp/velkaro-wine.XXXXXX)"
export WINEPREFIX WINEDEBUG=-all
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$WINEPREFIX"' EXIT
wineboot -i >/dev/null 2>&1
ctest --test-dir build/windows -j "$jobs" --output-on-failure
