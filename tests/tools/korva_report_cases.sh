#!/bin/bash
# korva-report as a scheduled job meets it: every way a run ends, each case
# one row of the table below, with its exit code, a piece of its message and
# what the output folder holds before and after. A failed run must leave the
# earlier files byte for byte, no temporary file and no folder of its own;
# no run may create a database file; no run may hang (each has a time limit).
# The PostgreSQL rows need KORVA_TEST_PGCONN (./test starts a cluster).
set -eu
demo_db=$1 report=$2
work=$(mktemp -d)
chmod 755 "$work"
cleanup() {
    [ -n "${pgdb:-}" ] && psql -q "$KORVA_TEST_PGCONN" -c "DROP DATABASE IF EXISTS $pgdb" \
        >/dev/null 2>&1 || true
    mountpoint -q "$work/full" 2>/dev/null && umount "$work/full"
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL [$case]: $*" >&2; failures=$((failures + 1)); }

"$demo_db" --sqlite "$work/db" --ctes 100 --today 2026-07-15 >/dev/null 2>&1
"$demo_db" --sqlite "$work/big" --ctes 3000 --today 2026-07-15 >/dev/null 2>&1
march="--company 9 --from 01/03/2026 --to 31/03/2026"
sqlite="--sqlite $work/db"
out=$work/out

# What a folder holds: every entry with its mode and checksum (links as links).
snapshot() {
    (cd "$1" 2>/dev/null && find . -mindepth 1 | LC_ALL=C sort | while read -r f; do
        if [ -L "$f" ]; then echo "$f -> $(readlink "$f")"
        elif [ -d "$f" ]; then echo "$f/ $(stat -c %a "$f")"
        else echo "$f $(stat -c %a "$f") $(md5sum <"$f" | cut -c1-32)"; fi
    done) || echo "(no folder)"
}

# The earlier outputs every case starts from: a PDF, a workbook, pages of a
# longer run and a statement of a driver of another month, each with its own
# bytes, and files of the user's.
earlier() {
    rm -rf "$out"; mkdir -p "$out/pages" "$out/drivers"
    echo "earlier pdf" >"$out/r.pdf"; echo "earlier xlsx" >"$out/r.xlsx"
    for n in 001 002 003 010 013; do echo "page $n" >"$out/pages/pagina-$n.png"; done
    echo "mine" >"$out/pages/notas.txt"
    echo "earlier statement" >"$out/drivers/99 - OUTRO MES.pdf"
    echo "mine" >"$out/drivers/notas.txt"
}

# run CASE EXIT MESSAGE [ENV=VALUE | -u ENV ...] -- ARGUMENTS
# A failed run (exit 1-4) must leave $out exactly as it was; every run
# leaves the database folder alone and no temporary file anywhere in $out.
run() {
    case=$1 want=$2 message=$3; shift 3
    envs=
    while [ "$1" != "--" ]; do envs="$envs $1"; shift; done
    shift
    before=$(snapshot "$out"); db_before=$(ls -A "$work/db")
    set +e
    env $envs timeout -s KILL 120 "$report" "$@" >"$work/stdout" 2>"$work/stderr"
    got=$?
    set -e
    [ "$got" = 137 ] && fail "hung (killed after 120 s)"
    [ "$got" = "$want" ] || fail "exit $got, expected $want: $(cat "$work/stderr")"
    grep -qF -- "$message" "$work/stderr" "$work/stdout" || fail "no \"$message\" in: $(cat "$work/stderr")"
    if grep -q "^\[ERROR\]\|^\[WARNING\]" "$work/stderr"; then fail "library lines on stderr"; fi
    if [ "$want" != 0 ] && [ "$(snapshot "$out")" != "$before" ]; then
        fail "outputs changed by a failed run:"; diff <(echo "$before") <(snapshot "$out") >&2 || true
    fi
    [ "$(ls -A "$work/db")" = "$db_before" ] || fail "a file was created in the database folder"
    if find "$out" -name '.korva-*' 2>/dev/null | grep -q .; then fail "temporary files left"; fi
}

# ---------------------------------------------------------------- written
earlier
# As cron runs it: no XDG_RUNTIME_DIR.
run "all outputs" 0 "$out/r.pdf" -u XDG_RUNTIME_DIR -- $sqlite $march --pdf "$out/r.pdf" --xlsx "$out/r.xlsx" \
    --png "$out/pages" --per-driver-pdf "$out/drivers"
pdftotext "$out/r.pdf" - | grep -q "1.576,80" || fail "driver 1's commission missing"
# Not on a terminal (cron): nothing on stderr, so cron sends no mail.
[ ! -s "$work/stderr" ] || fail "stderr not empty: $(cat "$work/stderr")"
[ "$(head -c 2 "$out/r.xlsx")" = "PK" ] || fail "the workbook was not replaced"
# Exactly the new report's two pages beside the user's file; pages 003-013
# of the longer run are gone.
[ "$(ls "$out/pages" | tr '\n' ' ')" = "notas.txt pagina-001.png pagina-002.png " ] ||
    fail "pages folder holds: $(ls "$out/pages" | tr '\n' ' ')"
# The six drivers of company 9 in March each have a statement; the other
# month's statement is gone, the user's file stays.
[ "$(ls "$out/drivers" | grep -c '^[1-6] - .*\.pdf$') $(ls "$out/drivers" | wc -l)" = "6 7" ] &&
    [ -e "$out/drivers/notas.txt" ] || fail "statements folder holds: $(ls "$out/drivers")"
cp "$out/r.xlsx" "$work/paid.xlsx" # the month as paid, for the comparison below
# On a terminal a progress line, rewritten in place; --quiet silences it.
case="progress on a terminal"
if command -v script >/dev/null; then
    script -qec "$report $sqlite $march --pdf $out/r.pdf" /dev/null >"$work/tty" 2>&1
    grep -q "consultando o banco de dados" "$work/tty" || fail "no progress line: $(cat "$work/tty")"
    script -qec "$report $sqlite $march --quiet --pdf $out/r.pdf" /dev/null >"$work/tty" 2>&1
    if grep -q "consultando" "$work/tty"; then fail "--quiet still shows progress"; fi
fi
# Permissions as the umask gives any new file (0644 under 022), the same
# for every kind of output; a replaced file keeps its own.
case="umask"
rm -rf "$out/new"; mkdir "$out/new"; chmod 0640 "$out/r.pdf"
(umask 022; "$report" $sqlite $march --pdf "$out/r.pdf" --xlsx "$out/new/n.xlsx" \
    --png "$out/new/p" >/dev/null 2>&1) || fail "run failed"
[ "$(stat -c %a "$out/new/n.xlsx") $(stat -c %a "$out/new/p/pagina-001.png") $(stat -c %a "$out/new/p")" \
    = "644 644 755" ] || fail "modes: $(stat -c %a "$out/new/n.xlsx" "$out/new/p/pagina-001.png" "$out/new/p")"
[ "$(stat -c %a "$out/r.pdf")" = 640 ] || fail "replaced file lost its mode"

# A symbolic link is written through: the link stays, its file is new.
earlier
ln -s r.xlsx "$out/link.xlsx"
run "through a link" 0 "link.xlsx" -- $sqlite $march --xlsx "$out/link.xlsx"
[ -L "$out/link.xlsx" ] && [ "$(head -c 2 "$out/r.xlsx")" = "PK" ] || fail "link replaced"
# A name of 250 characters fits (its temporary name is short); one over the
# file system's limit is refused and nothing is left.
long=$(printf 'n%.0s' $(seq 1 245))
run "long name" 0 "$long.xlsx" -- $sqlite $march --xlsx "$out/$long.xlsx"
rm -f "$out/$long.xlsx"
earlier
run "name too long" 4 "File name too long" -- $sqlite $march --pdf "$out/r.pdf" \
    --per-driver-pdf "$out/drivers" --xlsx "$out/${long}${long}.xlsx"
# The comparison's files belong to the run's set too: one that cannot be
# written leaves the report and the statements, staged before it, untouched.
run "comparison in the set" 4 "File name too long" -- $sqlite --compare "$work/paid.xlsx" \
    --pdf "$out/r.pdf" --per-driver-pdf "$out/new-drivers" --changes-pdf "$out/c.pdf" \
    --changes-xlsx "$out/${long}${long}.xlsx"

# ------------------------------------------------- refused before running
earlier
run "same file twice" 2 "mesmo arquivo" -- $sqlite $march --pdf "$out/r.pdf" --xlsx "$out/r.pdf"
run "same file through a link" 2 "mesmo arquivo" -- $sqlite $march --pdf "$out/r.pdf" \
    --xlsx "$out/../out/r.pdf"
run "file among the pages" 2 "dentro da pasta de --png" -- $sqlite $march \
    --png "$out/pages" --xlsx "$out/pages/r.xlsx"
run "pages folder not created on bad options" 2 "--mode" -- $sqlite $march --mode x \
    --png "$out/new-pages"
run "pages folder not created without data" 1 "Não há dados para a Impressão do Relatório!" -- \
    $sqlite --from 01/01/2030 --to 31/01/2030 --png "$out/new-pages" --pdf "$out/r.pdf"
run "largest code" 2 "--company 9223372036854775807: empresa não cadastrada" -- $sqlite \
    --company 9223372036854775807 --from 01/03/2026 --to 31/03/2026 --pdf "$out/r.pdf"
run "code beyond 64 bits" 2 "--driver deve ser um número inteiro" -- $sqlite $march \
    --driver 18446744073709551616 --pdf "$out/r.pdf"

# --------------------------------------------- the database cannot serve
mkdir -p "$work/empty"
run "empty folder" 3 "falta korva.sqlite" -- --sqlite "$work/empty" $march --pdf "$out/r.pdf"
[ -z "$(ls -A "$work/empty")" ] || fail "files created in the empty folder: $(ls "$work/empty")"
cp -r "$work/db" "$work/db2"; rm "$work/db2/korva_rh.sqlite"
run "one schema file missing" 3 "falta korva_rh.sqlite" -- --sqlite "$work/db2" $march \
    --pdf "$out/r.pdf"
[ ! -e "$work/db2/korva_rh.sqlite" ] || fail "the missing file was created"
# A table renamed: the window's show handler fails; the error dialog's
# wording goes to stderr and the run ends instead of waiting on the dialog.
rm -rf "$work/db2"; cp -r "$work/db" "$work/db2"
sqlite3 "$work/db2/korva_fis.sqlite" \
    "PRAGMA legacy_alter_table = ON; ALTER TABLE EMPRESA RENAME TO EMPRESA_ANTIGA"
run "table renamed" 3 "Objeto do banco de dados não encontrado" -- --sqlite "$work/db2" $march --pdf "$out/r.pdf"
if grep -q "janela modal" "$work/stderr"; then fail "a modal window opened"; fi
# A file that opens as a database but whose pages are damaged.
rm -rf "$work/db2"; cp -r "$work/db" "$work/db2"
size=$(stat -c %s "$work/db2/korva_fis.sqlite")
dd if=/dev/urandom of="$work/db2/korva_fis.sqlite" bs=1024 seek=8 count=$(((size / 1024) - 8)) \
    conv=notrunc 2>/dev/null
run "damaged file" 3 "korva-report:" -- --sqlite "$work/db2" $march --pdf "$out/r.pdf"

# ------------------------------------------------ failures while writing
# A full disk halfway: the PDF is complete, the pages do not fit. The
# earlier PDF stays, the reason is the system's.
mkdir -p "$work/full"
if mount -t tmpfs -o size=96k tmpfs "$work/full" 2>/dev/null; then
    echo "earlier pdf" >"$work/full/r.pdf"
    saved_out=$out; out=$work/full
    run "disk full" 4 "No space left on device" -- $sqlite $march --pdf "$out/r.pdf" \
        --png "$out/pages" --xlsx "$out/r.xlsx"
    run "disk full in the workbook" 4 "No space left on device" -- --sqlite "$work/big" \
        --from 01/01/2026 --to 30/06/2026 --xlsx "$out/r.xlsx"
    # Six statements of about 23 KB each do not fit: the folder made for
    # them goes with the ones already written.
    # The PDF writer's reason is Qt's own, in the run's language (Portuguese
    # here, through Qt's catalogue); the other writers give the C library's.
    run "disk full in the statements" 4 "Não há mais espaço no dispositivo" -- $sqlite $march \
        --per-driver-pdf "$out/drivers"
    umount "$work/full"
    mount -t tmpfs -o size=16k tmpfs "$work/full"
    echo "earlier pdf" >"$work/full/r.pdf"
    run "disk full in the PDF" 4 "Não há mais espaço no dispositivo" -- $sqlite $march --pdf "$out/r.pdf"
    umount "$work/full"; out=$saved_out
else
    echo "skipped: disk full (no tmpfs mount here)"
fi
# A target the user may not write is refused (root may write anything:
# there the case runs as nobody).
earlier
chmod 0444 "$out/r.xlsx"; chmod 0777 "$out"
as_user= db_as_user=$work/db
if [ "$(id -u)" = 0 ]; then
    rm -rf "$work/dbn"; cp -r "$work/db" "$work/dbn"; chown -R nobody "$work/dbn"
    db_as_user=$work/dbn
    mkdir -p "$work/xdg-nobody"; chown nobody "$work/xdg-nobody"; chmod 0700 "$work/xdg-nobody"
    as_user="XDG_RUNTIME_DIR=$work/xdg-nobody setpriv --reuid=nobody --regid=nogroup --clear-groups"
    chown nobody "$out/r.pdf"
fi
run "read-only workbook" 4 "Permission denied" $as_user -- --sqlite "$db_as_user" $march \
    --pdf "$out/r.pdf" \
    --xlsx "$out/r.xlsx"
chmod 0644 "$out/r.xlsx"

# A run killed while it writes: SIGTERM as soon as its first file is staged.
earlier
case="SIGTERM while writing"
before=$(snapshot "$out")
"$report" --sqlite "$work/big" --from 01/01/2026 --to 30/06/2026 --pdf "$out/r.pdf" \
    --png "$out/pages" --xlsx "$out/r.xlsx" --per-driver-pdf "$out/new-drivers" >/dev/null 2>&1 &
pid=$!
tries=0
until find "$out" -name '.korva-*' | grep -q . || [ $tries -ge 2000 ]; do
    sleep 0.01; tries=$((tries + 1))
done
kill -TERM $pid
set +e; wait $pid; got=$?; set -e
[ "$got" = 143 ] || fail "exit $got, expected 143 (killed by SIGTERM)"
[ "$(snapshot "$out")" = "$before" ] || fail "outputs changed: $(snapshot "$out")"

# ----------------------------------------------------------- PostgreSQL
if [ -n "${KORVA_TEST_PGCONN:-}" ]; then
    pgdb=korva_batch_$$
    psql -q "$KORVA_TEST_PGCONN" -c "CREATE DATABASE $pgdb" >/dev/null
    pg=$(echo "$KORVA_TEST_PGCONN" | sed "s/dbname=[^ ]*/dbname=$pgdb/")
    # A database without the product's schema: named as such.
    earlier
    run "no KORVA schema" 3 "não contém o esquema do KORVA" -- --postgres "$pg" $march \
        --pdf "$out/r.pdf"
    "$demo_db" --postgres "$pg" --ctes 100 --today 2026-07-15 >/dev/null 2>&1
    run "postgres written" 0 "$out/r.pdf" -- --postgres "$pg" $march --pdf "$out/r.pdf" \
        --xlsx "$out/r.xlsx" --png "$out/pages"
    earlier
    run "postgres same file" 2 "mesmo arquivo" -- --postgres "$pg" $march --pdf "$out/r.pdf" \
        --bonus --bonus-pdf "$out/r.pdf"
    run "postgres largest code" 2 "empresa não cadastrada" -- --postgres "$pg" \
        --company 9223372036854775807 --from 01/03/2026 --to 31/03/2026 --pdf "$out/r.pdf"
    # A role without rights on the schemas: the window cannot read; the run
    # ends with the error instead of waiting on the error dialog.
    role=korva_sem_acesso_$$
    psql -q "$pg" -c "CREATE ROLE $role LOGIN" >/dev/null
    run "role without rights" 3 "korva-report:" -- --postgres "$pg user=$role" $march \
        --pdf "$out/r.pdf"
    if grep -q "janela modal" "$work/stderr"; then fail "a modal window opened"; fi
    psql -q "$pg" -c "DROP OWNED BY $role; DROP ROLE $role" >/dev/null
else
    echo "skipped: the PostgreSQL rows (KORVA_TEST_PGCONN is not set)"
fi

[ $failures -eq 0 ] || { echo "$failures case(s) failed" >&2; exit 1; }
echo "korva-report cases passed"
