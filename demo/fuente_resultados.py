"""What every demo result script does, for the game it names.

The console's automatic awarding runs "python resultados_<game>.py" in its working
directory. The script asks the server named in Solvira.svr for today's results of its game
and writes them to resultados_<game>.txt: the date on the first line, then one
"game,draw,number" line per draw already drawn. Python 3 standard library only.
"""

import os
import sys
import urllib.parse
import urllib.request


def base_servidor():
    with open("Solvira.svr", encoding="latin-1") as archivo:
        direccion = archivo.readline().rstrip("\r\n")
    if direccion.startswith(("http://", "https://")):
        return direccion.rstrip("/")
    host = direccion.split(":")[0]
    esquema = "http://" if len(host.split(".")) >= 4 else "https://"
    return esquema + direccion


def escribir_resultados(juego, guion):
    """Fetches the results of `juego` and writes them beside `guion` as <guion>.txt."""
    nombre = os.path.splitext(os.path.basename(guion))[0]
    url = base_servidor() + "/fuente/resultados.txt?" + urllib.parse.urlencode({"j": juego})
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

