/*
 * Writes the small day as SQL text, has one server load it into a database and starts each test's
 * own server from that database. The text and the seeded server are made on first use and kept in
 * function statics, so the first call of iniciar costs two server objects and later calls one. The
 * remaining two functions leave HTTP aside and work on the database at the server's rutaBase,
 * which lets a test check or change what no route offers.
 */
#include "diapequeno.h"

#include "tests/support/archivosprueba.h"
#include "tests/support/basesprueba.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <QVariant>

namespace diapequeno {

QString sql()
{
    // The two passwords are hashed inside the initialiser, so that cost is paid once per program.
    // The first literal uses %2 twice, which gives 'limitado' and 'sinacceso' the same password.
    // The arg call binds before the +, so the raw block below is never scanned for markers.
    // Figures to rely on: today 01 in A1/S1 holds 1000 + 2000 = 3000 cents, play 4 (400) being
    // deleted; yesterday play 8 won 1000 * 3000 / 100 = 30000 and is paid, while play 10 won 400 *
    // 30 = 12000 and is not.
    static const QString guion = [] {
        const QString jefe = ServidorReferencia::hashClave(claveJefe);
        const QString limitado = ServidorReferencia::hashClave(claveLimitado);
        return QStringLiteral("INSERT INTO usuarios VALUES ('jefe', '%1', 'Super Banca Ñandú', "
                              "'X', 'root', 'root', "
                              "'r1,r2', 'SBX', 'A1,T3');\n"
                              "INSERT INTO usuarios VALUES ('limitado', '%2', 'Operador', 'X', "
                              "'21,22', 'T3', '', "
                              "'SBX', 'T3');\n"
                              "INSERT INTO usuarios VALUES ('sinacceso', '%2', 'Cajero', '', '21', "
                              "'A1', '', '', '');\n")
                   .arg(jefe, limitado) +
               QStringLiteral(R"SQL(
INSERT INTO juegos VALUES ('A1', 'Animalitos', '', 'A', '0,00,01,02,03', 'Delfín,Ballena,Carnero,Toro,Ciempiés', 100, 3000, 1, 'X', 'res_a1', 1);
INSERT INTO juegos VALUES ('T3', 'Triplón', 'X', 'T', '', '', 200, 100000, 1, '', '', 2);
INSERT INTO juegos VALUES ('Z9', 'Retirado', '', 'A', '01,02', 'Uno,Dos', 100, 3000, 0, 'X', 'res_z9', 3);
INSERT INTO sorteos VALUES ('A1', 'S2', '11 AM', '11:00:00');
INSERT INTO sorteos VALUES ('A1', 'S1', '10 AM', '10:00:00');
INSERT INTO sorteos VALUES ('A1', 'S3', '1 PM', '13:00:00');
INSERT INTO sorteos VALUES ('T3', 'M1', 'Mediodía', '12:00:00');
INSERT INTO sorteos VALUES ('Z9', 'Q1', '9 AM', '09:00:00');
INSERT INTO bancas VALUES ('B1', 'Banca Uno', 1);
INSERT INTO bancas VALUES ('B2', 'Banca Dos', 1);
INSERT INTO bancas VALUES ('B3', 'Banca Cerrada', 0);
INSERT INTO agencias VALUES ('B1', '01', '001', '01', 'Agencia Ñ');
INSERT INTO agencias VALUES ('B1', '01', '002', '01', 'Agencia Sur');
INSERT INTO agencias VALUES ('B2', '02', '001', '01', 'Agencia Este');
INSERT INTO comisiones VALUES ('B1', '01', '001', '01', 'A1', 10);
INSERT INTO comisiones VALUES ('B1', '01', '001', '01', 'T3', 5);
INSERT INTO comisiones VALUES ('B1', '01', '002', '01', 'A1', 12);
INSERT INTO comisiones VALUES ('B2', '02', '001', '01', 'A1', 15);
INSERT INTO comisiones VALUES ('B2', '02', '001', '01', 'T3', 8);
INSERT INTO porcentajes_superbanca VALUES ('SBX', 'B1', 'A1', 10, 50);
INSERT INTO porcentajes_superbanca VALUES ('SBX', 'B1', 'T3', 5, 20);
INSERT INTO porcentajes_superbanca VALUES ('SBX', 'B2', 'A1', 15, 40);
INSERT INTO porcentajes_superbanca VALUES ('OTRA', 'B3', 'A1', 10, 10);
INSERT INTO jugadas VALUES (1, '2026-03-10', '09:00:00', 'B1', '01', '001', '01', '1', 'A1', 'S1', '01', 1000, 0, 0, 0);
INSERT INTO jugadas VALUES (2, '2026-03-10', '09:05:00', 'B1', '01', '001', '01', '1', 'A1', 'S1', '02', 500, 0, 0, 0);
INSERT INTO jugadas VALUES (3, '2026-03-10', '09:10:00', 'B1', '01', '002', '01', '2', 'A1', 'S1', '01', 2000, 0, 0, 0);
INSERT INTO jugadas VALUES (4, '2026-03-10', '09:20:00', 'B2', '02', '001', '01', '3', 'A1', 'S1', '01', 400, 0, 1, 0);
INSERT INTO jugadas VALUES (5, '2026-03-10', '09:30:00', 'B2', '02', '001', '01', '4', 'A1', 'S2', '00', 800, 0, 0, 0);
INSERT INTO jugadas VALUES (6, '2026-03-10', '10:30:00', 'B1', '01', '001', '01', '5', 'T3', 'M1', '123', 200, 0, 0, 0);
INSERT INTO jugadas VALUES (7, '2026-03-10', '10:40:00', 'B2', '02', '001', '01', '6', 'T3', 'M1', '123', 300, 0, 0, 0);
INSERT INTO jugadas VALUES (8, '2026-03-09', '09:00:00', 'B1', '01', '001', '01', '1', 'A1', 'S1', '03', 1000, 30000, 0, 1);
INSERT INTO jugadas VALUES (9, '2026-03-09', '09:10:00', 'B1', '01', '002', '01', '2', 'A1', 'S1', '02', 600, 0, 0, 0);
INSERT INTO jugadas VALUES (10, '2026-03-09', '09:40:00', 'B1', '01', '002', '01', '3', 'A1', 'S2', '00', 400, 12000, 0, 0);
INSERT INTO resultados VALUES ('2026-03-09', 'A1', 'S1', '03', '10:05:00');
INSERT INTO resultados VALUES ('2026-03-09', 'A1', 'S2', '00', '11:04:00');
)SQL");
    }();
    return guion;
}

// The result comes back whether or not the server started, so callers check iniciado() before
// using it.
std::unique_ptr<ServidorReferencia> iniciar(const QStringList& argumentos, int descriptores,
                                            const QString& programa)
{
    // Seeded once per test program, then copied for every server.
    static std::unique_ptr<ServidorReferencia> plantilla;
    // The seeding server is stopped as soon as it has loaded the script, but its object stays in
    // the static because every later call asks it for rutaBase().
    if (!plantilla) {
        OpcionesReferencia o;
        o.demo = false;
        o.sql = sql();
        o.reloj = reloj;
        plantilla = std::make_unique<ServidorReferencia>(o);
        plantilla->detener();
    }
    // The script is not set here: the rows come from baseInicial. The clock is set again because
    // it belongs to the process and not to the database.
    OpcionesReferencia o;
    o.demo = false;
    o.reloj = reloj;
    o.baseInicial = plantilla->rutaBase();
    o.argumentos = argumentos;
    o.binario = programa;
    o.descriptores = descriptores;
    return std::make_unique<ServidorReferencia>(o);
}

int filas(const ServidorReferencia& servidor, const QString& tabla, const QString& donde)
{
    return AlmacenServidor(servidor.rutaBase()).cuantas(tabla, donde);
}

// The connection name is fixed, so two calls must not overlap; each one removes it before
// returning.
bool ejecutar(const ServidorReferencia& servidor, const QString& sql)
{
    bool bien = false;
    {
        // The inner block makes the database handle and the query go out of scope before
        // removeDatabase, which Qt requires: a connection removed while a handle is alive is
        // reported as still in use. When the open fails the statement is not tried and the result
        // stays false.
        QSqlDatabase db = basesprueba::abrir(servidor.rutaBase(), QStringLiteral("diapequeno"));
        bien = db.isOpen() && QSqlQuery(db).exec(sql);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("diapequeno"));
    return bien;
}

} // namespace diapequeno
