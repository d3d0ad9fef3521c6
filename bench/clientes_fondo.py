#!/usr/bin/env python3
"""Background clients for a load run, from 127.0.0.2 to 127.0.0.11 (loopback only).

    clientes_fondo.py PORT SLOW IDLE

SLOW connections send a request line and then one header line a second, never ending
the request (a connection the server cuts is opened again); IDLE connections send one
request, read its reply and stay open (opened again when the server closes them).
Prints "listo" once every connection is open and every idle one has its reply.
"""
import resource
import selectors
import socket
import sys
import time

INICIO = b"GET /Solvira/SolviraSU/datetime.php HTTP/1.1\r\nHost: x\r\n"
DIRECCIONES = 10


def abrir(puerto, i):
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.bind(("127.0.0.%d" % (2 + i % DIRECCIONES), 0))
    s.connect(("127.0.0.1", puerto))
    return s


def main():
    puerto, lentos, quietos = (int(a) for a in sys.argv[1:4])
    _, techo = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (techo, techo))
    sel = selectors.DefaultSelector()

    def lento(i):
        s = abrir(puerto, i)
        s.sendall(INICIO)
        s.setblocking(False)
        sel.register(s, selectors.EVENT_READ, ("lento", i))
        return s

    def quieto(i):
        s = abrir(puerto, i)
        s.sendall(INICIO + b"\r\n")
        s.setblocking(False)
        sel.register(s, selectors.EVENT_READ, ("quieto", i))
        return s

    goteo = {i: lento(i) for i in range(lentos)}
    reposo = {i: quieto(i) for i in range(quietos)}
    sin_respuesta = set(range(quietos))
    listo = False
    siguiente = time.monotonic() + 1
    while True:
        for clave, _ in sel.select(timeout=0.2):
            tipo, i = clave.data
            try:
                datos = clave.fileobj.recv(65536)
            except (BlockingIOError, InterruptedError):
                continue
            except OSError:
                datos = b""
            if datos:
                if tipo == "quieto":
                    sin_respuesta.discard(i)
                continue
            sel.unregister(clave.fileobj)
            clave.fileobj.close()
            if tipo == "lento":
                goteo[i] = lento(i)
            else:
                reposo[i] = quieto(i)
        if not listo and not sin_respuesta:
            listo = True
            print("listo", flush=True)
        if time.monotonic() >= siguiente:
            siguiente += 1
            for i, s in list(goteo.items()):
                try:
                    s.send(b"X-Goteo: 1\r\n")
                except OSError:
                    pass


if __name__ == "__main__":
    main()
