#pragma once

// "Monitorear Ventas": one day's sales of one game's draw as they come in, with totals
// per number, agency and bank, the draw's and the day's figures, and what a number
// would pay if it won.

#include "guiones/guioneslimites.h"
#include "exportar/registroreporte.h"
#include "monitor/cambiosmonitor.h"
#include "monitor/eleccionnumero.h"
#include "monitor/limitesmonitor.h"
#include "monitor/referenciamonitor.h"
#include "monitor/ventasmonitor.h"

#include "core/configuracion.h"
#include "ventanas/tablas.h"

#include <QDate>
#include <QDialog>
#include <QModelIndex>
#include <QVector>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QTableWidget;
class QTableWidgetItem;
class ModeloAgencias;
class ModeloDetalle;
class ModeloJugadasNumero;
class QTimer;
struct RespuestaServidor;

namespace Ui {
class Monitor2;
}

class Monitor2 : public QDialog {
    Q_OBJECT

public:
    explicit Monitor2(QWidget* parent = nullptr);
    ~Monitor2() override;

    // The sales pass over a reply text, for the draw chosen now; empty is no reply.
    void mostrarVentas(const QString& texto);

    // The limits of the game last asked for, and the draw chosen now (its code).
    const QVector<LimiteNumero>& limitesVigentes() const { return lecturaLimites.limites; }
    QString sorteoActual() const;
    // Where the alerts of numbers near their limit go besides the window's list; the
    // monitor owns it. Tests put a fake here.
    void ponerNotificador(std::unique_ptr<Notificador> nuevo);
    // The number summary as shown now: what was last put in it, seen as it is sorted.
    RegistroResumenNumeros registroResumen() const;
    QTableWidget* tablaNumeros() const;
    // One tick of the live mode (the timer's, or a test's): the day's results, then
    // what changed since the last tick. Does nothing while a request is on its way.
    void refrescarEnVivo();
    // The live mode's period; intervaloVivo until changed.
    void ponerIntervaloVivo(int ms);

signals:
    // Each refresh's pass, with the draw's payout factor and its selector text.
    void ventasMostradas(const PasadaVentas& pasada, double factor, const QString& sorteo);
    // A limits reply was taken in (limitesVigentes() holds it).
    void limitesMostrados();
    // A live tick ended: shown, nothing to show, or no answer.
    void vivoAtendido();

public slots:
    void cargarSoreos();
    void limpiar();
    void mhora();
    QString banca(QString cbanca);
    QString agencia(QString longCodAgencia);
    QString animal(QString cjuego, QString canimal);
    bool hayResultado(QString cjuego, QString csorteo);
    QString resultado(QString cjuego, QString csorteo);
    void cargarResultados();
    QString comisionAgencia(QString longCodAgencia, QString cjuego);
    int indiceBanca(QString cbanca);
    int agenciaTab2(QString longCodAgencia);
    void actualizar_resumen(QString _numero, double _monto);
    void click_numero(QString _numero);

private slots:
    void on_pushButton_actualizar_clicked();
    void on_tableWidget_clicked(QModelIndex index);
    void on_comboBox_currentIndexChanged(int index);
    void on_dateEdit_fecha_dateChanged(QDate date);
    void on_tableWidget_resumen_numeros_clicked(QModelIndex index);
    void on_checkBox_vivo_toggled(bool activo);

private:
    void respuestaSorteos(const RespuestaServidor& respuesta);
    void respuestaBancas(const RespuestaServidor& respuesta);
    void respuestaAgencias(const RespuestaServidor& respuesta);
    void respuestaResultados(const RespuestaServidor& respuesta, const QDate& fecha);
    void respuestaVentas(const RespuestaServidor& respuesta, const QString& juego,
                         const QDate& fecha);
    void pedirResultados(const QDate& fecha);
    void pedirVentas(const QString& juego, const QDate& fecha);
    void respuestaLimites(const LecturaLimites& lectura, const QString& juego);
    // The "Riesgo" and "% Límite" columns of the number summary, and the alerts, once
    // both the sales and the limits of the draw shown are in.
    void mostrarLimites();
    void avisarLimites(const EntradaSorteo& entrada, const QVector<RiesgoNumero>& riesgos);
    void mostrarSinRespuesta();
    // Shows the bytes of a download as they arrive.
    void seguirDescarga(QNetworkReply* respuesta);

    // Live mode, one step per reply.
    void vivoResultados(const RespuestaServidor& respuesta, const QString& juego,
                        const QDate& fecha);
    void pedirCambiosVivos(const QString& juego, const QDate& fecha, bool recalcular);
    void vivoCambios(const RespuestaServidor& respuesta, const QString& juego, const QDate& fecha,
                     bool recalcular, int generacion, qint64 desde);
    void soltarVivas();
    void vivoCompleta(const RespuestaServidor& respuesta, const QString& juego, const QDate& fecha);
    bool vivoVigente(const QString& juego, const QDate& fecha) const;
    // The reply answered and still fits what is shown; else the tick ends here.
    bool vivoAtiende(const RespuestaServidor& respuesta, const QString& juego,
                     const QDate& fecha);
    void vivoSinRespuesta();
    void terminarVivo();
    void vivoRespondio();
    // The pass again, the tables scrolled where the user left them.
    void mostrarEnVivo(const QByteArray& texto);
    // Where the big tables are scrolled to, and back there.
    using Desplazamientos = QVector<QPair<QTableView*, QPoint>>;
    Desplazamientos desplazamientos() const;
    static void desplazar(const Desplazamientos& posiciones);
    // The whole day with ids, read and passed off the interface thread.
    void vivoDiaCompleto(const QByteArray& bytes, const QString& juego, const QDate& fecha);
    // The held day shown: in place when the tables show its last pass, else a whole pass.
    void mostrarVivas(bool hayCambios);
    void pasarVivas(const SeleccionSorteo& seleccion);
    void aplicarEnSitio(const ActualizacionVivo& a, const EntradaSorteo& entrada);
    void renovarNumeros(const PasadaVentas& pasada);
    void renovarBancas(const PasadaVentas& pasada);
    // Whether the table shows the plays of this number selected.
    bool numeroElegido(const QString& numero) const;
    SeleccionSorteo seleccionActual(const EntradaSorteo& entrada) const;
    // The pass off the interface thread, shown when it ends if it still fits what is
    // chosen; `fin` runs after, shown or not.
    void lanzarPasada(const QByteArray& texto, const std::function<void()>& fin);
    // `medida`: the detail's figure columns measured beside the pass, when they were.
    void aplicarVentas(const PasadaVentas& pasada, const EntradaSorteo* entrada, bool vacia,
                       const MedidaCifras* medida = nullptr);

    // The draw entry at the selector's current index; null without one.
    const EntradaSorteo* entradaActual() const;

    void mostrarPasada(const PasadaVentas& pasada, const MedidaCifras* medida);
    void llenarDetalle(const PasadaVentas& pasada, const MedidaCifras* medida);
    void llenarNumeros(const PasadaVentas& pasada);
    void llenarAgencias(const PasadaVentas& pasada);
    void llenarBancas(const PasadaVentas& pasada);
    void mostrarCifras(const PasadaVentas& pasada);
    void ordenarTablas();
    // A cell of the number summary, kept in its record too.
    void ponerNumero(int fila, int registro, int columna, QTableWidgetItem* celda);
    int filaRegistroNumero(const QString& numero) const;
    void ponerCifrasResumen(const QString& jugadas, const QString& bruta, const QString& comision,
                            const QString& neta);

    const QString& numeroDetalle(int fila) const;
    const QString& estadoDetalle(int fila) const;
    bool celdaElegida(int fila, int columna) const;
    // Selects or clears columns 0 to 7 of the rows that `elegir` picks, in one change.
    void marcarFilas(const std::function<bool(int)>& elegir, bool seleccionar);
    // Rewrites the selection of columns 0 to 7 of every row at once: `estado` gives
    // 0 (none), 1 (columns 0 to 7) or 2 (columns 0 to 6); hidden columns keep theirs.
    void rehacerSeleccion(const std::function<int(int)>& estado);

    Ui::Monitor2* ui;
    QTimer* reloj;
    QNetworkAccessManager* gestorSorteos;
    QNetworkAccessManager* gestorBancas;
    QNetworkAccessManager* gestorAgencias;
    QNetworkAccessManager* gestorResultados;
    QNetworkAccessManager* gestorVentas;
    QNetworkAccessManager* gestorLimites;

    ModeloDetalle* modeloDetalle;
    ModeloAgencias* modeloAgencias;
    ModeloJugadasNumero* modeloJugadas;
    ReferenciaMonitor referencia;
    QVector<EntradaSorteo> entradasSorteo;
    QVector<ResumenAgencia> resumenAgencias;
    QHash<QString, int> filasResumenAgencias;
    QVector<AcumuladoBanca> acumuladosBanca;
    CifrasGuardadas guardadas;
    LecturaLimites lecturaLimites;
    struct NumerosMostrados {
        QString juego, sorteo;
        QVector<FilaNumero> numeros;
    } numerosMostrados;
    VigiaLimites vigia;
    std::unique_ptr<Notificador> notificador;
    RegistroResumenNumeros resumenMostrado;

    int pasadasLanzadas = 0;
    int vistaElegida = 0; // bumped when the day or the draw changes

    QTimer* temporizadorVivo;
    int periodoVivo = intervaloVivo;
    std::shared_ptr<VentasVivas> vivas; // the day held in live mode, null before its first reply
    int generacionVivas = 0;            // bumped whenever another day is held
    QString claveVivas;          // date and game of the plays held
    QString resultadosVivos;     // the last results reply read in live mode
    bool pidiendoVivo = false;   // a live tick is on its way
    bool sinCambios = false;     // the server has no changes script: whole days
    bool conResultadoMostrado = false; // the chosen draw's result in the last pass shown
    QString ganadorMostrado;
    QString numeroVisto;         // the number drilled down since the last pass shown
    QTime caidaDesde;            // when the server stopped answering; null while it answers
    QTime envioVivo;             // when the live tick on its way was sent
};
