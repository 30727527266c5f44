#!/usr/bin/env bash
# Builds Korvel and starts its window. The window reads and writes its files (original.txt and
# the listings) in the folder this script is started from.
set -euo pipefail
work_dir=$PWD
source_dir=$(cd "$(dirname "$0")" && pwd)
cd "$source_dir"

scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)"

korvel=$source_dir/build/app/korvel
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat >&2 <<MESSAGE
There is no display here (DISPLAY and WAYLAND_DISPLAY are both empty), so the window cannot open.
Run it on a virtual screen instead:
    apt-get install xvfb
    xvfb-run -a -s "-screen 0 1280x1024x24" $korvel
or work without a window with the command-line front end:
    $source_dir/build/cli/korvel-cli --help
MESSAGE
    exit 1
fi

cd "$work_dir"
exec "$korvel" "$@"
