#!/usr/bin/env python3
"""Result script of the game Fauna (code 01).

The console's automatic awarding runs it as "python resultados_fauna.py" in its working
directory. It asks the server named in Solvira.svr for today's results of the game and
writes them to resultados_fauna.txt: the date on the first line, then one
"game,draw,number" line per draw already drawn. Python 3 standard library only.
"""

import os
import sys
import urllib.parse
import urllib.request

JUEGO = "01"


def base_servidor():
    with open("Solvira.svr", encoding="latin-1") as archivo:
        direccion = archivo.readline().rstrip("\r\n")
    if direccion.startswith(("http://", "https://")):
        return direccion.rstrip("/")
    host = direccion.split(":")[0]
    esquema = "http://" if len(host.split(".")) >= 4 else "https://"
    return esquema + direccion


def main():
    nombre = os.path.splitext(os.path.basename(__file__))[0]
    url = base_servidor() + "/fuente/resultados.txt?" + urllib.parse.urlencode({"j": JUEGO})
    try:
        with urllib.request.urlopen(url, timeout=5) as respuesta:
            texto = respuesta.read().decode("latin-1")
    except OSError as error:
        print("sin resultados:", error, file=sys.stderr)
        return 1
    if not texto.strip():
        return 1
    # Written aside and renamed, so the console never reads half a file.
    temporal = nombre + ".parcial"
    with open(temporal, "w", encoding="latin-1", newline="\n") as archivo:
        archivo.write(texto)
    os.replace(temporal, nombre + ".txt")
    return 0


if __name__ == "__main__":
    sys.exit(main())
