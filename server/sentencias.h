#pragma once

#include <QString>
#include <QStringList>

// The SQL of every script, apart from the code that binds its values and formats its
// reply; the statements that read or write many plays are also listed by name, so that
// a test can ask the engine how it runs each of them.
// A draw's plays are found through jugadas_por_sorteo (date, game, draw, number): the
// primary key (date, game, time, id) matches a prefix too, and SQLite would take it and
// read the whole day of the game.
namespace sentencias {

// calcularpremios4.php: ? date, game, draw, number.
QString calculoPremios();
// Publication: ? prize of the base, base amount, base amount, date, game, draw, number.
QString premiosPublicados();
// Undo: ? date, game, draw.
QString premiosPagados();
QString premiosACero();
// monitorventas.php: ? date, game.
QString ventasDelJuego();
// monitorcambios.php: the day's counter (? date, game); every play of the day with its
// id (? date, game); the plays changed after a cursor (? date, game, cursor).
QString cursorDelDia();
QString ventasConId();
QString cambiosDesde();

// The other scripts' statements, one each (see the script of the same purpose).
QString sorteosDelDia();
QString resultadosDelDia();
QString bancasActivas();
QString agenciasYComisiones();
QString juegosDelUsuario();
QString sorteosActivos();
QString resultadosDeLaFecha();
QString juegosActivos();
QString sorteosDeJuegosActivos();
QString resultadosDelJuego();
QString ventasPorAgencia();
QString nombresDeJuegos();
QString porcentajesSuperBanca();
QString ventasSuperBanca();
QString cuentaPorLogin();
QString sorteosPasados();

// Every statement above, by name, for the plan tests.
QStringList nombres();
QString porNombre(const QString& nombre);

} // namespace sentencias
