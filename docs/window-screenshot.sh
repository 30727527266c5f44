#!/usr/bin/env bash
# Takes the README's picture of the window: docs/brick.bmp's face after "Исходная грань" and
# "Перспектива 90 градусов" with the settings the program starts with, on a virtual screen of the
# window's size, in either language. Needs korvel and korvel-cli built in build/ (./run.sh or ./test.sh) and
#   apt-get install xvfb xdotool imagemagick
# Run it from anywhere:
#   docs/window-screenshot.sh       # writes docs/window.png, the window in Russian
#   docs/window-screenshot.sh en    # writes docs/window-en.png, the window in English
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
language=${1:-ru}
case "$language" in
    ru) picture=$root/docs/window.png ;;
    en) picture=$root/docs/window-en.png ;;
    *) echo "usage: $0 [ru|en]" >&2; exit 2 ;;
esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The brick is 176 by 176 pixels, the size the face fields start with, so the point file that
# korvel-cli's import writes is what the window's own import would leave.
"$root/build/cli/korvel-cli" -C "$work" --quiet import "$root/docs/brick.bmp" 2>/dev/null

# Without a window manager the window fills the screen from its top left corner, so a click at a
# button's client coordinates lands on it: Button1 at 8, 616 and Button2 at 192, 616, 169 by 25.
export root work picture language
xvfb-run -a -s "-screen 0 1009x731x24" bash -c '
    cd "$work"
    KORVEL_LANG=$language "$root/build/app/korvel" >"$work/korvel.log" 2>&1 &
    korvel=$!
    window=$(xdotool search --sync --onlyvisible --class "^Korvel$" | head -n 1)
    sleep 1
    xdotool mousemove --window "$window" 92 628 click 1
    sleep 1
    xdotool mousemove --window "$window" 276 628 click 1
    # The straight set has finished when its listing is there; the progress window then hides.
    for _ in $(seq 100); do
        [ -f "$work/sprites90.txt" ] && break
        sleep 0.2
    done
    # The straight set of the brick has views of more than 255 entries, which a box warns of;
    # Return closes it.
    sleep 1
    xdotool key Return
    xdotool mousemove 0 0
    sleep 1
    import -window root "$picture"
    kill "$korvel"
    wait "$korvel" || true
'
echo "wrote $picture"
