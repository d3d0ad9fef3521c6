/*
 * Builds the bytes of a CSV file: textoCsv hands the header and then each row to agregarLinea,
 * which prepares the fields one by one and joins them.
 */
#include "exportar/textocsv.h"

#include <QRegularExpression>

QString campoCsv(const QString& texto)
{
    bool especial = false;
    for (const QChar c : texto)
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r') ||
            c == QLatin1Char('\n')) {
            especial = true;
            break;
        }
    if (!especial)
        return texto;
    QString r = texto;
    // Inner quotes are doubled before the outer pair goes on: Banca "Norte" becomes "Banca
    // ""Norte""".
    r.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}

QString numeroPlano(const QString& texto)
{
    // Without a thousands separator an amount is plain already. Only the money format
    // loses its commas: "Banca, Norte" or "12,34.00" stay as they are.
    if (!texto.contains(QLatin1Char(',')))
        return texto;
    // One to three digits, then groups of exactly three: 1,234,567.50 matches, 1234,567 does not.
    static const QRegularExpression monto(QStringLiteral("^-?\\d{1,3}(,\\d{3})+(\\.\\d+)?$"));
    if (!monto.match(texto).hasMatch())
        return texto;
    return QString(texto).remove(QLatin1Char(','));
}

namespace {

// numeroPlano has to run before campoCsv: 1,234.50 becomes 1234.50 and needs no quotes, while a
// quoted amount would no longer match the pattern.
void agregarLinea(QString& salida, const QStringList& campos, bool numeros)
{
    QStringList linea;
    linea.reserve(campos.size());
    for (const QString& c : campos)
        linea << campoCsv(numeros ? numeroPlano(c) : c);
    salida += linea.join(QLatin1Char(','));
    salida += QStringLiteral("\r\n");
}

} // namespace

QByteArray textoCsv(const QStringList& encabezados, const QVector<QStringList>& filas)
{
    QString salida;
    agregarLinea(salida, encabezados, false);
    for (const QStringList& f : filas)
        agregarLinea(salida, f, true);
    return QByteArrayLiteral("\xEF\xBB\xBF") + salida.toUtf8();
}
