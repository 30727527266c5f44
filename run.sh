#!/usr/bin/env bash
# Installs what Korvel needs, builds its two programs and starts the window. The window reads and
# writes its files (original.txt and the listings) in the folder this script is started from.
# The build's lines go to build/run-build.log and are shown only when the build fails, so that a
# start with nothing to rebuild takes a second or two and prints nothing.
set -euo pipefail
work_dir=$PWD
source_dir=$(cd "$(dirname "$0")" && pwd)
cd "$source_dir"

scripts/setup.sh

log=build/run-build.log
build() {
    # A build folder that exists keeps its settings, test.sh's included; cmake --build configures
    # it again by itself when a CMakeLists.txt has changed.
    if [ ! -f build/CMakeCache.txt ]; then
        cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF || return
    fi
    cmake --build build --parallel "$(nproc)" --target korvel korvel-cli
}
mkdir -p build
if [ ! -f build/CMakeCache.txt ]; then
    echo "The first build takes a few minutes; its lines go to $source_dir/$log"
elif [ -t 1 ]; then
    # A note while make checks what changed, wiped once the build is done.
    printf 'Building (%s)...\r' "$log"
fi
status=0
build >"$log" 2>&1 || status=$?
[ -t 1 ] && printf '\033[K'
if [ $status -ne 0 ]; then
    cat "$log" >&2
    echo "The build failed: its lines are above and in $source_dir/$log" >&2
    exit 1
fi

korvel=$source_dir/build/app/korvel
korvel_cli=$source_dir/build/cli/korvel-cli
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat >&2 <<MESSAGE
There is no display here (DISPLAY and WAYLAND_DISPLAY are both empty), so the window cannot open.
korvel-cli runs the same commands with the same settings without a window, for instance
    $korvel_cli --help
    $korvel_cli -C "$work_dir" source --preview preview.png
To take a screenshot of the window on a virtual screen of its size (apt-get install xvfb imagemagick):
    xvfb-run -a -s "-screen 0 1009x731x24" sh -c '"$korvel" & sleep 3; import -window root window.png; kill \$!'
MESSAGE
    exit 1
fi

cd "$work_dir"
exec "$korvel" "$@"
