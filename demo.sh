#!/usr/bin/env bash
# Opens the console on the reference server with demo data, on this machine:
# installs what is missing and builds (./instalar.sh), starts the server with --demo on a
# free port, prepares build/demo-run/ as the console's working directory, runs the
# console there and stops the server when the console exits.
#
# Environment (all optional):
#   SOLVIRA_CLAVE_ROOT, SOLVIRA_CLAVE_LIMITADA  demo passwords (used when the demo database
#                                               is first created)
#   SOLVIRA_RELOJ    start the server clock at "yyyy-mm-dd hh:mm:ss"
#   SOLVIRA_SIN_INSTALAR=1  skip ./instalar.sh (already built)
#   SOLVIRA_COMPILACION     build directory to take the programs from (default ./build)
#   SOLVIRA_BASE     a postgresql://user@host:port/db URI to keep the demo in PostgreSQL
#                    instead of build/demo-run/demo.db (password in PGPASSWORD or
#                    ~/.pgpass); seeded when empty, used as it is otherwise
set -euo pipefail
cd "$(dirname "$0")"
raiz="$(pwd)"

if [ "${SOLVIRA_SIN_INSTALAR:-0}" != "1" ]; then
  ./instalar.sh
fi
compilacion="$(cd "${SOLVIRA_COMPILACION:-build}" && pwd)"
servidor_bin="$compilacion/server/solvira-servidor"
consola_bin="$compilacion/solvira"
for b in "$servidor_bin" "$consola_bin"; do
  [ -x "$b" ] || { echo "Falta $b: la compilación no terminó bien (ver build.log)" >&2; exit 1; }
done

export SOLVIRA_CLAVE_ROOT="${SOLVIRA_CLAVE_ROOT:-solvira-root}"
export SOLVIRA_CLAVE_LIMITADA="${SOLVIRA_CLAVE_LIMITADA:-solvira-operador}"

# The working directory is a copy: the tracked demo/ files are never changed.
trabajo="$compilacion/demo-run"
mkdir -p "$trabajo"
cp -r demo/animales "$trabajo/"
cp demo/*.py "$trabajo/"
[ -f "$trabajo/Solvira.thm" ] || cp demo/Solvira.thm "$trabajo/"
# The demo network is seeded around the day it is created; a database from another day
# would have no sales today and a week that is not the last one, so it is made anew.
hoy="$(date +%F)"
if [ -f "$trabajo/demo.db" ] && [ "$(cat "$trabajo/demo.fecha" 2>/dev/null)" != "$hoy" ]; then
  rm -f "$trabajo/demo.db" "$trabajo/demo.db-wal" "$trabajo/demo.db-shm" "$trabajo/demo.db.ancla"
fi
printf '%s\n' "$hoy" > "$trabajo/demo.fecha"
nueva_base=1
[ -z "${SOLVIRA_BASE:-}" ] && [ -f "$trabajo/demo.db" ] && nueva_base=0

# Draws run from 8:00 to 19:30; outside those hours the demo day starts at 11:00 so the
# simulator has open draws to sell.
reloj=("${SOLVIRA_RELOJ:-}")
if [ -z "${SOLVIRA_RELOJ:-}" ]; then
  hora=$((10#$(date +%H)))
  if [ "$hora" -lt 8 ] || [ "$hora" -ge 19 ]; then
    reloj=("$(date +%F) 11:00:00")
  fi
fi
base="${SOLVIRA_BASE:-$trabajo/demo.db}"
opciones=(--base "$base" --demo --puerto 0)
# The audit trail's anchor sits beside a SQLite file by itself; a PostgreSQL demo keeps
# it in the working copy too, not in whatever folder this was started from.
case "$base" in
  postgres://* | postgresql://*) opciones+=(--ancla "$trabajo/demo-postgres.ancla") ;;
esac
if [ -n "${reloj[0]}" ]; then
  opciones+=(--reloj "${reloj[0]}")
fi

salida="$trabajo/servidor.out"
: > "$salida"
"$servidor_bin" "${opciones[@]}" > "$salida" 2> "$trabajo/servidor.log" &
pid_servidor=$!
detener() {
  if kill -0 "$pid_servidor" 2>/dev/null; then
    kill "$pid_servidor" 2>/dev/null || true
    wait "$pid_servidor" 2>/dev/null || true
  fi
}
trap detener EXIT

direccion=""
for _ in $(seq 1 600); do
  if linea=$(grep -m1 '^Escuchando en ' "$salida" 2>/dev/null); then
    direccion="${linea#Escuchando en }"
    break
  fi
  kill -0 "$pid_servidor" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$direccion" ]; then
  echo "El servidor no arrancó:" >&2
  cat "$trabajo/servidor.log" >&2
  exit 1
fi
printf '%s\n' "$direccion" > "$trabajo/Solvira.svr"
# A PostgreSQL base may hold an earlier demo; the server says which it found.
if grep -q 'la base ya tenía datos' "$trabajo/servidor.log"; then
  nueva_base=0
fi

echo
echo "Servidor de demostración en http://$direccion/Solvira/SolviraSU/"
echo "Tablero web (solo lectura, desde este equipo): http://$direccion/tablero/"
[ -n "${reloj[0]}" ] && echo "Reloj del servidor desde: ${reloj[0]}"
echo "Carpeta de trabajo de la consola: $trabajo"
echo
echo "Cuentas de la demo:"
echo "  superusuario / $SOLVIRA_CLAVE_ROOT      (root: todos los menús y juegos)"
echo "  operador     / $SOLVIRA_CLAVE_LIMITADA  (permisos 21, 22, 31; juegos 01 y 03)"
if [ "$nueva_base" = "0" ]; then
  echo "  (base creada en una ejecución anterior: valen las claves de entonces;"
  if [ -n "${SOLVIRA_BASE:-}" ]; then
    echo "   vacíe la base de SOLVIRA_BASE para empezar de nuevo)"
  else
    echo "   borre $trabajo/demo.db para empezar de nuevo)"
  fi
fi
echo

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Aviso: no hay pantalla (DISPLAY); pruebe con: xvfb-run -a ./demo.sh" >&2
fi
cd "$trabajo"
set +e
"$consola_bin"
estado=$?
set -e
echo "La consola terminó ($estado); se detiene el servidor."
exit 0
