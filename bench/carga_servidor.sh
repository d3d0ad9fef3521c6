#!/usr/bin/env bash
# A bounded load run with wrk on loopback: 300,000 plays of game 01 on one day, then
# 30 s each of datetime.php, monitorventas.php and calcularpremios4.php.
#
#   bench/carga_servidor.sh [build-dir] [seconds] [connections]
#
# SOLVIRA_BENCH_SERVIDOR names another server binary (an older build, for before/after).
#
# SOLVIRA_BENCH_FONDO=1 runs the crowd instead: a day of 166,667 plays (game 01: 100,000),
# then datetime.php (4 connections) and monitorventas.php game 01 (1 connection) from
# 127.0.0.1 for [seconds] each, first alone, then while bench/clientes_fondo.py holds
# 1,000 slow clients trickling headers and 10,000 idle keep-alive connections from
# 127.0.0.2-11; the server's peak memory at the end.
set -euo pipefail
# Eleven thousand connections need as many descriptors, in the server and the clients.
ulimit -n "$(ulimit -Hn)"
build=${1:-build}
segundos=${2:-30}
conexiones=${3:-16}
servidor=${SOLVIRA_BENCH_SERVIDOR:-$build/server/solvira-servidor}
dir=$(mktemp -d)
pid=
multitud=
trap 'kill $pid $multitud 2>/dev/null || true; rm -rf "$dir"' EXIT

fondo=${SOLVIRA_BENCH_FONDO:-0}
jugadas=500000
[ "$fondo" = 1 ] && jugadas=166667
SOLVIRA_BENCH_SERVIDOR=$servidor SOLVIRA_BENCH_BASE=$dir/carga.db SOLVIRA_BENCH_SOLO_SEMBRAR=1 \
  "$build/bench/bench_servidor" "$jugadas" 1 1
"$servidor" --base "$dir/carga.db" --puerto 0 --reloj "2026-06-15 21:00:00" --reloj-fijo \
  > "$dir/salida" 2>&1 &
pid=$!
for _ in $(seq 100); do grep -q "Escuchando en" "$dir/salida" && break; sleep 0.1; done
puerto=$(sed -n 's/.*:\([0-9]*\)$/\1/p' "$dir/salida" | head -1)
url="http://127.0.0.1:$puerto/Solvira/SolviraSU"
memoria() { awk '/VmRSS/ {print int($2 / 1024) " MB"}' "/proc/$pid/status"; }
pico() { awk '/VmHWM/ {print int($2 / 1024) " MB"}' "/proc/$pid/status"; }

if [ "$fondo" = 1 ]; then
  medir() {
    wrk -t1 -c"$2" -d"${segundos}s" --timeout 30s --latency "$url/$1" |
      grep -E "Latency|50%|99%|requests in|Requests/sec|Non-2xx|Socket errors"
  }
  for fase in solo multitud; do
    if [ "$fase" = multitud ]; then
      python3 "$(dirname "$0")/clientes_fondo.py" "$puerto" 1000 10000 > "$dir/multitud" &
      multitud=$!
      for _ in $(seq 600); do grep -q listo "$dir/multitud" && break; sleep 0.1; done
      grep -q listo "$dir/multitud" || { echo "los clientes de fondo no se abrieron"; exit 1; }
      echo "conexiones abiertas en el servidor: $(ls /proc/$pid/fd | wc -l)"
    fi
    echo "== $fase: datetime.php (4 conexiones, $segundos s); memoria $(memoria)"
    medir datetime.php 4
    echo "== $fase: monitorventas.php juego 01 (1 conexion, $segundos s); memoria $(memoria)"
    medir "monitorventas.php?&f=2026-06-15&j=01" 1
  done
  echo "memoria del servidor: $(memoria), pico $(pico)"
  exit 0
fi

for ruta in "datetime.php" "monitorventas.php?&f=2026-06-15&j=01" \
            "calcularpremios4.php?&f=2026-06-15&j=01&s=01&a=05"; do
  echo "== $ruta ($conexiones conexiones, $segundos s); memoria antes: $(memoria)"
  wrk -t4 -c"$conexiones" -d"${segundos}s" --timeout 30s --latency "$url/$ruta" |
    grep -E "Latency|50%|99%|requests in|Requests/sec|Non-2xx|Socket errors"
  echo "memoria despues: $(memoria)"
done
