/*
 * Prepares one bad reply on the fixture server together with the request deadline that suits it,
 * and supplies the shared bodies. The body, status and delivery are stored per script, while the
 * deadline cap is set apart from any script.
 */
#include "tests/support/respuestashostiles.h"

#include "core/solicitud.h"
#include "tests/support/servidorprueba.h"

// The 52,428,800 bytes are built once; returned copies share them until one is modified.
QByteArray cuerpoEnorme()
{
    static const QByteArray cuerpo(50 * 1024 * 1024, 'x');
    return cuerpo;
}

QByteArray paginaError500()
{
    return "<html><head><title>500 Internal Server Error</title></head>\n"
           "<body><h1>Internal Server Error</h1></body></html>\n";
}

void servirHostil(ServidorPrueba& servidor, const QString& script, const QByteArray& cuerpo,
                  int estado, int entrega)
{
    servidor.responder(script, cuerpo);
    servidor.ponerEstado(script, estado);
    acotarPlazos(entrega == entera ? plazoHolgado : plazoPruebas);
    // The limit is 1,048,576 bytes, and a body of exactly that size is not marked.
    if (cuerpo.size() > (1 << 20))
        servidor.sinComprimir(script);
    // Delivery modes set earlier for a script are not undone here: one that was stalled stays
    // stalled even if served again as entera.
    if (entrega == estancada)
        servidor.estancar(script);
    else if (entrega == goteando)
        servidor.gotear(script, 200);
}
