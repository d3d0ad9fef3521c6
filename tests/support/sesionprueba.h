#pragma once

// Opening the console as a user would: the main window runs its login dialog, which
// the answerer fills in and sends to the fixture server.

#include <QByteArray>
#include <QString>
#include <memory>

class MainWindow;
class RespondedorModal;
class ServidorPrueba;

// An accepted "validarUser.php" reply with the given lines.
QByteArray respuestaLogin(const QString& permisos = QStringLiteral("root"),
                          const QString& juegos = QStringLiteral("root"),
                          const QString& acceso = QStringLiteral("X"),
                          const QString& nombre = QStringLiteral("Super Banca Central"),
                          const QString& codigoSuperBanca = QStringLiteral("SB1"),
                          const QString& juegosSuperBanca = QStringLiteral("1,2"));

// Queues on the answerer: fill user and password of the next login dialog and press
// "Iniciar sesión".
void iniciarSesionEn(RespondedorModal& respondedor, const QString& usuario, const QString& clave);

// Points Solvira.svr at the server, serves the login reply and a clock, and builds the
// main window; returns once the login is done.
std::unique_ptr<MainWindow> abrirVentanaPrincipal(ServidorPrueba& servidor,
                                                  RespondedorModal& respondedor,
                                                  const QByteArray& login = respuestaLogin());
