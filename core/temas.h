#pragma once

#include <QString>
#include <QVector>

// One row of the theme chooser. Row 0 is the platform look: its key is the main
// window's initial style sheet (empty) and it has no resource.
struct Tema {
    QString texto;
    QString clave;
    QString recurso;
};

const QVector<Tema>& tablaTemas();

// Resource path of the style sheet a key names; empty for an unknown key.
QString recursoDeTema(const QString& clave);
