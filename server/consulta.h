#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// The decoded query of one request: the first value of each key.
class Consulta {
public:
    Consulta() = default;
    explicit Consulta(QHash<QString, QString> valores) : valores_(std::move(valores)) {}

    bool tiene(const QString& clave) const { return valores_.contains(clave); }
    QString valor(const QString& clave) const { return valores_.value(clave); }

    // Checked readers: nullopt when the key is missing or its value is malformed.
    std::optional<QDate> fecha(const QString& clave) const;
    std::optional<QString> codigo(const QString& clave) const;
    std::optional<QString> numero(const QString& clave) const;
    std::optional<QStringList> codigos(const QString& clave) const;

private:
    QHash<QString, QString> valores_;
};

// Checks shared with the simulator and the demo seed.
bool esCodigo(const QString& texto);
bool esFecha(const QString& texto);
bool esListaCodigos(const QString& texto);
bool esNumero(const QString& texto);

// Free text placed in a reply field: the separators of every layout become spaces.
QString campoTexto(const QString& texto);

// Amounts and percentages as decimal text with "." as decimal point.
QString textoMonto(double valor);

// Lines each ended by "\n", encoded Latin-1; no lines gives a lone "\n".
QByteArray cuerpo(const QStringList& lineas);

// Text to Latin-1 as it is.
QByteArray latin1(const QString& texto);

// Position of `numero` in a game's comma list of numbers; -1 when absent.
int posicionNumero(const QString& numeros, const QString& numero);

// The animal name that goes with `numero`, "" when the game has none.
QString nombreAnimal(const QString& numeros, const QString& nombres, const QString& numero);

// Whether `numero` may win in a game of that type, flag and number list (the rules the
// console's prize dialog applies when the number is typed).
bool numeroValidoParaJuego(const QString& tipo, const QString& marca, const QString& numeros,
                           const QString& numero);

// A game's allowed codes from a user's list; "root" first means all.
bool juegoPermitido(const QStringList& lista, const QString& juego);
