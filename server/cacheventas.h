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

} // namespace cacheventas
