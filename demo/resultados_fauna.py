#!/usr/bin/env python3
"""Result script of the game Fauna (code 01); the work is in fuente_resultados.py."""

import sys

from fuente_resultados import escribir_resultados

if __name__ == "__main__":
    sys.exit(escribir_resultados("01", __file__))
