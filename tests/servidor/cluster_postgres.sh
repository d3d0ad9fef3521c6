#!/bin/sh
# A throwaway PostgreSQL cluster listening only on a socket in DIR, for the tests and
# the demo: cluster_postgres.sh iniciar|detener|parar|arrancar DIR [base...]
# (parar and arrancar stop and start it again, keeping its data).
# Prints nothing on success; the URI of a base is postgresql://test@/BASE?host=DIR.
set -eu
accion=$1
dir=$2
shift 2
bin=/usr/lib/postgresql/15/bin
# initdb refuses to run as root.
como() {
    if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
case "$accion" in
iniciar)
    if [ -f "$dir/data/postmaster.pid" ]; then
        como "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
    mkdir -p "$dir"
    [ "$(id -u)" = 0 ] && chown postgres "$dir"
    chmod 0755 "$dir"
    como "$bin/initdb" -D "$dir/data" -U test --auth=trust -E UTF8 --no-locale -N >"$dir/initdb.log" 2>&1
    como "$bin/pg_ctl" -D "$dir/data" -l "$dir/log" -w \
        -o "-k $dir -p 5432 -c listen_addresses='' -c fsync=off -c max_connections=300" start >/dev/null
    for base in "$@"; do
        como "$bin/createdb" -h "$dir" -U test "$base"
    done
    ;;
parar)
    como "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null
    ;;
arrancar)
    como "$bin/pg_ctl" -D "$dir/data" -l "$dir/log" -w \
        -o "-k $dir -p 5432 -c listen_addresses='' -c fsync=off -c max_connections=300" start >/dev/null
    ;;
detener)
    [ -f "$dir/data/postmaster.pid" ] && como "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null
    rm -rf "$dir"
    ;;
*)
    echo "uso: $0 iniciar|detener|parar|arrancar DIR [base...]" >&2
    exit 2
    ;;
esac
