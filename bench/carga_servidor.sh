#!/usr/bin/env bash
# A bounded load run with wrk on loopback: 300,000 plays of game 01 on one day, then
# 30 s each of datetime.php, monitorventas.php and calcularpremios4.php.
#
#   bench/carga_servidor.sh [build-dir] [seconds] [connections]
#
# SOLVIRA_BENCH_SERVIDOR names another server binary (an older build, for before/after).
set -euo pipefail
build=${1:-build}
segundos=${2:-30}
conexiones=${3:-16}
servidor=${SOLVIRA_BENCH_SERVIDOR:-$build/server/solvira-servidor}
dir=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$dir"' EXIT

SOLVIRA_BENCH_SERVIDOR=$servidor SOLVIRA_BENCH_BASE=$dir/carga.db SOLVIRA_BENCH_SOLO_SEMBRAR=1 \
  "$build/bench/bench_servidor" 500000 1 1
"$servidor" --base "$dir/carga.db" --puerto 0 --reloj "2026-06-15 21:00:00" --reloj-fijo \
  > "$dir/salida" 2>&1 &
pid=$!
for _ in $(seq 100); do grep -q "Escuchando en" "$dir/salida" && break; sleep 0.1; done
puerto=$(sed -n 's/.*:\([0-9]*\)$/\1/p' "$dir/salida" | head -1)
url="http://127.0.0.1:$puerto/Solvira/SolviraSU"
memoria() { awk '/VmRSS/ {print int($2 / 1024) " MB"}' "/proc/$pid/status"; }

for ruta in "datetime.php" "monitorventas.php?&f=2026-06-15&j=01" \
            "calcularpremios4.php?&f=2026-06-15&j=01&s=01&a=05"; do
  echo "== $ruta ($conexiones conexiones, $segundos s); memoria antes: $(memoria)"
  wrk -t4 -c"$conexiones" -d"${segundos}s" --timeout 30s --latency "$url/$ruta" |
    grep -E "Latency|50%|99%|requests in|Requests/sec|Non-2xx|Socket errors"
  echo "memoria despues: $(memoria)"
done
