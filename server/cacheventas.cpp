#include "cacheventas.h"

#include "basedatos.h"
#include "motor.h"
#include "sentencias.h"

#include <condition_variable>
#include <list>
#include <map>
#include <mutex>

namespace cacheventas {

namespace {

// Replies kept, most recent first, up to this many bytes in all.
constexpr qint64 bytesGuardados = 96 * 1024 * 1024;

struct Entrada {
    QString clave;
    qint64 version = -1;
    std::shared_ptr<const QByteArray> cuerpo;
    bool leyendo = false;
};

std::mutex mutex;
std::condition_variable leido;
std::list<Entrada> entradas;

std::list<Entrada>::iterator buscar(const QString& clave)
{
    for (auto i = entradas.begin(); i != entradas.end(); ++i) {
        if (i->clave == clave) {
            return i;
        }
    }
    return entradas.end();
}

void recortar()
{
    qint64 total = 0;
    for (auto i = entradas.begin(); i != entradas.end();) {
        total += i->cuerpo ? i->cuerpo->size() : 0;
        if (total > bytesGuardados && !i->leyendo && i != entradas.begin()) {
            total -= i->cuerpo ? i->cuerpo->size() : 0;
            i = entradas.erase(i);
        } else {
            ++i;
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
    Lectura lectura;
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
    }
    // An older reading of another version may still be running; its result is dropped.
    i->version = version;
    i->cuerpo.reset();
    i->leyendo = true;
    bloqueo.unlock();

    std::shared_ptr<const QByteArray> cuerpo = leer(dia, juego);

    bloqueo.lock();
    i = buscar(clave);
    if (i != entradas.end() && i->version == version) {
        if (cuerpo) {
            i->cuerpo = cuerpo;
            i->leyendo = false;
        } else {
            entradas.erase(i);
        }
    }
    recortar();
    leido.notify_all();
    return cuerpo;
}

} // namespace cacheventas
