/*
 * Asks for the audit trail by dates, game and account, turns the reply into records and puts their
 * codes into words. The end mark is reported apart from the records, so a caller can tell a whole
 * reply from a cut one and still show what came. Codes without a translation pass through
 * unchanged.
 */
#include "guiones/guionesbitacora.h"

#include "core/peticion.h"
#include "core/respuesta.h"

#include <QHash>

namespace {

const QString formatoFecha = QStringLiteral("yyyy-MM-dd");
// The reader takes fields 0 to 13, so this is the least a line can have; further fields are
// ignored.
constexpr int camposRegistro = 14;

QString fechaOVacia(const QDate& d)
{
    // An invalid date leaves its parameter in the query with nothing after the "=".
    return d.isValid() ? d.toString(formatoFecha) : QString();
}

} // namespace

QUrl urlBitacora(const FiltroBitacora& f)
{
    // Game and account are trimmed before encoding, or blanks typed around them would be sent as
    // part of the filter. With only a start date the query is "?&d=2024-05-01&h=&j=&u=".
    return urlTexto(QStringLiteral("bitacora.php"),
                    QStringLiteral("?&d=") + fechaOVacia(f.desde) + QStringLiteral("&h=") +
                        fechaOVacia(f.hasta) + QStringLiteral("&j=") +
                        componenteConsulta(f.juego.trimmed()) + QStringLiteral("&u=") +
                        componenteConsulta(f.cuenta.trimmed()));
}

QVector<RegistroBitacora> leerBitacora(const QString& texto, bool* completa)
{
    QVector<RegistroBitacora> registros;
    bool fin = false;
    for (const QString& linea : lineasNoVacias(texto)) {
        // This test comes before the field count, which would otherwise skip the mark as a short
        // line. Nothing after the mark is read.
        if (linea == QLatin1String("_FIN_")) {
            fin = true;
            break;
        }
        const QStringList c = camposLinea(linea, QLatin1Char(','));
        if (c.size() < camposRegistro) {
            continue;
        }
        RegistroBitacora r;
        // Text that is no number gives id 0, and a time in another form gives an invalid QDateTime
        // on the next line; the record is kept in both cases.
        r.id = c.at(0).toLongLong();
        r.momento = QDateTime::fromString(c.at(1), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        r.fechaNegocio = c.at(2);
        r.cuenta = c.at(3);
        r.direccion = c.at(4);
        r.accion = c.at(5);
        r.juego = c.at(6);
        r.fecha = c.at(7);
        r.sorteo = c.at(8);
        r.antes = c.at(9);
        r.despues = c.at(10);
        r.desenlace = c.at(11);
        r.premios = leerMonto(c.at(12));
        r.hash = c.at(13);
        registros << r;
    }
    // The pointer may be null when the caller does not need to know.
    if (completa)
        *completa = fin;
    return registros;
}

QString accionEnPalabras(const QString& accion)
{
    static const QHash<QString, QString> palabras = {
        {QStringLiteral("login"), QStringLiteral("Inicio de sesión")},
        {QStringLiteral("login_fallido"), QStringLiteral("Inicio de sesión fallido")},
        {QStringLiteral("publicar"), QStringLiteral("Publicación")},
        {QStringLiteral("deshacer"), QStringLiteral("Deshacer premiación")},
        {QStringLiteral("autopremiar"), QStringLiteral("Auto-premiación")},
        {QStringLiteral("retener"), QStringLiteral("Retenido para auto-premiación")},
        {QStringLiteral("liberar"), QStringLiteral("Liberado para auto-premiación")},
        {QStringLiteral("archivar"), QStringLiteral("Archivo de la bitácora")},
        {QStringLiteral("tablero_entrada"), QStringLiteral("Entrada al tablero web")},
        {QStringLiteral("tablero_salida"), QStringLiteral("Salida del tablero web")},
    };
    // The second argument is the fallback, so an unknown action shows as its own code.
    return palabras.value(accion, accion);
}

QString desenlaceEnPalabras(const QString& desenlace)
{
    if (desenlace == QLatin1String("1"))
        return QStringLiteral("Hecho");
    if (desenlace == QLatin1String("0"))
        return QStringLiteral("Rechazado");
    return desenlace;
}

QString cambioDeNumero(const QString& antes, const QString& despues)
{
    // Without this case two empty numbers would leave a lone "->".
    if (antes.isEmpty() && despues.isEmpty())
        return QString();
    // Trimming removes the blank beside a missing side: an empty `antes` and "07" make " -> 07",
    // then "-> 07".
    return (antes + QStringLiteral(" -> ") + despues).trimmed();
}

QNetworkReply* pedirBitacora(QNetworkAccessManager* gestor, const FiltroBitacora& filtro,
                             QObject* contexto, ManejadorRespuesta manejador)
{
    return pedirServidor(gestor, urlBitacora(filtro), contexto, std::move(manejador),
                         plazoDescarga);
}
