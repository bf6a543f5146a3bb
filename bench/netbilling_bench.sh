#!/bin/sh
# The net billing report benchmark: demo databases of 100,000 and 1,000,000
# CT-es with the same number of CT-es a month (so a month costs the same when
# the statements read only the month), on SQLite and, with a conninfo, on
# PostgreSQL; the analytic and the synthetic report of the last month, each
# database pair in one run of the benchmark so the scale ratio is side by side.
#
#   bench/netbilling_bench.sh [--months-small M] [--postgres CONNINFO] [--no-sqlite]
#                             [--modes "analytic synthetic"] [--runs N]
#
# Databases are made once under .bench/ (the generator's --last-month 2026-06),
# at low priority. CONNINFO is a libpq string (its dbname, if any, is only used
# to create the databases korva_bench_100k and korva_bench_1m), e.g. what
# scripts/pg-cluster.sh start prints.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVA_BUILD_DIR:-$root/build}
months_small=2 postgres= runs=3 sqlite=yes modes="analytic synthetic"
while [ $# -gt 0 ]; do
    case $1 in
    --months-small) months_small=$2; shift 2 ;;
    --postgres) postgres=$2; shift 2 ;;
    --no-sqlite) sqlite=; shift ;;
    --modes) modes=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done
months_large=$((months_small * 10))
demo=$build/tools/demo-db/korva-demo-db
bench=$build/bench/korva_netbilling_bench
work=$root/.bench
mkdir -p "$work"

generate() { # target ctes months
    nice "$demo" "$1" --ctes "$2" --months "$3" --last-month 2026-06 --no-fixtures
}
make_sqlite() { # name ctes months
    [ -f "$work/$1/done" ] && return
    rm -rf "$work/$1"
    mkdir -p "$work/$1"
    generate "--sqlite=$work/$1" "$2" "$3"
    touch "$work/$1/done"
}
make_postgres() { # database ctes months
    # A database is kept only when its generation finished (its routines are
    # installed last).
    if psql "$postgres" -tAc "SELECT 1 FROM pg_database WHERE datname = '$1'" | grep -q 1; then
        psql "$postgres dbname=$1" -tAc \
            "SELECT 1 FROM pg_proc WHERE proname = 'descricao_equipamento'" | grep -q 1 && return
        psql "$postgres" -qc "DROP DATABASE $1"
    fi
    psql "$postgres" -qc "CREATE DATABASE $1"
    generate "--postgres=$postgres dbname=$1" "$2" "$3"
}

if [ -n "$sqlite" ]; then
    make_sqlite sqlite-100k 100000 "$months_small"
    make_sqlite sqlite-1m 1000000 "$months_large"
fi
if [ -n "$postgres" ]; then
    make_postgres korva_bench_100k 100000 "$months_small"
    make_postgres korva_bench_1m 1000000 "$months_large"
fi

period="--from 01/06/2026 --to 30/06/2026 --runs $runs"
for mode in $modes; do
    if [ -n "$sqlite" ]; then
        "$bench" --sqlite "$work/sqlite-100k" --scale-sqlite "$work/sqlite-1m" $period --mode "$mode"
    fi
    if [ -n "$postgres" ]; then
        "$bench" --postgres "$postgres dbname=korva_bench_100k" \
            --scale-postgres "$postgres dbname=korva_bench_1m" $period --mode "$mode"
    fi
done
