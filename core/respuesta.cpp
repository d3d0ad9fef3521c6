/*
 * Breaks a reply down in steps: bytes to text, text to sections or lines, a line to fields.
 */
#include "core/respuesta.h"

QString textoRespuesta(const QByteArray& cuerpo)
{
    const int nul = cuerpo.indexOf('\0');
    // The explicit length ends the text at the NUL: the bytes "ab\0cd" give "ab".
    return QString::fromLatin1(cuerpo.constData(), nul < 0 ? cuerpo.size() : nul);
}

QStringList lineasRespuesta(const QString& texto)
{
    return texto.split(QLatin1Char('\n'));
}

QStringList lineasIniciales(const QString& texto, int n)
{
    QStringList lineas;
    int desde = 0;
    while (lineas.size() < n) {
        const int fin = texto.indexOf(QLatin1Char('\n'), desde);
        // No line end is left, so the rest is the last line even when empty: "a\n" with n = 5
        // gives "a" and "".
        if (fin < 0) {
            lineas << texto.mid(desde);
            break;
        }
        lineas << texto.mid(desde, fin - desde);
        desde = fin + 1;
    }
    return lineas;
}

QStringList lineasNoVacias(const QString& texto)
{
    return texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList camposLinea(const QString& linea, QChar separador)
{
    return linea.split(separador);
}

QStringList seccionesRespuesta(const QString& texto)
{
    return texto.split(QStringLiteral("_FIN_"));
}

QString campo(const QStringList& campos, int i)
{
    return i >= 0 && i < campos.size() ? campos.at(i) : QString();
}
