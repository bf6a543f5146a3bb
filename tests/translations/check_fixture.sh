#!/usr/bin/env bash
# The translation check on a small tree with one fault of each kind: it must
# fail, name each text with its context, and leave the catalogues untouched.
#   check_fixture.sh CHECK_SCRIPT FIXTURE_DIR
set -uo pipefail
check=$1
fixture=$2
before=$(sha256sum "$fixture"/translations/*)
output=$(bash "$check" "$fixture" 2>&1)
status=$?
fail() {
    echo "FAIL: $*"
    echo "--- output:"
    echo "$output"
    exit 1
}
[ "$status" -eq 1 ] || fail "exit status $status, expected 1"
expected=(
    "greeter_es: no finished translation: demo::Greeter: Até logo"
    "greeter_es: no finished translation: demo::Greeter: %n página(s)"
    "greeter_es: no longer in the sources: demo::Greeter: Boa noite"
    "greeter_es: no finished translation: demo: Adeus"
    "greeter_en: no finished translation: demo: Adeus"
    "in no catalogue: demo::Stray: Texto perdido"
    "src/Greeter.cpp:31: Class 'demo' lacks Q_OBJECT macro"
)
for line in "${expected[@]}"; do
    grep -qF -- "$line" <<<"$output" || fail "missing: $line"
done
# Finished texts are not listed.
for text in "Bom dia" "Good morning"; do
    if grep -qF -- "$text" <<<"$output"; then fail "listed a finished text: $text"; fi
done
[ "$(sha256sum "$fixture"/translations/*)" = "$before" ] || fail "the catalogues were rewritten"
echo "PASS"
