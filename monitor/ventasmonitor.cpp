/*
 * Turns the sales reply, comma-separated text with one play a line, into a finished PasadaVentas
 * in a single walk. pasarVentas cuts each line into field views, contarLinea drops the plays that
 * affect no figure, LectorVentas turns the rest into indices and amounts with cached lookups, and
 * CuentaVentas adds them up. terminar comes last: it sorts the rows, derives the totals and moves
 * the result out. The field views point into the reply's bytes, which must outlive the walk.
 * Draws, agencies and numbers are known by their position in lists that are appended to, so an
 * index handed out earlier keeps its meaning.
 */
#include "monitor/ventasmonitor.h"

#include "monitor/lectorventas.h"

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

namespace lecturaventas {

// Stores at most n fields but counts them all, so the caller can tell a short line from a complete
// one. With n = 2, "a,b,c" stores a and b and returns 3; in "a,,b" the second field is empty; an
// empty line counts as one field.
int cortarLinea(const char* linea, const char* fin, Campo* campos, int n)
{
    // The caller reuses the array, so without this a short line would keep the tail of the line
    // before it.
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

// The rank of each text in the order the table's own sort gives: texts compared as Qt
// compares cell texts. Only distinct texts are compared.
QVector<int> rangos(const QVector<QString>& textos)
{
    QVector<int> orden(textos.size());
    std::iota(orden.begin(), orden.end(), 0);
    std::stable_sort(orden.begin(), orden.end(), [&textos](int a, int b) {
        return textos.at(a).localeAwareCompare(textos.at(b)) < 0;
    });
    // orden lists indices by position and rango is its inverse. For "7", "12", "30" compared as
    // text the order is 12, 30, 7, so the ranks are 2, 0, 1.
    QVector<int> rango(textos.size());
    for (int i = 0; i < orden.size(); ++i)
        rango[orden.at(i)] = i;
    return rango;
}

} // namespace lecturaventas

using namespace lecturaventas;

namespace {

QString aTexto(Campo c)
{
    return QString(c);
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
                    // Seconds are checked but not shown, so one slot serves the whole minute:
                    // "13:05:59" uses slot 13 * 60 + 5 = 785 and gives "1:05 pm". A null text is a
                    // slot not filled yet.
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

// Rows sorted by their key's rank, ties in the order the rows went in, as a stable sort.
QVector<int> ordenEstable(const QVector<int>& claves, const QVector<int>& rango)
{
    // A counting sort: rows are counted per rank one place ahead, and the running sum turns the
    // counts into the first output slot of each rank. For claves 0, 1, 0 with rango 1, 0 the slots
    // start at 1 for rank 1 and 0 for rank 0, so the order is 1, 0, 2. Each key must be a valid
    // index into rango.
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

} // namespace

namespace lecturaventas {

LectorVentas::LectorVentas(const ReferenciaMonitor& referencia, const QString& juego,
                           int decimales)
    : ref_(referencia), juego_(juego), decimales_(decimales),
      animales_(referencia.animalesDe(juego))
{
}

// Gives a draw code its slot, adding the code when it is new. conocerSorteo keeps its marks by
// slot, so a code must not change place during the walk.
int LectorVentas::sorteo(Campo codigo)
{
    for (int i = 0; i < sorteos_.size(); ++i)
        if (sorteos_.at(i) == codigo)
            return i;
    sorteos_.append(aTexto(codigo));
    return sorteos_.size() - 1;
}

int LectorVentas::agenciaDe(const Campo* f)
{
    // The codes are glued without a separator, so "1" + "23" and "12" + "3" give the same key.
    // That is why leer, detalle and resumen compare f[0] with the stored banca before using the
    // bank data kept here.
    clave_.resize(0);
    clave_.append(f[0]).append(f[2]).append(f[3]).append(f[4]);
    const auto it = indiceAgencia_.constFind(clave_);
    if (it != indiceAgencia_.constEnd())
        return *it;
    InfoAgencia info;
    info.clave = clave_;
    info.nombre = ref_.agencia(clave_);
    // Kept as a fraction of the sale: a commission of 15 becomes 0.15.
    info.comision = leerMonto(ref_.comisionAgencia(clave_, juego_)) / 100.0;
    info.banca = aTexto(f[0]);
    info.nombreBanca = ref_.banca(info.banca);
    info.indiceBanca = ref_.indiceBanca(info.banca);
    agencias_.append(info);
    indiceAgencia_.insert(info.clave, agencias_.size() - 1);
    return agencias_.size() - 1;
}

int LectorVentas::numeroDe(Campo campo)
{
    buffer_.resize(0);
    buffer_.append(campo);
    const auto it = indiceNumero_.constFind(buffer_);
    if (it != indiceNumero_.constEnd())
        return *it;
    numeros_.append(buffer_);
    indiceNumero_.insert(buffer_, numeros_.size() - 1);
    return numeros_.size() - 1;
}

const QString& LectorVentas::dinero(double monto)
{
    auto it = textosDinero_.find(monto);
    if (it == textosDinero_.end())
        it = textosDinero_.insert(monto, formatoNumero(monto, decimales_));
    return *it;
}

const QPair<QString, double>& LectorVentas::crudo(double monto)
{
    auto it = textosCrudos_.find(monto);
    if (it == textosCrudos_.end()) {
        // At most 6 significant digits, read back as the drill-down reads the cell.
        const QString texto = QString::number(monto, 'g', 6);
        it = textosCrudos_.insert(monto, {texto, leerMonto(texto)});
    }
    return *it;
}

JugadaLeida LectorVentas::leer(const Campo* f, bool conNumero)
{
    return leer(f, sorteo(f[6]), conNumero);
}

// With conNumero false, j.numero is not set and the number is not added to numeros_. Such a play
// must not reach detalle or resumen, which index by it.
JugadaLeida LectorVentas::leer(const Campo* f, int slotSorteo, bool conNumero)
{
    JugadaLeida j;
    j.eliminada = f[10] == QLatin1String("E");
    j.sorteo = slotSorteo;
    j.agencia = agenciaDe(f);
    // Taken after agenciaDe, which may append to agencias_ and so move its elements.
    const InfoAgencia& a = agencias_.at(j.agencia);
    // Two glued keys may hide different bank codes: the play's own code decides.
    j.banca = f[0] == a.banca ? a.indiceBanca : ref_.indiceBanca(aTexto(f[0]));
    j.monto = leerMonto(f[8]);
    j.premio = leerMonto(f[9]);
    if (conNumero)
        j.numero = numeroDe(f[7]);
    return j;
}

FilaDetalle LectorVentas::detalle(const Campo* f, const JugadaLeida& j)
{
    const InfoAgencia& a = agencias_.at(j.agencia);
    const double monto = j.monto;
    FilaDetalle d;
    d.banca = f[0] == a.banca ? a.nombreBanca : ref_.banca(aTexto(f[0]));
    d.agencia = a.nombre;
    d.ticket = aTexto(f[5]);
    d.hora = horasDelDia().hora(f[1]);
    d.numero = numeros_.at(j.numero);
    d.nombre = animales_.value(d.numero);
    d.valor = monto;
    // -0 would share the text of 0.
    d.monto = monto != 0 ? dinero(monto) : formatoNumero(monto, decimales_);
    // Deletion is tested first, so a play marked both ways shows as "Eliminado".
    if (j.eliminada)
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
    return d;
}

CuentaVentas::CuentaVentas(const LectorVentas& lector, const ReferenciaMonitor& resultados,
                           const SeleccionSorteo& seleccion)
    : lector_(lector), resultados_(resultados), sel_(seleccion)
{
    // Each bank gets its row up front, so one without plays still comes out, with zeros.
    for (const BancaMonitor& b : lector.referencia().bancas())
        r_.acumulados.append({b.codigo});
}

// Answers a yes-or-no about a draw and remembers it: 1 for yes, -1 for no, while entries added by
// the resize start at 0. elegido picks the question: whether this is the chosen draw, or whether
// it has a result in this game.
bool CuentaVentas::conocerSorteo(int sorteo, QVector<signed char>& marcas, bool elegido)
{
    if (sorteo >= marcas.size())
        marcas.resize(lector_.cuantosSorteos());
    const QString& codigo = lector_.codigoSorteo(sorteo);
    const bool si = elegido ? codigo == sel_.sorteo : resultados_.hayResultado(sel_.juego, codigo);
    marcas[sorteo] = si ? 1 : -1;
    return si;
}

void CuentaVentas::detalle(FilaDetalle fila, int numero)
{
    numeroDetalle_.append(numero);
    r_.detalle.append(std::move(fila));
}

void CuentaVentas::resumen(const JugadaLeida& j, const InfoAgencia& a, double comision,
                           const Campo* f)
{
    // filaNumero_ leads from a number's index to its row in r_.numeros, with -1 for no row yet; it
    // has to reach this index before it is read. filaAgencia_ works the same way below.
    while (filaNumero_.size() <= j.numero)
        filaNumero_.append(-1);
    int& filaNumero = filaNumero_[j.numero];
    if (filaNumero < 0) {
        filaNumero = r_.numeros.size();
        r_.numeros.append({lector_.numero(j.numero), lector_.animal(j.numero), QString(), 0, 0.0});
    }
    FilaNumero& fila = r_.numeros[filaNumero];
    // Rounded at each addition, whereas the agency and draw totals below add the amounts as they
    // come.
    fila.valor = sumarRedondeado(fila.valor, j.monto);
    ++fila.jugadas;

    while (filaAgencia_.size() <= j.agencia)
        filaAgencia_.append(-1);
    int& filaAgencia = filaAgencia_[j.agencia];
    if (filaAgencia < 0) {
        filaAgencia = r_.agencias.size();
        r_.filaAgencia.insert(a.clave, filaAgencia);
        r_.agencias.append(
            {aTexto(f[0]), aTexto(f[2]), aTexto(f[3]), aTexto(f[4]), 0, 0.0, a.nombre,
             f[0] == a.banca ? a.nombreBanca : lector_.referencia().banca(aTexto(f[0])), a.clave});
    }
    ResumenAgencia& ag = r_.agencias[filaAgencia];
    ++ag.jugadas;
    ag.monto += j.monto;

    ++r_.jugadasSorteo;
    r_.brutaSorteo += j.monto;
    r_.comisionSorteo += comision;
}

QVector<int> CuentaVentas::rangosNumeros() const
{
    return rangos(lector_.numeros());
}

// Puts detail and number rows in number order. Agency rows stay where they are, because
// r_.filaAgencia points at them; their order goes into ordenAgencias instead. When filaDetalleDe
// is given, its entry i receives the new row of the detail that was added i-th.
void CuentaVentas::ordenar(QVector<int>* filaDetalleDe)
{
    const QVector<int> rangoNumero = rangosNumeros();
    QVector<FilaDetalle> detalle;
    // Room for a live day's next plays without moving every row.
    detalle.reserve(r_.detalle.size() + r_.detalle.size() / 8 + 64);
    const QVector<int> orden = ordenEstable(numeroDetalle_, rangoNumero);
    if (filaDetalleDe)
        filaDetalleDe->resize(orden.size());
    for (int i : orden) {
        if (filaDetalleDe)
            (*filaDetalleDe)[i] = detalle.size();
        detalle.append(std::move(r_.detalle[i]));
        detalle.last().orden = rangoNumero.at(numeroDetalle_.at(i));
    }
    r_.detalle = std::move(detalle);

    // filaNumero_ leads from number to row, and the sort needs the number of each row, so the map
    // is inverted here.
    QVector<int> numeroFila(r_.numeros.size());
    for (int n = 0; n < filaNumero_.size(); ++n)
        if (filaNumero_.at(n) >= 0)
            numeroFila[filaNumero_.at(n)] = n;
    const QVector<FilaNumero> numeros = std::move(r_.numeros);
    r_.numeros.clear();
    r_.numeros.reserve(numeros.size());
    for (int i : ordenEstable(numeroFila, rangoNumero)) {
        FilaNumero fila = numeros.at(i);
        fila.monto = QString::number(fila.valor, 'f', 2);
        fila.orden = rangoNumero.at(numeroFila.at(i));
        r_.numeros.append(fila);
    }

    QVector<QString> claves;
    QVector<int> filas;
    for (int i = 0; i < r_.agencias.size(); ++i) {
        claves.append(r_.agencias.at(i).clave);
        filas.append(i);
    }
    const QVector<int> rangoClave = rangos(claves);
    for (int i = 0; i < r_.agencias.size(); ++i)
        r_.agencias[i].orden = rangoClave.at(i);
    r_.ordenAgencias = ordenEstable(filas, rangoClave);
}

void CuentaVentas::cifras()
{
    r_.ventaNetaSorteo = r_.brutaSorteo - r_.comisionSorteo;
    r_.conResultado = resultados_.hayResultado(sel_.juego, sel_.sorteo);
    r_.decimales = sel_.decimales;
    // With 1000 sold in drawn draws and 200 in the chosen one, the day's gross is 1000 if the
    // chosen draw has a result, since its 200 are part of the 1000, and 1200 if it has none.
    // Prizes come from the drawn draws in both cases.
    if (r_.conResultado) {
        // The chosen draw is already among the drawn ones.
        r_.brutaGeneral = r_.brutaJugados;
        r_.comisionGeneral = r_.comisionJugados;
        r_.ganador = resultados_.resultado(sel_.juego, sel_.sorteo);
        r_.animalGanador = lector_.referencia().animal(sel_.juego, r_.ganador);
    } else {
        r_.brutaGeneral = r_.brutaJugados + r_.brutaSorteo;
        r_.comisionGeneral = r_.comisionJugados + r_.comisionSorteo;
    }
    r_.netaGeneral = r_.brutaGeneral - r_.comisionGeneral;
    r_.premiosGeneral = r_.premiosJugados;
    r_.utilidadGeneral = r_.netaGeneral - r_.premiosGeneral;
}

// Moves r_ out, so nothing should be added to or read from the count afterwards.
PasadaVentas CuentaVentas::terminar(QVector<int>* filaDetalleDe)
{
    ordenar(filaDetalleDe);
    cifras();
    return std::move(r_);
}

} // namespace lecturaventas

QString horaVenta(const QString& texto)
{
    const QTime hora = QTime::fromString(texto, QStringLiteral("hh:mm:ss"));
    return hora.isValid() ? QLocale::c().toString(hora, QStringLiteral("h:mm ap")) : QString();
}

double sumarRedondeado(double anterior, double monto)
{
    const double suma = monto + anterior;
    // Sums of whole cents, the common case: the rounding is the nearest cent, and the
    // double nearest k/100 is what reading the two-decimal text k/100 gives.
    const double centimos = suma * 100;
    // 0.1 + 0.2 gives 0.30000000000000004, which is 30 cents to within the tolerance, and k /
    // 100.0 returns 0.3. The drift of many additions therefore does not build up.
    const double k = std::nearbyint(centimos);
    if (std::fabs(centimos - k) < 1e-3 && std::fabs(k) < 1e15)
        return k / 100.0;
    // Away from an exact tie (an odd number of eighths) a value has one correct
    // two-decimal rounding, which to_chars finds without Qt's buffers; ties and huge
    // values keep Qt's own rule.
    const double octavos = suma * 8;
    // 0.125 is such a tie: 0.125 * 8 = 1, whole and odd, so QString rounds it. 0.126 * 8 = 1.008
    // is not whole, and to_chars gives 0.13.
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

namespace {

// A deleted play of the chosen draw still gets its detail row, while one of another draw is
// dropped at once. The number is looked up just for plays of the chosen draw, the ones that get a
// detail row.
void contarLinea(LectorVentas& lector, CuentaVentas& cuenta, const Campo* f)
{
    // A play that counts neither for the chosen draw nor as drawn needs no lookup.
    const int sorteo = lector.sorteo(f[6]);
    const bool del = cuenta.delSorteo(sorteo);
    if (!del && (f[10] == QLatin1String("E") || !cuenta.jugado(sorteo)))
        return;
    const JugadaLeida j = lector.leer(f, sorteo, del);
    if (del)
        cuenta.detalle(lector.detalle(f, j), j.numero);
    cuenta.contar(j, [f] { return f; });
}

} // namespace

PasadaVentas pasarVentas(const QByteArray& bytes, const ReferenciaMonitor& referencia,
                         const SeleccionSorteo& seleccion)
{
    LectorVentas lector(referencia, seleccion.juego, seleccion.decimales);
    CuentaVentas cuenta(lector, referencia, seleccion);
    Campo campos[camposVenta];
    const char* linea = bytes.constData();
    const char* fin = linea + bytes.size();
    while (linea < fin) {
        const char* salto =
            static_cast<const char*>(std::memchr(linea, '\n', size_t(fin - linea)));
        const char* corte = salto ? salto : fin;
        // Lines short of the layout are no play.
        if (corte > linea && cortarLinea(linea, corte, campos, camposVenta) >= camposVenta)
            contarLinea(lector, cuenta, campos);
        // Steps past the newline. After a last line without one this is fin + 1, which ends the
        // loop.
        linea = corte + 1;
    }
    return cuenta.terminar();
}

PasadaVentas pasarVentas(const QString& texto, const ReferenciaMonitor& referencia,
                         const SeleccionSorteo& seleccion)
{
    // Characters past Latin-1 cannot come in a reply; as '?' they still fail to match.
    return pasarVentas(texto.toLatin1(), referencia, seleccion);
}
