# What the scripts share; sourced by them, not run.
#   root             the checkout
#   jobs             how many jobs every build and test run of the scripts uses:
#                    VELKARO_JOBS when set, else one per core
#   build_native     configures build/native (RelWithDebInfo, as the README's inner
#                    loop does) and builds it; arguments go to the build, e.g. --target

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${VELKARO_JOBS:-$(nproc)}"

build_native() {
    cmake -S "$root" -B "$root/build/native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVELKARO_WERROR=ON >/dev/null
    cmake --build "$root/build/native" -j "$jobs" "$@"
}
