#include "exportar/textocsv.h"

#include <QRegularExpression>

QString campoCsv(const QString& texto)
{
    static const QRegularExpression especiales(QStringLiteral("[,\"\r\n]"));
    if (!texto.contains(especiales))
        return texto;
    QString r = texto;
    r.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}

QString numeroPlano(const QString& texto)
{
    // Only the money format: a ticket "001234" or an hour "3:05 pm" stays text.
    static const QRegularExpression monto(
        QStringLiteral("^-?\\d{1,3}(,\\d{3})+(\\.\\d+)?$|^-?\\d{1,3}\\.\\d+$"));
    if (!monto.match(texto).hasMatch())
        return texto;
    return QString(texto).remove(QLatin1Char(','));
}

namespace {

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
