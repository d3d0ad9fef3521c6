#pragma once

// The automatic awarding's rules without any widget: the script queue and its tick rule,
// and the matching of result-file lines against the day's draws and results.

#include "guiones/guionesauto.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>

// The script name comes from the server and names both a program argument and a file
// the dialog deletes: only a bare file name of the working directory is taken.
bool nombreScriptValido(const QString& script);

// Awarded automatically and with a usable script name: it gets a queue entry, and its
// result file is read and deleted.
bool juegoConScript(const JuegoAuto& juego);

QString archivoScript(const JuegoAuto& juego);     // script + ".py"
QString archivoResultados(const JuegoAuto& juego); // script + ".txt"

// script + ".py" of every automatic game with a usable name, in order.
QStringList colaDeScripts(const QVector<JuegoAuto>& juegos);

// The queue without the time rule outside 08:30:00 - 21:00:00 (both ends excluded).
bool horaDeScripts(const QTime& hora);

// What one tick does with the queue: close the script still open, or start the next.
enum class PasoCola { Ninguno, Cerrar, Iniciar };
struct DecisionCola {
    PasoCola paso = PasoCola::Ninguno;
    QString script;
};
// Moves `indice` as the tick does: kept on a close, one on after a start, back to 0
// past the end.
DecisionCola pasoCola(const QStringList& cola, int* indice, bool procesoAbierto);

QString etiquetaPendiente(const SorteoAuto& sorteo); // nombreJuego + "-" + nombreSorteo

// Column texts of a result row.
QString textoSorteoResultado(const ResultadoAuto& r);
QString textoResultado(const ResultadoAuto& r);
QString textoHoraCalculo(const ResultadoAuto& r);

// Sets each draw's result from the results (a later one for the same draw wins) and
// returns the labels of the draws still without one, in draw order.
QStringList marcarPendientes(QVector<SorteoAuto>* sorteos,
                             const QVector<ResultadoAuto>& resultados);

// The lines of a result file to award: none unless the first line is `hoy` as
// "yyyy-MM-dd" and there is a second one.
QStringList lineasVigentes(const QStringList& lineas, const QDate& hoy);

// Whether the server already reports a result for this game and draw; the two codes
// are compared each on its own.
bool yaPremiado(const QVector<ResultadoAuto>& resultados, const QString& juego,
                const QString& sorteo);

// The results to send from a file's lines, in order: lines of fewer than three fields,
// draws the server already reports and empty numbers are skipped.
QVector<Premiacion> premiacionesDe(const QStringList& lineas,
                                   const QVector<ResultadoAuto>& resultados,
                                   const QVector<SorteoAuto>& sorteos);
