#include "monitor/ventasmonitor.h"

#include "core/globales.h"

#include <QLocale>
#include <QStringRef>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace {

constexpr int camposVenta = 12;

// The first twelve fields of text[ini, fin) as views; false when the line has fewer.
bool cortarVenta(const QString& texto, int ini, int fin, QStringRef* campos)
{
    const QChar* datos = texto.constData();
    int n = 0;
    int p = ini;
    while (n < camposVenta) {
        int q = p;
        while (q < fin && datos[q] != QLatin1Char(','))
            ++q;
        campos[n++] = QStringRef(&texto, p, q - p);
        if (q >= fin)
            break;
        p = q + 1;
    }
    return n == camposVenta;
}

double real(const QStringRef& campo)
{
    bool ok = false;
    const double valor = campo.toDouble(&ok);
    return ok && std::isfinite(valor) ? valor : 0.0;
}

int digito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : -1;
}

// Every minute of the day formatted once; sale times repeat them over and over.
class HorasDelDia {
public:
    HorasDelDia() : textos(24 * 60) {}
    QString hora(const QStringRef& campo)
    {
        if (campo.size() == 8 && campo.at(2) == QLatin1Char(':') &&
            campo.at(5) == QLatin1Char(':')) {
            const int d[6] = {digito(campo.at(0)), digito(campo.at(1)), digito(campo.at(3)),
                              digito(campo.at(4)), digito(campo.at(6)), digito(campo.at(7))};
            if (*std::min_element(d, d + 6) >= 0) {
                const int h = d[0] * 10 + d[1], m = d[2] * 10 + d[3], s = d[4] * 10 + d[5];
                if (h < 24 && m < 60 && s < 60) {
                    QString& texto = textos[h * 60 + m];
                    if (texto.isNull())
                        texto = QLocale::c().toString(QTime(h, m), QStringLiteral("h:mm ap"));
                    return texto;
                }
            }
        }
        return horaVenta(campo.toString());
    }

private:
    QVector<QString> textos;
};

struct InfoAgencia {
    QString clave;
    QString nombre;
    double comision = 0.0; // fraction, percentage / 100
    int fila = -1;         // row of the agency summary
    QString banca;         // the bank code of its first play
    QString nombreBanca;
    int indiceBanca = -1;
};

struct Pasada {
    const ReferenciaMonitor& ref;
    const SeleccionSorteo& sel;
    PasadaVentas r;
    QHash<QString, InfoAgencia> agencias;
    QHash<QString, int> filaNumero; // number -> row of r.numeros
    QHash<QString, QString> animales;
    QVector<QPair<QString, bool>> sorteos; // draw codes seen, and whether drawn
    QString clave;
    HorasDelDia horas;

    bool sorteoJugado(const QStringRef& sorteo)
    {
        for (const auto& s : qAsConst(sorteos))
            if (s.first == sorteo)
                return s.second;
        const QString codigo = sorteo.toString();
        const bool jugado = ref.hayResultado(sel.juego, codigo);
        sorteos.append({codigo, jugado});
        return jugado;
    }

    InfoAgencia& agencia(const QStringRef* f)
    {
        clave.resize(0);
        clave.append(f[0]).append(f[2]).append(f[3]).append(f[4]);
        auto it = agencias.find(clave);
        if (it != agencias.end())
            return *it;
        InfoAgencia info;
        info.clave = clave;
        info.nombre = ref.agencia(clave);
        info.comision = leerReal(ref.comisionAgencia(clave, sel.juego)) / 100.0;
        info.banca = f[0].toString();
        info.nombreBanca = ref.banca(info.banca);
        info.indiceBanca = ref.indiceBanca(info.banca);
        return *agencias.insert(info.clave, info);
    }

    void jugada(const QStringRef* f);
    void detalle(const QStringRef* f, const InfoAgencia& a, double monto, bool eliminada);
    void resumen(const QStringRef* f, InfoAgencia& a, double monto, double comision);
    void ordenar();
    void cifras();
};

void Pasada::jugada(const QStringRef* f)
{
    const bool eliminada = f[10] == QLatin1String("E");
    const bool delSorteo = f[6] == sel.sorteo;
    const bool jugado = !eliminada && sorteoJugado(f[6]);
    if (!delSorteo && !jugado)
        return;
    InfoAgencia& a = agencia(f);
    const double monto = real(f[8]);
    const double comision = monto * a.comision;
    if (delSorteo) {
        detalle(f, a, monto, eliminada);
        if (!eliminada)
            resumen(f, a, monto, comision);
    }
    if (!jugado)
        return;
    const double premio = real(f[9]);
    r.brutaJugados += monto;
    r.comisionJugados += comision;
    r.premiosJugados += premio;
    // Two glued keys may hide different bank codes: the play's own code decides.
    const int banca = f[0] == a.banca ? a.indiceBanca : ref.indiceBanca(f[0].toString());
    if (banca < 0)
        return;
    AcumuladoBanca& b = r.acumulados[banca];
    const double neta = monto - comision;
    b.bruta += monto;
    b.comision += comision;
    b.neta += neta;
    b.premios += premio;
    b.utilidad += neta - premio;
}

void Pasada::detalle(const QStringRef* f, const InfoAgencia& a, double monto, bool eliminada)
{
    FilaDetalle d;
    d.banca = f[0] == a.banca ? a.nombreBanca : ref.banca(f[0].toString());
    d.agencia = a.nombre;
    d.ticket = f[5].toString();
    d.hora = horas.hora(f[1]);
    d.numero = f[7].toString();
    d.nombre = animales.value(d.numero);
    d.valor = monto;
    d.monto = formatoNumero(monto, decimales);
    if (eliminada)
        d.estado = QStringLiteral("Eliminado");
    else if (f[11] == QLatin1String("X"))
        d.estado = QStringLiteral("Pagado");
    d.montoCrudo = QString::number(monto, 'g', 6);
    d.valorCrudo = d.montoCrudo.toDouble();
    d.clave = a.clave;
    r.detalle.append(std::move(d));
}

void Pasada::resumen(const QStringRef* f, InfoAgencia& a, double monto, double comision)
{
    const QString& numero = r.detalle.last().numero;
    auto n = filaNumero.find(numero);
    if (n == filaNumero.end()) {
        n = filaNumero.insert(numero, r.numeros.size());
        r.numeros.append({numero, animales.value(numero), QString(), 0, 0.0});
    }
    FilaNumero& fila = r.numeros[*n];
    fila.valor = sumarRedondeado(fila.valor, monto);
    ++fila.jugadas;

    if (a.fila < 0) {
        a.fila = r.agencias.size();
        r.filaAgencia.insert(a.clave, a.fila);
        r.agencias.append({f[0].toString(), f[2].toString(), f[3].toString(), f[4].toString(), 0,
                           0.0, a.nombre,
                           f[0] == a.banca ? a.nombreBanca : ref.banca(f[0].toString()), a.clave});
    }
    ResumenAgencia& ag = r.agencias[a.fila];
    ++ag.jugadas;
    ag.monto += monto;

    ++r.jugadasSorteo;
    r.brutaSorteo += monto;
    r.comisionSorteo += comision;
}

// The order the table's own sort gives: cell texts compared as Qt compares them, ties
// in the order the rows went in. Only distinct keys are compared.
template <typename Clave> QVector<int> ordenEstable(int cuantos, Clave clave)
{
    QHash<QString, int> rango;
    QStringList distintas;
    for (int i = 0; i < cuantos; ++i)
        if (!rango.contains(clave(i))) {
            rango.insert(clave(i), 0);
            distintas.append(clave(i));
        }
    std::stable_sort(distintas.begin(), distintas.end(), [](const QString& a, const QString& b) {
        return a.localeAwareCompare(b) < 0;
    });
    for (int i = 0; i < distintas.size(); ++i)
        rango[distintas.at(i)] = i;
    QVector<int> inicio(distintas.size() + 1, 0);
    QVector<int> rangos(cuantos);
    for (int i = 0; i < cuantos; ++i)
        ++inicio[(rangos[i] = rango.value(clave(i))) + 1];
    for (int i = 1; i < inicio.size(); ++i)
        inicio[i] += inicio[i - 1];
    QVector<int> orden(cuantos);
    for (int i = 0; i < cuantos; ++i)
        orden[inicio[rangos[i]]++] = i;
    return orden;
}

void Pasada::ordenar()
{
    const QVector<int> ordenDetalle = ordenEstable(
        r.detalle.size(), [this](int i) -> const QString& { return r.detalle[i].numero; });
    QVector<FilaDetalle> detalle;
    detalle.reserve(r.detalle.size());
    for (int i : ordenDetalle)
        detalle.append(std::move(r.detalle[i]));
    r.detalle = std::move(detalle);

    const QVector<int> ordenNumeros = ordenEstable(
        r.numeros.size(), [this](int i) -> const QString& { return r.numeros[i].numero; });
    QVector<FilaNumero> numeros;
    numeros.reserve(r.numeros.size());
    for (int i : ordenNumeros) {
        FilaNumero n = r.numeros[i];
        n.monto = QString::number(n.valor, 'f', 2);
        numeros.append(n);
    }
    r.numeros = numeros;

    r.ordenAgencias = ordenEstable(r.agencias.size(),
                                   [this](int i) -> const QString& { return r.agencias[i].clave; });
}

void Pasada::cifras()
{
    r.ventaNetaSorteo = r.brutaSorteo - r.comisionSorteo;
    r.conResultado = ref.hayResultado(sel.juego, sel.sorteo);
    if (r.conResultado) {
        // The chosen draw is already among the drawn ones.
        r.brutaGeneral = r.brutaJugados;
        r.comisionGeneral = r.comisionJugados;
        r.ganador = ref.resultado(sel.juego, sel.sorteo);
        r.animalGanador = ref.animal(sel.juego, r.ganador);
    } else {
        r.brutaGeneral = r.brutaJugados + r.brutaSorteo;
        r.comisionGeneral = r.comisionJugados + r.comisionSorteo;
    }
    r.netaGeneral = r.brutaGeneral - r.comisionGeneral;
    r.premiosGeneral = r.premiosJugados;
    r.utilidadGeneral = r.netaGeneral - r.premiosGeneral;
}

} // namespace

QString horaVenta(const QString& texto)
{
    const QTime hora = QTime::fromString(texto, QStringLiteral("hh:mm:ss"));
    return hora.isValid() ? QLocale::c().toString(hora, QStringLiteral("h:mm ap")) : QString();
}

double sumarRedondeado(double anterior, double monto)
{
    return QString::number(monto + anterior, 'f', 2).toDouble();
}

PasadaVentas pasarVentas(const QString& texto, const ReferenciaMonitor& referencia,
                         const SeleccionSorteo& seleccion)
{
    Pasada p{referencia, seleccion, {}, {}, {}, referencia.animalesDe(seleccion.juego), {}, {}, {}};
    for (const BancaMonitor& b : referencia.bancas())
        p.r.acumulados.append({b.codigo});
    QStringRef campos[camposVenta];
    const int largo = texto.size();
    const QChar* datos = texto.constData();
    for (int ini = 0; ini < largo;) {
        int fin = ini;
        while (fin < largo && datos[fin] != QLatin1Char('\n'))
            ++fin;
        // Lines short of the layout are no play.
        if (fin > ini && cortarVenta(texto, ini, fin, campos))
            p.jugada(campos);
        ini = fin + 1;
    }
    p.ordenar();
    p.cifras();
    return std::move(p.r);
}
