#!/usr/bin/env bash
# Installs what is missing, builds every target (benchmarks included) and runs all tests.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
tools/build.sh
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 600
