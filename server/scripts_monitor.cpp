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

namespace {

// The day's lines with each play's id first.
bool anadirLineas(QSqlQuery& q, QByteArray* texto)
{
    if (!basedatos::ejecutar(q)) {
        return false;
    }
    while (q.next()) {
        *texto += QByteArray::number(q.value(0).toLongLong());
        *texto += ',';
        *texto += q.value(1).toByteArray();
        *texto += '\n';
    }
    return true;
}

} // namespace

QByteArray monitorcambios(const Consulta& c)
{
    const auto fecha = c.fecha(QStringLiteral("f"));
    const auto juego = c.codigo(QStringLiteral("j"));
    bool leido = false;
    const qint64 desde = c.valor(QStringLiteral("desde")).toLongLong(&leido);
    if (!fecha || !juego || !leido) {
        return QByteArray();
    }
    const QString dia = fecha->toString(formatoFecha);
    // The counter and the plays come from one snapshot: a change committed later has a
    // later number and comes in the next reply.
    Transaccion lectura(Transaccion::lectura);
    if (!lectura.iniciada()) {
        return QByteArray();
    }
    QSqlQuery cursor = basedatos::preparar(sentencias::cursorDelDia(), {dia, *juego});
    if (!basedatos::ejecutar(cursor)) {
        return QByteArray();
    }
    const bool hay = cursor.next();
    const qint64 ultimo = hay ? cursor.value(0).toLongLong() : 0;
    const qint64 minimo = hay ? cursor.value(1).toLongLong() : 0;
    cursor.finish();
    // 0 asks for the whole day. A cursor older than the last play that left the day
    // (or from another database) cannot be brought up to date by changes alone.
    if (desde != 0 && (desde < minimo || desde > ultimo)) {
        return QByteArrayLiteral("RESYNC\n");
    }
    QByteArray texto = QByteArray::number(ultimo) + '\n';
    QSqlQuery q = desde == 0
                      ? basedatos::preparar(sentencias::ventasConId(), {dia, *juego})
                      : basedatos::preparar(sentencias::cambiosDesde(), {dia, *juego, desde});
    if (!anadirLineas(q, &texto)) {
        return QByteArray();
    }
    return texto;
}
