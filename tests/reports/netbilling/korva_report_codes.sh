#!/bin/sh
# korva-report with codes as a clerk might give them, on SQLite and (when
# KORVA_TEST_PGCONN is set) on PostgreSQL, where customer, driver and vehicle
# codes are 32-bit integer columns: a code no record can have is refused with
# the window's own message (exit 2) on both engines, never a database error,
# and no file is written. The fixtures of company 9, March 2026
# (docs/demo-data.md): customer 1011, driver 1, vehicle 1 and trip 1 exist.
set -eu
demo_db=$1 report=$2
work=$(mktemp -d)
pgdb=
company=9
cleanup() {
    [ -n "$pgdb" ] && psql "$KORVA_TEST_PGCONN" -qc "DROP DATABASE IF EXISTS $pgdb WITH (FORCE)" >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "korva-report codes ($engine): $*" >&2; exit 1; }

# want-exit, message that stderr must hold (empty: none), then the options.
expect() {
    want=$1 message=$2
    shift 2
    rm -f "$work/x.pdf"
    set +e
    "$report" $connection --company "$company" --from 01/03/2026 --to 31/03/2026 --pdf "$work/x.pdf" \
        "$@" >"$work/out" 2>"$work/err"
    got=$?
    set -e
    [ "$got" = "$want" ] || { cat "$work/err" >&2; fail "exit $got, expected $want: $*"; }
    if [ -n "$message" ]; then
        grep -qF -- "$message" "$work/err" || { cat "$work/err" >&2; fail "no \"$message\": $*"; }
    fi
    if [ "$want" != 0 ] && [ -e "$work/x.pdf" ]; then fail "a file was written: $*"; fi
    if [ "$want" = 0 ] && [ ! -s "$work/x.pdf" ]; then fail "no report written: $*"; fi
}

codes() {
    expect 0 "" --customer 0
    expect 0 "" --customer 1011
    expect 0 "" --driver 1 --vehicle 1 --trip 1
    expect 2 "--customer 424242: Cliente inválido ou não cadastrado." --customer 424242
    # The largest code a 32-bit column holds is looked up like any other.
    expect 2 "--customer 2147483647: Cliente inválido ou não cadastrado." --customer 2147483647
    # One beyond it, and the largest 64-bit number, name no record.
    for code in 2147483648 9223372036854775807; do
        expect 2 "--customer $code: Cliente inválido ou não cadastrado." --customer "$code"
        expect 2 "--driver $code: Motorista inválido ou não cadastrado." --driver "$code"
        expect 2 "--vehicle $code: Veículo inválido ou não cadastrado." --vehicle "$code"
    done
    # Companies are 32-bit codes too.
    company=2147483648
    expect 2 "--company 2147483648: empresa não cadastrada"
    company=9
    # An option given twice is refused, never read as the last one.
    expect 2 "--company foi informado mais de uma vez" --company 4
    # Trips and CT-es are 64-bit ids: the largest is looked up and not found.
    expect 2 "--trip 9223372036854775807: Viagem inválida ou não cadastrada." \
        --trip 9223372036854775807
    expect 2 "--cte 9223372036854775807: CTe inválido ou não cadastrado." \
        --cte 9223372036854775807
    # Bonus mode: the driver of the bonus report.
    expect 2 "--driver 2147483648: Motorista inválido ou não cadastrado." --bonus --driver 2147483648
    # Not whole numbers of 64 bits: refused by the options, never rounded.
    expect 2 "--customer" --customer 9223372036854775808
    expect 2 "--customer" --customer 1011,6
    expect 2 "--customer" --customer 1011.6
    expect 2 "--customer" --customer COOPERATIVA
}

engine=sqlite
"$demo_db" --sqlite "$work/db" --ctes 100 --today 2026-07-15 >/dev/null 2>&1
connection="--sqlite $work/db"
codes

if [ -n "${KORVA_TEST_PGCONN:-}" ]; then
    engine=postgres
    pgdb=korva_codes_$$
    psql "$KORVA_TEST_PGCONN" -qc "CREATE DATABASE $pgdb" >/dev/null
    "$demo_db" --postgres "$KORVA_TEST_PGCONN dbname=$pgdb" --ctes 100 --today 2026-07-15 \
        >/dev/null 2>&1
    # The conninfo holds blanks: one word, through a function.
    report_bin=$report
    report_pg() { "$report_bin" --postgres "$KORVA_TEST_PGCONN dbname=$pgdb" "$@"; }
    report=report_pg
    connection=
    codes
fi
echo "korva-report codes test passed"
