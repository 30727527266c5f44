#!/usr/bin/env bash
# Installs with apt-get whatever the build and the tests need and this machine lacks.
# Quiet when everything is there already.
set -euo pipefail

packages=(cmake g++ make qt6-base-dev qt6-translations-l10n libgl-dev libgtest-dev libbenchmark-dev pasmo libz80ex-dev fonts-liberation2)
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
