#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// Which permission code enables which menu entry (by object name) for an account
// that is not "root".
struct PermisoMenu {
    QString codigo;
    QString entrada;
};

const QVector<PermisoMenu>& tablaPermisos();

// Entries only the "root" account gets; they have no code.
QStringList entradasSoloRoot();

// True when some code equals opcion exactly (no trimming).
bool tienePermiso(const QStringList& permisos, const QString& opcion);
