#!/usr/bin/env bash
# Package checks, run by CI after the tests:
#   paquetes/comprobar.sh [build-dir]
# Builds both .deb with cpack, stages an install with DESTDIR and checks the file list
# against the packages, each package's Depends, lintian, the desktop entry, the unit
# (systemd-analyze verify), the launcher run from the staged tree, and the staged server
# answering datetime.php from a temporary database, started with its unit's command line.
# Nothing is installed into the machine's own folders.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
compilacion=$(cd "${1:-$raiz/build}" && pwd)
tmp=$(mktemp -d)
pid_servidor=""
limpiar() {
    [ -n "$pid_servidor" ] && kill "$pid_servidor" 2>/dev/null
    rm -rf "$tmp"
}
trap limpiar EXIT
fallos=0
pasa() { echo "PASS: $*"; }
falla() {
    echo "FAIL: $*"
    fallos=$((fallos + 1))
}
comprobar() { # $1 description, rest: command
    local que=$1
    shift
    if "$@"; then pasa "$que"; else falla "$que"; fi
}

# --- the packages -----------------------------------------------------------------------
rm -f "$compilacion"/solvira-consola_*.deb "$compilacion"/solvira-servidor_*.deb
if ! (cd "$compilacion" && cpack -G DEB > "$tmp/cpack.log" 2>&1); then
    cat "$tmp/cpack.log"
    exit 1
fi
deb_consola=$(ls "$compilacion"/solvira-consola_*.deb)
deb_servidor=$(ls "$compilacion"/solvira-servidor_*.deb)
echo "Paquetes: $(basename "$deb_consola") $(basename "$deb_servidor")"

etapa=$tmp/etapa
DESTDIR=$etapa cmake --install "$compilacion" --prefix /usr > "$tmp/instalar.log"

# --- file list --------------------------------------------------------------------------
contenido() { # $1 deb: its files and links, one path a line, without the leading ./
    dpkg-deb --fsys-tarfile "$1" | tar -t | sed -n 's|^\./||; /\/$/!p' | sort
}
contenido "$deb_consola" > "$tmp/consola.lista"
contenido "$deb_servidor" > "$tmp/servidor.lista"

while read -r paquete ruta; do
    comprobar "$paquete lleva $ruta" grep -qxF "$ruta" "$tmp/$paquete.lista"
done <<'EOF'
consola usr/bin/solvira
consola usr/bin/solvira-consola
consola usr/share/applications/solvira.desktop
consola usr/share/icons/hicolor/16x16/apps/solvira.png
consola usr/share/icons/hicolor/22x22/apps/solvira.png
consola usr/share/icons/hicolor/24x24/apps/solvira.png
consola usr/share/icons/hicolor/32x32/apps/solvira.png
consola usr/share/icons/hicolor/48x48/apps/solvira.png
consola usr/share/icons/hicolor/64x64/apps/solvira.png
consola usr/share/icons/hicolor/128x128/apps/solvira.png
consola usr/share/icons/hicolor/256x256/apps/solvira.png
consola usr/share/man/man1/solvira.1.gz
consola usr/share/man/man1/solvira-consola.1.gz
consola usr/share/doc/solvira-consola/copyright
consola usr/share/doc/solvira-consola/changelog.gz
consola usr/share/solvira/Solvira.svr
consola usr/share/solvira/Solvira.thm
consola usr/share/solvira/fuente_resultados.py
consola usr/share/solvira/resultados_fauna.py
consola usr/share/solvira/resultados_granja.py
servidor usr/bin/solvira-servidor
servidor usr/lib/systemd/system/solvira-servidor.service
servidor etc/default/solvira-servidor
servidor usr/share/man/man1/solvira-servidor.1.gz
servidor usr/share/doc/solvira-servidor/copyright
servidor usr/share/doc/solvira-servidor/changelog.gz
EOF

(cd "$raiz/demo" && find animales -type f | sed 's|^|usr/share/solvira/|' | sort) > "$tmp/animales.lista"
comprobar "la consola lleva las $(wc -l < "$tmp/animales.lista") imágenes de demo/animales" \
    test -z "$(comm -23 "$tmp/animales.lista" "$tmp/consola.lista")"
(cd "$etapa" && find . ! -type d | sed 's|^\./||' | sort) > "$tmp/etapa.lista"
sort "$tmp/consola.lista" "$tmp/servidor.lista" > "$tmp/paquetes.lista"
if diff "$tmp/etapa.lista" "$tmp/paquetes.lista" > "$tmp/diferencia"; then
    pasa "los dos paquetes llevan lo mismo que la instalación en DESTDIR"
else
    falla "la instalación en DESTDIR y los paquetes difieren (< DESTDIR, > paquetes):"
    cat "$tmp/diferencia"
fi
comprobar "el servidor no lleva archivos de la consola ni al revés" \
    test -z "$(comm -12 "$tmp/consola.lista" "$tmp/servidor.lista")"

unidad=$etapa/usr/lib/systemd/system/solvira-servidor.service
for linea in StateDirectory=solvira User=solvira ProtectSystem=strict NoNewPrivileges=yes \
    PrivateTmp=yes "EnvironmentFile=-/etc/default/solvira-servidor"; do
    comprobar "la unidad dice $linea" grep -qxF "$linea" "$unidad"
done
comprobar "ExecStart usa el binario instalado y la base de /var/lib/solvira" \
    grep -qx 'ExecStart=/usr/bin/solvira-servidor --base /var/lib/solvira/solvira.db .*' "$unidad"
comprobar "/etc/default/solvira-servidor es conffile" \
    sh -c "dpkg-deb --ctrl-tarfile '$deb_servidor' | tar -xO ./conffiles | grep -x /etc/default/solvira-servidor >/dev/null"
comprobar "/etc/default/solvira-servidor solo lo lee root" \
    sh -c "dpkg-deb -c '$deb_servidor' | grep '^-rw------- root/root .* ./etc/default/solvira-servidor$' >/dev/null"
comprobar "los binarios del paquete no llevan símbolos" \
    sh -c "dpkg-deb -x '$deb_servidor' '$tmp/x' && dpkg-deb -x '$deb_consola' '$tmp/x' &&
           file '$tmp/x/usr/bin/solvira' '$tmp/x/usr/bin/solvira-servidor' | grep -c ', stripped' | grep -qx 2"

# --- Depends ----------------------------------------------------------------------------
dependencias() { # $1 deb: one package name a line, alternatives included
    dpkg-deb -f "$1" Depends | tr '|,' '\n' | sed 's/(.*//; s/[[:space:]]//g' | sed '/^$/d'
}
dependencias "$deb_consola" > "$tmp/consola.dep"
dependencias "$deb_servidor" > "$tmp/servidor.dep"
for d in libqt5sql5-sqlite qttranslations5-l10n python3 libqt5widgets5 libqt5network5; do
    comprobar "solvira-consola depende de $d" grep -qx "$d" "$tmp/consola.dep"
done
for d in libqt5sql5-sqlite libqt5sql5-psql adduser libqt5sql5 libsodium23; do
    comprobar "solvira-servidor depende de $d" grep -qx "$d" "$tmp/servidor.dep"
done
# Boost.Beast is header-only: the server needs no HTTP library at run time.
comprobar "solvira-servidor no depende de cpp-httplib" sh -c "! grep -q '^libcpp-httplib' '$tmp/servidor.dep'"

# --- lintian, desktop entry, unit -------------------------------------------------------
if lintian --fail-on error "$deb_consola" "$deb_servidor" > "$tmp/lintian.log" 2>&1; then
    pasa "lintian sin errores"
else
    falla "lintian:"
fi
grep -v 'running with root privileges' "$tmp/lintian.log" || true
comprobar "desktop-file-validate" desktop-file-validate "$etapa/usr/share/applications/solvira.desktop"
# verify needs the targets the unit hangs from (sysinit.target...): the machine's own units
# are copied beside the staged ones, into a copy of the staging folder.
verificar=$tmp/verificar
cp -a "$etapa" "$verificar"
cp -an /usr/lib/systemd/system/. "$verificar/usr/lib/systemd/system/"
comprobar "systemd-analyze verify" systemd-analyze verify --root="$verificar" --man=no \
    "$verificar/usr/lib/systemd/system/solvira-servidor.service"

# --- the launcher, from the staged tree -------------------------------------------------
casa=$tmp/casa
mkdir -p "$casa" "$tmp/run"
chmod 700 "$tmp/run"
consola_etapa=$etapa/usr/bin/solvira
carpeta_vista=""
lanzar() { # [VAR=value...]: runs the staged launcher, waits for the console it starts,
    # leaves the console's working folder in carpeta_vista and stops it
    carpeta_vista=""
    env -u XDG_DATA_HOME HOME="$casa" XDG_RUNTIME_DIR="$tmp/run" QT_QPA_PLATFORM=offscreen "$@" \
        "$etapa/usr/bin/solvira-consola" > "$tmp/lanzador.log" 2>&1 &
    local pid=$!
    for _ in $(seq 1 200); do
        if [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$consola_etapa" ]; then
            carpeta_vista=$(readlink "/proc/$pid/cwd")
            break
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ -n "$carpeta_vista" ] || cat "$tmp/lanzador.log"
}
usuario=$casa/.local/share/solvira
compartido=$etapa/usr/share/solvira

lanzar
comprobar "el lanzador abre la consola instalada en ~/.local/share/solvira" \
    test "$carpeta_vista" = "$usuario"
comprobar "la primera vez copia todo /usr/share/solvira" diff -r "$compartido" "$usuario"
comprobar "los guiones de resultados siguen siendo ejecutables" test -x "$usuario/resultados_fauna.py"

echo Menta > "$usuario/Solvira.thm"
echo 10.0.0.5 > "$usuario/Solvira.svr"
rm "$usuario/animales/Fauna/05.png"
lanzar
comprobar "la segunda vez abre la misma carpeta" test "$carpeta_vista" = "$usuario"
comprobar "la segunda vez conserva el Solvira.thm cambiado" test "$(cat "$usuario/Solvira.thm")" = Menta
comprobar "la segunda vez conserva el Solvira.svr cambiado" test "$(cat "$usuario/Solvira.svr")" = 10.0.0.5
comprobar "la segunda vez repone la imagen que faltaba" \
    cmp -s "$compartido/animales/Fauna/05.png" "$usuario/animales/Fauna/05.png"

lanzar XDG_DATA_HOME="$tmp/xdg"
comprobar "con XDG_DATA_HOME usa \$XDG_DATA_HOME/solvira" test "$carpeta_vista" = "$tmp/xdg/solvira"
comprobar "y la llena" test -f "$tmp/xdg/solvira/Solvira.svr"
lanzar XDG_DATA_HOME=relativa
comprobar "un XDG_DATA_HOME relativo no cuenta" test "$carpeta_vista" = "$usuario"

# --- the staged server, started as its unit starts it -----------------------------------
datos=$tmp/var/lib/solvira
mkdir -p "$datos"
orden=$(sed -n 's/^ExecStart=//p' "$unidad")
(
    set -a
    # shellcheck disable=SC1091
    . "$etapa/etc/default/solvira-servidor"
    set +a
    orden=${orden//\/usr\/bin\//$etapa/usr/bin/}
    orden=${orden//\/var\/lib\/solvira/$datos}
    orden=${orden//\$SOLVIRA_OPCIONES/$SOLVIRA_OPCIONES}
    cd "$datos"
    # A free port: the last --puerto counts.
    # shellcheck disable=SC2086
    exec $orden --puerto 0
) > "$tmp/servidor.out" 2> "$tmp/servidor.err" &
pid_servidor=$!
direccion=""
for _ in $(seq 1 200); do
    if linea=$(grep -m1 '^Escuchando en ' "$tmp/servidor.out"); then
        direccion=${linea#Escuchando en }
        break
    fi
    kill -0 "$pid_servidor" 2>/dev/null || break
    sleep 0.05
done
if [ -n "$direccion" ]; then
    pasa "el servidor instalado arranca con la orden de su unidad ($direccion)"
    comprobar "escucha solo en la máquina local" test "${direccion%:*}" = 127.0.0.1
    python3 -c 'import sys, urllib.request
sys.stdout.buffer.write(urllib.request.urlopen(sys.argv[1], timeout=10).read())' \
        "http://$direccion/Solvira/SolviraSU/datetime.php" > "$tmp/datetime" || true
    comprobar "datetime.php responde la fecha (aaaa-mm-dd, dd/mm/aaaa) y la hora" \
        test "$(sed -n '1{/^[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]$/p}' "$tmp/datetime")$(
            sed -n '2{/^[0-9][0-9]\/[0-9][0-9]\/[0-9]\{4\}$/p}' "$tmp/datetime")$(
            sed -n '5{/^[0-9][0-9]:[0-9][0-9]:[0-9][0-9]$/p}' "$tmp/datetime")" != "" -a \
        "$(grep -c . "$tmp/datetime")" = 5
    comprobar "la base se creó en la carpeta de datos" test -s "$datos/solvira.db"
    kill -TERM "$pid_servidor"
    estado=0
    wait "$pid_servidor" || estado=$?
    pid_servidor=""
    comprobar "SIGTERM lo detiene con estado 0" test "$estado" = 0
else
    falla "el servidor instalado no arrancó:"
    cat "$tmp/servidor.err"
fi

echo "Comprobaciones de los paquetes: $fallos fallos"
[ "$fallos" -eq 0 ]
