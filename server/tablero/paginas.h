#pragma once

#include "tablero/cifras.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// The dashboard's pages and its JSON, from figures already summed. Every text that
// comes from the database is escaped here.
namespace tablero {

QString escaparHtml(const QString& texto);
QString escaparJson(const QString& texto);
// The monitor's money format: 1234.5 -> "1,234.50", -1500 -> "-1,500.00".
QString dinero(double valor);
// Plays as the monitor counts them: 1234 -> "1,234".
QString entero(qint64 valor);

struct Celda {
    QString texto;
    QString clase;  // "negativo" for a loss, "numero" for figures
    QString enlace; // a link within the dashboard, or empty
};
using Fila = QVector<Celda>;

// The rows of the three tables and the day's figures, as both the page and the live
// update show them.
struct Vista {
    QVector<Fila> sorteos;
    QVector<Fila> bancas;
    QVector<Fila> riesgo;
    Fila general; // gross, commission, net, prizes, profit
};
Vista vista(const CifrasDia& d);

struct DatosPanel {
    QString login;
    QString csrf;
    QVector<Juego> juegos; // the ones the account may see
    CifrasDia dia;
    QString cursor;
};

QByteArray paginaEntrada(const QString& token, const QString& aviso);
QByteArray paginaPanel(const DatosPanel& d);
QByteArray paginaAviso(const QString& titulo, const QString& texto);
QByteArray json(const CifrasDia& d, const QString& cursor);
QByteArray jsonSinCambios(const QString& cursor);

// Served as files: no script or style sits inside a page.
QByteArray guion();
QByteArray estilo();
// Without one the browser asks for /favicon.ico on every page and logs its 404.
QByteArray icono();

} // namespace tablero
