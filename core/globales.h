#pragma once

// Process-wide session state shared by every window, and the free functions that go
// with it. Only the GUI thread touches these.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>

class QIODevice;

extern QString servidor;
extern QString usuario;
extern QString nombreSuperBanca;
extern QString codigoSuperBanca;
extern QStringList permisos;
extern QStringList juegosPermitidos;
extern QStringList juegosSuperBanca;
extern QStringList listaReservada;
extern bool accesoSuperUsuario;
extern bool sesionValida;
extern int decimales;
extern QDate fechaActual;
extern QTime horaServidor;

extern QVector<QString> codigosJuegos;
extern QVector<QString> nombresJuegos;
extern QVector<QString> marcaJuegos;
extern QVector<QString> tiposJuegos;

extern QString estiloRojo;
extern QString estiloInicial;
extern bool temaCambiado;

// True when the list starts with the "root" marker (full access / all games).
bool esRoot(const QStringList& lista);

// Base URL "…/Solvira/SolviraSU/", from "Solvira.svr" re-read at every call.
QString urlServidor();
// The base URL for one address line: a scheme is kept, four or more "." parts get
// "http://", anything else "https://".
QString baseServidor(const QString& direccion);
// The first line of a settings file, read as text; false when it holds no line at all.
bool primeraLineaDe(QIODevice* dispositivo, QString* linea);

QString cargarEstilo(const QString& clave);
QString leerPrimeraLinea(const QString& archivo);
QString temaGuardado(const QString& archivo);

QString formatoNumero(const double& valor, const int& decimales);
QString rellenarCeros(const QString& texto, const int& longitud);
QString nombreDeJuego(const QString& codigoJuego);
QString rutaImagenAnimal(const QString& juego, const QString& numeroAnimal);

// The SQL console has no database behind it.
bool abrirBaseDatos();

// "h:mm:ss ap" on odd seconds, "h;mm;ss ap" on even ones, so the separator blinks;
// empty for an invalid time.
QString horaParpadeante(const QTime& hora);

// Back to the start values; tests use it between cases.
void reiniciarGlobales();
