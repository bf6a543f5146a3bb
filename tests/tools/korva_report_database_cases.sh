#!/bin/bash
# korva-report where the database really is: on a streaming hot standby and
# with a session whose transactions are read-only, every output equals the
# primary's; a lock another session holds ends the run at --lock-timeout
# with exit 3 and one line; a connection lost mid-run is one line too.
# Needs KORVA_TEST_PGCONN and KORVA_TEST_PGSTANDBY (./test starts both) for
# the PostgreSQL cases; the SQLite lock case always runs.
set -eu
demo_db=$1 report=$2
work=$(mktemp -d)
holder=
cleanup() {
    [ -n "$holder" ] && kill "$holder" 2>/dev/null
    [ -n "${pgdb:-}" ] && psql -q "$KORVA_TEST_PGCONN" -c "DROP DATABASE IF EXISTS $pgdb WITH (FORCE)" \
        >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL [$case]: $*" >&2; failures=$((failures + 1)); }
march="--company 9 --from 01/03/2026 --to 31/03/2026"

# What a run wrote, without what differs between two runs of one state: the
# time a page was made, the workbook's creation time.
content() {
    local dir=$1 f
    (cd "$dir" && find . -type f | LC_ALL=C sort) | while IFS= read -r f; do
        echo "== $f"
        case $f in
        *.pdf) pdftotext -layout "$dir/$f" - | sed -E 's/[0-9]{2}:[0-9]{2}(:[0-9]{2})?//g' ;;
        *.xlsx) unzip -p "$dir/$f" 'xl/worksheets/*.xml' 'xl/sharedStrings.xml' 2>/dev/null ;;
        esac
    done
}

# runs DIR ARGS...: the batch with every kind of output into DIR.
outputs() {
    local dir=$1; shift
    rm -rf "$dir"; mkdir -p "$dir"
    timeout -s KILL 120 "$report" "$@" $march --bonus --pdf "$dir/r.pdf" --xlsx "$dir/r.xlsx" \
        --bonus-pdf "$dir/b.pdf" --bonus-xlsx "$dir/b.xlsx" --per-driver-pdf "$dir/drivers" \
        >"$work/stdout" 2>"$work/stderr" || fail "exit $?: $(cat "$work/stderr")"
}
compared() {
    local dir=$1 paid=$2; shift 2
    rm -rf "$dir"; mkdir -p "$dir"
    timeout -s KILL 120 "$report" "$@" --compare "$paid" --changes-pdf "$dir/c.pdf" \
        --changes-xlsx "$dir/c.xlsx" >"$dir/summary" 2>"$work/stderr" || fail "exit $?: $(cat "$work/stderr")"
    grep -v "^/" "$dir/summary" >"$dir/summary.txt"; rm "$dir/summary"
}

# ------------------------------------------------------- SQLite lock wait
case="sqlite lock"
"$demo_db" --sqlite "$work/db" --ctes 100 --today 2026-07-15 >/dev/null 2>&1
# Another program writes into the CT-e file and keeps its transaction open.
(echo "BEGIN EXCLUSIVE;"; echo "UPDATE CTE SET SITUACAO = SITUACAO WHERE 0;"; sleep 60) |
    sqlite3 "$work/db/korva_fis.sqlite" &
holder=$!
sleep 0.5
start=$(date +%s)
set +e
timeout -s KILL 60 "$report" --sqlite "$work/db" $march --lock-timeout 1 --pdf "$work/r.pdf" \
    >"$work/stdout" 2>"$work/stderr"
got=$?
set -e
took=$(($(date +%s) - start))
[ "$got" = 3 ] || fail "exit $got, expected 3: $(cat "$work/stderr")"
grep -q "^korva-report: Os dados estão bloqueados por outra sessão" "$work/stderr" ||
    fail "message: $(cat "$work/stderr")"
[ "$(wc -l <"$work/stderr")" = 1 ] || fail "more than one line: $(cat "$work/stderr")"
[ "$took" -lt 20 ] || fail "took $took s with a bound of 1 s"
[ ! -e "$work/r.pdf" ] || fail "a PDF was written"
kill "$holder"; wait "$holder" 2>/dev/null || true; holder=

if [ -z "${KORVA_TEST_PGCONN:-}" ] || [ -z "${KORVA_TEST_PGSTANDBY:-}" ]; then
    echo "skipped: the PostgreSQL cases (KORVA_TEST_PGCONN or KORVA_TEST_PGSTANDBY is not set)"
    [ $failures -eq 0 ] || exit 1
    exit 0
fi

pgdb=korva_replica_$$
psql -q "$KORVA_TEST_PGCONN" -c "CREATE DATABASE $pgdb" >/dev/null
pg=$(echo "$KORVA_TEST_PGCONN" | sed "s/dbname=[^ ]*/dbname=$pgdb/")
standby=$(echo "$KORVA_TEST_PGSTANDBY" | sed "s/dbname=[^ ]*/dbname=$pgdb/")
"$demo_db" --postgres "$pg" --ctes 100 --today 2026-07-15 >/dev/null 2>&1
# The standby has the demo once it has replayed what the primary wrote.
lsn=$(psql -Atq "$pg" -c "SELECT pg_current_wal_insert_lsn()")
for _ in $(seq 1 300); do
    [ "$(psql -Atq "$standby" -c "SELECT pg_last_wal_replay_lsn() >= '$lsn'" 2>/dev/null)" = t ] && break
    sleep 0.1
done
[ "$(psql -Atq "$standby" -c "SELECT pg_is_in_recovery()")" = t ] || { echo "not a standby" >&2; exit 1; }

# --------------------------------------------- the same rows on a replica
case="primary"; outputs "$work/primary" --postgres "$pg"
grep -q "ANTONIO CARLOS PEREIRA" <(pdftotext "$work/primary/r.pdf" -) || fail "driver 1 missing"
case="hot standby"; outputs "$work/standby" --postgres "$standby"
diff <(content "$work/primary") <(content "$work/standby") >"$work/diff" ||
    fail "outputs differ from the primary's: $(head -20 "$work/diff")"
# A session whose transactions are read-only (a role with
# default_transaction_read_only): libpq takes the setting from PGOPTIONS.
case="read-only role"
PGOPTIONS="-c default_transaction_read_only=on" outputs "$work/readonly" --postgres "$pg"
diff <(content "$work/primary") <(content "$work/readonly") >"$work/diff" ||
    fail "outputs differ from the primary's: $(head -20 "$work/diff")"
# The comparison with the month as paid, on both.
case="paid workbook"
"$report" --postgres "$pg" $march --xlsx "$work/paid.xlsx" >/dev/null 2>"$work/stderr" ||
    fail "exit $?: $(cat "$work/stderr")"
case="compare on the primary"; compared "$work/cmp-primary" "$work/paid.xlsx" --postgres "$pg"
case="compare on the standby"; compared "$work/cmp-standby" "$work/paid.xlsx" --postgres "$standby"
diff <(content "$work/cmp-primary"; cat "$work/cmp-primary/summary.txt") \
    <(content "$work/cmp-standby"; cat "$work/cmp-standby/summary.txt") >"$work/diff" ||
    fail "comparison differs: $(head -20 "$work/diff")"
grep -q "Nenhuma diferença desde o pagamento" "$work/cmp-standby/summary.txt" ||
    fail "the unchanged month shows differences: $(cat "$work/cmp-standby/summary.txt")"

# ------------------------------------------ a lock held by another session
# lock_holder: a session that locks the CT-e table and keeps its transaction open.
lock_holder() {
    psql -q "$pg" -c "BEGIN; LOCK TABLE korva_fis.cte IN ACCESS EXCLUSIVE MODE; SELECT pg_sleep(120);" \
        >/dev/null 2>&1 &
    holder=$!
    for _ in $(seq 1 100); do
        [ "$(psql -Atq "$pg" -c "SELECT COUNT(*) FROM pg_locks l JOIN pg_class c ON c.oid = l.relation
             WHERE c.relname = 'cte' AND l.mode = 'AccessExclusiveLock' AND l.granted")" = 1 ] && return
        sleep 0.1
    done
    fail "the lock was not taken"
}
release_lock() {
    kill "$holder" 2>/dev/null; wait "$holder" 2>/dev/null || true; holder=
    psql -q "$pg" -c "SELECT pg_terminate_backend(pid) FROM pg_stat_activity
                      WHERE datname = '$pgdb' AND query LIKE '%pg_sleep(120)%'
                        AND pid <> pg_backend_pid()" >/dev/null
}
case="postgres lock"
lock_holder
start=$(date +%s)
set +e
timeout -s KILL 60 "$report" --postgres "$pg" $march --lock-timeout 2 --pdf "$work/l.pdf" \
    >"$work/stdout" 2>"$work/stderr"
got=$?
set -e
took=$(($(date +%s) - start))
[ "$got" = 3 ] || fail "exit $got, expected 3: $(cat "$work/stderr")"
grep -q "^korva-report: Os dados estão bloqueados por outra sessão: a espera passou de 2 s" \
    "$work/stderr" || fail "message: $(cat "$work/stderr")"
[ "$(wc -l <"$work/stderr")" = 1 ] || fail "more than one line: $(cat "$work/stderr")"
[ "$took" -lt 20 ] || fail "took $took s with a bound of 2 s"

# ----------------------------------------- the connection lost mid-run
# The run waits for the lock; its server process is ended meanwhile.
case="connection lost"
"$report" --postgres "$pg" $march --lock-timeout 60 --pdf "$work/l.pdf" \
    >"$work/stdout" 2>"$work/stderr" &
run=$!
for _ in $(seq 1 200); do
    pid=$(psql -Atq "$pg" -c "SELECT pid FROM pg_stat_activity WHERE datname = '$pgdb'
                              AND application_name = 'korva' AND wait_event_type = 'Lock'")
    [ -n "$pid" ] && break
    sleep 0.1
done
[ -n "$pid" ] || fail "the run never waited for the lock"
psql -q "$pg" -c "SELECT pg_terminate_backend($pid)" >/dev/null
set +e; wait $run; got=$?; set -e
release_lock
[ "$got" = 3 ] || fail "exit $got, expected 3: $(cat "$work/stderr")"
[ "$(wc -l <"$work/stderr")" = 1 ] || fail "not one line: $(cat "$work/stderr")"
grep -q "^korva-report: A conexão com o banco de dados foi perdida" "$work/stderr" ||
    fail "message: $(cat "$work/stderr")"

[ $failures -eq 0 ] || { echo "$failures case(s) failed" >&2; exit 1; }
echo "korva-report database cases passed"
