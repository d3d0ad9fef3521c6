#pragma once

// Building request URLs. Scripts sit directly under urlServidor(); two query styles are
// in use: text appended to the script name ("?&f=…&j=…", read in tolerant mode) and a
// QUrlQuery with its pairs in a fixed order.

#include <QPair>
#include <QString>
#include <QUrl>
#include <QVector>

using ParesConsulta = QVector<QPair<QString, QString>>;

// A value the operator typed, made safe as one query component ("&", "#", "+", "%"…).
QString componenteConsulta(const QString& valor);

// urlServidor() + script + the query text as it is.
QUrl urlTexto(const QString& script, const QString& consulta = QString());

// urlServidor() + script + "?" + the pairs through QUrlQuery, in the given order.
QUrl urlConsulta(const QString& script, const ParesConsulta& pares);
