#!/usr/bin/env bash
# Builds Korvel and starts it.
set -euo pipefail
cd "$(dirname "$0")"

scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)"
echo "The window is not built yet; the core and its tests are (./test.sh)."
