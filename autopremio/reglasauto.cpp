/*
 * Plain rules that choose which scripts run and which result lines get sent, worked out from the
 * arguments alone. On the script side, games are filtered into a queue and pasoCola walks it one
 * step per call. On the result side, lineasVigentes strips the date line, and premiacionesDe turns
 * lines of that kind into labelled entries, leaving out draws that already have a result. No state
 * is kept here: the queue index and the draw list belong to the caller and are changed through
 * pointers.
 */
#include "autopremio/reglasauto.h"

#include <QLocale>

bool nombreScriptValido(const QString& script)
{
    if (script.isEmpty() || script == QLatin1String(".") || script == QLatin1String(".."))
        return false;
    // A program given this name as an argument could read a leading dash as an option.
    if (script.startsWith(QLatin1Char('-')))
        return false;
    for (const QChar c : script)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.isNull())
            return false;
    // Not absolute on any system either: no drive letter as in "C:".
    return !script.contains(QLatin1Char(':'));
}

bool juegoConScript(const JuegoAuto& juego)
{
    return juego.marcaAuto == QLatin1String("X") && nombreScriptValido(juego.script);
}

QString archivoScript(const JuegoAuto& juego)
{
    return juego.script + QStringLiteral(".py");
}

QString archivoResultados(const JuegoAuto& juego)
{
    return juego.script + QStringLiteral(".txt");
}

QStringList colaDeScripts(const QVector<JuegoAuto>& juegos)
{
    QStringList cola;
    for (const JuegoAuto& j : juegos)
        if (juegoConScript(j))
            cola.append(archivoScript(j));
    return cola;
}

bool horaDeScripts(const QTime& hora)
{
    // The time becomes a plain number: 08:30:00 gives 83000 and is out, 08:30:01 gives 83001 and
    // is in. An invalid time gives empty text, so 0, and is out.
    const int valor = hora.toString(QStringLiteral("hhmmss")).toInt();
    return valor > 83000 && valor < 210000;
}

DecisionCola pasoCola(const QStringList& cola, int* indice, bool procesoAbierto)
{
    DecisionCola d;
    // An empty queue gives Ninguno even with a process open, and leaves the index alone.
    if (cola.isEmpty())
        return d;
    // The queue may have been rebuilt shorter since the last tick.
    if (*indice < 0 || *indice >= cola.size())
        *indice = 0;
    d.script = cola.at(*indice);
    // With two scripts, the first call starts one and moves the index to 1, the next closes it and
    // stays at 1, and the third starts the other and wraps to 0.
    if (procesoAbierto) {
        d.paso = PasoCola::Cerrar;
    } else {
        d.paso = PasoCola::Iniciar;
        ++*indice;
    }
    if (*indice >= cola.size())
        *indice = 0;
    return d;
}

QString etiquetaPendiente(const SorteoAuto& sorteo)
{
    return sorteo.nombreJuego + QLatin1Char('-') + sorteo.nombreSorteo;
}

QString textoSorteoResultado(const ResultadoAuto& r)
{
    return r.nombreJuego + QLatin1Char(' ') + r.nombreSorteo;
}

QString textoResultado(const ResultadoAuto& r)
{
    if (r.marca == QLatin1String("X"))
        return r.numero;
    return r.numero + QLatin1Char('-') + r.nombreNumero;
}

QString textoHoraCalculo(const ResultadoAuto& r)
{
    const QTime hora = QTime::fromString(r.horaCalculo, Qt::TextDate);
    if (!hora.isValid())
        return QString();
    // The C locale keeps the am/pm text the same whatever the system language: 15:05:00 shows as
    // "3:05 pm".
    return QLocale::c().toString(hora, QStringLiteral("h:mm ap"));
}

QStringList marcarPendientes(QVector<SorteoAuto>* sorteos, const QVector<ResultadoAuto>& resultados)
{
    for (const ResultadoAuto& r : resultados)
        for (SorteoAuto& s : *sorteos)
            if (s.codigoJuego == r.codigoJuego && s.codigoSorteo == r.codigoSorteo)
                s.resultadoSorteo = r.numero;
    QStringList pendientes;
    // Without qAsConst the loop could detach the shared vector and copy it just to read it.
    for (const SorteoAuto& s : qAsConst(*sorteos))
        if (s.resultadoSorteo.isEmpty())
            pendientes.append(etiquetaPendiente(s));
    return pendientes;
}

QStringList lineasVigentes(const QStringList& lineas, const QDate& hoy)
{
    // The size test comes first, so at(0) never meets an empty list.
    if (lineas.size() < 2 || lineas.at(0) != hoy.toString(QStringLiteral("yyyy-MM-dd")))
        return {};
    return lineas.mid(1);
}

bool yaPremiado(const QVector<ResultadoAuto>& resultados, const QString& juego,
                const QString& sorteo)
{
    // Joined into one text, game "1" draw "23" would pass for game "12" draw "3".
    for (const ResultadoAuto& r : resultados)
        if (r.codigoJuego == juego && r.codigoSorteo == sorteo)
            return true;
    return false;
}

QVector<Premiacion> premiacionesDe(const QStringList& lineas,
                                   const QVector<ResultadoAuto>& resultados,
                                   const QVector<SorteoAuto>& sorteos)
{
    QVector<Premiacion> r;
    for (const QString& linea : lineas) {
        // Empty fields are kept, so "01,5," still has three and is dropped below for its empty
        // number.
        const QStringList c = linea.split(QLatin1Char(','));
        if (c.size() < 3)
            continue;
        Premiacion p{c.at(0), c.at(1), c.at(2), QString()};
        if (yaPremiado(resultados, p.juego, p.sorteo) || p.numero.isEmpty())
            continue;
        // A draw missing from the list still yields an entry, with an empty label.
        for (const SorteoAuto& s : sorteos)
            if (s.codigoJuego == p.juego && s.codigoSorteo == p.sorteo)
                p.etiqueta = etiquetaPendiente(s);
        r.append(p);
    }
    return r;
}
