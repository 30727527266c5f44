#!/usr/bin/env bash
# The main window's title and class as a window manager reads them: the real korvel on an X
# server of its own (Xvfb), its properties read back with xdotool and xprop, and the title of its
# picture dialog; in Russian, and in English as KORVEL_LANG=en asks. Qt's X11 platform adds the
# application's display name to every title it sets, which windowTitle() never shows.
# usage: window_title_test.sh PATH_TO_KORVEL
set -euo pipefail
korvel=$(realpath "$1")

for tool in Xvfb xdotool xprop; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: scripts/setup.sh --tests installs it" >&2; exit 1; }
done

scratch=$(mktemp -d)
xvfb_pid=
korvel_pid=
stop_korvel() {
    if [ -n "$korvel_pid" ]; then
        kill "$korvel_pid" 2>/dev/null || true
        wait "$korvel_pid" 2>/dev/null || true
    fi
    korvel_pid=
}
finish() {
    stop_korvel
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$scratch"
}
trap finish EXIT

# -displayfd has the server take a free display number and write it once it accepts clients, so
# this test neither collides with another X server nor starts its client too early.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
if [ ! -s "$scratch/display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$scratch/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(cat "$scratch/display")"

status=0
expect() {
    local what=$1 actual=$2 expected=$3
    if [ "$actual" == "$expected" ]; then
        echo "ok: $what: $actual"
    else
        printf 'FAIL: %s\n  expected: %s\n  actual:   %s\n' "$what" "$expected" "$actual" >&2
        status=1
    fi
}

# check_window KORVEL_LANG CAPTION DIALOG_TITLE
check_window() {
    local language=$1 caption=$2 dialog_title=$3
    echo "KORVEL_LANG=$language:"
    # In an empty folder of its own, since the window works in the folder it is started from.
    (cd "$scratch" && KORVEL_LANG=$language QT_QPA_PLATFORM=xcb exec "$korvel") >"$scratch/korvel.log" 2>&1 &
    korvel_pid=$!

    # The progress window and Qt's client leader window share the class but are never mapped.
    local window
    if ! window=$(timeout 30 xdotool search --sync --onlyvisible --class '^Korvel$' | head -n 1) ||
            [ -z "$window" ]; then
        echo "no visible window of class Korvel appeared; korvel printed:" >&2
        cat "$scratch/korvel.log" >&2
        exit 1
    fi

    # xdotool reads _NET_WM_NAME, the title every current window manager shows; xprop reads the
    # same property, and the ICCCM WM_NAME that older managers show, as UTF-8 text.
    expect "xdotool getwindowname" "$(xdotool getwindowname "$window")" "$caption"
    expect "_NET_WM_NAME" "$(LC_ALL=C.UTF-8 xprop -id "$window" -notype _NET_WM_NAME)" "_NET_WM_NAME = \"$caption\""
    expect "WM_NAME" "$(LC_ALL=C.UTF-8 xprop -id "$window" -notype WM_NAME)" "WM_NAME = \"$caption\""
    # The instance is the program's file name, the class the application's name.
    expect "WM_CLASS" "$(xprop -id "$window" -notype WM_CLASS)" 'WM_CLASS = "korvel", "Korvel"'

    # The picture dialog of Button4 (169 by 25 at 808, 136) is a window of its own, whose title
    # Qt decorated the same way.
    xdotool mousemove --window "$window" 892 148 click 1
    local dialog=
    for _ in $(seq 100); do
        dialog=$(xdotool search --onlyvisible --class '^Korvel$' | grep -vx "$window" | head -n 1) || true
        [ -n "$dialog" ] && break
        sleep 0.1
    done
    if [ -n "$dialog" ]; then
        expect "the picture dialog's title" "$(xdotool getwindowname "$dialog")" "$dialog_title"
    else
        echo "FAIL: no picture dialog appeared after a click on Button4" >&2
        status=1
    fi
    stop_korvel
}

check_window "" 'Перспективная проекция на экран ZX Spectrum 256x192' 'Открыть'
check_window en 'Perspective projection onto the ZX Spectrum 256x192 screen' 'Open'
exit $status
