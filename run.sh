#!/usr/bin/env bash
# Installs what is missing, builds and starts the payroll program from ./work.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
tools/build.sh
mkdir -p work
cd work
exec ../build/app/dolm/dolm "$@"
