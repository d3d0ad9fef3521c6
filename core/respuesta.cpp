/*
 * Cuts a reply at its first NUL, splits text into sections, lines and fields, and reads amounts
 * from them. A missing field comes back empty and an unreadable amount as 0, so broken lines raise
 * no error.
 */
#include "core/respuesta.h"

#include <charconv>
#include <cmath>

QString textoRespuesta(const QByteArray& cuerpo)
{
    const int nul = cuerpo.indexOf('\0');
    return QString::fromLatin1(cuerpo.constData(), nul < 0 ? cuerpo.size() : nul);
}

QByteArray bytesRespuesta(const QByteArray& cuerpo)
{
    const int nul = cuerpo.indexOf('\0');
    return nul < 0 ? cuerpo : cuerpo.left(nul);
}

QStringList lineasRespuesta(const QString& texto)
{
    return texto.split(QLatin1Char('\n'));
}

// Stops searching after n lines instead of splitting a long reply whole: "a\nb\nc" with n = 2
// gives "a" and "b". Text that runs out earlier ends with its remainder, even an empty one.
QStringList lineasIniciales(const QString& texto, int n)
{
    QStringList lineas;
    int desde = 0;
    while (lineas.size() < n) {
        const int fin = texto.indexOf(QLatin1Char('\n'), desde);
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

double leerMonto(QStringView campo)
{
    // What QString::toDouble takes, read without copying the view into a QString:
    // C convention, surrounding blanks ignored, an optional sign.
    while (!campo.isEmpty() && campo.front().isSpace())
        campo = campo.mid(1);
    while (!campo.isEmpty() && campo.back().isSpace())
        campo.chop(1);
    char cifras[64];
    const qsizetype largo = campo.size();
    if (largo == 0)
        return 0.0;
    if (largo >= qsizetype(sizeof cifras)) {
        bool ok = false;
        const double valor = campo.toString().toDouble(&ok);
        return ok && std::isfinite(valor) ? valor : 0.0;
    }
    for (qsizetype i = 0; i < largo; ++i) {
        const char16_t u = campo.at(i).unicode();
        if (u > 0x7f)
            return 0.0;
        cifras[i] = char(u);
    }
    const char* inicio = cifras;
    // from_chars takes no leading plus, so "+5" is read from the 5; "+-5" keeps its plus and reads
    // as 0.
    if (*inicio == '+' && largo > 1 && cifras[1] != '-')
        ++inicio;
    double valor = 0.0;
    const auto [fin, error] = std::from_chars(inicio, cifras + largo, valor);
    // A partial read such as "12x" counts as unreadable, and so do "inf" and "nan", which
    // from_chars itself accepts.
    if (error != std::errc() || fin != cifras + largo || !std::isfinite(valor))
        return 0.0;
    return valor;
}

double leerMonto(QLatin1String campo)
{
    // The same reading as a text's: each Latin-1 byte is the character it stands for.
    char16_t unidades[64];
    if (campo.size() >= qsizetype(sizeof unidades / sizeof *unidades))
        return leerMonto(QStringView(QString(campo)));
    // Without uchar, a signed char would turn 0xA0 into 0xFFA0, which is no blank, instead of
    // U+00A0, which gets trimmed.
    for (qsizetype i = 0; i < campo.size(); ++i)
        unidades[i] = uchar(campo.at(i).toLatin1());
    return leerMonto(QStringView(unidades, campo.size()));
}
