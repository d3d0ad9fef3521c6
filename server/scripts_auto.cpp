// The automatic awarding's day: its draws and its results.

#include "basedatos.h"
#include "reloj.h"
#include "scripts.h"
#include "sentencias.h"

// A failed query gives an empty QByteArray, while a successful one without rows still goes through
// cuerpo.
QByteArray cargarsorteos(const Consulta&)
{
    QSqlQuery q = basedatos::preparar(sentencias::sorteosDelDia());
    if (!basedatos::ejecutar(q)) {
        return QByteArray();
    }
    QStringList lineas;
    while (q.next()) {
        QStringList campos;
        // These are the eight columns of sorteosDelDia in SELECT order, so a column added there
        // stays out of the reply until this bound grows.
        for (int i = 0; i < 8; ++i) {
            campos << campoTexto(q.value(i).toString());
        }
        lineas << campos.join(QLatin1Char(','));
    }
    return cuerpo(lineas);
}

QByteArray cargarresultados(const Consulta&)
{
    // The date is bound as yyyy-MM-dd text because the statement compares it for equality with
    // r.fecha.
    QSqlQuery q = basedatos::preparar(sentencias::resultadosDelDia(),
                                      {reloj::hoy().toString(QStringLiteral("yyyy-MM-dd"))});
    if (!basedatos::ejecutar(q)) {
        return QByteArray();
    }
    QStringList lineas;
    while (q.next()) {
        const QString numero = q.value(5).toString();
        // Nine columns become eight fields: columns 6 and 7, the game's numbers and names, go with
        // the drawn number into nombreAnimal, which gives one field.
        lineas << QStringList{q.value(0).toString(),
                              campoTexto(q.value(1).toString()),
                              q.value(2).toString(),
                              q.value(3).toString(),
                              campoTexto(q.value(4).toString()),
                              numero,
                              campoTexto(nombreAnimal(q.value(6).toString(), q.value(7).toString(),
                                                      numero)),
                              q.value(8).toString()}
                      .join(QLatin1Char(','));
    }
    return cuerpo(lineas);
}
