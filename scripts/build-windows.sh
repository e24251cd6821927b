#!/usr/bin/env bash
# Builds Velkaro for 64-bit Windows: provides a static Qt for MinGW-w64 (built once,
# see scripts/qt-windows.sh), then writes build/windows/velkaro.exe, one statically
# linked file to copy anywhere. Arguments go to the build, e.g. a --target; without
# them only velkaro.exe is built.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$root"
bash scripts/install-deps.sh windows
bash scripts/qt-windows.sh
qt="$(bash scripts/qt-windows.sh --prefix)"

build=build/windows
toolchain="$qt/lib/cmake/Qt6/qt.toolchain.cmake"
# A build folder configured with another toolchain (the core-only one, or an older Qt)
# starts afresh.
fresh=()
if [ -f "$build/CMakeCache.txt" ] &&
    ! grep -qxF "CMAKE_TOOLCHAIN_FILE:FILEPATH=$toolchain" "$build/CMakeCache.txt"; then
    fresh=(--fresh)
fi
cmake "${fresh[@]}" -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELKARO_WERROR=ON \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" >/dev/null
if [ $# -eq 0 ]; then
    set -- --target velkaro
fi
cmake --build "$build" -j "$jobs" "$@"
if [ -f "$build/velkaro.exe" ]; then
    echo "Built $build/velkaro.exe ($(du -h "$build/velkaro.exe" | cut -f1))"
fi
