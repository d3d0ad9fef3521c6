#pragma once

// Replies no window can trust, served by the fixture server: how each body is delivered,
// and the bodies every table shares.

#include <QByteArray>
#include <QString>

class ServidorPrueba;

enum Entrega {
    entera = 0,    // the whole body at once
    estancada = 1, // headers, then nothing
    goteando = 2,  // one byte every 200 ms, for far longer than any deadline
};

// The cap tests put on every request's deadline (acotarPlazos), so that a stalled or
// trickling reply ends in moments.
inline constexpr int plazoPruebas = 1500;
// The cap for a row whose body comes whole: long enough for 50 MB on a loaded machine,
// well inside a test's own timeout, so the row tests the parser and not the deadline.
inline constexpr int plazoHolgado = 60000;

// 50 MB of one letter without a line end: under the body cap, over any real reply.
QByteArray cuerpoEnorme();
// What a web server in front sends with a 500.
QByteArray paginaError500();

// Serves `cuerpo` for `script` with `estado`, delivered as `entrega` says, big bodies
// uncompressed; caps the deadline of the requests sent from now on at plazoPruebas for a
// stalled or trickling reply, which the row means to cut, else at plazoHolgado.
void servirHostil(ServidorPrueba& servidor, const QString& script, const QByteArray& cuerpo,
                  int estado, int entrega);
// Whether a reply served as `entrega` must reach the window cut.
inline bool seCorta(int entrega)
{
    return entrega != entera;
}
