#pragma once

// Reading reply text as views, without copying it: lines, fields, sections, amounts.

#include <QChar>
#include <QStringView>

// A real in the C convention; anything else (and infinities) is 0.
double montoCampo(QStringView campo);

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
