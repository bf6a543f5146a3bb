#!/bin/sh
# Round trips of korva-report to PostgreSQL: each run straight to the server
# and through bench/delay_proxy.py (DELAY ms each way on loopback, as over a
# VPN); the difference in time over 2 x DELAY is the number of round trips
# the run makes beyond the ones every run makes anyway.
#
#   bench/round_trips.sh --postgres CONNINFO [--delay MS] [--runs N]
#                        [--only runs|lookups] [--repeat N]
#
# CONNINFO: a cluster (scripts/pg-cluster.sh start prints one); the demo
# database korva_bench_trips (100 fleet CT-es and the fixtures) is made in it
# once. The cases: a company-month with PDF, workbook and bonus report; the
# statements per driver; the comparison with the paid workbook; a whole year
# of every company (its fetches grow with the rows: one per 1,000 rows). Then
# the report window's look-ups (korva_lookup_trips_bench): each exit check,
# search dialog and the company list, counted over --repeat look-ups each
# (default 20). --only runs one of the two parts.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVA_BUILD_DIR:-$root/build}
postgres= delay=5 runs=3 only= repeat=20
while [ $# -gt 0 ]; do
    case $1 in
    --postgres) postgres=$2; shift 2 ;;
    --delay) delay=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    --repeat) repeat=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done
[ -n "$postgres" ] || { echo "--postgres CONNINFO is needed" >&2; exit 2; }
case $only in "" | runs | lookups) ;; *) echo "--only runs|lookups" >&2; exit 2 ;; esac
report=$build/tools/korva-report/korva-report
demo=$build/tools/demo-db/korva-demo-db
work=$(mktemp -d)
proxy_pid=
trap '[ -n "$proxy_pid" ] && kill $proxy_pid; rm -rf "$work"' EXIT

admin=$(echo "$postgres" | sed "s/dbname=[^ ]*/dbname=postgres/")
db=$(echo "$postgres" | sed "s/dbname=[^ ]*/dbname=korva_bench_trips/")
if [ "$(psql -Atq "$admin" -c "SELECT 1 FROM pg_database WHERE datname = 'korva_bench_trips'")" != 1 ]; then
    psql -q "$admin" -c "CREATE DATABASE korva_bench_trips"
    nice "$demo" --postgres "$db" --ctes 2000 --today 2026-07-15 >/dev/null
fi
host=$(echo "$db" | sed -n 's/.*host=\([^ ]*\).*/\1/p')
port=$(echo "$db" | sed -n 's/.*port=\([^ ]*\).*/\1/p')
listen=$((20000 + $(od -An -N2 -tu2 /dev/urandom) % 40000))
python3 "$root/bench/delay_proxy.py" "$listen" "${host:-127.0.0.1}" "${port:-5432}" "$delay" \
    "$work/turns" >"$work/proxy" &
proxy_pid=$!
until grep -q ready "$work/proxy" 2>/dev/null; do sleep 0.1; done
slow=$(echo "$db" | sed "s/host=[^ ]*/host=127.0.0.1/; s/port=[^ ]*/port=$listen/")

# The window's look-ups: counted, not timed (the proxy's turns per connection).
lookups() {
    "$build/bench/korva_lookup_trips_bench" --postgres "$slow" --turns "$work/turns" \
        --repeat "$repeat"
}
if [ "$only" = lookups ]; then
    lookups
    exit 0
fi

march="--company 9 --from 01/03/2026 --to 31/03/2026 --quiet"
"$report" --postgres "$db" $march --xlsx "$work/paid.xlsx" >/dev/null

# seconds of the fastest of $runs runs: ARGS...
best() {
    b=
    for _ in $(seq 1 "$runs"); do
        rm -rf "$work/out"; mkdir "$work/out"
        s=$(date +%s.%N)
        "$report" "$@" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
        e=$(date +%s.%N)
        t=$(echo "$e - $s" | bc)
        if [ -z "$b" ] || [ "$(echo "$t < $b" | bc)" = 1 ]; then b=$t; fi
    done
    echo "$b"
}
case_() { # name args...
    name=$1; shift
    direct=$(best --postgres "$db" "$@")
    : >"$work/turns"
    far=$(best --postgres "$slow" "$@")
    # The round trips the proxy counted, every connection, per run.
    counted=$(awk -v runs="$runs" '{ s += $1 } END { print s / runs }' "$work/turns")
    trips=$(echo "($far - $direct) * 1000 / (2 * $delay)" | bc)
    printf '%-34s %8.2f s %8.2f s %8s %8s\n' "$name" "$direct" "$far" "$trips" "$counted"
}
# "from time": (proxied - direct) / (2 x delay); "counted": the client's
# turns on the wire in a proxied run, log-in included.
printf '%-34s %10s %10s %8s %8s\n' "case (delay ${delay} ms each way)" direct proxied \
    "from time" counted
case_ "month: pdf, xlsx, bonus, bonus-pdf" $march --bonus --pdf "$work/out/r.pdf" \
    --xlsx "$work/out/r.xlsx" --bonus-pdf "$work/out/b.pdf"
case_ "month: per-driver-pdf" $march --per-driver-pdf "$work/out/d"
case_ "month: compare" --compare "$work/paid.xlsx" --changes-xlsx "$work/out/c.xlsx" --quiet
case_ "year, all companies: xlsx" --from 01/01/2026 --to 31/12/2026 --quiet --xlsx "$work/out/y.xlsx"
if [ "$only" != runs ]; then
    echo
    lookups
fi
