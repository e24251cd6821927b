#!/usr/bin/env bash
# Installs what building, running and testing Velkaro needs on Debian 12, by group:
#   native   (always) the native build, its tests and the editor
#   windows  the Windows build: MinGW-w64, Wine, what building Qt from Debian's source
#            needs, and the tools of the start test under Wine
#   fuzz     the fuzzers: clang and its libFuzzer runtime
#   all      every group
# Only packages that are missing are installed; run as root or with sudo.
#   bash scripts/install-deps.sh [windows] [fuzz] [all]
set -euo pipefail

native=(
    cmake ninja-build g++ pkg-config
    libgtest-dev googletest libbenchmark-dev
    qt6-base-dev qt6-base-dev-tools libgl-dev libfontconfig-dev
    xvfb xauth
)
windows=(
    g++-mingw-w64-x86-64 wine wine64 locales
    dpkg-dev patch perl xz-utils
    xdotool imagemagick
)
fuzz=(clang libclang-rt-14-dev)

packages=("${native[@]}")
for group in "$@"; do
    case "$group" in
    native) ;;
    windows) packages+=("${windows[@]}") ;;
    fuzz) packages+=("${fuzz[@]}") ;;
    all) packages+=("${windows[@]}" "${fuzz[@]}") ;;
    *)
        echo "install-deps: unknown group \"$group\" (native, windows, fuzz, all)" >&2
        exit 2
        ;;
    esac
done

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
