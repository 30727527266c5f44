#!/usr/bin/env bash
# Gathers the texts marked for translation (Text::tr and QT_TRANSLATE_NOOP("korvel", …) in the
# programs' folders) into the English translation: a new text comes in unfinished, for its English
# to be written in; a text no longer in the code goes. Qt Linguist (linguist-qt6) edits the file,
# or any text editor. translation_test runs the same on a copy and fails while anything is left
# to do.
#   scripts/update-translation.sh [TS_FILE]    translations/korvel_en.ts by default
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
ts=${1:-$root/translations/korvel_en.ts}
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
[ -x "$lupdate" ] || { echo "$lupdate is missing: it comes with Debian's qt6-l10n-tools" >&2; exit 1; }

cd "$root"
# Without line numbers, so that moving code changes nothing in the file.
"$lupdate" -silent -no-obsolete -locations none -source-language ru -target-language en \
    -extensions cpp,h -I "$root" app cli common core face listing projection scene sprite zx -ts "$ts"
