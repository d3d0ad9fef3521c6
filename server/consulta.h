#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>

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

// A raw query string ("a=1&b=x%20y") read strictly: pieces split at "&" (empty ones
// skipped), the key up to the first "=" and the value everything after it, "%XX" the only
// escape and "+" a space. A piece with a bad escape, or a key or value holding a control
// character, makes the whole query unreadable (nullopt). The first of equal keys counts.
std::optional<Consulta> leerConsulta(const std::string& crudo);

// "%XX" decoded and "+" read as a space; false on any other "%".
bool decodificarComponente(const std::string& texto, std::string* salida);

// Checks shared with the simulator and the demo seed.
bool esCodigo(const QString& texto);
bool esFecha(const QString& texto);
bool esListaCodigos(const QString& texto);
bool esNumero(const QString& texto);

// Free text placed in a reply field: the separators of every layout become spaces.
QString campoTexto(const QString& texto);

// Percentages as decimal text with two decimals and "." as decimal point.
QString textoMonto(double valor);

// An amount kept in cents as decimal text: "1234.50", "-0.05", never "-0.00".
QString textoCentimos(qint64 centimos);

// SQL for a play's prize in cents, rounded once (half up): amount x prize of the base
// amount / base amount, on integer cents. The arguments are SQL expressions.
QString expresionPremio(const QString& monto, const QString& premioBase, const QString& montoBase);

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
