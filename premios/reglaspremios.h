#pragma once

// The prize dialog's rules that need no widget: how a typed number is confirmed, how a
// result reads on screen, the request URLs, and which table row a late reply may touch.

#include <QDate>
#include <QString>
#include <QStringList>

enum class ValidezNumero { Valido, FaltanDigitos, SinAnimal };

// The number as Enter leaves it: above zero it gets at least two digits ("5" -> "05");
// "0", "00" and text that is not a number stay as they are.
QString numeroConfirmado(const QString& texto);

// Animal games ("A") need a number with an animal name unless the game's flag is set;
// every other type needs at least three characters.
ValidezNumero validarNumero(const QString& numero, const QString& tipo, const QString& marca,
                            const QString& nombreAnimal);

// The "Resultado" cell of the draw table: number + "-" + name, except for games of flag
// "X" or type "T", which show the bare number.
QString resultadoEnTabla(const QString& numero, const QString& marca, const QString& tipo,
                         const QString& nombreAnimal);

// The pending result of a computation: the animal name joins only when the flag is empty.
QString resultadoCalculado(const QString& numero, const QString& marca,
                           const QString& nombreAnimal);
// The result being published: the animal name joins unless the flag is "X".
QString resultadoPublicado(const QString& numero, const QString& marca,
                           const QString& nombreAnimal);

// "Deshacer" needs the account to be root or to hold the undo code "23".
bool puedeDeshacer(const QStringList& permisos);

// The number of a shown result: the text before its first "-".
QString numeroDeResultado(const QString& resultado);

// What the draw table shows: whose draws, of which day, one draw code per row.
struct VistaSorteos {
    QString juego;
    QDate fecha;
    QStringList sorteos;
};

// The draw a publication or undo was sent for.
struct DestinoSorteo {
    QString juego;
    QDate fecha;
    int fila = -1;
    QString sorteo;
    QString resultado; // what the row shows once published
};

// The row the reply may change: the one it was sent for while the table still shows
// that game, day and draw there; -1 once the table moved on.
int filaDestino(const DestinoSorteo& destino, const VistaSorteos& vista);
