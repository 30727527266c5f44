#!/usr/bin/env bash
# Times whole korvel-cli runs with hyperfine: both perspective sets of a 64×64 face, all four face
# kinds, in one call, for three faces — all dark (long runs), checkered in 4×4 squares and
# scattered points (short runs, many of them) — against `korvel-cli --version`, which is the
# program's start and end alone. 20 runs of each after 3 to warm up, started without a shell (-N).
#   bench/cli_runs.sh [KORVEL_CLI [OPTION...]]
# KORVEL_CLI defaults to build/cli/korvel-cli; the options go to the timed runs (say --invert).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh hyperfine

cli=$(realpath "${1:-build/cli/korvel-cli}")
shift || true
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One "p x y 0" line for every dark pixel, row by row, as the import writes a picture; the
# scattered face is the same every time (a fixed seed), about one pixel in seven.
face() {
    mkdir -p "$work/$1"
    awk -v pattern="$1" 'BEGIN {
        srand(1)
        for (y = 0; y < 64; y++)
            for (x = 0; x < 64; x++) {
                if (pattern == "dark") on = 1
                else if (pattern == "checkered") on = (int(x / 4) + int(y / 4)) % 2 == 0
                else on = rand() < 0.15
                if (on) printf "p %d %d 0\r\n", x, y
            }
    }' >"$work/$1/original.txt"
}
face dark
face checkered
face scattered

sizes="--file-width 64 --file-height 64 --face-width 64 --face-height 64"
run() {
    local pattern=$1
    shift
    echo "$cli -C $work/$pattern --quiet $sizes --faces front,side,top,bottom $* straight diagonal"
}
hyperfine -N --warmup 3 --runs 20 \
    --command-name "korvel-cli --version" "$cli --version" \
    --command-name "both sets, 64×64 all dark" "$(run dark "$@")" \
    --command-name "both sets, 64×64 checkered" "$(run checkered "$@")" \
    --command-name "both sets, 64×64 scattered" "$(run scattered "$@")"
