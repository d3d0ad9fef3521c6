#include "cacheventas.h"

#include "basedatos.h"
#include "sentencias.h"

#include <condition_variable>
#include <list>
#include <mutex>
#include <unordered_map>

namespace cacheventas {

namespace {

struct Entrada {
    QString clave;
    qint64 version = -1;
    std::shared_ptr<const QByteArray> cuerpo = nullptr;
    bool leyendo = false;
};

using Lista = std::list<Entrada>;

std::mutex mutex;
std::condition_variable leido;
// Replies kept, most recently used first, found through the index; at most so many
// entries and bytes in all.
Lista entradas;
std::unordered_map<QString, Lista::iterator> indice;
Limites limites;
qint64 bytes = 0;

qint64 tamano(const Entrada& e)
{
    return e.cuerpo ? e.cuerpo->size() : 0;
}

Lista::iterator buscar(const QString& clave)
{
    const auto i = indice.find(clave);
    return i == indice.end() ? entradas.end() : i->second;
}

void fijarCuerpo(Entrada& e, std::shared_ptr<const QByteArray> cuerpo)
{
    bytes -= tamano(e);
    e.cuerpo = std::move(cuerpo);
    bytes += tamano(e);
}

Lista::iterator quitar(Lista::iterator i)
{
    bytes -= tamano(*i);
    indice.erase(i->clave);
    return entradas.erase(i);
}

// Drops the least recently used replies until both bounds hold. The most recent one
// stays, and so do those being read, which others wait for.
void recortar()
{
    auto i = entradas.end();
    while ((bytes > limites.bytes || static_cast<qint64>(entradas.size()) > limites.entradas) &&
           i != entradas.begin()) {
        --i;
        if (i == entradas.begin()) {
            break;
        }
        if (!i->leyendo) {
            i = quitar(i);
        }
    }
}

std::shared_ptr<const QByteArray> leer(const QString& dia, const QString& juego)
{
    QSqlQuery q = basedatos::preparar(sentencias::ventasDelJuego(), {dia, juego});
    if (!basedatos::ejecutar(q)) {
        return nullptr;
    }
    auto texto = std::make_shared<QByteArray>();
    while (q.next()) {
        *texto += q.value(0).toByteArray();
        *texto += '\n';
    }
    if (texto->isEmpty()) {
        *texto = QByteArrayLiteral("\n");
    }
    return texto;
}

} // namespace

std::shared_ptr<const QByteArray> ventas(const QDate& fecha, const QString& juego)
{
    const QString dia = fecha.toString(QStringLiteral("yyyy-MM-dd"));
    const QString clave = dia + QLatin1Char(' ') + juego;
    // The counter and the lines come from one snapshot.
    Transaccion lectura(Transaccion::lectura);
    if (!lectura.iniciada()) {
        return nullptr;
    }
    QSqlQuery v = basedatos::preparar(
        QStringLiteral("SELECT version FROM versiones_ventas WHERE fecha = ? AND juego = ?"),
        {dia, juego});
    if (!basedatos::ejecutar(v)) {
        return nullptr;
    }
    const qint64 version = v.next() ? v.value(0).toLongLong() : 0;
    v.finish();

    std::unique_lock<std::mutex> bloqueo(mutex);
    for (;;) {
        auto i = buscar(clave);
        if (i == entradas.end() || i->version != version) {
            break; // nobody has this version: read it here
        }
        if (!i->leyendo) {
            entradas.splice(entradas.begin(), entradas, i);
            return i->cuerpo;
        }
        leido.wait(bloqueo);
    }
    auto i = buscar(clave);
    if (i == entradas.end()) {
        entradas.push_front(Entrada{clave});
        i = entradas.begin();
        indice.emplace(clave, i);
    }
    // An older reading of another version may still be running; its result is dropped.
    i->version = version;
    fijarCuerpo(*i, nullptr);
    i->leyendo = true;
    bloqueo.unlock();

    std::shared_ptr<const QByteArray> cuerpo = leer(dia, juego);

    bloqueo.lock();
    i = buscar(clave);
    if (i != entradas.end() && i->version == version) {
        if (cuerpo) {
            fijarCuerpo(*i, cuerpo);
            i->leyendo = false;
        } else {
            quitar(i);
        }
    }
    recortar();
    leido.notify_all();
    return cuerpo;
}

void fijarLimites(const Limites& nuevos)
{
    std::lock_guard<std::mutex> bloqueo(mutex);
    limites = nuevos;
    recortar();
}

Guardado guardado()
{
    std::lock_guard<std::mutex> bloqueo(mutex);
    return Guardado{static_cast<qint64>(entradas.size()), bytes};
}

} // namespace cacheventas
