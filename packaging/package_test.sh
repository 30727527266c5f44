#!/usr/bin/env bash
# Makes the Debian package from a built tree and checks it as a user's machine would meet it: what
# it holds, what it depends on, lintian's verdict, and the unpacked korvel-cli at work.
# usage: package_test.sh CPACK BUILD_DIR NAME_VERSION   (NAME_VERSION as korvel_1.0.0)
set -euo pipefail
cpack=$1
build_dir=$2
package_name=$3_$(dpkg --print-architecture).deb

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

"$cpack" --config "$build_dir/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 || {
    cat "$scratch/cpack.log" >&2
    exit 1
}
deb=$scratch/$package_name
[ -f "$deb" ] || { echo "FAIL: cpack did not write $package_name:" >&2; ls "$scratch" >&2; exit 1; }

contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for path in ./usr/bin/korvel ./usr/bin/korvel-cli \
        ./usr/share/applications/korvel.desktop \
        ./usr/share/icons/hicolor/scalable/apps/korvel.svg \
        ./usr/share/icons/hicolor/16x16/apps/korvel.png ./usr/share/icons/hicolor/48x48/apps/korvel.png \
        ./usr/share/icons/hicolor/256x256/apps/korvel.png \
        ./usr/share/man/man1/korvel.1.gz ./usr/share/man/man1/korvel-cli.1.gz \
        ./usr/share/doc/korvel/copyright ./usr/share/doc/korvel/changelog.gz \
        ./usr/share/doc/korvel/examples/engine/walk.c ./usr/share/doc/korvel/examples/engine/walk.asm \
        ./usr/share/doc/korvel/examples/engine/source/engine.asm \
        ./usr/share/doc/korvel/examples/engine/source/frame_renderer.asm; do
    grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done

depends=$(dpkg-deb -f "$deb" Depends)
# Two from dpkg-shlibdeps (Qt's widgets for the window, libspectrum for korvel-cli's Spectrum
# files), the others named by hand.
for package in libqt6widgets6 libspectrum8 qt6-qpa-plugins qt6-translations-l10n fonts-liberation2 \
               qt6-image-formats-plugins; do
    grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done

# lintian's errors fail the test; its warnings are shown for whoever reads the log.
if ! lintian --fail-on error --tag-display-limit 0 "$deb" >"$scratch/lintian.log" 2>&1; then
    fail "lintian found errors"
fi
grep -v '^running with root privileges' "$scratch/lintian.log" || true

root=$scratch/root
dpkg -x "$deb" "$root"
cli=$root/usr/bin/korvel-cli

# The manual as the tree lays it out, and every relative link of its pages leading to an installed
# file (what code blocks and code spans hold is no link).
doc=$root/usr/share/doc/korvel
for file in README.md docs/manual.md docs/window.md docs/command-line.md docs/command-line-options.md \
        docs/game-authors-guide.md docs/maze.md docs/working-on-the-code.md docs/window.png docs/brick.bmp \
        docs/maze.txt; do
    [ -f "$doc/$file" ] || fail "the package lacks /usr/share/doc/korvel/$file"
done
while IFS= read -r page; do
    while IFS= read -r target; do
        [ -f "$(dirname "$page")/${target%%#*}" ] || fail "${page#"$root"} links to $target, which the package lacks"
    done < <(awk '/^ *```/ { block = !block; next }
                  !block { gsub(/`[^`]*`/, "")
                           while (match($0, /\]\([^) ]+\)/)) {
                               print substr($0, RSTART + 2, RLENGTH - 3)
                               $0 = substr($0, RSTART + RLENGTH)
                           } }' "$page" | grep -vE '^(https?:|mailto:|#)' || true)
done < <(find "$doc" -name '*.md')

# The usage line and the name of the page name the program, never the folder it was built in.
page=$(zcat "$root/usr/share/man/man1/korvel-cli.1.gz")
grep -qF "$build_dir" <<<"$page" && fail "korvel-cli(1) names the build folder $build_dir"
grep -qx 'korvel-cli \\- .*' <<<"$page" || fail "korvel-cli(1) has no NAME line for korvel-cli"

version=$("$cli" --version) || fail "the unpacked korvel-cli --version failed"
[ "$version" == "korvel-cli ${3#*_}" ] || fail "korvel-cli --version printed '$version'"

# Three points in the top left corner of a 176 by 176 face: the source view centres the face,
# so they fall in the cell of row 1, column 5, bits 7 and 6 of its first line and bit 7 of its
# second; the closing comment «; всего: 11 байт» is in Windows-1251.
work=$scratch/wall
mkdir "$work"
printf 'p 0 0 0\r\np 1 0 0\r\np 0 1 0\r\n' >"$work/original.txt"
if "$cli" -C "$work" source; then
    printf 'SOURCE\r\nDEFB 1\r\nDEFB 128+1,5, 192,128,0,0,0,0,0,0\r\n\r\n; \xE2\xF1\xE5\xE3\xEE: 11 \xE1\xE0\xE9\xF2\r\n' >"$scratch/expected.txt"
    cmp "$work/source.txt" "$scratch/expected.txt" || fail "the unpacked korvel-cli wrote another source.txt"
else
    fail "the unpacked korvel-cli source failed"
fi

# The same listing as a tape: its first block is the 19 bytes of a program's header (flag 00h,
# type 0) named after the file, as a .tap file holds it after the block's length.
if "$cli" -C "$work" spectrum source.txt walls.tap; then
    head -c 14 "$work/walls.tap" | cmp - <(printf '\x13\x00\x00\x00walls     ') ||
        fail "the unpacked korvel-cli wrote another walls.tap"
else
    fail "the unpacked korvel-cli spectrum failed"
fi

# The English texts travel inside the program: the unpacked korvel-cli finds them with no file
# beside it. A missing point file is an error message that names the file and the button.
english=$(KORVEL_LANG=en "$cli" -C "$root" source 2>&1) && fail "korvel-cli source without original.txt succeeded"
expected="korvel-cli: Could not open the file “$root/original.txt”: No such file or directory. Load a face from a BMP \
picture (the button “Load face from BMP file”, in korvel-cli the command import) or put a file “original.txt” into \
the folder “$root”."
[ "$english" == "$expected" ] || fail "the unpacked korvel-cli in English printed '$english'"

[ $status -eq 0 ] && echo "ok: $package_name"
exit $status
