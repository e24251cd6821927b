#!/usr/bin/env bash
# A start of velkaro.exe as a Windows user has it, under Wine on a virtual display: a
# fresh Wine prefix whose registry holds only the game's App Paths registration (in the
# 32-bit view, as the game's installer writes it) naming a game folder of ours, and no
# Velkaro.ini beside the program. The main window must open on that folder without
# asking, the program must remember the folder in its own registry value in the 32-bit
# view, and Done must end the program. The window is drawn into the screenshot file.
#
#   windows_start_test.sh <velkaro.exe> <make_sample_game.exe> <screenshot.png>
# Run on a display of its own: xvfb-run -a -s "-screen 0 1024x768x24" windows_start_test.sh ...
set -euo pipefail

program="$(realpath "$1")"
make_sample_game="$(realpath "$2")"
screenshot="$3"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work="$(mktemp -d /tmp/velkaro-e2e.XXXXXX)"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all
# The program's own choice of window platform, as on a user's machine.
unset WINEQT_QPA_PLATFORM
program_pid=""
cleanup() {
    if [ -n "$program_pid" ]; then
        kill "$program_pid" 2>/dev/null || true
    fi
    wineserver -k >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

wineboot -i >/dev/null 2>&1
game_folder="$(winepath -w "$work/game")"
wine "$make_sample_game" "$game_folder" >/dev/null || fail "the sample game folder was not written"

app_paths='HKLM\Software\Microsoft\Windows\CurrentVersion\App Paths\Carma2.Exe'
own_key='HKLM\Software\Brindlecrest\Velkaro'
wine reg add "$app_paths" /v Path /t REG_SZ /d "$game_folder" /reg:32 /f >/dev/null 2>&1 ||
    fail "the game's App Paths registration could not be written"
if wine reg query "$own_key" /v CarmageddonPath /reg:32 >/dev/null 2>&1; then
    fail "the fresh prefix already holds CarmageddonPath"
fi

# The program alone in a folder: no Velkaro.ini beside it.
mkdir "$work/program"
cp "$program" "$work/program/velkaro.exe"
wine "$work/program/velkaro.exe" >"$work/program.log" 2>&1 &
program_pid=$!

# The main window, captioned with the program's title, and no folder dialog.
window=""
for _ in $(seq 1 60); do
    if ! kill -0 "$program_pid" 2>/dev/null; then
        cat "$work/program.log" >&2
        fail "velkaro.exe ended before its main window opened"
    fi
    window="$(xdotool search --onlyvisible --name '^Velkaro$' 2>/dev/null | head -n 1 || true)"
    [ -n "$window" ] && break
    sleep 1
done
[ -n "$window" ] || fail "no window captioned \"Velkaro\" within 60 s"
if xdotool search --onlyvisible --name 'Locate Carmageddon 2' >/dev/null 2>&1; then
    fail "the folder dialog was shown although App Paths names the game folder"
fi
echo "main window opened: X window $window"

query="$(wine reg query "$own_key" /v CarmageddonPath /reg:32 2>/dev/null | tr -d '\r')" ||
    fail "no CarmageddonPath in the 32-bit view of the registry"
grep -qF "$game_folder" <<<"$query" || fail "CarmageddonPath is not the game folder: $query"
if wine reg query "$own_key" /v CarmageddonPath /reg:64 >/dev/null 2>&1; then
    fail "CarmageddonPath was written to the 64-bit view"
fi
echo "CarmageddonPath in the 32-bit view: $game_folder"

# Let the first paint settle, then draw the window.
sleep 2
mkdir -p "$(dirname "$screenshot")"
import -window "$window" "$screenshot"
echo "screenshot: $screenshot"

# Done: 8 px from the client area's left, its centre 20 px above the client area's
# bottom (client area 778 px wide); the frame is as wide on every side.
eval "$(xdotool getwindowgeometry --shell "$window")"
frame=$(((WIDTH - 778) / 2))
xdotool mousemove "$((X + frame + 40))" "$((Y + HEIGHT - frame - 20))" click 1

for _ in $(seq 1 30); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 1
done
if kill -0 "$program_pid" 2>/dev/null; then
    fail "velkaro.exe still runs 30 s after Done was clicked"
fi
status=0
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -eq 0 ] || fail "velkaro.exe ended with status $status"
echo "Done ended the program"
