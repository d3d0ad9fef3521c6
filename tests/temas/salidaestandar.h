#pragma once

#include <QByteArray>
#include <functional>

// Runs `accion` with standard output sent to a temporary file and returns what it
// printed; the theme loader reports a missing sheet there.
QByteArray capturarSalida(const std::function<void()>& accion);
