#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <memory>

// The monitor's sales reply of one day and game, shared by every request that asks for
// it while its plays have not changed: a counter kept by triggers in the same
// transaction as each change to the plays tells whether a kept reply still holds, in
// this process or whichever process changed them. Requests that arrive while the reply
// is being read wait for it instead of reading it again.
namespace cacheventas {

// The reply; nullptr when storage failed.
std::shared_ptr<const QByteArray> ventas(const QDate& fecha, const QString& juego);

// How much is kept at most: many tiny replies cost lookups and memory as well as a few
// large ones.
struct Limites {
    qint64 entradas = 4096;
    qint64 bytes = 96 * 1024 * 1024;
};
void fijarLimites(const Limites& limites);

// What is kept now.
struct Guardado {
    qint64 entradas = 0;
    qint64 bytes = 0;
};
Guardado guardado();

} // namespace cacheventas
