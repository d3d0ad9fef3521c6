// "Solvira.svr": its first line read as urlServidor reads the file, the base URL made of
// it, and a request URL on that base.

#include "core/configuracion.h"
#include "core/globales.h"
#include "fuzz/comun.h"

#include <QBuffer>
#include <QUrl>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    QByteArray contenido = bytesEntrada(datos, tamano);
    QBuffer archivo(&contenido);
    archivo.open(QIODevice::ReadOnly | QIODevice::Text);
    QString linea = QString::fromLatin1(servidorPredeterminado);
    primeraLineaDe(&archivo, &linea);
    QUrl(baseServidor(linea) + QStringLiteral("datetime.php"), QUrl::TolerantMode).isValid();
    return 0;
}
