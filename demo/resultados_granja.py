#!/usr/bin/env python3
"""Result script of the game Granja (code 02); the work is in fuente_resultados.py."""

import sys

from fuente_resultados import escribir_resultados

if __name__ == "__main__":
    sys.exit(escribir_resultados("02", __file__))
