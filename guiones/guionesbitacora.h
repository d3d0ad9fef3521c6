#pragma once

// bitacora.php: the server's audit trail, newest record first, "_FIN_" after the last.

#include "core/solicitud.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QVector>

class QNetworkAccessManager;
class QObject;

struct FiltroBitacora {
    QDate desde;
    QDate hasta;
    QString juego;  // empty: every game
    QString cuenta; // empty: every account
};

struct RegistroBitacora {
    qint64 id = 0;
    QDateTime momento;
    QString fechaNegocio;
    QString cuenta;
    QString direccion;
    QString accion;
    QString juego;
    QString fecha;
    QString sorteo;
    QString antes;
    QString despues;
    QString desenlace;
    double premios = 0;
    QString hash;
};

QUrl urlBitacora(const FiltroBitacora& filtro);

// The records of a reply, in its order; lines with too few fields are skipped. `completa`
// tells whether the closing "_FIN_" came.
QVector<RegistroBitacora> leerBitacora(const QString& texto, bool* completa = nullptr);

// The action as the operator reads it ("publicar" -> "Publicación").
QString accionEnPalabras(const QString& accion);
// "1" -> "Hecho", "0" -> "Rechazado", anything else as it came.
QString desenlaceEnPalabras(const QString& desenlace);
// "05 -> 07", "-> 07", "05 ->", or empty when neither is there.
QString cambioDeNumero(const QString& antes, const QString& despues);

QNetworkReply* pedirBitacora(QNetworkAccessManager* gestor, const FiltroBitacora& filtro,
                             QObject* contexto, ManejadorRespuesta manejador);
