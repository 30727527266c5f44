#!/usr/bin/env bash
# Times whole korvel-cli runs with hyperfine: both perspective sets of an all-dark 64×64 face, all
# four face kinds, in one call, against `korvel-cli --version`, which is the program's start and
# end alone. 20 runs of each after 3 to warm up, started without a shell (-N).
#   bench/cli_runs.sh [KORVEL_CLI [OPTION...]]
# KORVEL_CLI defaults to build/cli/korvel-cli; the options go to the timed run (say --invert).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh hyperfine

cli=$(realpath "${1:-build/cli/korvel-cli}")
shift || true
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One "p x y 0" line for every pixel, row by row, as the import writes a dark picture.
awk 'BEGIN { for (y = 0; y < 64; y++) for (x = 0; x < 64; x++) printf "p %d %d 0\r\n", x, y }' >"$work/original.txt"

sizes="--file-width 64 --file-height 64 --face-width 64 --face-height 64"
hyperfine -N --warmup 3 --runs 20 \
    --command-name "korvel-cli --version" "$cli --version" \
    --command-name "both sets, 64×64" "$cli -C $work --quiet $sizes --faces front,side,top,bottom $* straight diagonal"
