#!/usr/bin/env bash
# Writes the manual's option reference, docs/command-line-options.md, again from korvel-cli's
# option table: builds the generator in the build folder and runs it. option_reference_test fails
# while the page differs from what the table makes.
#   scripts/update-option-reference.sh [BUILD_DIR]    build by default
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake --build "$build" --target korvel-option-reference
"$build/cli/korvel-option-reference" > "$root/docs/command-line-options.md"
