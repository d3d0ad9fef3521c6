#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <initializer_list>

// One SQLite connection per thread: each HTTP worker, the simulator and the start-up
// code open their own, all on the same file.
namespace basedatos {

void fijarRuta(const QString& ruta);
QString ruta();

// The calling thread's connection, opened on first use; invalid when the file cannot
// be opened.
QSqlDatabase conexion();

// Prepare `sql` on the thread's connection and bind `valores` in order.
QSqlQuery preparar(const QString& sql, std::initializer_list<QVariant> valores = {});

// Prepare, bind and run; false when preparing or running failed.
bool ejecutar(QSqlQuery& consulta);

// "?,?,?" for an IN list of n bound values.
QString marcadores(int n);

} // namespace basedatos

// A write transaction that takes the write lock at once (BEGIN IMMEDIATE), so two
// writers never deadlock upgrading a read lock. Rolls back unless confirmed.
class Transaccion {
public:
    Transaccion();
    ~Transaccion();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;

    bool iniciada() const { return activa; }
    bool confirmar();

private:
    bool activa = false;
};
