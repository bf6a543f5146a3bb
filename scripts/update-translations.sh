#!/usr/bin/env bash
# Refreshes the translation catalogues from the sources with Qt's lupdate:
# new texts are added unfinished, texts gone from the sources are marked
# vanished, every translation that still matches is kept. Which sources feed
# which catalogue is listed in translations/catalogues.txt. Translate the
# unfinished entries (Qt Linguist, or by hand) and run the check:
#   ctest --test-dir build -R translation_catalogues
#   scripts/update-translations.sh [catalogue...]     (all when none is named)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
cd "$root"

while read -r catalogue sources; do
    [[ -z $catalogue || $catalogue == \#* ]] && continue
    if [ $# -gt 0 ] && [[ " $* " != *" $catalogue "* ]]; then
        continue
    fi
    # shellcheck disable=SC2086 # the sources are shell patterns
    "$lupdate" -I . -locations none -no-ui-lines -source-language pt_BR $sources \
        -ts "translations/${catalogue}_es.ts" "translations/${catalogue}_en.ts"
done < translations/catalogues.txt
