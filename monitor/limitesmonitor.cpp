/*
 * Turns a sales pass and a list of limits into a risk level per number, and those levels into
 * alert lines. riesgosNumeros works out each number's prize, sets it against the limit that
 * applies and grades the percentage; revisar compares the grades with those it remembers and
 * returns only the rises. The grades have to come from riesgosNumeros, because revisar reads the
 * limit of a number above normal without testing that it is there.
 */
#include "monitor/limitesmonitor.h"

#include "core/globales.h"
#include "monitor/eleccionnumero.h"

#include <limits>

NivelLimite nivelLimite(double porcentaje)
{
    if (porcentaje >= 100.0)
        return NivelLimite::alcanzado;
    return porcentaje >= 80.0 ? NivelLimite::cerca : NivelLimite::normal;
}

double porcentajeLimite(double riesgo, double limite)
{
    if (limite > 0)
        return riesgo * 100.0 / limite;
    // A number with nothing at risk gets 100 here, so that nivelLimite still grades it as reached;
    // 0 over 0 would have no value.
    return riesgo > 0 ? std::numeric_limits<double>::infinity() : 100.0;
}

QString textoPorcentaje(const RiesgoNumero& r)
{
    if (!r.limite)
        return QString();
    if (r.porcentaje == std::numeric_limits<double>::infinity())
        return QString(QChar(0x221E));
    return formatoNumero(r.porcentaje, 2);
}

QVector<RiesgoNumero> riesgosNumeros(const PasadaVentas& pasada, double factor,
                                     const QVector<LimiteNumero>& limites, const QString& sorteo)
{
    QVector<RiesgoNumero> lista;
    lista.reserve(pasada.numeros.size());
    for (const FilaNumero& n : pasada.numeros) {
        RiesgoNumero r;
        r.numero = n.numero;
        r.nombre = n.nombre;
        // The prize the monitor shows when the number is picked.
        r.riesgo = cifrasEleccion(false, true, factor, n.valor, {}, decimales).premio;
        // The limit comes in hundredths: 5000 becomes 50.00, and a risk of 42 against it gives 84
        // and the near level. Without a limit the number stays normal.
        if (const auto centimos = limiteAplicable(limites, sorteo, n.numero)) {
            r.limite = *centimos / 100.0;
            r.porcentaje = porcentajeLimite(r.riesgo, *r.limite);
            r.nivel = nivelLimite(r.porcentaje);
        }
        lista << r;
    }
    return lista;
}

QVector<AlertaLimite> VigiaLimites::revisar(const QString& clave,
                                            const QVector<RiesgoNumero>& riesgos)
{
    QVector<AlertaLimite> alertas;
    for (const RiesgoNumero& r : riesgos) {
        if (r.nivel == NivelLimite::normal)
            continue;
        const QString llave = clave + QLatin1Char('|') + r.numero;
        const auto anterior = anunciados.constFind(llave);
        // The comparison relies on the enum's values being declared from lowest to highest.
        if (anterior != anunciados.constEnd() && *anterior >= r.nivel)
            continue;
        anunciados.insert(llave, r.nivel);
        const bool alcanzado = r.nivel == NivelLimite::alcanzado;
        const QString cual = r.nombre.isEmpty() ? r.numero : r.numero + QLatin1Char(' ') + r.nombre;
        alertas.append(
            {r.numero, r.nivel,
             QStringLiteral("%1: %2 %3 del límite (%4 de %5)")
                 .arg(cual, alcanzado ? QStringLiteral("alcanzó el") : QStringLiteral("en el"),
                      textoPorcentaje(r) + QLatin1Char('%'), formatoNumero(r.riesgo, decimales),
                      formatoNumero(*r.limite, decimales))});
    }
    return alertas;
}
