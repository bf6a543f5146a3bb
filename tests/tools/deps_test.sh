#!/bin/sh
# scripts/deps.sh on a machine that has every package: it must not call
# apt-get (which would need a network and take seconds on every ./run).
set -eu
deps=$1
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
for tool in apt-get apt sudo; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/called"\nexit 1\n' "$tool" "$fake" >"$fake/$tool"
    chmod +x "$fake/$tool"
done
PATH="$fake:$PATH" bash "$deps" || true
if [ -e "$fake/called" ]; then
    echo "deps.sh called apt although everything is installed:" >&2
    cat "$fake/called" >&2
    exit 1
fi
echo "deps.sh left apt alone"
