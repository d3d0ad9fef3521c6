#include "autopremio/cicloauto.h"

#include "autopremio/archivosauto.h"
#include "core/solicitud.h"
#include "guiones/guionesauto.h"
#include "guiones/guionessesion.h"

#include <QFile>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QProcess>

CicloAuto::CicloAuto(RelojCiclo* reloj_, QObject* dueno_)
    : QObject(dueno_), reloj(reloj_), dueno(dueno_), fechaResultados(reloj_->hoy()),
      programa(programaPython())
{
    proceso = new QProcess(this);
    gestorHora = new QNetworkAccessManager(this);
    gestorSorteos = new QNetworkAccessManager(this);
    gestorResultados = new QNetworkAccessManager(this);
    gestorPremiar = new QNetworkAccessManager(this);
}

QString CicloAuto::horaCorta() const
{
    return QLocale::c().toString(reloj->hora(), QStringLiteral("h:mm ap"));
}

void CicloAuto::iniciar()
{
    pedirHoraServidor(gestorHora, dueno, [this](const RespuestaServidor& r) { respuestaHora(r); });
    emit mensaje(QStringLiteral("Cargando Sorteos..."));
    pedirSorteosAuto(gestorSorteos, dueno,
                     [this](const RespuestaServidor& r) { respuestaSorteos(r); });
}

void CicloAuto::respuestaHora(const RespuestaServidor& respuesta)
{
    if (respuesta.contenido().isEmpty())
        emit relojSinSincronizar();
}

// ---- script queue ----------------------------------------------------------------------

void CicloAuto::prepararCola()
{
    colaScripts.clear();
    reloj->ponerFechaSesion(reloj->hoy());
    if (!horaDeScripts(reloj->hora()))
        return;
    colaScripts = colaDeScripts(listaJuegos);
}

void CicloAuto::detener()
{
    if (detenido)
        return;
    detenido = true;
    colaScripts.clear();
    animar = false;
    // Ends the script if it still runs, as a tick does when its time is over.
    proceso->close();
    emit mensaje(QStringLiteral("Ciclo detenido"));
    emit anotacion(QLatin1Char('<') + horaCorta() + QStringLiteral("> Ciclo detenido"));
}

void CicloAuto::tic()
{
    if (detenido)
        return;
    emit mensaje(QString());
    if (!colaScripts.isEmpty()) {
        const DecisionCola d = pasoCola(colaScripts, &indiceScript, proceso->isOpen());
        if (d.paso == PasoCola::Cerrar) {
            // Ends the script if it still runs; nothing starts on this tick.
            proceso->close();
        } else {
            emit mensaje(QStringLiteral("Ejecutando ") + d.script);
            // An argument list, never a shell: the name is one argument whatever it holds.
            proceso->start(programa, {d.script}, QIODevice::ReadWrite);
        }
        calcular();
    }
    cargarResultados();
}

// ---- draws -------------------------------------------------------------------------------

bool CicloAuto::juegoConocido(const QString& nombre) const
{
    for (const JuegoAuto& j : listaJuegos)
        if (j.nombre == nombre)
            return true;
    return false;
}

void CicloAuto::respuestaSorteos(const RespuestaServidor& respuesta)
{
    if (!respuesta.respondio()) {
        emit mensaje(QString());
        emit sorteosSinRespuesta();
        return;
    }
    const QString texto = respuesta.texto;
    if (texto.isEmpty())
        return;
    listaSorteos.clear();
    colaScripts.clear();
    animar = true;
    for (const LineaSorteoAuto& l : leerSorteosAuto(texto)) {
        if (!juegoConocido(l.juego.nombre)) {
            listaJuegos.append(l.juego);
            emit juegoNuevo(l.juego);
            if (juegoConScript(l.juego))
                colaScripts.append(archivoScript(l.juego));
        }
        listaSorteos.append(l.sorteo);
    }
    QStringList etiquetas;
    for (const SorteoAuto& s : qAsConst(listaSorteos))
        etiquetas << etiquetaPendiente(s);
    emit pendientes(etiquetas);
    // Files left from an earlier run must not be awarded.
    for (const JuegoAuto& j : qAsConst(listaJuegos))
        if (juegoConScript(j))
            QFile::remove(archivoResultados(j));
    emit mensaje(QString());
}

// ---- results -------------------------------------------------------------------------------

void CicloAuto::cargarResultados()
{
    if (reloj->fechaSesion() != fechaResultados) {
        fechaResultados = reloj->fechaSesion();
        limpiarResultados();
    }
    const int numero = pedidosResultados.nuevo();
    const QDate fecha = fechaResultados;
    pedirResultadosAuto(gestorResultados, dueno, [this, numero, fecha](const RespuestaServidor& r) {
        respuestaResultados(r, numero, fecha);
    });
}

void CicloAuto::limpiarResultados()
{
    listaResultados.clear();
    emit resultadosCambiados(listaResultados);
}

void CicloAuto::respuestaResultados(const RespuestaServidor& respuesta, int numero,
                                    const QDate& fecha)
{
    // Another day's list, or one older than what is shown, is not today's state.
    if (!paraLoMostrado(fecha, fechaResultados) || !pedidosResultados.aplicar(numero))
        return;
    if (!respuesta.respondio()) {
        emit resultadosDisponibles(false);
        return;
    }
    const QString texto = respuesta.texto;
    emit resultadosDisponibles(!texto.isEmpty());
    if (!texto.isEmpty()) {
        for (SorteoAuto& s : listaSorteos)
            s.resultadoSorteo.clear();
        listaResultados = leerResultadosAuto(texto);
        emit resultadosCambiados(listaResultados);
    }
    emit pendientes(marcarPendientes(&listaSorteos, listaResultados));
}

// ---- awarding ------------------------------------------------------------------------------

void CicloAuto::calcular()
{
    reloj->ponerFechaSesion(reloj->hoy());
    const QDate hoy = reloj->fechaSesion();
    for (const JuegoAuto& j : qAsConst(listaJuegos)) {
        if (!juegoConScript(j))
            continue;
        const QStringList lineas = lineasVigentes(consumirArchivo(archivoResultados(j)), hoy);
        for (const Premiacion& p : premiacionesDe(lineas, listaResultados, listaSorteos)) {
            emit anotacion(QLatin1Char('<') + horaCorta() + QStringLiteral("> Premiando :"));
            emit anotacion(p.etiqueta + QStringLiteral(" -> ") + p.numero);
            // Never dropped: the server may have published it.
            pedirAutopremiar(gestorPremiar, p, dueno,
                             [this, p](const RespuestaServidor& r) { respuestaPremio(r, p); });
        }
    }
}

void CicloAuto::respuestaPremio(const RespuestaServidor& respuesta, const Premiacion& p)
{
    if (premioAceptado(respuesta.contenido()))
        return;
    const QString sorteo =
        p.etiqueta.isEmpty() ? p.juego + QLatin1Char('-') + p.sorteo : p.etiqueta;
    emit anotacion(QLatin1Char('<') + horaCorta() + QStringLiteral("> No se premió : ") + sorteo +
                   QStringLiteral(" -> ") + p.numero);
}
