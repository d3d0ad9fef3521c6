/*
 * Prepares a console that opens already logged in. The login reply is built as lines of text and
 * handed to the fixture server, and the answerer is told how to fill in the dialog. Both must be
 * in place before MainWindow is built, because its construction runs the login.
 */
#include "tests/support/sesionprueba.h"

#include "app/mainwindow.h"
#include "tests/support/archivosprueba.h"
#include "tests/support/respondedormodal.h"
#include "tests/support/servidorprueba.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

QByteArray respuestaLogin(const QString& permisos, const QString& juegos, const QString& acceso,
                          const QString& nombre, const QString& codigoSuperBanca,
                          const QString& juegosSuperBanca)
{
    // One value a line, in an order that differs from the parameters'. The sixth line is empty but
    // must hold its place, or the two values after it would move up.
    const QStringList lineas = {
        QStringLiteral("1"), nombre,           acceso,          permisos, juegos,
        QString(),           codigoSuperBanca, juegosSuperBanca};
    return lineas.join(QLatin1Char('\n')).toLatin1() + '\n';
}

void iniciarSesionEn(RespondedorModal& respondedor, const QString& usuario, const QString& clave)
{
    // Captured by value, since the action runs later, when the caller's strings may be gone.
    respondedor.alAparecer([usuario, clave](QWidget* dialogo) {
        dialogo->findChild<QLineEdit*>(QStringLiteral("lineEdit_usuario"))->setText(usuario);
        dialogo->findChild<QLineEdit*>(QStringLiteral("lineEdit_clave"))->setText(clave);
        dialogo->findChild<QPushButton*>(QStringLiteral("pushButton_iniciar"))->click();
    });
}

std::unique_ptr<MainWindow> abrirVentanaPrincipal(ServidorPrueba& servidor,
                                                  RespondedorModal& respondedor,
                                                  const QByteArray& login)
{
    servidor.escribirArchivoServidor();
    servidor.responder(QStringLiteral("validarUser.php"), login);
    servidor.responder(QStringLiteral("datetime.php"), datoPrueba(QStringLiteral("datetime.txt")));
    iniciarSesionEn(respondedor, QStringLiteral("operador"), QStringLiteral("secreta1"));
    return std::make_unique<MainWindow>();
}
