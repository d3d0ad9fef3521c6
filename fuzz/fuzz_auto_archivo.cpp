// A game's result file as the automatic awarding dialog reads it: written to a file of
// the working directory, consumed (read and deleted), cut to the day's lines and matched
// against the day's draws and results into award requests; the input is also read as
// the award's reply.

#include "autopremio/archivosauto.h"
#include "autopremio/reglasauto.h"
#include "fuzz/comun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

struct Dia {
    QVector<SorteoAuto> sorteos;
    QVector<ResultadoAuto> resultados;
    QString ruta;
};

const Dia& dia()
{
    static QTemporaryDir carpeta;
    static const Dia d = [] {
        Dia n;
        for (const LineaSorteoAuto& l : leerSorteosAuto(
                 QStringLiteral("01,Fauna,01,8 AM,,,X,fauna\n01,Fauna,02,9 AM,,,X,fauna\n"
                                "03,Triple,301,8:15 AM,,,X,triple\n")))
            n.sorteos.append(l.sorteo);
        n.resultados = leerResultadosAuto(QStringLiteral("01,Fauna,,01,8 AM,12,Leon,08:05:00\n"));
        n.ruta = carpeta.filePath(QStringLiteral("fauna.txt"));
        return n;
    }();
    return d;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    const Dia& d = dia();
    {
        QFile archivo(d.ruta);
        if (!archivo.open(QIODevice::WriteOnly))
            return 0;
        archivo.write(reinterpret_cast<const char*>(datos), qint64(tamano));
    }
    const QStringList lineas = lineasVigentes(consumirArchivo(d.ruta), QDate(2026, 12, 18));
    for (const Premiacion& p : premiacionesDe(lineas, d.resultados, d.sorteos))
        consultaAutopremiar(p);
    premioAceptado(textoEntrada(datos, tamano));
    return 0;
}
