#pragma once

#include "consulta.h"

#include <QByteArray>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// Every script answers with its whole body; an empty body means "no answer" to the
// console (malformed query, failed storage).
using Manejador = QByteArray (*)(const Consulta&);
// For a large reply that concurrent requests share instead of each holding a copy.
using ManejadorCompartido = std::shared_ptr<const QByteArray> (*)(const Consulta&);

struct Script {
    const char* nombre;
    Manejador manejador;
    ManejadorCompartido compartido = nullptr;
};

// The scripts served under /Solvira/SolviraSU/.
const std::vector<Script>& tablaScripts();

// scripts_sesion.cpp
QByteArray validarUser(const Consulta& c);
// validarUser.php's check of a password, without the record of a success: the reply's
// lines when it is right; an empty list when refused (recorded as a failed login);
// nullopt when the storage failed.
std::optional<QStringList> comprobarLogin(const QString& login, const QString& clave);
QByteArray datetimeScript(const Consulta& c);

// scripts_premios.cpp
QByteArray sorteospremiar3(const Consulta& c);
QByteArray resultadosJuego(const Consulta& c);
QByteArray calcularpremios4(const Consulta& c);
QByteArray publicarPremios2(const Consulta& c);
QByteArray deshacerpremios(const Consulta& c);
QByteArray autopremiar(const Consulta& c);

// scripts_monitor.cpp
QByteArray bancasactivas(const Consulta& c);
QByteArray monitoragencias(const Consulta& c);
QByteArray monitorsorteos2(const Consulta& c);
QByteArray monitorresultados(const Consulta& c);
std::shared_ptr<const QByteArray> monitorventas(const Consulta& c);
QByteArray monitorcambios(const Consulta& c);

// scripts_auto.cpp
QByteArray cargarsorteos(const Consulta& c);
QByteArray cargarresultados(const Consulta& c);

// scripts_reportes.cpp
QByteArray ventabancas2(const Consulta& c);
QByteArray reportex(const Consulta& c);

// scripts_bitacora.cpp
QByteArray bitacoraScript(const Consulta& c);

// scripts_premiosporpagar.cpp
QByteArray premiosporpagar(const Consulta& c);

// scripts_limites.cpp
QByteArray limitesScript(const Consulta& c);
QByteArray fijarlimite(const Consulta& c);

// fuente.cpp: the results source that the demo's result scripts read.
QByteArray fuenteResultados(const Consulta& c);
