#!/usr/bin/env bash
# Checks the translation catalogues against the sources, as Qt's lupdate sees
# them: copies of the catalogues are refreshed with lupdate in a temporary
# folder (the catalogues themselves are never written) and every text is
# listed, with its context, that
#   - has no finished Spanish or English translation (new or unfinished),
#   - is in a catalogue but no longer in the sources (lupdate would mark it
#     vanished),
#   - is in the sources but in no catalogue's folders,
# together with lupdate's own warnings (a tr() it cannot place in a class).
# translations/catalogues.txt says which folders feed which catalogue; the
# code folders are the root CMakeLists.txt's add_subdirectory() lines and
# layouts/.
#   scripts/check-translations.sh [root]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
options=(-I . -locations none -no-ui-lines -source-language pt_BR)
languages=(es en)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
problems="$work/problems"
: >"$problems"
cd "$root"

# Prints "status<TAB>context<TAB>source" per message of a catalogue: status
# is ok, unfinished, vanished, obsolete or empty. Sources keep their line
# breaks as \n.
messages() {
    awk '
        function text(s) {
            gsub(/&quot;/, "\"", s); gsub(/&apos;/, "\047", s)
            gsub(/&lt;/, "<", s); gsub(/&gt;/, ">", s); gsub(/&amp;/, "\\&", s)
            return s
        }
        /<message[ >]/ { inmsg = 1; src = ""; status = "ok"; next }
        inmsg && insrc {
            line = $0
            if (line ~ /<\/source>/) { sub(/<\/source>.*$/, "", line); insrc = 0 }
            src = src "\\n" line
            next
        }
        inmsg && /<source>/ {
            line = $0; sub(/^.*<source>/, "", line)
            if (line ~ /<\/source>/) sub(/<\/source>.*$/, "", line); else insrc = 1
            src = line
            next
        }
        inmsg && /<translation/ {
            if ($0 ~ /type="unfinished"/) status = "unfinished"
            else if ($0 ~ /type="vanished"/) status = "vanished"
            else if ($0 ~ /type="obsolete"/) status = "obsolete"
            else if ($0 ~ /<translation><\/translation>|<translation\/>/) status = "empty"
        }
        inmsg && /<numerusform><\/numerusform>|<numerusform\/>/ {
            if (status == "ok") status = "empty"
        }
        inmsg && /<\/message>/ { print status "\t" ctx "\t" text(src); inmsg = 0; next }
        !inmsg && /<name>/ {
            ctx = $0; sub(/^.*<name>/, "", ctx); sub(/<\/name>.*$/, "", ctx); ctx = text(ctx)
        }
    ' "$1"
}

# Runs lupdate; its warnings about the sources become problems.
run_lupdate() {
    local out
    out=$("$lupdate" "$@" 2>&1) || {
        printf 'lupdate failed:\n%s\n' "$out" >>"$problems"
        return
    }
    grep -E '^[^ ].*:[0-9]+: ' <<<"$out" | sed 's/^/lupdate: /' >>"$problems" || true
}

declare -A listed
: >"$work/covered"
while read -r catalogue sources; do
    [[ -z $catalogue || $catalogue == \#* ]] && continue
    listed[$catalogue]=1
    copies=()
    for code in "${languages[@]}"; do
        file="translations/${catalogue}_${code}.ts"
        if [ ! -f "$file" ]; then
            echo "$file: missing (listed in translations/catalogues.txt)" >>"$problems"
            continue
        fi
        cp "$file" "$work/${catalogue}_${code}.ts"
        copies+=("$work/${catalogue}_${code}.ts")
    done
    [ ${#copies[@]} -gt 0 ] || continue
    # shellcheck disable=SC2086 # the sources are shell patterns
    run_lupdate "${options[@]}" $sources -ts "${copies[@]}"
    for copy in "${copies[@]}"; do
        name=$(basename "$copy" .ts)
        messages "$copy" | while IFS=$'\t' read -r status context source; do
            case $status in
            ok) ;;
            vanished | obsolete)
                printf '%s: no longer in the sources: %s: %s\n' "$name" "$context" "$source" ;;
            *)
                printf '%s: no finished translation: %s: %s\n' "$name" "$context" "$source" ;;
            esac
        done >>"$problems"
        messages "$copy" | awk -F'\t' '$1 != "vanished" && $1 != "obsolete" { print $2 "\t" $3 }' \
            >>"$work/covered"
    done
done < translations/catalogues.txt

for file in translations/*.ts; do
    [ -e "$file" ] || continue
    catalogue=$(basename "$file" .ts)
    catalogue=${catalogue%_*}
    [ -n "${listed[$catalogue]+set}" ] ||
        echo "$file: not listed in translations/catalogues.txt" >>"$problems"
done

# Every text of the code folders belongs to some catalogue.
mapfile -t folders < <(sed -n 's/^add_subdirectory(\([A-Za-z0-9_-]*\)).*/\1/p' CMakeLists.txt)
[ -d layouts ] && folders+=(layouts)
if [ ${#folders[@]} -gt 0 ]; then
    run_lupdate "${options[@]}" "${folders[@]}" -ts "$work/all_es.ts"
    if [ -f "$work/all_es.ts" ]; then
        messages "$work/all_es.ts" | cut -f2- | sort -u >"$work/extracted"
        sort -u "$work/covered" >"$work/covered.sorted"
        comm -23 "$work/extracted" "$work/covered.sorted" |
            awk -F'\t' '{ print "in no catalogue: " $1 ": " $2 }' >>"$problems"
    fi
fi

if [ -s "$problems" ]; then
    sort -u "$problems"
    echo "check-translations: $(sort -u "$problems" | wc -l) problem(s); refresh with" \
        "scripts/update-translations.sh, translate, and list new folders in" \
        "translations/catalogues.txt" >&2
    exit 1
fi
echo "check-translations: every text has its Spanish and English translation"
