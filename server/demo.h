#pragma once

#include <QString>

// The demo network: two accounts, three games of twelve draws, three banks with about
// thirty agencies, super-bank percentages, and a week of plays with their results.
struct OpcionesDemo {
    QString loginRoot = QStringLiteral("superusuario");
    QString claveRoot;
    QString loginLimitado = QStringLiteral("operador");
    QString claveLimitada;
    int diasAnteriores = 7;
};

namespace demo {

// Seed an empty database; leave one that already holds accounts as it is (and say so
// in `yaExistia`). The plays follow the server clock and the winning-number seed.
bool sembrar(const OpcionesDemo& opciones, bool* yaExistia, QString* error);

} // namespace demo
