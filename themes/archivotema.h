#pragma once

#include <QString>
#include <QStringList>

// Row whose key equals `clave`; a later match wins, -1 when none does.
int filaDeTema(const QStringList& claves, const QString& clave);

// Replaces the theme file with `clave` and one line end (written in text mode, so CR LF
// on Windows). The new file is written beside the old one and renamed over it, so a
// failed write leaves the old file as it was. False when nothing was stored.
bool guardarTema(const QString& archivo, const QString& clave);
