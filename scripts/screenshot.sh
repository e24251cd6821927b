#!/usr/bin/env bash
# Builds Velkaro and draws the editor, opened on the sample game folder, into
# docs/screenshot.png, without a screen.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$root"
bash scripts/install-deps.sh
build_native --target make_sample_game velkaro_screenshot

sample="$(mktemp -d /tmp/velkaro-sample.XXXXXX)"
trap 'rm -rf "$sample"' EXIT
build/native/tools/make_sample_game "$sample" >/dev/null
mkdir -p docs
# The program names folders with backslashes, also on this platform.
QT_QPA_PLATFORM=offscreen build/native/app/velkaro_screenshot "${sample//\//\\}" docs/screenshot.png
echo "Wrote docs/screenshot.png"
