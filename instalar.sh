#!/usr/bin/env bash
# Installs the Debian packages the console, its server and its tests need (only those
# missing), then configures and builds into ./build.
#   --pruebas  also the browser for the dashboard's tests (about 290 MB; ./pruebas.sh
#              asks for it, ./demo.sh does not)
set -euo pipefail
cd "$(dirname "$0")"
con_navegador=0
for a in "$@"; do
  case "$a" in
    --pruebas) con_navegador=1 ;;
    *) echo "Opción desconocida: $a (se admite --pruebas)" >&2; exit 2 ;;
  esac
done

paquetes=(
  build-essential cmake pkg-config
  qtbase5-dev libqt5sql5-sqlite libqt5sql5-psql postgresql libqt5charts5-dev qttranslations5-l10n
  libcpp-httplib-dev libboost-dev libsodium-dev libsqlite3-dev libbenchmark-dev wrk
  clang-14 libclang-rt-14-dev
  python3 python-is-python3
  fonts-dejavu-core
  xvfb xauth xdotool imagemagick poppler-utils
  dpkg-dev file lintian desktop-file-utils systemd
)
if [ "$con_navegador" = 1 ]; then
  paquetes+=(chromium chromium-driver python3-selenium)
fi
faltan=()
for p in "${paquetes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
done
if [ ${#faltan[@]} -gt 0 ]; then
  echo "Instalando: ${faltan[*]}"
  sudo_=""
  [ "$(id -u)" -ne 0 ] && sudo_="sudo"
  $sudo_ apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_ apt-get install -y -qq --no-install-recommends "${faltan[@]}"
fi

echo "Configurando ./build..."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > build.log 2>&1 || { cat build.log; exit 1; }

# The whole log goes to build.log; the terminal gets a line each time CMake's percentage moves,
# so a first build that takes minutes does not look stuck.
mostrarAvance() {
  local linea ultimo=""
  while IFS= read -r linea; do
    printf '%s\n' "$linea" >> build.log
    if [[ $linea =~ ^\[\ *([0-9]+)%\] ]] && [ "${BASH_REMATCH[1]}" != "$ultimo" ]; then
      ultimo="${BASH_REMATCH[1]}"
      echo "Compilando: ${ultimo} %"
    fi
  done
}
cmake --build build -j "${SOLVIRA_TRABAJOS:-$(nproc)}" 2>&1 | mostrarAvance ||
  { tail -n 60 build.log; exit 1; }
echo "Compilado en ./build"
