#!/usr/bin/env bash
# Installs what is missing, builds Velkaro and starts the editor.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/install-deps.sh

cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/native -j "$(nproc)"

program="build/native/app/velkaro"
if [ ! -x "$program" ]; then
    echo "Velkaro's core is built, but the editor's windows are not there yet."
    exit 0
fi
exec "$program"
