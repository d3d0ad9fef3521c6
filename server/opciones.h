#pragma once

#include "derechos.h"
#include "servidorhttp.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The server's command line, read and checked apart from running it.
struct Opciones {
    QString direccion;
    int puerto = 8080;
    QString base;
    bool permitirRemoto = false;
    QDateTime relojInicio; // invalid: the machine clock
    bool relojFijo = false;
    qulonglong semilla = 1;
    bool demo = false;
    QString loginRoot, loginLimitado, claveRoot, claveLimitada;
    bool simulador = true;
    int intervaloSimulador = 2000;
    int hilos = 32;
    bool registro = false;
    QString guionSql;
    bool soloEsquema = false;
    bool hashClave = false;
    QString ancla; // empty: beside the database
    // The audit trail's one-shot commands.
    bool verificarBitacora = false;
    bool exportarAncla = false;
    QDate archivarHasta; // valid: --archivar-bitacora with its file
    QString archivoBitacora;
    LimitesHttp limites;
    derechos::Vinculos vinculos;
};

struct LecturaOpciones {
    Opciones opciones;
    // Non-empty: the line to print on stderr, and exit with `codigo` (1 for an unknown
    // option or a missing value, as Qt's parser does; 2 for a value out of range).
    QString error;
    int codigo = 0;
    // --help: print `ayuda` on stdout and exit with status 0.
    bool pideAyuda = false;
    QString ayuda;
};

// `argumentos` as main() gets them, the program name first. Passwords not given as
// options are read from SOLVIRA_CLAVE_ROOT and SOLVIRA_CLAVE_LIMITADA.
LecturaOpciones leerOpciones(const QStringList& argumentos);

// Whether listening on `direccion` stays on this machine.
bool esBucleLocal(const QString& direccion);
