#pragma once

// Comma-separated text as spreadsheets read it: quoted fields where needed, CRLF line
// ends, UTF-8 with a byte-order mark so accents open right.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// One field, quoted when it holds a comma, a quote or a line break.
QString campoCsv(const QString& texto);

// A shown amount ("-1,234.50") as a plain number ("-1234.50"); any other text as it is.
QString numeroPlano(const QString& texto);

// The whole file: header line, then the rows; amounts written as plain numbers.
QByteArray textoCsv(const QStringList& encabezados, const QVector<QStringList>& filas);
