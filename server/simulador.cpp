/*
 * Sells invented tickets from a background thread, so that sales keep arriving during the day.
 * iniciar seeds the generator and starts the loop; each round waits a random time and then writes
 * one ticket of one to three plays, all in a single transaction. The mutex guards only the stop
 * flag and is free while the database is at work. detener raises that flag, wakes the loop and
 * joins the thread, and the destructor does the same.
 */
#include "simulador.h"

#include "basedatos.h"
#include "numeroganador.h"
#include "reloj.h"

#include <QStringList>
#include <QVector>

#include <random>

namespace {

struct SorteoAbierto {
    QString juego, sorteo, tipo;
    QStringList numeros;
};

struct Agencia {
    QString banca, parte2, parte3, parte4;
};

// Seeded before the thread starts and then drawn from by the loop's thread, which is why it has no
// lock.
std::mt19937_64 azar;

// Both ends are included: entre(0, 8) takes a remainder by 9 and gives 0 to 8. hasta must not be
// below desde; with hasta = desde - 1 the divisor would be zero.
int entre(int desde, int hasta)
{
    return desde + static_cast<int>(azar() % static_cast<std::uint64_t>(hasta - desde + 1));
}

} // namespace

// Anything up to 50 ms becomes 50, so a zero or negative interval cannot turn the loop into a busy
// one.
Simulador::Simulador(int intervaloMs) : intervalo(intervaloMs > 50 ? intervaloMs : 50) {}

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
        std::lock_guard<std::mutex> bloqueo(mutex);
        // Set under the mutex so the change cannot fall between the loop's check of the flag and
        // its going to sleep, which would lose the wake-up.
        parar = true;
    }
    aviso.notify_all();
    // Not joinable when iniciar was never called or the thread was already joined, so calling this
    // again from the destructor does nothing.
    if (hilo.joinable()) {
        hilo.join();
    }
}

void Simulador::bucle()
{
    std::unique_lock<std::mutex> bloqueo(mutex);
    while (!parar) {
        // An interval of 1000 waits 500 to 1500 ms, 1000 on average.
        const auto espera = std::chrono::milliseconds(intervalo / 2 + entre(0, intervalo));
        if (aviso.wait_for(bloqueo, espera, [this] { return parar; })) {
            break;
        }
        // Released during the sale so detener can raise the flag without waiting for the database;
        // the while condition sees it after the lock is retaken. A failed sale is not retried, the
        // next round simply tries a new one.
        bloqueo.unlock();
        venderTicket(azar());
        bloqueo.lock();
    }
}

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

    // Ticket numbers start at 1 for each date. The cast compares them as numbers; as text "9"
    // would rank above "10".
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
    // With ten open draws the remainder is by 6, so one of the first six in time order is picked;
    // with two, one of those two.
    const SorteoAbierto& s =
        sorteos.at(static_cast<int>(sorteoAzar % static_cast<unsigned long long>(alcance)));
    // Repeated amounts weigh double: 500 and 1000 each come up twice in nine.
    static const qint64 montos[] = {100, 200, 500, 500, 1000, 1000, 2000, 5000, 10000}; // cents
    const int jugadas = entre(1, 3);
    QSqlQuery alta = basedatos::preparar(
        QStringLiteral("INSERT INTO jugadas (id, fecha, hora, banca, parte2, "
                       "parte3, parte4, ticket, juego, sorteo, "
                       "numero, monto) VALUES ((SELECT COALESCE(MAX(id), 0) + 1 "
                       "FROM jugadas), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < jugadas; ++i) {
        // A game without a number list gets three digits, zero-padded: 7 becomes "007".
        const QString numero =
            s.numeros.isEmpty() ? QStringLiteral("%1").arg(entre(0, 999), 3, 10, QLatin1Char('0'))
                                : s.numeros.at(entre(0, s.numeros.size() - 1));
        // Bound by position, so this order must match the column list after id. Executing the
        // query restarts the positions, which lets the next play reuse it.
        for (const QVariant& v :
             {QVariant(dia), QVariant(hora), QVariant(a.banca), QVariant(a.parte2),
              QVariant(a.parte3), QVariant(a.parte4), QVariant(ticket), QVariant(s.juego),
              QVariant(s.sorteo), QVariant(numero), QVariant(montos[entre(0, 8)])}) {
            alta.addBindValue(v);
        }
        if (!basedatos::ejecutar(alta)) {
            return false;
        }
    }
    return t.confirmar();
}
