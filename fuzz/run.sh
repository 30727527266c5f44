#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# and runs each for SECONDS (default 30) from the seeds in fuzz/seeds. A crash stops the run and
# leaves its input as crash-* in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}

scripts/setup.sh clang libclang-rt-dev
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKORVEL_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target point_file_fuzz bitmap_fuzz sprite_fuzz listing_fuzz \
    map_reader_fuzz end_to_end_fuzz

# A folder in memory keeps the fuzzers from waiting on the disk for every file they write.
[ -d /dev/shm ] && export TMPDIR=/dev/shm
status=0
# Each target and the seeds it starts from; the end-to-end target takes point files too.
for pair in point_file:point_file bitmap:bitmap sprite:sprite listing:listing map_reader:map end_to_end:point_file; do
    target=${pair%%:*}
    seeds=${pair#*:}
    mkdir -p "build-fuzz/corpus/$target"
    log=build-fuzz/$target.log
    echo "== ${target}_fuzz for ${seconds} s"
    if (cd build-fuzz && "./fuzz/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
            "corpus/$target" "../fuzz/seeds/$seeds") >"$log" 2>&1; then
        grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$log" || true
    else
        tail -n 40 "$log"
        status=1
    fi
done
exit $status
