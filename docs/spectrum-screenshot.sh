#!/usr/bin/env bash
# Takes docs/brick-spectrum.png: the viewer of docs/brick.bmp's straight set in the Fuse emulator,
# on view S902L1 with its name shown; with the argument fade, docs/brick-fade-spectrum.png: the
# same set written with --level-attributes fade, every view drawn on one screen (SPACE); with the
# argument maze, docs/maze-walk-spectrum.png: the walk through docs/maze.txt with the brick face's
# --reduce-y straight set mirrored and its diagonal set, a few steps in, the square and facing
# shown. Needs korvel-cli built in build/ (./run.sh or ./test.sh) and
#   apt-get install fuse-emulator-sdl xvfb xdotool imagemagick
# Run it from anywhere: docs/spectrum-screenshot.sh [fade|maze]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

korvel=$root/build/cli/korvel-cli
case "${1:-}" in
fade)
    keys=space
    picture=$root/docs/brick-fade-spectrum.png
    "$korvel" -C "$work" --quiet --level-attributes fade import "$root/docs/brick.bmp" straight \
        spectrum sprites90.txt walls.z80 2>/dev/null
    ;;
maze)
    # Two steps east, a turn right by 45° into the diagonal set, and the square and facing on.
    keys="q q p n"
    picture=$root/docs/maze-walk-spectrum.png
    "$korvel" -C "$work" --quiet --wide-counts import "$root/docs/brick.bmp" diagonal 2>/dev/null
    "$korvel" -C "$work" --quiet --wide-counts --reduce-y straight 2>/dev/null
    "$korvel" -C "$work" --quiet maze sprites90.txt walls.z80 --diagonal-set sprites45.txt --mirror y \
        --map "$root/docs/maze.txt" 2>/dev/null
    ;;
*)
    keys="p p p p n"
    picture=$root/docs/brick-spectrum.png
    "$korvel" -C "$work" --quiet import "$root/docs/brick.bmp" straight spectrum sprites90.txt walls.z80 2>/dev/null
    ;;
esac

# On a virtual screen: Fuse, twice the Spectrum's size, starts the snapshot and tells in a box that
# Debian has no 48.rom and that it uses the free OpenSE ROM instead; Return closes the box. The
# viewer shows S901L1; P four times walks the listing's order to S902L1, N shows its name (SPACE
# draws every view). Each key is held a third of a second, as a finger would, for the viewer reads
# the keyboard as it draws; the walk repeats a key held for half a second, so a third acts once.
export root work keys picture
xvfb-run -a -s "-screen 0 640x480x24" bash -c '
    fuse-sdl --machine 48 --graphics-filter 2x --no-sound --no-confirm-actions --snapshot "$work/walls.z80" \
        >"$work/fuse.log" 2>&1 &
    fuse=$!
    window=$(xdotool search --sync --name "^Fuse$" | head -1)
    sleep 2
    xdotool key --window "$window" Return
    sleep 1
    for key in $keys; do
        xdotool keydown --window "$window" "$key"
        sleep 0.3
        xdotool keyup --window "$window" "$key"
        sleep 0.3
    done
    sleep 1
    import -window "$window" "$picture"
    kill "$fuse"
    wait "$fuse" || true
'
echo "wrote $picture"
