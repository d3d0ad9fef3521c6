#!/usr/bin/python3
"""The web dashboard in a real browser (headless Chromium through Selenium) against the
reference server with the demo network on a fixed business clock.

Usage: tst_tablero.py SERVER_BINARY [SCREENSHOT_DIR]
"""
import http.cookiejar
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.parse
import urllib.request

from selenium import webdriver
from selenium.common.exceptions import NoAlertPresentException, StaleElementReferenceException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support import expected_conditions as EC
from selenium.webdriver.support.ui import WebDriverWait

HOY = "2026-03-10"
AYER = "2026-03-09"
ROOT, CLAVE_ROOT = "superusuario", "raiz-prueba"
LIMITADA, CLAVE_LIMITADA = "operador", "operador-prueba"
# Generous: CI runs this while a sanitizer build takes every core.
ESPERA = 90

SERVIDOR = sys.argv[1] if len(sys.argv) > 1 else None
CAPTURAS = sys.argv[2] if len(sys.argv) > 2 else None


def dinero(v):
    texto = f"{abs(v):,.2f}"
    return "-" + texto if v < 0 else texto


class Servidor:
    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="tablero-")
        self.base = os.path.join(self.dir, "demo.db")
        entorno = dict(os.environ, SOLVIRA_CLAVE_ROOT=CLAVE_ROOT,
                       SOLVIRA_CLAVE_LIMITADA=CLAVE_LIMITADA)
        self.salida = open(os.path.join(self.dir, "out"), "w+")
        self.proceso = subprocess.Popen(
            [SERVIDOR, "--base", self.base, "--demo", "--sin-simulador", "--puerto", "0",
             "--reloj", HOY + " 12:00:00", "--reloj-fijo"],
            stdout=self.salida, stderr=subprocess.DEVNULL, env=entorno)
        limite = time.monotonic() + ESPERA
        self.url = None
        while time.monotonic() < limite and self.url is None:
            self.salida.seek(0)
            m = re.search(r"Escuchando en (\S+)", self.salida.read())
            if m:
                self.url = "http://" + m.group(1) + "/tablero/"
            elif self.proceso.poll() is not None:
                break
            else:
                time.sleep(0.1)
        if self.url is None:
            self.cerrar()
            raise RuntimeError("the server did not say it was listening")

    def sql(self, sentencia, valores=()):
        con = sqlite3.connect(self.base, timeout=30)
        try:
            filas = con.execute(sentencia, valores).fetchall()
            con.commit()
            return filas
        finally:
            con.close()

    def cerrar(self):
        self.proceso.terminate()
        try:
            self.proceso.wait(30)
        except subprocess.TimeoutExpired:
            self.proceso.kill()
        shutil.rmtree(self.dir, ignore_errors=True)


def navegador():
    o = webdriver.ChromeOptions()
    o.binary_location = "/usr/bin/chromium"
    for a in ["--headless=new", "--disable-gpu", "--disable-background-networking",
              "--disable-component-update", "--disable-sync", "--no-first-run",
              "--disable-dev-shm-usage", "--window-size=1280,900"]:
        o.add_argument(a)
    if os.geteuid() == 0:
        o.add_argument("--no-sandbox")
    perfil = tempfile.mkdtemp(prefix="perfil-")
    o.add_argument("--user-data-dir=" + perfil)
    d = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=o)
    d.set_page_load_timeout(ESPERA)
    d.perfil = perfil
    return d


def esperados(servidor, fecha, juego):
    """Each draw's figures as the console's monitor sums them, straight from SQL."""
    drawn = {s for (s,) in servidor.sql(
        "SELECT sorteo FROM resultados WHERE fecha = ? AND juego = ?", (fecha, juego))}
    filas = servidor.sql(
        "SELECT j.sorteo, j.monto, j.premio, c.porcentaje FROM jugadas j LEFT JOIN comisiones c "
        "ON c.banca = j.banca AND c.parte2 = j.parte2 AND c.parte3 = j.parte3 "
        "AND c.parte4 = j.parte4 AND c.juego = j.juego "
        "WHERE j.fecha = ? AND j.juego = ? AND j.eliminada = 0 ORDER BY j.hora, j.id",
        (fecha, juego))
    sorteos = {}
    for sorteo, monto, premio, porcentaje in filas:
        a = monto / 100.0
        p = premio / 100.0 if sorteo in drawn else 0.0
        c = a * (porcentaje or 0.0) / 100
        s = sorteos.setdefault(sorteo, [0, 0.0, 0.0, 0.0])
        s[0] += 1
        s[1] += a
        s[2] += c
        s[3] += p
    salida = {}
    for (codigo, nombre) in servidor.sql(
            "SELECT codigo, nombre FROM sorteos WHERE juego = ? ORDER BY hora, codigo", (juego,)):
        n, g, c, p = sorteos.get(codigo, [0, 0.0, 0.0, 0.0])
        salida[nombre] = [str(n), dinero(g), dinero(c), dinero(g - c), dinero(p),
                          dinero((g - c) - p)]
    return salida


class Tablero(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.servidor = Servidor()
        # A bank whose name is markup: it must show as text.
        cls.servidor.sql("UPDATE bancas SET nombre = ? WHERE codigo = '01'",
                         ("<script>window.inyectado=1</script>Oriente",))
        cls.d = navegador()

    @classmethod
    def tearDownClass(cls):
        cls.d.quit()
        shutil.rmtree(cls.d.perfil, ignore_errors=True)
        cls.servidor.cerrar()

    def setUp(self):
        self.d.delete_all_cookies()

    def esperar(self, condicion, que):
        return WebDriverWait(self.d, ESPERA, ignored_exceptions=[StaleElementReferenceException]
                             ).until(condicion, "did not happen: " + que)

    def entrar(self, login, clave):
        self.d.get(self.servidor.url)
        self.esperar(EC.presence_of_element_located((By.ID, "usuario")), "login form shown")
        self.d.find_element(By.ID, "usuario").send_keys(login)
        self.d.find_element(By.ID, "clave").send_keys(clave)
        self.d.find_element(By.ID, "entrar").click()

    def entrarBien(self, login, clave):
        self.entrar(login, clave)
        self.esperar(EC.presence_of_element_located((By.ID, "salir")), "dashboard after login")

    def ir(self, consulta):
        self.d.get(self.servidor.url + "?" + urllib.parse.urlencode(consulta))
        self.esperar(EC.presence_of_element_located((By.TAG_NAME, "body")), "page loaded")

    def tabla(self, id_):
        return [[td.text for td in tr.find_elements(By.TAG_NAME, "td")]
                for tr in self.d.find_elements(By.CSS_SELECTOR, "#%s tr" % id_)]

    def pedir(self, ruta, cookie=None, datos=None):
        raiz = self.servidor.url[:-len("/tablero/")]
        req = urllib.request.Request(raiz + ruta, data=datos)
        if cookie:
            req.add_header("Cookie", cookie)
        if datos is not None:
            req.add_header("Content-Type", "application/x-www-form-urlencoded")
        try:
            with urllib.request.urlopen(req, timeout=ESPERA) as r:
                return r.status, r.read().decode()
        except urllib.error.HTTPError as e:
            return e.code, e.read().decode()

    def test_cifras_escape_y_salida(self):
        self.entrarBien(ROOT, CLAVE_ROOT)
        ultimo = self.servidor.sql(
            "SELECT s.codigo FROM resultados r JOIN sorteos s ON s.juego = r.juego "
            "AND s.codigo = r.sorteo WHERE r.fecha = ? AND r.juego = '01' ORDER BY s.hora DESC "
            "LIMIT 1", (AYER,))[0][0]
        self.ir({"f": AYER, "j": "01", "s": ultimo})
        esperado = esperados(self.servidor, AYER, "01")
        filas = self.tabla("sorteos")
        self.assertEqual(len(filas), len(esperado))
        for f in filas:
            self.assertEqual(f[1:7], esperado[f[0]], "draw " + f[0])
            self.assertNotEqual(f[7], "", "a drawn draw shows its winner")
        bancas = self.tabla("bancas")
        self.assertIn("<script>window.inyectado=1</script>Oriente", [b[0] for b in bancas])
        self.assertIsNone(self.d.execute_script("return window.inyectado;"))
        with self.assertRaises(NoAlertPresentException):
            self.d.switch_to.alert.text
        # A negative profit is red, a positive one is not.
        for td in self.d.find_elements(By.CSS_SELECTOR, "#sorteos td.numero"):
            self.assertEqual(td.text.startswith("-"), "negativo" in td.get_attribute("class"))
        if CAPTURAS:
            self.capturas()

        sesion = self.d.get_cookie("tablero_sesion")["value"]
        estado, _ = self.pedir("/tablero/datos?f=%s&j=01" % HOY, "tablero_sesion=" + sesion)
        self.assertEqual(estado, 200)
        # Without the form's token, a POST is refused and the session stays.
        estado, _ = self.pedir("/tablero/salir", "tablero_sesion=" + sesion, b"t=")
        self.assertEqual(estado, 403)
        estado, _ = self.pedir("/tablero/datos?f=%s&j=01" % HOY, "tablero_sesion=" + sesion)
        self.assertEqual(estado, 200)
        self.d.find_element(By.ID, "salir").click()
        self.esperar(EC.presence_of_element_located((By.ID, "usuario")), "login form after logout")
        estado, _ = self.pedir("/tablero/datos?f=%s&j=01" % HOY, "tablero_sesion=" + sesion)
        self.assertEqual(estado, 401, "the session ended with the logout")

    def capturas(self):
        os.makedirs(CAPTURAS, exist_ok=True)
        for nombre, ancho, esquema in (("tablero_telefono.png", 360, "light"),
                                       ("tablero_telefono_oscuro.png", 360, "dark"),
                                       ("tablero_escritorio.png", 1920, "light")):
            self.d.execute_cdp_cmd("Emulation.setEmulatedMedia", {
                "features": [{"name": "prefers-color-scheme", "value": esquema}]})
            self.d.set_window_size(ancho, 900)
            alto = self.d.execute_script("return document.documentElement.scrollHeight;")
            self.d.set_window_size(ancho, min(alto + 120, 2600))
            self.d.save_screenshot(os.path.join(CAPTURAS, nombre))
        self.d.set_window_size(1280, 900)

    def test_actualizacion_en_vivo(self):
        self.entrarBien(ROOT, CLAVE_ROOT)
        sorteo = self.d.find_element(By.TAG_NAME, "body").get_attribute("data-s")
        self.d.execute_script("window.sinRecargar = 1;")
        celda = "#sorteos td.elegido"
        # Read in one script: the table's body is replaced whole by each update.
        leer = ("var c = document.querySelector('%s');"
                "return c ? c.parentNode.children[1].textContent : null;" % celda)
        antes = self.d.execute_script(leer)
        agencia = self.servidor.sql("SELECT banca, parte2, parte3, parte4 FROM agencias LIMIT 1")[0]
        nuevo = self.servidor.sql("SELECT max(id) + 1 FROM jugadas")[0][0]
        self.servidor.sql(
            "INSERT INTO jugadas (id, fecha, hora, banca, parte2, parte3, parte4, ticket, juego, "
            "sorteo, numero, monto) VALUES (?, ?, '11:59:00', ?, ?, ?, ?, 'T1', '01', ?, '05', 50000)",
            (nuevo, HOY) + tuple(agencia) + (sorteo,))
        esperado = f"{int(antes.replace(',', '')) + 1:,}"

        def cambio(d):
            return d.execute_script(leer) == esperado
        self.esperar(cambio, "the draw's plays went from %s to %s" % (antes, esperado))
        self.assertEqual(self.d.execute_script("return window.sinRecargar;"), 1,
                         "the page changed without a reload")
        primero = self.d.execute_script(
            "return document.querySelector('#riesgo tr td').textContent;")
        self.assertEqual(primero, "05", "the 500.00 play tops the liability list")

    def test_cuenta_limitada(self):
        self.entrarBien(LIMITADA, CLAVE_LIMITADA)
        juegos = [o.get_attribute("value")
                  for o in self.d.find_elements(By.CSS_SELECTOR, "#juego option")]
        self.assertEqual(juegos, ["01", "03"])
        self.ir({"f": AYER, "j": "02"})
        self.esperar(EC.presence_of_element_located((By.ID, "aviso")), "refusal shown")
        self.assertEqual(self.tabla("sorteos"), [])
        sesion = self.d.get_cookie("tablero_sesion")["value"]
        estado, _ = self.pedir("/tablero/datos?f=%s&j=02" % AYER, "tablero_sesion=" + sesion)
        self.assertEqual(estado, 403)
        estado, _ = self.pedir("/tablero/datos?f=%s&j=03" % AYER, "tablero_sesion=" + sesion)
        self.assertEqual(estado, 200)

    def test_post_sin_token_y_frenado(self):
        # A login form posted without the token of its page.
        estado, _ = self.pedir("/tablero/entrar", None,
                               urllib.parse.urlencode({"u": ROOT, "p": CLAVE_ROOT}).encode())
        self.assertEqual(estado, 403)
        # POST stays refused everywhere else.
        estado, _ = self.pedir("/Solvira/SolviraSU/datetime.php", None, b"x=1")
        self.assertNotEqual(estado, 200)
        cuenta = "cuenta-frenada"
        self.servidor.sql("INSERT INTO usuarios (login, clave_hash, permisos, juegos) "
                          "SELECT ?, clave_hash, permisos, juegos FROM usuarios WHERE login = ?",
                          (cuenta, LIMITADA))
        for _ in range(10):
            self.entrar(cuenta, "equivocada")
            self.esperar(EC.presence_of_element_located((By.ID, "aviso")), "refusal shown")
        self.entrar(cuenta, CLAVE_LIMITADA)
        aviso = self.esperar(EC.presence_of_element_located((By.ID, "aviso")), "throttle shown")
        self.assertIn("Demasiados intentos", aviso.text)
        self.assertEqual(self.d.find_elements(By.ID, "salir"), [])


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
