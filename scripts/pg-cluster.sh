#!/usr/bin/env bash
# A private PostgreSQL cluster on loopback for the tests:
#   pg-cluster.sh start DIR PORT   initdb into DIR (as the postgres user) and start it
#   pg-cluster.sh stop DIR         stop it and remove DIR
set -euo pipefail
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
cmd=${1:?start or stop}; dir=${2:?folder}
as_pg() { if [ "$(id -u)" -eq 0 ]; then su postgres -s /bin/sh -c "$*"; else sh -c "$*"; fi; }
case "$cmd" in
  start)
    port=${3:?port}
    mkdir -p "$dir"
    [ "$(id -u)" -eq 0 ] && chown postgres "$dir"
    as_pg "'$bin/initdb' -D '$dir/db' -E UTF8 --locale=C.UTF-8 -A trust -U postgres" >"$dir/initdb.log" 2>&1
    as_pg "'$bin/pg_ctl' -D '$dir/db' -l '$dir/server.log' -w -o \"-c listen_addresses=127.0.0.1 -p $port -k '$dir' -c fsync=off -c synchronous_commit=off -c full_page_writes=off\" start" >/dev/null
    ;;
  stop)
    [ -d "$dir/db" ] && as_pg "'$bin/pg_ctl' -D '$dir/db' -m fast -w stop" >/dev/null 2>&1 || true
    rm -rf "$dir"
    ;;
esac
