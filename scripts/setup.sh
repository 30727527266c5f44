#!/usr/bin/env bash
# Installs with apt-get the packages of a set that this machine lacks:
#   scripts/setup.sh [PACKAGE...]          what Korvel needs to be built and run (run.sh)
#   scripts/setup.sh --tests [PACKAGE...]  that, and what the tests, the benchmark and the Debian
#                                          package need (test.sh)
# plus any PACKAGE named (fuzz/run.sh adds clang). One dpkg-query and silent when all are there,
# so that run.sh starts the window at once.
set -euo pipefail

# The compiler and Qt; Qt's own texts in Russian; lrelease, which compiles the English texts the
# programs carry (and lupdate, with which translation_test finds a text left untranslated); the
# font the window's labels were laid out for; pasmo, which assembles the Z80 code and data that
# korvel-cli carries; libspectrum, with which korvel-cli writes Spectrum tapes and snapshots, and
# pkgconf, which finds it; Qt's decoders of TIFF, WebP and TGA for korvel-cli's import.
packages=(cmake g++ make qt6-base-dev libgl-dev qt6-translations-l10n qt6-l10n-tools fonts-liberation2 pasmo
          libspectrum-dev pkgconf qt6-image-formats-plugins)
if [ "${1:-}" = --tests ]; then
    shift
    # GoogleTest and Google Benchmark; z80ex, the Z80 on which the tests run the Spectrum code, and
    # the free 48K ROM of OpenSE BASIC that they put below it;
    packages+=(libgtest-dev libbenchmark-dev libz80ex-dev opense-basic)
    # the toolchains of the other listing styles: Debian's z80asm, GNU as for the Z80, SDCC (gcc
    # and the objcopy that reads Intel hex come with g++);
    packages+=(z80asm binutils-z80 sdcc)
    # an X server and the tools that read the real window's title from it;
    packages+=(xvfb xdotool x11-utils)
    # the installed files and the package: the manual page, the icon's sizes, dpkg-shlibdeps and
    # file (CPack finds the programs' libraries with them), lintian.
    packages+=(help2man librsvg2-bin dpkg-dev file lintian)
fi
packages+=("$@")

declare -A installed=()
while read -r status package; do
    if [ "$status" = ii ]; then installed[$package]=1; fi
done < <(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for package in "${packages[@]}"; do
    [ -n "${installed[$package]:-}" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
