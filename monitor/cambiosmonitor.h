#pragma once

// The plays a live monitor holds for one day and game, kept up to date from
// "monitorcambios.php" replies: a first line with the server's cursor, then one line per
// play changed after the cursor asked for, the play's id first and its sales line after.

#include <QHash>
#include <QMap>
#include <QPair>
#include <QString>

class JugadasVivas {
public:
    enum class Lectura {
        aplicada,      // the cursor moved to the reply's, its plays replaced the old ones
        resincronizar, // "RESYNC": only the whole day (cursor 0) brings it up to date
        ilegible,      // no cursor on the first line: no answer
    };

    // Applies one reply to a request made with cursor() (0 asks for the whole day,
    // which replaces everything held). `cambios` gets how many plays it brought.
    Lectura aplicar(const QString& texto, int* cambios = nullptr);

    qint64 cursor() const { return cursor_; }
    // What "monitorventas.php" would answer now: the sales lines in the server's order
    // (time, then id), "\n" when there are none.
    QString texto() const;
    int cuantas() const { return lineas_.size(); }
    void vaciar();

private:
    using Clave = QPair<QString, qint64>; // sale time, id
    qint64 cursor_ = 0;
    QMap<Clave, QString> lineas_;
    QHash<qint64, QString> horas_;
};
