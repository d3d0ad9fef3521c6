// The results source of the demo: what an outside results service would publish.
// Read-only, and laid out like the result file the console's scripts write.

#include "basedatos.h"
#include "numeroganador.h"
#include "reloj.h"
#include "scripts.h"
#include "sentencias.h"

QByteArray fuenteResultados(const Consulta& c)
{
    QString juego;
    if (c.tiene(QStringLiteral("j"))) {
        const auto codigo = c.codigo(QStringLiteral("j"));
        if (!codigo) {
            return QByteArray();
        }
        juego = *codigo;
    }
    const QDateTime ahora = reloj::ahora();
    QSqlQuery q =
        basedatos::preparar(sentencias::sorteosPasados(),
                            {ahora.time().toString(QStringLiteral("HH:mm:ss")), juego, juego});
    if (!basedatos::ejecutar(q)) {
        return QByteArray();
    }
    QStringList lineas{ahora.date().toString(QStringLiteral("yyyy-MM-dd"))};
    while (q.next()) {
        lineas << q.value(0).toString() + QLatin1Char(',') + q.value(1).toString() +
                      QLatin1Char(',') +
                      numeroganador::numeroGanador(ahora.date(), q.value(0).toString(),
                                                   q.value(1).toString(), q.value(2).toString(),
                                                   q.value(3).toString());
    }
    return cuerpo(lineas);
}
