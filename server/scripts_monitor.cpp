// The sales monitor's reference data and sales.

#include "basedatos.h"
#include "cacheventas.h"
#include "scripts.h"
#include "sentencias.h"

namespace {

const QString formatoFecha = QStringLiteral("yyyy-MM-dd");

// Empty parts are kept, as split does by default: "A,,B" gives three entries, the middle one
// empty.
QStringList listaComas(const QString& texto)
{
    return texto.split(QLatin1Char(','));
}

} // namespace

QByteArray bancasactivas(const Consulta&)
{
    QSqlQuery q = basedatos::preparar(sentencias::bancasActivas());
    if (!basedatos::ejecutar(q)) {
        return QByteArray();
    }
    QStringList lineas;
    while (q.next()) {
        lineas << q.value(0).toString() + QLatin1Char(',') + campoTexto(q.value(1).toString());
    }
    return cuerpo(lineas);
}

QByteArray monitoragencias(const Consulta&)
{
    // The statement joins agencies to their commissions, so an agency comes once per game it has a
    // commission for, and not at all if it has none.
    QSqlQuery q = basedatos::preparar(sentencias::agenciasYComisiones());
    if (!basedatos::ejecutar(q)) {
        return QByteArray();
    }
    QStringList lineas;
    while (q.next()) {
        // The last column is a percentage read as a double, hence textoMonto; whole cents go
        // through textoCentimos instead.
        lineas << QStringList{q.value(0).toString(),
                              q.value(1).toString(),
                              q.value(2).toString(),
                              q.value(3).toString(),
                              campoTexto(q.value(4).toString()),
                              q.value(5).toString(),
                              textoMonto(q.value(6).toDouble())}
                      .join(QLatin1Char(','));
    }
    return cuerpo(lineas);
}

// Reads the user's list of games first and then filters the active draws by it. A missing
// parameter or a failed query gives an empty QByteArray, but an unknown login gets the body of an
// empty list.
QByteArray monitorsorteos2(const Consulta& c)
{
    if (!c.tiene(QStringLiteral("u"))) {
        return QByteArray();
    }
    QSqlQuery usuario =
        basedatos::preparar(sentencias::juegosDelUsuario(), {c.valor(QStringLiteral("u"))});
    if (!basedatos::ejecutar(usuario)) {
        return QByteArray();
    }
    if (!usuario.next()) {
        return cuerpo({});
    }
    const QStringList permitidos = listaComas(usuario.value(0).toString());
    // The list is already copied into permitidos, so the first statement can be released before
    // the second one runs.
    usuario.finish();

    QSqlQuery q = basedatos::preparar(sentencias::sorteosActivos());
    if (!basedatos::ejecutar(q)) {
        return QByteArray();
    }
    QStringList lineas;
    while (q.next()) {
        // The filter runs here and not in SQL because the user's games are stored as one comma
        // text in a single column.
        if (!juegoPermitido(permitidos, q.value(0).toString())) {
            continue;
        }
        // Fields are parted by semicolons here, unlike the comma lines built by the other
        // functions of this file. Columns 5 and 6, the game's numbers and names, are sent as
        // stored, without campoTexto. Columns 3 and 4 are the base amount and base prize in cents.
        lineas << QStringList{q.value(0).toString(),
                              campoTexto(q.value(1).toString()),
                              q.value(2).toString(),
                              textoCentimos(q.value(3).toLongLong()),
                              textoCentimos(q.value(4).toLongLong()),
                              q.value(5).toString(),
                              q.value(6).toString(),
                              q.value(7).toString(),
                              campoTexto(q.value(8).toString())}
                      .join(QLatin1Char(';'));
    }
    return cuerpo(lineas);
}

QByteArray monitorresultados(const Consulta& c)
{
    const auto fecha = c.fecha(QStringLiteral("f"));
    if (!fecha) {
        return QByteArray();
    }
    QSqlQuery q =
        basedatos::preparar(sentencias::resultadosDeLaFecha(), {fecha->toString(formatoFecha)});
    if (!basedatos::ejecutar(q)) {
        return QByteArray();
    }
    QStringList lineas;
    while (q.next()) {
        lineas << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}
                      .join(QLatin1Char(','));
    }
    // The console skips the first line: it carries the count.
    lineas.prepend(QString::number(lineas.size()));
    // The size was taken before the prepend, so the count leaves its own line out: two results
    // give "2" and then two lines, three in all.
    return cuerpo(lineas);
}

// Returns a shared pointer so that a cached reply can be handed out without copying its bytes. A
// missing or malformed date or game gives a null pointer, where the other functions here return an
// empty QByteArray.
std::shared_ptr<const QByteArray> monitorventas(const Consulta& c)
{
    const auto fecha = c.fecha(QStringLiteral("f"));
    const auto juego = c.codigo(QStringLiteral("j"));
    if (!fecha || !juego) {
        return nullptr;
    }
    // The busiest reply of all: each play's line is stored ready (see the schema), and
    // the whole reply is shared while the plays do not change.
    return cacheventas::ventas(*fecha, *juego);
}
