#include "app/mainwindow.h"

#include "app/indicadorauto.h"
#include "app/permisosmenu.h"
#include "autopremio/auto_calcular.h"
#include "console/mysqlconsulta.h"
#include "core/configuracion.h"
#include "core/globales.h"
#include "core/respuesta.h"
#include "core/solicitud.h"
#include "guiones/guionessesion.h"
#include "login/iniciar_sesion.h"
#include "monitor/monitor2.h"
#include "monitor/ventanalimites.h"
#include "premios/calcularpremios2.h"
#include "reportes/reporteventasx.h"
#include "reportes/bitacora.h"
#include "reportes/premiosporpagar.h"
#include "reportes/ventasbancas.h"
#include "themes/themeconfig.h"
#include "ui_mainwindow.h"
#include "ventanas/cajamensaje.h"

#include <QAction>
#include <QMenu>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStatusBar>
#include <QToolButton>
#include <QTimer>
#include <cstdlib>

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), ui(new Ui::MainWindow), titulo(QStringLiteral("Solvira Super Usuario"))
{
    ui->setupUi(this);

    estiloInicial = styleSheet();
    setStyleSheet(temaGuardado(QString::fromLatin1(archivoTema)));

    IniciarSesion();

    setWindowTitle(titulo);
    showMaximized();
    ui->label_logo->setEnabled(false);
    crearIndicadorAuto();

    auto* relojTema = new QTimer(this);
    connect(relojTema, &QTimer::timeout, this, &MainWindow::ver_hora);
    relojTema->start(500);
    auto* sincronizacion = new QTimer(this);
    connect(sincronizacion, &QTimer::timeout, this, &MainWindow::actualizarHora);
    sincronizacion->start(5000);
    auto* segundero = new QTimer(this);
    connect(segundero, &QTimer::timeout, this, &MainWindow::currentHora);
    segundero->start(1000);

    ui->label_usuario->setText(nombreSuperBanca + QStringLiteral(":/>_"));
    aplicarPermisos();

    gestorHora = new QNetworkAccessManager(this);
    actualizarHora();
}

MainWindow::~MainWindow()
{
    delete ui;
}

void MainWindow::aplicarPermisos()
{
    const bool root = esRoot(permisos);
    if (root) {
        ui->label_usuario->setText(nombreSuperBanca + QStringLiteral(":/>_\nServidor : ") +
                                   servidor);
        ui->pushButton_actualizarMensaje->show();
        ui->textEdit_mensaje->setReadOnly(false);
    } else {
        ui->pushButton_actualizarMensaje->hide();
        ui->textEdit_mensaje->setReadOnly(true);
    }
    // Each name is looked up as an action first and then as a menu, since the table mixes both. A
    // name that matches neither is skipped without notice, so renaming an entry in the form
    // detaches it from its permission.
    for (const PermisoMenu& p : tablaPermisos()) {
        const bool activa = root || isActivar(p.codigo);
        if (auto* accion = findChild<QAction*>(p.entrada))
            accion->setEnabled(activa);
        else if (auto* menu = findChild<QMenu*>(p.entrada))
            menu->setEnabled(activa);
    }
    // These entries have no code in the table, so the loop above does not touch them; for other
    // accounts they keep the state they already had.
    if (root)
        for (const QString& entrada : entradasSoloRoot())
            if (auto* accion = findChild<QAction*>(entrada))
                accion->setEnabled(true);
}

void MainWindow::IniciarSesion()
{
    auto* dialogo = new iniciar_sesion(this);
    dialogo->setWindowFlags(Qt::Window);
    dialogo->setModal(false);
    // exec() shows the dialog modally whatever setModal() said, and returns once it is closed.
    // Without a valid session the process ends here, before the main window is shown.
    dialogo->exec();
    if (!sesionValida)
        std::exit(1);
}

bool MainWindow::isActivar(QString opcion)
{
    return tienePermiso(permisos, opcion);
}

// QTime wraps at midnight: 23:59:59 becomes 00:00:00, and this tick leaves fechaActual alone. An
// invalid time stays invalid when seconds are added, so the clock does not start by itself.
void MainWindow::currentHora()
{
    horaServidor = horaServidor.addSecs(1);
}

void MainWindow::actualizarHora()
{
    // One at a time: against a hung server they would otherwise pile up every 5 s.
    if (horaEnCurso)
        return;
    horaEnCurso = true;
    pedirHoraServidor(gestorHora, this, [this](const RespuestaServidor& r) { respuestaHora(r); });
}

void MainWindow::respuestaHora(const RespuestaServidor& respuesta)
{
    // Lowered before the reply is parsed, so an unreadable answer still lets the next tick ask
    // again.
    horaEnCurso = false;
    // Parsed into locals first: a failed reading leaves the shared date and clock as they were.
    QDate fecha = fechaActual;
    QTime hora;
    if (leerRelojServidor(respuesta.contenido(), &fecha, &hora)) {
        fechaActual = fecha;
        horaServidor = hora;
    }
}

void MainWindow::ver_hora()
{
    // Polled twice a second. During even seconds the calendar goes back to the current date, so
    // another day picked by the user does not stay selected.
    if (horaServidor.isValid() && horaServidor.second() % 2 == 0)
        ui->calendarWidget->setSelectedDate(fechaActual);
    // Whoever raises the flag gets the theme applied within half a second; lowering it keeps the
    // style sheet from being rebuilt on each tick.
    if (temaCambiado) {
        setStyleSheet(temaGuardado(QString::fromLatin1(archivoTema)));
        temaCambiado = false;
    }
}

// The message-of-the-day scripts are not part of this server; the handlers stay ready.
void MainWindow::cargarMensaje()
{
    connect(&gestorMensaje, &QNetworkAccessManager::finished, this, &MainWindow::respuestaMensaje,
            Qt::DirectConnection);
}

void MainWindow::actualizarMensaje()
{
    connect(&gestorActualizarMensaje, &QNetworkAccessManager::finished, this,
            &MainWindow::respuestaActualizarMensaje, Qt::DirectConnection);
}

void MainWindow::respuestaMensaje(QNetworkReply* respuesta)
{
    const QString texto = textoRespuesta(respuesta->readAll());
    if (respuesta->isReadable()) {
        ui->textEdit_mensaje->setPlainText(texto);
        mensajeCargado = true;
    }
    // Whoever handles finished() must free the reply. It is deferred because the manager is still
    // emitting the signal for it.
    respuesta->deleteLater();
}

void MainWindow::respuestaActualizarMensaje(QNetworkReply* respuesta)
{
    if (respuesta->isReadable())
        mostrarMensaje(this, QStringLiteral("Exito"),
                       QStringLiteral("Mensaje actualizado exitosamente"),
                       QStringLiteral(":/Imagenes/like-crash.png"));
    else
        mostrarMensaje(
            this, QStringLiteral("Error"),
            QStringLiteral(
                "Ocurrio un error mientras se actualizaba el mensaje\nvuelva a intentarlo"),
            QStringLiteral(":/Imagenes/error-crash.png"));
    respuesta->deleteLater();
}

void MainWindow::on_action_Salir_triggered()
{
    std::exit(1);
}

void MainWindow::on_actionVentas_Bancas_triggered()
{
    // The parent destroys the window at the latest when it is destroyed itself. show() returns at
    // once, so triggering the entry again opens a second window.
    auto* ventana = new VentasBancas(this);
    ventana->show();
}

void MainWindow::on_actionVentas_Bancas_2_triggered()
{
    auto* ventana = new reporteVentasX(this);
    ventana->setWindowTitle(QStringLiteral("Reporte de Ventas Super Banca"));
    ventana->show();
}

void MainWindow::on_actionBitacora_triggered()
{
    (new Bitacora(this))->show();
}

void MainWindow::on_actionPremios_por_Pagar_triggered()
{
    (new PremiosPorPagar(this))->show();
}

void MainWindow::on_actionAuto_premiaci_n_triggered()
{
    auto* dialogo = new auto_calcular(this);
    autoPremiaciones << dialogo;
    connect(dialogo, &auto_calcular::cicloDetenido, this, &MainWindow::actualizarIndicadorAuto);
    connect(dialogo, &QObject::destroyed, this, &MainWindow::actualizarIndicadorAuto,
            Qt::QueuedConnection);
    dialogo->show();
    actualizarIndicadorAuto();
}

// ---- the automatic awarding's sign in the status bar -------------------------------------

void MainWindow::crearIndicadorAuto()
{
    indicadorAuto = new QToolButton(this);
    indicadorAuto->setObjectName(QStringLiteral("toolButton_autoPremiacion"));
    indicadorAuto->setAutoRaise(true);
    indicadorAuto->setCursor(Qt::PointingHandCursor);
    indicadorAuto->setToolTip(QStringLiteral("Ver las auto-premiaciones en marcha"));
    indicadorAuto->hide();
    menuAuto = new QMenu(this);
    menuAuto->setObjectName(QStringLiteral("menu_autoPremiacion"));
    connect(indicadorAuto, &QToolButton::clicked, this, &MainWindow::mostrarInstanciasAuto);
    ui->statusBar->addPermanentWidget(indicadorAuto);
}

void MainWindow::actualizarIndicadorAuto()
{
    int activas = 0;
    for (const QPointer<auto_calcular>& d : qAsConst(autoPremiaciones))
        activas += d && d->cicloActivo();
    indicadorAuto->setText(textoIndicadorAuto(activas));
    indicadorAuto->setVisible(activas > 0);
    if (activas == 0)
        menuAuto->hide();
}

void MainWindow::mostrarInstanciasAuto()
{
    // Rebuilt on each click: instances stop and start between two looks.
    menuAuto->clear();
    int n = 0;
    for (const QPointer<auto_calcular>& d : qAsConst(autoPremiaciones)) {
        ++n;
        if (!d || !d->cicloActivo())
            continue;
        QAction* entrada = menuAuto->addAction(textoInstanciaAuto(n, d->isVisible()));
        entrada->setObjectName(QStringLiteral("accionAutoPremiacion%1").arg(n));
        const QPointer<auto_calcular> dialogo = d;
        connect(entrada, &QAction::triggered, this, [dialogo] {
            if (!dialogo)
                return;
            dialogo->show();
            dialogo->raise();
            dialogo->activateWindow();
        });
    }
    // Not exec(): the event loop, and every cycle with it, goes on while the menu is open.
    const QSize tamano = menuAuto->sizeHint();
    menuAuto->popup(indicadorAuto->mapToGlobal(
        QPoint(indicadorAuto->width() - tamano.width(), -tamano.height())));
}

void MainWindow::on_actionMonitorear_Ventas_triggered()
{
    auto* ventana = new Monitor2(this);
    ventana->show();
}

void MainWindow::on_actionCalcular_Premios_triggered()
{
    auto* ventana = new calcularpremios2(this);
    ventana->show();
}

void MainWindow::on_actionMySql_triggered()
{
    auto* ventana = new mysqlconsulta(this);
    ventana->show();
}

void MainWindow::on_actionLimites_triggered()
{
    (new VentanaLimites(this))->show();
}

void MainWindow::on_actionTemas_de_Solvira_triggered()
{
    auto* dialogo = new themeconfig(this);
    dialogo->exec();
    // Reapplied as soon as the dialog closes, however it was closed, without waiting for ver_hora
    // to see the flag.
    setStyleSheet(temaGuardado(QString::fromLatin1(archivoTema)));
}
