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

// The calling thread's connection, opened on first use. Outside a transaction, a
// connection that failed to open is opened again (after a short pause that grows while
// it keeps failing), and one that failed a statement is checked and reopened when
// broken, so a database that comes back is used again; meanwhile it is closed and every
// statement fails.
QSqlDatabase conexion();

// A statement failed outside preparar/ejecutar: check the connection before its next use.
void revisarConexion();

// Prepare `sql` on the thread's connection and bind `valores` in order.
QSqlQuery preparar(const QString& sql, std::initializer_list<QVariant> valores = {});

// Prepare, bind and run; false when preparing or running failed.
bool ejecutar(QSqlQuery& consulta);

// "?,?,?" for an IN list of n bound values.
QString marcadores(int n);

} // namespace basedatos

// A write transaction (on SQLite it takes the write lock at once), or a read of one
// snapshot. Rolls back unless confirmed.
class Transaccion {
public:
    enum Tipo { escritura, lectura };
    explicit Transaccion(Tipo tipo = escritura);
    ~Transaccion();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;

    bool iniciada() const { return activa; }
    bool confirmar();

private:
    bool activa = false;
};
