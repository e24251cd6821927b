#!/usr/bin/env bash
# Installs what is missing, builds Velkaro and starts the editor. When no game folder
# is configured yet, it first writes a sample game folder of our own and points the
# settings file beside the program at it, so that the editor opens on it at once.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$root"
bash scripts/install-deps.sh
build_native

program="build/native/app/velkaro"
settings="build/native/app/Velkaro.ini"
sample="$root/build/native/sample-game"
# The program's own start-up code tells whether its settings file, its registry value
# or the game's App Paths registration names a game folder.
if ! build/native/tools/configured_game_folder "$root/build/native/app" >/dev/null; then
    build/native/tools/make_sample_game "$sample"
    # The program names folders with backslashes, also on this platform.
    printf '[INFO]\r\nCarmageddonPath=%s\r\n' "${sample//\//\\}" >"$settings"
    echo "No game folder was configured: the editor opens on the sample game in $sample"
    echo "(named in $settings; remove that file to choose another folder)."
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Velkaro is built, but there is no display to show its window on"
    echo "(neither DISPLAY nor WAYLAND_DISPLAY is set)."
    echo "Run it on a desktop, or give it a virtual display:"
    echo "    xvfb-run -a bash scripts/run.sh"
    exit 1
fi
exec "$program"
