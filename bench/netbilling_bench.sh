#!/bin/sh
# The net billing report benchmark: demo databases of 100,000 and 1,000,000
# CT-es with the same number of CT-es a month (so a month costs the same when
# the statements read only the month), on SQLite and, with a conninfo, on
# PostgreSQL; the analytic and the synthetic report of the last month of each.
#
#   bench/netbilling_bench.sh [--months-small M] [--postgres CONNINFO_PREFIX] [--runs N]
#
# Databases are made once under .bench/ (the generator's --last-month 2026-06).
# CONNINFO_PREFIX is a libpq string without dbname, e.g. "host=127.0.0.1 port=5432
# user=korva"; the databases korva_bench_100k and korva_bench_1m are created.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVA_BUILD_DIR:-$root/build}
months_small=2 postgres= runs=3
while [ $# -gt 0 ]; do
    case $1 in
    --months-small) months_small=$2; shift 2 ;;
    --postgres) postgres=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done
months_large=$((months_small * 10))
demo=$build/tools/demo-db/korva-demo-db
bench=$build/bench/korva_netbilling_bench
work=$root/.bench
mkdir -p "$work"

make_sqlite() { # name ctes months
    [ -f "$work/$1/korva_fis.sqlite" ] && return
    mkdir -p "$work/$1"
    "$demo" --sqlite "$work/$1" --ctes "$2" --months "$3" --last-month 2026-06 --no-fixtures
}
make_sqlite sqlite-100k 100000 "$months_small"
make_sqlite sqlite-1m 1000000 "$months_large"
if [ -n "$postgres" ]; then
    for db in korva_bench_100k korva_bench_1m; do
        psql "$postgres dbname=postgres" -tAc "SELECT 1 FROM pg_database WHERE datname = '$db'" |
            grep -q 1 && continue
        psql "$postgres dbname=postgres" -c "CREATE DATABASE $db" >/dev/null
        case $db in
        *100k) "$demo" --postgres "$postgres dbname=$db" --ctes 100000 --months "$months_small" --last-month 2026-06 --no-fixtures ;;
        *) "$demo" --postgres "$postgres dbname=$db" --ctes 1000000 --months "$months_large" --last-month 2026-06 --no-fixtures ;;
        esac
    done
fi

period="--from 01/06/2026 --to 30/06/2026 --runs $runs"
for mode in analytic synthetic; do
    "$bench" --sqlite "$work/sqlite-100k" $period --mode $mode
    "$bench" --sqlite "$work/sqlite-1m" $period --mode $mode
    if [ -n "$postgres" ]; then
        "$bench" --postgres "$postgres dbname=korva_bench_100k" $period --mode $mode
        "$bench" --postgres "$postgres dbname=korva_bench_1m" $period --mode $mode
    fi
done
