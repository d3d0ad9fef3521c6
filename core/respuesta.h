#pragma once

// How every server reply becomes text: Latin-1, one byte one character, cut at the
// first NUL; lines on "\n" and fields on a separator, empty parts kept.

#include <QByteArray>
#include <QString>
#include <QStringList>

QString textoRespuesta(const QByteArray& cuerpo);

// All lines, empty ones included ("\n" alone gives two empty lines).
QStringList lineasRespuesta(const QString& texto);
// The first `n` lines at most, cut as lineasRespuesta cuts them. The rest is not split,
// so a reply of millions of line ends costs a reader of a few lines nothing.
QStringList lineasIniciales(const QString& texto, int n);
// Only the lines that hold something, in order.
QStringList lineasNoVacias(const QString& texto);
QStringList camposLinea(const QString& linea, QChar separador);
// Sections split on "_FIN_"; a text without the marker is one section.
QStringList seccionesRespuesta(const QString& texto);
// Field i, or the empty text past the end of the line.
QString campo(const QStringList& campos, int i);
