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
# The six drivers of company 9 in March each have a statement; the files
# that were there stay: the folder's record did not name them.
[ "$(ls "$out/drivers" | grep -c '^[1-6] - .*\.pdf$') $(ls "$out/drivers" | wc -l)" = "6 8" ] &&
    [ -e "$out/drivers/notas.txt" ] && [ -e "$out/drivers/99 - OUTRO MES.pdf" ] ||
    fail "statements folder holds: $(ls "$out/drivers")"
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

# The statements folder: the next run removes the statements the last one
# recorded there and nothing else, whatever a file of the user's is called.
earlier
echo "mine" >"$out/drivers/2024.pdf"; echo "mine" >"$out/drivers/12 - contrato assinado.pdf"
run "statements of the last run" 0 "6 PDF por motorista" -- $sqlite $march \
    --per-driver-pdf "$out/drivers"
run "statements replaced" 0 "1 PDF por motorista" -- $sqlite $march --driver 2 \
    --per-driver-pdf "$out/drivers"
[ "$(ls "$out/drivers" | tr '\n' '|')" = \
    "12 - contrato assinado.pdf|2 - BRUNO HENRIQUE SOUZA.pdf|2024.pdf|99 - OUTRO MES.pdf|notas.txt|" ] ||
    fail "statements folder holds: $(ls "$out/drivers" | tr '\n' '|')"

# ------------------------------------- outputs that are not regular files
# Devices and FIFOs of our own are written through and stay what they are;
# stdout lists them. A device that refuses the bytes (the full device) ends
# the run with the system's reason, and the regular outputs are put back.
earlier
mkdir -p "$work/dev"; mkfifo "$work/dev/fifo"
if [ "$(id -u)" = 0 ] && mknod "$work/dev/null" c 1 3 && mknod "$work/dev/full" c 1 7; then
    run "character device" 0 "$work/dev/null" -- $sqlite $march --pdf "$work/dev/null" \
        --xlsx "$out/r.xlsx"
    [ -c "$work/dev/null" ] || fail "the device was replaced"
    [ "$(head -c 2 "$out/r.xlsx")" = "PK" ] || fail "the workbook was not written"
    earlier
    run "device that is full" 4 "No space left on device" -- $sqlite $march \
        --pdf "$work/dev/full" --xlsx "$out/r.xlsx"
    [ -c "$work/dev/full" ] || fail "the full device was replaced"
else
    echo "skipped: character devices (not root)"
fi
case="FIFO"
timeout -s KILL 60 cat "$work/dev/fifo" >"$work/from-fifo" &
reader=$!
timeout -s KILL 120 "$report" $sqlite $march --pdf "$work/dev/fifo" >"$work/stdout" 2>"$work/stderr" ||
    fail "exit $?: $(cat "$work/stderr")"
wait $reader || fail "the FIFO reader got nothing (killed)"
[ -p "$work/dev/fifo" ] || fail "the FIFO was replaced"
[ "$(head -c 4 "$work/from-fifo")" = "%PDF" ] || fail "the reader got no PDF"
grep -qxF "$work/dev/fifo" "$work/stdout" || fail "stdout does not list the FIFO: $(cat "$work/stdout")"
# "-" is standard output: the PDF alone there, what was written on stderr.
earlier
run "PDF to stdout" 0 "$out/r.xlsx" -- $sqlite $march --pdf - --xlsx "$out/r.xlsx"
[ "$(head -c 4 "$work/stdout")" = "%PDF" ] && [ "$(tail -c 6 "$work/stdout" | tr -d '\n')" = "%%EOF" ] ||
    fail "stdout is not the PDF"
grep -qxF -- "-" "$work/stderr" || fail "stderr does not list -: $(cat "$work/stderr")"
# /dev/stdout as a pipe: written through, the list on stderr, not in the PDF.
case="/dev/stdout through a pipe"
"$report" $sqlite $march --pdf /dev/stdout 2>"$work/stderr" | cat >"$work/piped"
[ "$(head -c 4 "$work/piped")" = "%PDF" ] && [ "$(tail -c 6 "$work/piped" | tr -d '\n')" = "%%EOF" ] ||
    fail "the pipe did not get the PDF alone: $(cat "$work/stderr")"
grep -qxF /dev/stdout "$work/stderr" || fail "stderr does not list /dev/stdout: $(cat "$work/stderr")"
run "stdout twice" 2 "mesmo arquivo" -- $sqlite $march --pdf - --xlsx -
run "stdout as a folder" 2 "--png pede uma pasta" -- $sqlite $march --png -

# A bonus report asked for a month without bonus rows for the driver: no
# bonus file is left looking written; the earlier one goes with the set.
earlier
echo "earlier bonus" >"$out/b.pdf"
run "bonus without bonus rows" 0 "sem dados de bônus no período; o arquivo anterior foi removido" \
    -- $sqlite $march --bonus --driver 2 --pdf "$out/r.pdf" --bonus-pdf "$out/b.pdf"
[ ! -e "$out/b.pdf" ] || fail "the earlier bonus file is still there"
[ "$(cat "$work/stdout")" = "$out/r.pdf
$out/b.pdf: sem dados de bônus no período; o arquivo anterior foi removido." ] ||
    fail "stdout: $(cat "$work/stdout")"
run "bonus with bonus rows" 0 "$out/b.pdf" -- $sqlite $march --bonus --driver 1 \
    --pdf "$out/r.pdf" --bonus-pdf "$out/b.pdf"
pdftotext "$out/b.pdf" - | grep -q "105,00" || fail "driver 1's bonus of 105,00 missing"

# The staged files reach the disk before the first one is moved in, the
# folders after the last.
case="synced before moved"
if command -v strace >/dev/null && strace -o /dev/null true 2>/dev/null; then
    strace -f -o "$work/trace" -e trace=fdatasync,fsync,rename,renameat,renameat2 \
        "$report" $sqlite $march --pdf "$out/r.pdf" --xlsx "$out/r.xlsx" >/dev/null 2>&1 ||
        fail "run failed"
    first_move=$(grep -n 'rename' "$work/trace" | head -1 | cut -d: -f1)
    last_move=$(grep -n 'rename' "$work/trace" | tail -1 | cut -d: -f1)
    syncs_before=$(head -n "${first_move:-0}" "$work/trace" | grep -c 'fdatasync(' || true)
    dir_syncs_after=$(tail -n +"${last_move:-1}" "$work/trace" | grep -c 'fsync(' || true)
    [ -n "$first_move" ] && [ "$syncs_before" -ge 2 ] && [ "$dir_syncs_after" -ge 1 ] ||
        fail "moves $first_move-$last_move, $syncs_before fdatasync before, $dir_syncs_after fsync after"
else
    echo "skipped: synced before moved (no strace here)"
fi

# The batch command never maps a window: with a display platform asked for
# and no display it still runs (offscreen).
earlier
run "display platform asked for" 0 "$out/r.pdf" -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb \
    -- $sqlite $march --pdf "$out/r.pdf"

# The workbook must carry what --compare reads back: a row whose figure it
# cannot hold fails the run instead of writing a workbook without it.
rm -rf "$work/db3"; cp -r "$work/db" "$work/db3"
sqlite3 "$work/db3/korva_fis.sqlite" "UPDATE CTE_VIAGEM_PEDIDO SET QUANTIDADE_CARGA = 1e13"
earlier
run "workbook without its stamp" 4 "conferência" -- --sqlite "$work/db3" $march \
    --xlsx "$out/r.xlsx"

# ------------------------------------------------- refused before running
run "option given twice" 2 "--company foi informado mais de uma vez" -- $sqlite $march \
    --company 4 --pdf "$out/r.pdf"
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
# A folder that is missing is the system's reason, as for any output file.
run "missing folder" 4 "No such file or directory" -- $sqlite $march --pdf "$out/nowhere/r.pdf"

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
if [ -n "$as_user" ]; then
    # A target the user may write but not read cannot be linked aside
    # (fs.protected_hardlinks); the workbook's move then fails (a file of
    # another user's in a sticky folder). The earlier PDF must survive.
    earlier
    chmod 0777 "$out"; chmod 0646 "$out/r.pdf"
    mkdir -m 1777 "$out/sticky"; echo "earlier sticky" >"$out/sticky/r.xlsx"; chmod 0666 "$out/sticky/r.xlsx"
    run "earlier file that cannot be linked aside" 4 "Operation not permitted" $as_user -- \
        --sqlite "$db_as_user" $march --pdf "$out/r.pdf" --xlsx "$out/sticky/r.xlsx"
    # A folder that cannot be locked (it may not be read) is refused, never
    # written into unlocked.
    earlier
    mkdir -m 0333 "$out/closed"
    run "folder that cannot be locked" 4 "não pôde ser travada" $as_user -- \
        --sqlite "$db_as_user" $march --pdf "$out/closed/r.pdf"
    rm -rf "$out/closed"
fi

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

# signal_when CASE SIGNAL PATTERN [launcher...] -- ARGUMENTS: runs the report
# on the big database, sends SIGNAL once a file matching PATTERN is staged,
# and leaves the exit status in $got.
signal_when() {
    case=$1 signal=$2 pattern=$3; shift 3
    launcher=()
    while [ "$1" != "--" ]; do launcher+=("$1"); shift; done
    shift
    set +e
    "${launcher[@]}" "$report" --sqlite "$work/big" --from 01/01/2026 --to 30/06/2026 "$@" \
        >"$work/stdout" 2>"$work/stderr" &
    pid=$!
    tries=0
    until find "$out" -path "$pattern" 2>/dev/null | grep -q . || [ $tries -ge 3000 ]; do
        sleep 0.01; tries=$((tries + 1))
    done
    [ $tries -ge 3000 ] && fail "no file matching $pattern was staged"
    kill -"$signal" $pid
    wait $pid; got=$?
    set -e
}
# Killed in the pages and in the statements: nothing of the run is left,
# neither a staged file nor a folder it made.
for phase in pages statements; do
    earlier
    before=$(snapshot "$out")
    if [ $phase = pages ]; then
        signal_when "SIGTERM among the $phase" TERM "$out/new-pages/.korva-*" -- \
            --pdf "$out/r.pdf" --png "$out/new-pages" --per-driver-pdf "$out/new-drivers"
    else
        signal_when "SIGTERM among the $phase" TERM "$out/new-drivers/.korva-*" -- \
            --pdf "$out/r.pdf" --png "$out/new-pages" --per-driver-pdf "$out/new-drivers"
    fi
    [ "$got" = 143 ] || fail "exit $got, expected 143"
    [ "$(snapshot "$out")" = "$before" ] || fail "outputs changed: $(snapshot "$out")"
done
# A signal the run inherited as ignored stays ignored: under nohup a hangup,
# SIGINT where the shell ignores it (as sh does for a background job); the
# run ends written.
earlier
signal_when "hangup under nohup" HUP "$out/.korva-*" nohup -- --pdf "$out/r.pdf" --xlsx "$out/r.xlsx"
[ "$got" = 0 ] || fail "exit $got, expected 0: $(cat "$work/stderr")"
[ "$(head -c 4 "$out/r.pdf")" = "%PDF" ] || fail "the PDF was not written"
earlier
signal_when "SIGINT ignored" INT "$out/.korva-*" sh -c 'trap "" INT; exec "$0" "$@"' -- \
    --pdf "$out/r.pdf" --xlsx "$out/r.xlsx"
[ "$got" = 0 ] || fail "exit $got, expected 0: $(cat "$work/stderr")"
[ "$(head -c 4 "$out/r.pdf")" = "%PDF" ] || fail "the PDF was not written"
# A signal during the commit waits for it; the set is then in place, and the
# run says so: exit 0, stdout listing the files. The commit is held open by
# a FIFO whose reader does not read until the signal was sent.
earlier
case="SIGTERM during the commit"
rm -f "$work/commit-fifo"; mkfifo "$work/commit-fifo"
set +e
"$report" --sqlite "$work/big" --from 01/01/2026 --to 30/06/2026 --xlsx "$out/r.xlsx" \
    --pdf "$work/commit-fifo" >"$work/stdout" 2>"$work/stderr" &
pid=$!
rm -f "$work/from-fifo"
timeout -s KILL 60 sh -c 'exec 3<"$1"; sleep 2; kill -TERM "$2"; sleep 0.5; cat <&3 >"$3"' sh \
    "$work/commit-fifo" $pid "$work/from-fifo"
wait $pid; got=$?
set -e
[ "$got" = 0 ] || fail "exit $got, expected 0: $(cat "$work/stderr")"
[ "$(head -c 2 "$out/r.xlsx")" = "PK" ] || fail "the workbook is not in place"
[ "$(head -c 4 "$work/from-fifo")" = "%PDF" ] || fail "the FIFO got no PDF"
grep -qxF "$out/r.xlsx" "$work/stdout" || fail "stdout: $(cat "$work/stdout")"
if find "$out" -name '.korva-*' | grep -q .; then fail "temporary files left"; fi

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
