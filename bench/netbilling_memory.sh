#!/bin/sh
# Peak memory of the net billing report in the number of rows: a month and the
# whole year of every company on a demo database of 200,000 CT-es over the 12
# months of 2026, the analytic report to PDF and its rows to .xlsx, on SQLite
# and, with a conninfo, on PostgreSQL. Each figure is the VmHWM of a process
# of its own (korva_netbilling_bench --stage pdf|xlsx).
#
#   bench/netbilling_memory.sh [--postgres CONNINFO] [--no-sqlite] [--month MM]
#
# Targets (docs/benchmarks.md): on PostgreSQL the year <= 100 MB and <= 1.3 x
# the month. The database is made once under .bench/ (sqlite-200k-year and
# korva_bench_200k_year), at low priority.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVA_BUILD_DIR:-$root/build}
postgres= sqlite=yes month=06
while [ $# -gt 0 ]; do
    case $1 in
    --postgres) postgres=$2; shift 2 ;;
    --no-sqlite) sqlite=; shift ;;
    --month) month=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done
demo=$build/tools/demo-db/korva-demo-db
bench=$build/bench/korva_netbilling_bench
work=$root/.bench
mkdir -p "$work"
generate() { # target
    nice "$demo" "$1" --ctes 200000 --months 12 --last-month 2026-12 --no-fixtures
}
if [ -n "$sqlite" ] && [ ! -f "$work/sqlite-200k-year/done" ]; then
    rm -rf "$work/sqlite-200k-year"
    mkdir -p "$work/sqlite-200k-year"
    generate "--sqlite=$work/sqlite-200k-year"
    touch "$work/sqlite-200k-year/done"
fi
if [ -n "$postgres" ]; then
    name=korva_bench_200k_year
    if ! psql "$postgres dbname=$name" -tAc \
        "SELECT 1 FROM pg_proc WHERE proname = 'descricao_equipamento'" 2>/dev/null | grep -q 1; then
        psql "$postgres" -qc "DROP DATABASE IF EXISTS $name"
        psql "$postgres" -qc "CREATE DATABASE $name"
        generate "--postgres=$postgres dbname=$name"
    fi
fi

last_day=$(date -d "2026-$month-01 +1 month -1 day" +%d)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
measure() { # engine database-args... ; prints one table line per output
    engine=$1
    shift
    for stage in pdf xlsx; do
        month_kb= year_kb=
        for period in month year; do
            if [ $period = month ]; then
                from=01/$month/2026 to=$last_day/$month/2026
            else
                from=01/01/2026 to=31/12/2026
            fi
            line=$(nice "$bench" "$@" --from "$from" --to "$to" --stage $stage \
                --out "$out/report.$stage")
            kb=$(echo "$line" | sed -n 's/.*rss_kb=\([0-9]*\).*/\1/p')
            secs=$(echo "$line" | sed -n 's/.*seconds=\([0-9.]*\).*/\1/p')
            size=$(echo "$line" | sed -n 's/.*rows=\([0-9]*\) pages=\([0-9]*\).*/\1 rows, \2 pages/p')
            printf '%-10s %-4s %-5s %8.1f MB %8.1f s  (%s)\n' "$engine" $stage $period \
                "$(awk "BEGIN { print $kb / 1024 }")" "$secs" "$size"
            if [ $period = month ]; then month_kb=$kb; else year_kb=$kb; fi
        done
        printf '%-10s %-4s year / month = %.2f\n' "$engine" $stage \
            "$(awk "BEGIN { print $year_kb / $month_kb }")"
    done
}
echo "Peak memory, analytic, every company, $month/2026 and 2026 (load average $(cut -d' ' -f1-3 /proc/loadavg))"
[ -n "$sqlite" ] && measure SQLite --sqlite "$work/sqlite-200k-year"
[ -n "$postgres" ] && measure PostgreSQL --postgres "$postgres dbname=korva_bench_200k_year"
echo "Targets: PostgreSQL year <= 100 MB and <= 1.3 x month"
