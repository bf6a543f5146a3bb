#!/bin/sh
# Creates a small demo database and runs the host offscreen: it must load
# the module, synchronise it, open the report window and exit cleanly.
# A broken library path must give a clear message and a non-zero exit.
set -eu
demo_db=$1 host=$2 module=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$demo_db" --sqlite "$work/db" --ctes 300 >/dev/null
"$host" --sqlite "$work/db" --library "$module" --smoke --lang 2

if "$host" --sqlite "$work/db" --library "$work/missing.so" --smoke 2>"$work/err"; then
    echo "host started without its module" >&2; exit 1
fi
grep -q "Não foi possível carregar o módulo" "$work/err"

if "$host" --sqlite "$work/nowhere" --library "$module" --smoke 2>"$work/err"; then
    echo "host started without a database" >&2; exit 1
fi
grep -q "Não foi possível abrir o banco de dados" "$work/err"

# A database error while the window opens reaches the module's error dialog;
# in a smoke run nobody would close it: the run fails with its text instead
# of waiting forever.
cp -r "$work/db" "$work/broken"
sqlite3 "$work/broken/korva_fis.sqlite" \
    "PRAGMA legacy_alter_table = ON; ALTER TABLE EMPRESA RENAME TO EMPRESA_ANTIGA"
set +e
timeout -s KILL 120 "$host" --sqlite "$work/broken" --library "$module" --smoke 2>"$work/err"
rc=$?
set -e
[ "$rc" != 137 ] || { echo "smoke run hung on a modal window" >&2; exit 1; }
[ "$rc" != 0 ] || { echo "smoke run passed over the error dialog" >&2; exit 1; }
grep -q "uma janela modal foi aberta" "$work/err" || { cat "$work/err" >&2; exit 1; }
echo "host smoke test passed"
