/*
 * Sells made-up tickets at irregular intervals from a background thread. iniciar() seeds the
 * generator and starts bucle(), which sleeps, then calls venderTicket() to build and register one
 * ticket inside a single transaction. The mutex and condition variable guard only the stop flag,
 * so detener() can cut a sleep short but waits for a ticket in progress. Totals of sold and
 * rejected plays are kept across tickets and printed once the thread has ended.
 */
#include "simulador.h"

#include "basedatos.h"
#include "numeroganador.h"
#include "reloj.h"
#include "venta.h"

#include <QStringList>
#include <QVector>

#include <cstdio>
#include <random>

namespace {

struct SorteoAbierto {
    QString juego, sorteo, tipo;
    QStringList numeros;
};

struct Agencia {
    QString banca, parte2, parte3, parte4;
};

// Has no lock: it is seeded before the thread starts, and bucle() then draws from it on that
// thread.
std::mt19937_64 azar;

// Both ends are included: entre(1, 3) takes the remainder by 3 and adds 1. Needs desde <= hasta,
// since an empty range could make the divisor zero.
int entre(int desde, int hasta)
{
    return desde + static_cast<int>(azar() % static_cast<std::uint64_t>(hasta - desde + 1));
}

// A few numbers of each game are the favourites: a third of the plays go to them, so
// that their limits are reached within a day.
QString numeroAlAzar(const QStringList& numeros)
{
    // An empty list means a three-digit game, so 7 becomes "007"; otherwise the first three
    // entries, or fewer if the list is shorter, are the favourites.
    if (entre(0, 2) == 0) {
        static const QStringList triples{QStringLiteral("000"), QStringLiteral("123"),
                                         QStringLiteral("777")};
        return numeros.isEmpty() ? triples.at(entre(0, 2))
                                 : numeros.at(entre(0, qMin(2, numeros.size() - 1)));
    }
    return numeros.isEmpty() ? QStringLiteral("%1").arg(entre(0, 999), 3, 10, QLatin1Char('0'))
                             : numeros.at(entre(0, numeros.size() - 1));
}

} // namespace

// The floor also keeps the range of the random wait valid for a zero or negative interval.
Simulador::Simulador(int intervaloMs) : intervalo(intervaloMs > 50 ? intervaloMs : 50) {}

// Destroying a std::thread that is still joinable would end the process.
Simulador::~Simulador()
{
    detener();
}

void Simulador::iniciar()
{
    azar.seed(numeroganador::semilla() ^ 0x5eedULL);
    hilo = std::thread([this] { bucle(); });
}

void Simulador::detener()
{
    {
        // Setting the flag under the mutex keeps the notice from falling between the loop's check
        // and its wait.
        std::lock_guard<std::mutex> bloqueo(mutex);
        parar = true;
    }
    aviso.notify_all();
    // False on a second call, so stopping explicitly and then destroying prints the totals once.
    if (hilo.joinable()) {
        hilo.join();
        std::fprintf(stderr, "Simulador: %lld jugadas vendidas, %lld rechazadas por límite\n",
                     static_cast<long long>(vendidas.load()),
                     static_cast<long long>(rechazadas_.load()));
    }
}

void Simulador::bucle()
{
    std::unique_lock<std::mutex> bloqueo(mutex);
    while (!parar) {
        // Between half and one and a half intervals: 1000 gives 500 to 1500 ms.
        const auto espera = std::chrono::milliseconds(intervalo / 2 + entre(0, intervalo));
        if (aviso.wait_for(bloqueo, espera, [this] { return parar; })) {
            break;
        }
        // Released during the sale so that detener() can set the flag without waiting for the
        // database. A failed ticket is simply dropped and the loop goes on.
        bloqueo.unlock();
        venderTicket(azar());
        bloqueo.lock();
    }
}

// sorteoAzar chooses only the draw; agency, numbers and amounts come from azar. True also covers
// having nothing to sell, false a database failure.
bool Simulador::venderTicket(unsigned long long sorteoAzar)
{
    const QDateTime ahora = reloj::ahora();
    const QString dia = ahora.date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString hora = ahora.time().toString(QStringLiteral("HH:mm:ss"));

    // The open draws are read inside the write transaction, so a publication either comes
    // first and closes its draw, or comes after this ticket and awards it.
    Transaccion t;
    if (!t.iniciada()) {
        return false;
    }
    // Open: its time has not come and no result is out (a draw may be published early).
    // Nearest first whatever the game, so every game sells.
    QSqlQuery abiertos = basedatos::preparar(
        QStringLiteral("SELECT g.codigo, s.codigo, g.tipo, g.numeros FROM juegos g "
                       "JOIN sorteos s ON s.juego = g.codigo WHERE g.activo = 1 AND s.hora > ? "
                       "AND NOT EXISTS (SELECT 1 FROM resultados r WHERE r.fecha = ? "
                       "AND r.juego = s.juego AND r.sorteo = s.codigo) "
                       "ORDER BY s.hora, g.codigo"),
        {hora, dia});
    if (!basedatos::ejecutar(abiertos)) {
        return false;
    }
    QVector<SorteoAbierto> sorteos;
    // Skipping empty parts turns an empty column into an empty list, not a list holding one empty
    // number.
    while (abiertos.next()) {
        sorteos.append({abiertos.value(0).toString(), abiertos.value(1).toString(),
                        abiertos.value(2).toString(),
                        abiertos.value(3).toString().split(QLatin1Char(','), Qt::SkipEmptyParts)});
    }
    QSqlQuery lista = basedatos::preparar(
        QStringLiteral("SELECT banca, parte2, parte3, parte4 FROM agencias a "
                       "JOIN bancas b ON b.codigo = a.banca WHERE b.activa = 1"));
    if (!basedatos::ejecutar(lista)) {
        return false;
    }
    QVector<Agencia> agencias;
    while (lista.next()) {
        agencias.append({lista.value(0).toString(), lista.value(1).toString(),
                         lista.value(2).toString(), lista.value(3).toString()});
    }
    if (sorteos.isEmpty() || agencias.isEmpty()) {
        return true; // the day's sales are closed
    }

    // Compared as integers because as text "9" would outrank "10"; the first ticket of a day gets
    // 1.
    QSqlQuery siguiente = basedatos::preparar(
        QStringLiteral(
            "SELECT COALESCE(MAX(CAST(ticket AS INTEGER)), 0) + 1 FROM jugadas WHERE fecha = ?"),
        {dia});
    if (!basedatos::ejecutar(siguiente) || !siguiente.next()) {
        return false;
    }
    const QString ticket = siguiente.value(0).toString();
    siguiente.finish();

    const Agencia& a = agencias.at(entre(0, agencias.size() - 1));
    // The nearest draws sell most.
    const int alcance = qMin(sorteos.size(), 6);
    // With six or more draws open, 14 % 6 = 2 picks the third nearest.
    const SorteoAbierto& s =
        sorteos.at(static_cast<int>(sorteoAzar % static_cast<unsigned long long>(alcance)));
    // 500 and 1000 appear twice, so each comes up in 2 of 9 plays.
    static const qint64 montos[] = {100, 200, 500, 500, 1000, 1000, 2000, 5000, 10000}; // cents
    const int jugadas = entre(1, 3);
    int rechazadasTicket = 0;
    int vendidasTicket = 0;
    for (int i = 0; i < jugadas; ++i) {
        venta::Jugada j{dia,      hora,   a.banca, a.parte2, a.parte3,
                        a.parte4, ticket, s.juego, s.sorteo, numeroAlAzar(s.numeros)};
        j.monto = montos[entre(0, 8)];
        const venta::Desenlace d = venta::registrar(j);
        // A failure abandons the whole ticket before it is confirmed, while a rejected play leaves
        // the others standing.
        if (d == venta::Desenlace::fallo) {
            return false;
        }
        rechazadasTicket += d == venta::Desenlace::rechazada ? 1 : 0;
        vendidasTicket += d == venta::Desenlace::vendida ? 1 : 0;
    }
    if (!t.confirmar()) {
        return false;
    }
    // Added only after the commit, so an abandoned ticket never reaches the totals.
    rechazadas_ += rechazadasTicket;
    vendidas += vendidasTicket;
    return true;
}
