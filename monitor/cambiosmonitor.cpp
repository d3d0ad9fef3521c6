#include "monitor/cambiosmonitor.h"

#include <QStringList>

JugadasVivas::Lectura JugadasVivas::aplicar(const QString& texto, int* cambios)
{
    if (cambios)
        *cambios = 0;
    const int finPrimera = texto.indexOf(QLatin1Char('\n'));
    const QStringRef primera = texto.leftRef(finPrimera < 0 ? texto.size() : finPrimera);
    if (primera == QLatin1String("RESYNC"))
        return Lectura::resincronizar;
    bool numero = false;
    const qint64 nuevo = primera.toLongLong(&numero);
    if (!numero || nuevo < 0)
        return Lectura::ilegible;
    if (cursor_ == 0)
        vaciar();
    int leidas = 0;
    const QVector<QStringRef> lineas =
        finPrimera < 0 ? QVector<QStringRef>() : texto.midRef(finPrimera + 1).split(QLatin1Char('\n'));
    for (const QStringRef& linea : lineas) {
        const int coma = linea.indexOf(QLatin1Char(','));
        bool conId = false;
        const qint64 id = coma < 0 ? 0 : linea.left(coma).toLongLong(&conId);
        if (!conId)
            continue;
        const QString venta = linea.mid(coma + 1).toString();
        const int inicioHora = venta.indexOf(QLatin1Char(','));
        const int finHora = venta.indexOf(QLatin1Char(','), inicioHora + 1);
        const QString hora =
            inicioHora < 0 ? QString() : venta.mid(inicioHora + 1, finHora - inicioHora - 1);
        const auto vieja = horas_.constFind(id);
        if (vieja != horas_.constEnd())
            lineas_.remove({vieja.value(), id});
        horas_.insert(id, hora);
        lineas_.insert({hora, id}, venta);
        ++leidas;
    }
    cursor_ = nuevo;
    if (cambios)
        *cambios = leidas;
    return Lectura::aplicada;
}

QString JugadasVivas::texto() const
{
    if (lineas_.isEmpty())
        return QStringLiteral("\n");
    QString salida;
    for (const QString& linea : lineas_) {
        salida += linea;
        salida += QLatin1Char('\n');
    }
    return salida;
}

void JugadasVivas::vaciar()
{
    cursor_ = 0;
    lineas_.clear();
    horas_.clear();
}
