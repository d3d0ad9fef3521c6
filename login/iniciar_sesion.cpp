/*
 * Asks for a user and password, sends them with pedirLogin and turns the answer into session
 * state. The reply comes back to respuestaLogin, which has leerRespuestaLogin sort it into three
 * outcomes. Only the accepted one writes the shared globals and closes the dialog; the other two
 * show a message and leave it open for another try.
 */
#include "login/iniciar_sesion.h"

#include "core/globales.h"
#include "core/solicitud.h"
#include "guiones/guionessesion.h"
#include "ui_iniciar_sesion.h"
#include "ventanas/cajamensaje.h"

#include <QNetworkAccessManager>
#include <cstdlib>

iniciar_sesion::iniciar_sesion(QWidget* parent) : QDialog(parent), ui(new Ui::iniciar_sesion)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Iniciar Sesión"));
    show();
    ui->label_logo->show();
    ui->pushButton_iniciar->setFocusPolicy(Qt::NoFocus);
    ui->pushButton_salir->setFocusPolicy(Qt::NoFocus);
}

iniciar_sesion::~iniciar_sesion()
{
    delete ui;
}

void iniciar_sesion::on_lineEdit_usuario_returnPressed()
{
    // Six characters are the least that moves on: "maria" stays here, "maria1" goes to the
    // password.
    if (ui->lineEdit_usuario->text().size() > 5)
        ui->lineEdit_clave->setFocus();
}

void iniciar_sesion::on_lineEdit_clave_textChanged(const QString& arg1)
{
    if (arg1.size() > 5) {
        ui->pushButton_iniciar->setFocusPolicy(Qt::StrongFocus);
        // Focus visits the button and comes straight back, so typing goes on in the password
        // field.
        ui->pushButton_iniciar->setFocus();
        ui->lineEdit_clave->setFocus();
    }
}

void iniciar_sesion::on_pushButton_iniciar_clicked()
{
    gestor = new QNetworkAccessManager(this);
    // A login reply is never dropped: the handler runs for whatever the server answered.
    pedirLogin(gestor, ui->lineEdit_usuario->text(), ui->lineEdit_clave->text(), this,
               [this](const RespuestaServidor& r) { respuestaLogin(r); });
}

void iniciar_sesion::on_pushButton_salir_clicked()
{
    // Ends the whole process with status 1, not just this dialog.
    std::exit(1);
}

void iniciar_sesion::respuestaLogin(const RespuestaServidor& respuesta)
{
    DatosSesion datos;
    switch (leerRespuestaLogin(respuesta.contenido(), &datos)) {
    case ResultadoLogin::SinRespuesta:
        mostrarMensaje(this, QStringLiteral("Error"),
                       QStringLiteral("No hubo respuesta del servidor"),
                       QStringLiteral(":/Imagenes/error-crash.png"));
        break;
    case ResultadoLogin::Rechazado:
        mostrarMensaje(this, QStringLiteral("Error"),
                       QStringLiteral("Usuario y/o clave incorrecto"),
                       QStringLiteral(":/Imagenes/question-crash.png"));
        break;
    case ResultadoLogin::Aceptado:
        usuario = ui->lineEdit_usuario->text();
        nombreSuperBanca = datos.nombre;
        decimales = 2;
        if (datos.acceso)
            accesoSuperUsuario = true;
        permisos = datos.permisos;
        juegosPermitidos = datos.juegos;
        listaReservada = datos.reservada;
        juegosSuperBanca = datos.juegosSuperBanca;
        codigoSuperBanca = datos.codigoSuperBanca;
        // Accepted is not yet valid: without `acceso` in the reply, accesoSuperUsuario keeps its
        // earlier value and the session takes that.
        sesionValida = accesoSuperUsuario;
        if (gestor)
            gestor->clearAccessCache();
        close();
        break;
    }
}
