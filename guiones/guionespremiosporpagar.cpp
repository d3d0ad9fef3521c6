/*
 * Builds the query for unpaid prizes over a span of dates and turns the reply into a report. The
 * reader walks the lines once, and a section counter decides whether a line becomes an agency row
 * or an owed ticket. Both row builders index fields blindly, so the reader must check the field
 * count first.
 */
#include "guiones/guionespremiosporpagar.h"

#include "core/peticion.h"
#include "core/respuesta.h"

namespace {

const QString formatoFecha = QStringLiteral("yyyy-MM-dd");
// The highest field index used by the matching builder plus one: agenciaDe reads up to 10,
// ticketDe up to 11.
constexpr int camposAgencia = 11;
constexpr int camposTicket = 12;

PremiosAgencia agenciaDe(const QStringList& c)
{
    PremiosAgencia a;
    a.banca = c.at(0);
    a.nombreBanca = c.at(1);
    a.agencia = c.at(2);
    a.nombreAgencia = c.at(3);
    a.tickets = c.at(4).toInt();
    a.ganado = leerMonto(c.at(5));
    a.pagado = leerMonto(c.at(6));
    a.porPagar = leerMonto(c.at(7));
    a.hasta7 = leerMonto(c.at(8));
    a.hasta30 = leerMonto(c.at(9));
    a.mas30 = leerMonto(c.at(10));
    return a;
}

TicketPorPagar ticketDe(const QStringList& c)
{
    TicketPorPagar t;
    t.banca = c.at(0);
    t.agencia = c.at(1);
    t.nombreAgencia = c.at(2);
    t.ticket = c.at(3);
    t.juego = c.at(4);
    t.nombreJuego = c.at(5);
    t.sorteo = c.at(6);
    t.nombreSorteo = c.at(7);
    // Text in another layout gives an invalid QDate; the ticket is kept all the same.
    t.fecha = QDate::fromString(c.at(8), formatoFecha);
    t.numero = c.at(9);
    t.premio = leerMonto(c.at(10));
    t.dias = c.at(11).toInt();
    return t;
}

} // namespace

QUrl urlPremiosPorPagar(const QDate& desde, const QDate& hasta)
{
    return urlTexto(QStringLiteral("premiosporpagar.php"),
                    QStringLiteral("?&d=") + desde.toString(formatoFecha) +
                        QStringLiteral("&h=") + hasta.toString(formatoFecha));
}

ReportePremiosPorPagar leerPremiosPorPagar(const QString& texto)
{
    ReportePremiosPorPagar r;
    int seccion = 0;
    for (const QString& linea : lineasNoVacias(texto)) {
        if (linea == QLatin1String("_FIN_")) {
            // The second marker ends the reading, so text after it is ignored.
            if (++seccion == 2)
                break;
            continue;
        }
        const QStringList c = camposLinea(linea, QLatin1Char(','));
        // Extra fields at the end of a line are tolerated and dropped.
        if (seccion == 0 && c.size() >= camposAgencia)
            r.agencias << agenciaDe(c);
        else if (seccion == 1 && c.size() >= camposTicket)
            r.tickets << ticketDe(c);
    }
    // A reply cut short keeps the rows read so far, but stays marked incomplete.
    r.completa = seccion == 2;
    return r;
}

QNetworkReply* pedirPremiosPorPagar(QNetworkAccessManager* gestor, const QDate& desde,
                                    const QDate& hasta, QObject* contexto,
                                    ManejadorRespuesta manejador)
{
    return pedirServidor(gestor, urlPremiosPorPagar(desde, hasta), contexto,
                         std::move(manejador), plazoDescarga);
}
