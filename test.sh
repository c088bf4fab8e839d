#!/usr/bin/env bash
# Installs what is missing, builds every target (benchmarks included) and runs all
# tests twice: under the C locale and under the clerks' Bulgarian locale (decimal
# comma), so that a figure that depends on the locale fails.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
tools/build.sh
cd build
echo "== Tests under the C locale (C.UTF-8)"
LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 600
echo "== Tests under LC_ALL=bg_BG.UTF-8"
LC_ALL=bg_BG.UTF-8 QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 600
