#include "monitor/ventasmonitor.h"

#include "core/globales.h"
#include "core/respuesta.h"

#include <QLocale>
#include <QStringView>
#include <QTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numeric>

namespace {

constexpr int camposVenta = 12;

// A field of the reply, a view on its Latin-1 bytes.
using Campo = QLatin1String;

QString aTexto(Campo c)
{
    return QString(c);
}

// Cuts a line on commas into at most `n` views; missing ones stay empty. Returns how
// many parts there were.
int cortarLinea(const char* linea, const char* fin, Campo* campos, int n)
{
    for (int i = 0; i < n; ++i)
        campos[i] = Campo();
    int cuantos = 0;
    const char* inicio = linea;
    while (true) {
        const char* coma =
            static_cast<const char*>(std::memchr(inicio, ',', size_t(fin - inicio)));
        const char* corte = coma ? coma : fin;
        if (cuantos < n)
            campos[cuantos] = Campo(inicio, int(corte - inicio));
        ++cuantos;
        if (!coma)
            return cuantos;
        inicio = coma + 1;
    }
}

int digito(QLatin1Char c)
{
    return c.toLatin1() >= '0' && c.toLatin1() <= '9' ? c.toLatin1() - '0' : -1;
}

// Every minute of the day formatted once; sale times repeat them over and over.
class HorasDelDia {
public:
    HorasDelDia() : textos(24 * 60) {}
    QString hora(Campo campo)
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
        return horaVenta(aTexto(campo));
    }

private:
    QVector<QString> textos;
};

// Kept for the thread's life: the texts depend only on the minute.
HorasDelDia& horasDelDia()
{
    thread_local HorasDelDia horas;
    return horas;
}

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
    Pasada(const ReferenciaMonitor& referencia, const SeleccionSorteo& seleccion)
        : ref(referencia), sel(seleccion), animales(referencia.animalesDe(seleccion.juego))
    {
    }

    const ReferenciaMonitor& ref;
    const SeleccionSorteo& sel;
    PasadaVentas r;
    QHash<QString, InfoAgencia> agencias;
    // Numbers played, each text kept once: the detail rows share it.
    QHash<QString, int> indiceNumero;
    QVector<QString> textosNumero;
    QVector<int> filaNumero;    // number -> row of r.numeros, or -1
    QVector<int> numeroDetalle; // detail row -> number
    // Amounts repeat all day: each one formatted once.
    QHash<double, QString> textosDinero;
    QHash<double, QPair<QString, double>> textosCrudos;
    QString buffer;
    QHash<QString, QString> animales;
    QVector<QPair<QString, bool>> sorteos; // draw codes seen, and whether drawn
    QString clave;
    HorasDelDia& horas = horasDelDia();

    bool sorteoJugado(Campo sorteo)
    {
        for (const auto& s : qAsConst(sorteos))
            if (s.first == sorteo)
                return s.second;
        const QString codigo = aTexto(sorteo);
        const bool jugado = ref.hayResultado(sel.juego, codigo);
        sorteos.append({codigo, jugado});
        return jugado;
    }

    InfoAgencia& agencia(const Campo* f)
    {
        clave.resize(0);
        clave.append(f[0]).append(f[2]).append(f[3]).append(f[4]);
        auto it = agencias.find(clave);
        if (it != agencias.end())
            return *it;
        InfoAgencia info;
        info.clave = clave;
        info.nombre = ref.agencia(clave);
        info.comision = leerMonto(ref.comisionAgencia(clave, sel.juego)) / 100.0;
        info.banca = aTexto(f[0]);
        info.nombreBanca = ref.banca(info.banca);
        info.indiceBanca = ref.indiceBanca(info.banca);
        return *agencias.insert(info.clave, info);
    }

    int numero(Campo campo)
    {
        buffer.resize(0);
        buffer.append(campo);
        const auto it = indiceNumero.constFind(buffer);
        if (it != indiceNumero.constEnd())
            return *it;
        const int i = textosNumero.size();
        textosNumero.append(buffer);
        filaNumero.append(-1);
        indiceNumero.insert(buffer, i);
        return i;
    }

    const QString& dinero(double monto)
    {
        auto it = textosDinero.find(monto);
        if (it == textosDinero.end())
            it = textosDinero.insert(monto, formatoNumero(monto, sel.decimales));
        return *it;
    }

    const QPair<QString, double>& crudo(double monto)
    {
        auto it = textosCrudos.find(monto);
        if (it == textosCrudos.end()) {
            // At most 6 significant digits, read back as the drill-down reads the cell.
            const QString texto = QString::number(monto, 'g', 6);
            it = textosCrudos.insert(monto, {texto, leerMonto(texto)});
        }
        return *it;
    }

    void jugada(const Campo* f);
    void detalle(const Campo* f, const InfoAgencia& a, double monto, bool eliminada);
    void resumen(const Campo* f, InfoAgencia& a, double monto, double comision);
    void ordenar();
    void cifras();
};

void Pasada::jugada(const Campo* f)
{
    const bool eliminada = f[10] == QLatin1String("E");
    const bool delSorteo = f[6] == sel.sorteo;
    const bool jugado = !eliminada && sorteoJugado(f[6]);
    if (!delSorteo && !jugado)
        return;
    InfoAgencia& a = agencia(f);
    const double monto = leerMonto(f[8]);
    const double comision = monto * a.comision;
    if (delSorteo) {
        detalle(f, a, monto, eliminada);
        if (!eliminada)
            resumen(f, a, monto, comision);
    }
    if (!jugado)
        return;
    const double premio = leerMonto(f[9]);
    r.brutaJugados += monto;
    r.comisionJugados += comision;
    r.premiosJugados += premio;
    // Two glued keys may hide different bank codes: the play's own code decides.
    const int banca = f[0] == a.banca ? a.indiceBanca : ref.indiceBanca(aTexto(f[0]));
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

void Pasada::detalle(const Campo* f, const InfoAgencia& a, double monto, bool eliminada)
{
    const int n = numero(f[7]);
    numeroDetalle.append(n);
    FilaDetalle d;
    d.banca = f[0] == a.banca ? a.nombreBanca : ref.banca(aTexto(f[0]));
    d.agencia = a.nombre;
    d.ticket = aTexto(f[5]);
    d.hora = horas.hora(f[1]);
    d.numero = textosNumero.at(n);
    d.nombre = animales.value(d.numero);
    d.valor = monto;
    // -0 would share the text of 0.
    d.monto = monto != 0 ? dinero(monto) : formatoNumero(monto, sel.decimales);
    if (eliminada)
        d.estado = QStringLiteral("Eliminado");
    else if (f[11] == QLatin1String("X"))
        d.estado = QStringLiteral("Pagado");
    if (monto != 0) {
        const QPair<QString, double>& c = crudo(monto);
        d.montoCrudo = c.first;
        d.valorCrudo = c.second;
    } else {
        d.montoCrudo = QString::number(monto, 'g', 6);
        d.valorCrudo = 0.0;
    }
    d.clave = a.clave;
    r.detalle.append(std::move(d));
}

void Pasada::resumen(const Campo* f, InfoAgencia& a, double monto, double comision)
{
    const int n = numeroDetalle.last();
    if (filaNumero.at(n) < 0) {
        filaNumero[n] = r.numeros.size();
        r.numeros.append(
            {textosNumero.at(n), animales.value(textosNumero.at(n)), QString(), 0, 0.0});
    }
    FilaNumero& fila = r.numeros[filaNumero.at(n)];
    fila.valor = sumarRedondeado(fila.valor, monto);
    ++fila.jugadas;

    if (a.fila < 0) {
        a.fila = r.agencias.size();
        r.filaAgencia.insert(a.clave, a.fila);
        r.agencias.append({aTexto(f[0]), aTexto(f[2]), aTexto(f[3]), aTexto(f[4]), 0,
                           0.0, a.nombre,
                           f[0] == a.banca ? a.nombreBanca : ref.banca(aTexto(f[0])), a.clave});
    }
    ResumenAgencia& ag = r.agencias[a.fila];
    ++ag.jugadas;
    ag.monto += monto;

    ++r.jugadasSorteo;
    r.brutaSorteo += monto;
    r.comisionSorteo += comision;
}

// The rank of each text in the order the table's own sort gives: texts compared as Qt
// compares cell texts. Only distinct texts are compared.
QVector<int> rangos(const QVector<QString>& textos)
{
    QVector<int> orden(textos.size());
    std::iota(orden.begin(), orden.end(), 0);
    std::stable_sort(orden.begin(), orden.end(), [&textos](int a, int b) {
        return textos.at(a).localeAwareCompare(textos.at(b)) < 0;
    });
    QVector<int> rango(textos.size());
    for (int i = 0; i < orden.size(); ++i)
        rango[orden.at(i)] = i;
    return rango;
}

// Rows sorted by their key's rank, ties in the order the rows went in, as a stable sort.
QVector<int> ordenEstable(const QVector<int>& claves, const QVector<int>& rango)
{
    QVector<int> inicio(rango.size() + 1, 0);
    for (int c : claves)
        ++inicio[rango.at(c) + 1];
    for (int i = 1; i < inicio.size(); ++i)
        inicio[i] += inicio[i - 1];
    QVector<int> orden(claves.size());
    for (int i = 0; i < claves.size(); ++i)
        orden[inicio[rango.at(claves.at(i))]++] = i;
    return orden;
}

void Pasada::ordenar()
{
    const QVector<int> rangoNumero = rangos(textosNumero);
    QVector<FilaDetalle> detalle;
    detalle.reserve(r.detalle.size());
    for (int i : ordenEstable(numeroDetalle, rangoNumero)) {
        detalle.append(std::move(r.detalle[i]));
        detalle.last().orden = rangoNumero.at(numeroDetalle.at(i));
    }
    r.detalle = std::move(detalle);

    QVector<FilaNumero> numeros(r.numeros.size());
    for (int n = 0; n < filaNumero.size(); ++n)
        if (filaNumero.at(n) >= 0)
            numeros[filaNumero.at(n)] = r.numeros.at(filaNumero.at(n));
    QVector<int> numeroFila(r.numeros.size());
    for (int n = 0; n < filaNumero.size(); ++n)
        if (filaNumero.at(n) >= 0)
            numeroFila[filaNumero.at(n)] = n;
    r.numeros.clear();
    for (int i : ordenEstable(numeroFila, rangoNumero)) {
        FilaNumero fila = numeros.at(i);
        fila.monto = QString::number(fila.valor, 'f', 2);
        fila.orden = rangoNumero.at(numeroFila.at(i));
        r.numeros.append(fila);
    }

    QVector<QString> claves;
    QVector<int> filas;
    for (int i = 0; i < r.agencias.size(); ++i) {
        claves.append(r.agencias.at(i).clave);
        filas.append(i);
    }
    const QVector<int> rangoClave = rangos(claves);
    for (int i = 0; i < r.agencias.size(); ++i)
        r.agencias[i].orden = rangoClave.at(i);
    r.ordenAgencias = ordenEstable(filas, rangoClave);
}

void Pasada::cifras()
{
    r.ventaNetaSorteo = r.brutaSorteo - r.comisionSorteo;
    r.conResultado = ref.hayResultado(sel.juego, sel.sorteo);
    r.decimales = sel.decimales;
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
    const double suma = monto + anterior;
    // Away from an exact tie (an odd number of eighths) a value has one correct
    // two-decimal rounding, which to_chars finds without Qt's buffers; ties and huge
    // values keep Qt's own rule.
    const double octavos = suma * 8;
    const bool empate = octavos == std::floor(octavos) && std::fmod(octavos, 2) != 0;
    char texto[64];
    if (!empate && std::isfinite(suma) && std::fabs(suma) < 1e15) {
        const auto fin =
            std::to_chars(texto, texto + sizeof texto, suma, std::chars_format::fixed, 2);
        double valor = 0.0;
        if (fin.ec == std::errc() && std::from_chars(texto, fin.ptr, valor).ec == std::errc())
            return valor;
    }
    return QString::number(suma, 'f', 2).toDouble();
}

PasadaVentas pasarVentas(const QByteArray& bytes, const ReferenciaMonitor& referencia,
                         const SeleccionSorteo& seleccion)
{
    Pasada p(referencia, seleccion);
    for (const BancaMonitor& b : referencia.bancas())
        p.r.acumulados.append({b.codigo});
    Campo campos[camposVenta];
    const char* linea = bytes.constData();
    const char* fin = linea + bytes.size();
    while (linea < fin) {
        const char* salto =
            static_cast<const char*>(std::memchr(linea, '\n', size_t(fin - linea)));
        const char* corte = salto ? salto : fin;
        // Lines short of the layout are no play.
        if (corte > linea && cortarLinea(linea, corte, campos, camposVenta) >= camposVenta)
            p.jugada(campos);
        linea = corte + 1;
    }
    p.ordenar();
    p.cifras();
    return std::move(p.r);
}

PasadaVentas pasarVentas(const QString& texto, const ReferenciaMonitor& referencia,
                         const SeleccionSorteo& seleccion)
{
    // Characters past Latin-1 cannot come in a reply; as '?' they still fail to match.
    return pasarVentas(texto.toLatin1(), referencia, seleccion);
}
