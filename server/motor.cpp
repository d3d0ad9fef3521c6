/*
 * Turns the text that names the database into a Destino, keeps one as the process's current
 * engine, and gives the SQL fragments that differ between the two engines. leerDestino only fills
 * the Destino it is given; fijar makes it current, and the helpers below consult that state at
 * each call. SQL must therefore be built after fijar, or it comes out for SQLite, the default.
 */
#include "motor.h"

#include <QUrl>
#include <QUrlQuery>

namespace motor {

namespace {

// Shared by the whole process with no lock around it, so fijar must not run while another thread
// reads it.
Destino destinoActual;

QString decodificado(const QString& parte)
{
    return QUrl::fromPercentEncoding(parte.toUtf8());
}

} // namespace

// On failure `destino` may be partly filled, so use it only when this returns true.
bool leerDestino(const QString& texto, Destino* destino, QString* error)
{
    *destino = Destino();
    QString resto;
    for (const char* prefijo : {"postgresql://", "postgres://"}) {
        if (texto.startsWith(QLatin1String(prefijo))) {
            resto = texto.mid(static_cast<int>(qstrlen(prefijo)));
            destino->tipo = Tipo::postgres;
        }
    }
    if (destino->tipo == Tipo::sqlite) {
        destino->archivo = texto;
        return !texto.isEmpty() || (*error = QStringLiteral("falta la base"), false);
    }
    QString consulta;
    const int interrogacion = resto.indexOf(QLatin1Char('?'));
    if (interrogacion >= 0) {
        consulta = resto.mid(interrogacion + 1);
        resto.truncate(interrogacion);
    }
    // The text is split first and the parts are decoded afterwards, so an escaped separator stays
    // inside its part: "%2Ftmp" as the host is not cut at a slash and becomes "/tmp".
    const int barra = resto.indexOf(QLatin1Char('/'));
    QString autoridad = barra >= 0 ? resto.left(barra) : resto;
    destino->base = barra >= 0 ? decodificado(resto.mid(barra + 1)) : QString();
    const int arroba = autoridad.lastIndexOf(QLatin1Char('@'));
    if (arroba >= 0) {
        const QString credencial = autoridad.left(arroba);
        // Any colon before the @ counts as a password, even with nothing after it. Only this flag
        // is kept, never the password's text.
        destino->conClave = credencial.contains(QLatin1Char(':'));
        destino->usuario = decodificado(credencial.section(QLatin1Char(':'), 0, 0));
        autoridad = autoridad.mid(arroba + 1);
    }
    if (destino->conClave) {
        *error = QStringLiteral("la clave no va en la URI: use PGPASSWORD o ~/.pgpass");
        return false;
    }
    const int dosPuntos = autoridad.lastIndexOf(QLatin1Char(':'));
    if (dosPuntos >= 0 && !autoridad.startsWith(QLatin1Char('['))) {
        bool bien = false;
        destino->puerto = autoridad.mid(dosPuntos + 1).toInt(&bien);
        if (!bien || destino->puerto <= 0 || destino->puerto > 65535) {
            *error = QStringLiteral("puerto no válido en la URI");
            return false;
        }
        autoridad.truncate(dosPuntos);
    }
    destino->servidor = decodificado(autoridad);
    const QUrlQuery parametros(consulta);
    for (const auto& par : parametros.queryItems(QUrl::FullyDecoded)) {
        if (par.first == QLatin1String("host")) {
            destino->servidor = par.second;
        } else if (par.first == QLatin1String("port")) {
            destino->puerto = par.second.toInt();
        } else if (par.first == QLatin1String("user")) {
            destino->usuario = par.second;
        } else if (par.first == QLatin1String("password")) {
            *error = QStringLiteral("la clave no va en la URI: use PGPASSWORD o ~/.pgpass");
            return false;
        }
    }
    if (destino->base.isEmpty()) {
        *error = QStringLiteral("falta el nombre de la base en la URI");
        return false;
    }
    return true;
}

void fijar(const Destino& destino)
{
    destinoActual = destino;
}

const Destino& actual()
{
    return destinoActual;
}

bool esPostgres()
{
    return destinoActual.tipo == Tipo::postgres;
}

// The leading space lets the result be appended straight to a table name.
QString indice(const QString& nombre)
{
    // PostgreSQL's planner picks the index from its statistics; it takes no hint.
    return esPostgres() ? QString() : QStringLiteral(" INDEXED BY ") + nombre;
}

QString inicioEscritura()
{
    // SQLite: take the write lock at once, so two writers never deadlock upgrading a
    // read lock. PostgreSQL locks rows as they are written.
    return esPostgres() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE");
}

QString inicioLectura()
{
    // Under PostgreSQL's default level each statement would see its own snapshot.
    return esPostgres() ? QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY")
                        : QStringLiteral("BEGIN");
}

QString bloquearFilas(const QString& tabla)
{
    // SQLite's writer already holds the whole file.
    return esPostgres() ? QStringLiteral(" FOR UPDATE OF ") + tabla : QString();
}

// On a tie, 2.5 gives 3 and -2.5 gives -3 on both engines; a plain round of a double in PostgreSQL
// would give 2 and -2.
QString redondear(const QString& expresion)
{
    // PostgreSQL rounds a double half to even; through numeric it rounds half away
    // from zero, as SQLite does.
    return esPostgres()
               ? QStringLiteral("CAST(round(CAST(%1 AS numeric)) AS bigint)").arg(expresion)
               : QStringLiteral("CAST(round(%1) AS INTEGER)").arg(expresion);
}

// PostgreSQL is judged by its SQLSTATE alone, so the language of the message does not matter; on
// SQLite a message containing UNIQUE is enough, whatever the code.
bool esClaveRepetida(const QString& codigoNativo, const QString& texto)
{
    if (esPostgres()) {
        return codigoNativo == QLatin1String("23505");
    }
    return codigoNativo.startsWith(QLatin1String("19")) || codigoNativo == QLatin1String("1555") ||
           codigoNativo == QLatin1String("2067") || texto.contains(QLatin1String("UNIQUE"));
}

} // namespace motor
