#!/usr/bin/env bash
# Installs what is missing, builds, installs the programs into ./install/bin and
# starts the payroll program with ./install/work as its current folder ("dolm.ini"
# lives there). Both folders are outside the build folder, so a rebuild or a new
# build folder never loses a firm's data.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
tools/build.sh
cmake --install build --prefix install >/dev/null
mkdir -p install/work
cd install/work
exec ../bin/dolm "$@"
