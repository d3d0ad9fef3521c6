#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <initializer_list>

// One connection per thread: each HTTP worker, the simulator and the start-up code
// open their own, all on the same SQLite file or PostgreSQL database.
namespace basedatos {

// A SQLite file.
void fijarRuta(const QString& ruta);
// A SQLite file or a postgresql:// URI; false with `error` filled when it cannot be read.
bool fijarDestino(const QString& texto, QString* error);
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

// A write transaction (on SQLite it takes the write lock at once). Rolls back unless
// confirmed.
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

// A read transaction: every statement in it reads the same snapshot. Ends on
// destruction.
class Lectura {
public:
    Lectura();
    ~Lectura();
    Lectura(const Lectura&) = delete;
    Lectura& operator=(const Lectura&) = delete;

    bool iniciada() const { return activa; }

private:
    bool activa = false;
};
