#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests, on a free loopback port, and
# a streaming hot standby of it on another one (the read replica that month-
# end reports are sent to).
#   pg-cluster.sh start DIR     -> prints the primary's libpq connection string
#   pg-cluster.sh standby DIR   -> (after start) prints the standby's; made on first use
#   pg-cluster.sh stop DIR      -> stops both
set -euo pipefail
cmd=${1:?start|standby|stop}
dir=$(realpath -m "${2:?cluster folder}")
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$bin/initdb" ] || { echo "PostgreSQL server binaries not found" >&2; exit 1; }

as_pg=()
if [ "$(id -u)" -eq 0 ]; then as_pg=(runuser -u postgres --); fi

# A loopback port nothing listens on: a connection attempt is refused.
free_port() {
    local port
    for _ in $(seq 1 200); do
        port=$((20000 + RANDOM % 40000))
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            echo "$port"
            return 0
        fi
    done
    echo "no free loopback port found" >&2
    return 1
}

# start_server DATA PORT LOG
start_server() {
    "${as_pg[@]}" "$bin/pg_ctl" -D "$1" -l "$3" -w -t 60 \
        -o "-p $2 -k $dir -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
        start >/dev/null
}

conninfo() { echo "host=127.0.0.1 port=$1 user=korva dbname=postgres"; }

case "$cmd" in
start)
    mkdir -p "$dir"
    [ "$(id -u)" -eq 0 ] && chown postgres "$dir"
    if [ ! -f "$dir/data/PG_VERSION" ]; then
        # trust for loopback covers replication connections too (initdb's pg_hba.conf).
        "${as_pg[@]}" "$bin/initdb" -D "$dir/data" -U korva --auth=trust -E UTF8 \
            --locale=C.UTF-8 >"$dir/initdb.log" 2>&1
    fi
    port=$(free_port)
    start_server "$dir/data" "$port" "$dir/server.log"
    echo "$port" >"$dir/port"
    conninfo "$port"
    ;;
standby)
    [ -f "$dir/port" ] || { echo "the primary is not running (pg-cluster.sh start $dir)" >&2; exit 1; }
    if [ ! -f "$dir/standby/PG_VERSION" ]; then
        # -R writes primary_conninfo and standby.signal: the copy starts as a
        # hot standby that streams from the primary.
        "${as_pg[@]}" "$bin/pg_basebackup" -D "$dir/standby" -h 127.0.0.1 -p "$(cat "$dir/port")" \
            -U korva -R -X stream -c fast >"$dir/basebackup.log" 2>&1
    fi
    if [ ! -f "$dir/standby-port" ] || ! "${as_pg[@]}" "$bin/pg_ctl" -D "$dir/standby" status >/dev/null 2>&1; then
        port=$(free_port)
        start_server "$dir/standby" "$port" "$dir/standby.log"
        echo "$port" >"$dir/standby-port"
    fi
    conninfo "$(cat "$dir/standby-port")"
    ;;
stop)
    for data in "$dir/standby" "$dir/data"; do
        [ -f "$data/PG_VERSION" ] || continue
        "${as_pg[@]}" "$bin/pg_ctl" -D "$data" -m immediate stop >/dev/null 2>&1 || true
    done
    rm -f "$dir/standby-port"
    ;;
*) echo "usage: $0 start|standby|stop DIR" >&2; exit 2 ;;
esac
