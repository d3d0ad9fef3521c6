#pragma once

// The one toolkit for reading a reply: how it becomes text (Latin-1, one byte one
// character, cut at the first NUL), its lines on "\n" and fields on a separator with
// empty parts kept, as lists or as views that copy nothing, and its amounts.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

QString textoRespuesta(const QByteArray& cuerpo);
// The same body as bytes, up to the first NUL.
QByteArray bytesRespuesta(const QByteArray& cuerpo);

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

// ---- views -------------------------------------------------------------------------

// An amount: a real in the C convention, surrounding blanks ignored; anything else (and
// infinities) is 0. The one number reader of every reply.
double leerMonto(QStringView campo);
double leerMonto(QLatin1String campo);

inline qsizetype largoSeparador(QChar)
{
    return 1;
}
inline qsizetype largoSeparador(QStringView separador)
{
    return separador.size();
}

// Cuts `texto` on `separador` (a QChar or a QStringView) into at most `n` views; missing
// parts stay empty, so nothing is read past the end. Returns how many parts there were.
template <typename Separador>
int cortarCampos(QStringView texto, Separador separador, QStringView* campos, int n)
{
    for (int i = 0; i < n; ++i)
        campos[i] = QStringView();
    int cuantos = 0;
    qsizetype inicio = 0;
    while (true) {
        qsizetype fin = texto.indexOf(separador, inicio);
        const bool ultimo = fin < 0;
        if (ultimo)
            fin = texto.size();
        if (cuantos < n)
            campos[cuantos] = texto.mid(inicio, fin - inicio);
        ++cuantos;
        if (ultimo)
            return cuantos;
        inicio = fin + largoSeparador(separador);
    }
}

// Cuts the first `n` parts of `texto` on `separador` and returns what follows the n-th
// separator, not searched any further; with fewer separators the missing parts and the
// rest are empty. A long last section is then read in one pass instead of two.
template <typename Separador>
QStringView cortarPrimeros(QStringView texto, Separador separador, QStringView* campos, int n)
{
    for (int i = 0; i < n; ++i)
        campos[i] = QStringView();
    qsizetype inicio = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype fin = texto.indexOf(separador, inicio);
        if (fin < 0) {
            campos[i] = texto.mid(inicio);
            return QStringView();
        }
        campos[i] = texto.mid(inicio, fin - inicio);
        inicio = fin + largoSeparador(separador);
    }
    return texto.mid(inicio);
}

// Calls `accion` on every non-empty line of `texto`, in order.
template <typename Accion> void porCadaLinea(QStringView texto, Accion accion)
{
    qsizetype inicio = 0;
    const qsizetype largo = texto.size();
    while (inicio < largo) {
        qsizetype fin = texto.indexOf(QLatin1Char('\n'), inicio);
        if (fin < 0)
            fin = largo;
        if (fin > inicio)
            accion(texto.mid(inicio, fin - inicio));
        inicio = fin + 1;
    }
}

// Calls `accion` on every non-empty line of `texto` before the first `marca` (a text
// without line breaks), in order. The marker is looked for within each line as it is
// read, so a long text is gone through once.
template <typename Accion>
void porCadaLineaHasta(QStringView texto, QStringView marca, Accion accion)
{
    const QChar inicial = marca.front();
    qsizetype inicio = 0;
    const qsizetype largo = texto.size();
    while (inicio < largo) {
        qsizetype fin = texto.indexOf(QLatin1Char('\n'), inicio);
        if (fin < 0)
            fin = largo;
        QStringView linea = texto.mid(inicio, fin - inicio);
        for (qsizetype i = linea.indexOf(inicial); i >= 0; i = linea.indexOf(inicial, i + 1)) {
            if (linea.mid(i).startsWith(marca)) {
                if (i > 0)
                    accion(linea.left(i));
                return;
            }
        }
        if (!linea.isEmpty())
            accion(linea);
        inicio = fin + 1;
    }
}
