#!/usr/bin/env bash
# Provides a static Qt 6 for 64-bit Windows (MinGW-w64), built once from Debian's own
# qt6-base source of the same version as the installed host Qt, into a cache folder
# outside the checkout:
#   ${VELKARO_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/velkaro}/qt6-windows-<version>-<recipe hash>
# The hash covers the recipe (the configure options, our patch files and the MinGW-w64
# toolchain file), so a changed recipe builds a new Qt beside the old one. The build
# tree stays in the cache folder: an interrupted build goes on where it stopped, and
# the folder is marked complete only after the install.
#
#   bash scripts/qt-windows.sh           builds Qt when it is missing, then names its folder
#   bash scripts/qt-windows.sh --prefix  only prints the folder Qt is (or will be) installed in
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

host_version="$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)"
if [ -z "$host_version" ]; then
    echo "qt-windows: the host Qt (qt6-base-dev) is not installed; run scripts/install-deps.sh windows" >&2
    exit 1
fi
# 6.4.2+dfsg-10 -> 6.4.2
version="${host_version%%[+~-]*}"

patches=("$root"/scripts/qt-windows/*.patch)

# What Velkaro and its tests need: Core, Gui, Widgets, Test; the windows and offscreen
# platform plugins; every third-party library bundled; static.
configure_options=(
    -G Ninja
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_BENCHMARKS=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_opengl=OFF
    -DFEATURE_vulkan=OFF
    -DFEATURE_direct2d=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_zstd=OFF
    -DFEATURE_icu=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_png=ON
    -DFEATURE_freetype=ON
    -DFEATURE_harfbuzz=ON
    -DFEATURE_testlib=ON
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_doubleconversion=OFF
)

recipe_hash="$(
    {
        printf '%s\n' "${configure_options[@]}"
        cat "${patches[@]}" "$root/cmake/mingw-w64.cmake"
    } | sha256sum | cut -c1-12
)"
cache_root="${VELKARO_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/velkaro}"
cache="$cache_root/qt6-windows-$version-$recipe_hash"
prefix="$cache/qt"
complete_marker="$cache/complete"

if [ "${1:-}" = "--prefix" ]; then
    echo "$prefix"
    exit 0
fi

if [ -f "$complete_marker" ]; then
    echo "Qt $version for Windows: $prefix"
    exit 0
fi

step=""
trap 'status=$?; if [ $status -ne 0 ]; then echo "qt-windows: FAILED at step \"$step\" (exit $status); the cache $cache is not marked complete" >&2; fi' EXIT

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

# apt's source tooling needs a deb-src entry for the archive the host Qt came from.
ensure_deb_src() {
    if grep -rqsE '^[[:space:]]*deb-src[[:space:]]|^Types:.*deb-src' \
        /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return 0
    fi
    local added=/etc/apt/sources.list.d/velkaro-deb-src
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        # deb822: the same entries, for sources.
        sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
            "${sudo_cmd[@]}" tee "$added.sources" >/dev/null
    elif grep -qsE '^[[:space:]]*deb[[:space:]]' /etc/apt/sources.list; then
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list |
            "${sudo_cmd[@]}" tee "$added.list" >/dev/null
    else
        echo "qt-windows: no apt archive is configured to take a deb-src entry from" >&2
        return 1
    fi
    echo "Added a deb-src entry ($added.*); updating apt's lists"
    "${sudo_cmd[@]}" apt-get update -qq
}

mkdir -p "$cache"
source_dir="$cache/source"
build_dir="$cache/build"

step="fetch"
if [ ! -f "$cache/fetched" ]; then
    echo "== Qt for Windows: fetching Debian's qt6-base $host_version source"
    ensure_deb_src
    rm -rf "$source_dir" "$cache/download"
    mkdir -p "$cache/download"
    (cd "$cache/download" && apt-get source -qq --download-only "qt6-base=$host_version")
    # Unpacked with Debian's own patches, as Debian builds it.
    dpkg-source -x "$cache/download/qt6-base_${host_version#*:}.dsc" "$source_dir" >/dev/null
    # dpkg-source leaves a copy of the upstream tarball beside the unpacked tree.
    rm -rf "$cache/download" "$cache"/qt6-base_*.orig.tar.*
    touch "$cache/fetched"
fi

step="patch"
if [ ! -f "$cache/patched" ]; then
    echo "== Qt for Windows: applying our patches"
    for patch_file in "${patches[@]}"; do
        echo "   $(basename "$patch_file")"
        if ! patch -d "$source_dir" -p1 --forward --batch --quiet -i "$patch_file"; then
            # Start again from a fresh source next time.
            rm -f "$cache/fetched"
            exit 1
        fi
    done
    touch "$cache/patched"
fi

step="configure"
if [ ! -f "$build_dir/build.ninja" ]; then
    echo "== Qt for Windows: configuring"
    rm -rf "$build_dir"
    cmake -S "$source_dir" -B "$build_dir" "${configure_options[@]}" \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
        -DCMAKE_INSTALL_PREFIX="$prefix" >"$cache/configure.log" 2>&1 || {
        tail -n 40 "$cache/configure.log" >&2
        # A half-written build tree is not one to resume.
        rm -f "$build_dir/build.ninja"
        exit 1
    }
fi

step="build"
echo "== Qt for Windows: building (the build tree $build_dir resumes when interrupted)"
cmake --build "$build_dir" -j "$jobs"

step="install"
echo "== Qt for Windows: installing into $prefix"
cmake --install "$build_dir" >"$cache/install.log"

touch "$complete_marker"
step=""
echo "Qt $version for Windows: $prefix"
