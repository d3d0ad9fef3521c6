/*
 * Turns a request's raw query string into checked values, and values back into reply text.
 * leerConsulta decodes each piece as bytes, refuses control characters in the result and only then
 * converts it to QString, so the readers of Consulta and the checks behind them see decoded text.
 * A reader gives nullopt both for a missing key and for a malformed value, so a caller that must
 * tell them apart asks tiene() first. The remaining functions format amounts, build the prize SQL
 * and the Latin-1 bodies, and look numbers up in a game's comma lists.
 */
#include "consulta.h"

#include <QRegularExpression>

namespace {

int valorHex(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool sinControles(const std::string& bytes)
{
    for (const char c : bytes) {
        // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there
        // and count as a control character.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            return false;
        }
    }
    return true;
}

} // namespace

bool decodificarComponente(const std::string& texto, std::string* salida)
{
    salida->clear();
    salida->reserve(texto.size());
    for (size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        if (c == '+') {
            salida->push_back(' ');
        } else if (c != '%') {
            salida->push_back(c);
        } else {
            // "%u0031", a lone "%" and "%zz" are not escapes.
            if (i + 2 >= texto.size()) {
                return false;
            }
            // Both digits exist at this point: "%41" gives 4 and 1, hence byte 65, "A".
            const int alto = valorHex(texto[i + 1]);
            const int bajo = valorHex(texto[i + 2]);
            if (alto < 0 || bajo < 0) {
                return false;
            }
            salida->push_back(static_cast<char>(alto * 16 + bajo));
            i += 2;
        }
    }
    return true;
}

std::optional<Consulta> leerConsulta(const std::string& crudo)
{
    QHash<QString, QString> valores;
    size_t inicio = 0;
    // "<=" allows a last round at the very end, as after a trailing "&"; its piece is empty and
    // skipped. When no "&" is left, inicio moves past the size and the loop ends.
    while (inicio <= crudo.size()) {
        size_t fin = crudo.find('&', inicio);
        if (fin == std::string::npos) {
            fin = crudo.size();
        }
        const std::string pieza = crudo.substr(inicio, fin - inicio);
        inicio = fin + 1;
        if (pieza.empty()) {
            continue;
        }
        const size_t igual = pieza.find('=');
        std::string clave, valor;
        // Without "=", igual is npos, so the whole piece is the key and valor stays empty. Looking
        // for controls after decoding also catches an escaped one such as "%0A".
        if (!decodificarComponente(pieza.substr(0, igual), &clave) ||
            (igual != std::string::npos &&
             !decodificarComponente(pieza.substr(igual + 1), &valor)) ||
            !sinControles(clave) || !sinControles(valor)) {
            return std::nullopt;
        }
        if (clave.empty()) {
            continue;
        }
        const QString k = QString::fromUtf8(clave.data(), static_cast<int>(clave.size()));
        if (!valores.contains(k)) {
            valores.insert(k, QString::fromUtf8(valor.data(), static_cast<int>(valor.size())));
        }
    }
    return Consulta(valores);
}

std::optional<QDate> Consulta::fecha(const QString& clave) const
{
    if (!tiene(clave)) {
        return std::nullopt;
    }
    if (!esFecha(valor(clave))) {
        return std::nullopt;
    }
    return QDate::fromString(valor(clave), QStringLiteral("yyyy-MM-dd"));
}

std::optional<QString> Consulta::codigo(const QString& clave) const
{
    if (!tiene(clave) || !esCodigo(valor(clave))) {
        return std::nullopt;
    }
    return valor(clave);
}

std::optional<QString> Consulta::numero(const QString& clave) const
{
    if (!tiene(clave) || !esNumero(valor(clave))) {
        return std::nullopt;
    }
    return valor(clave);
}

std::optional<QStringList> Consulta::codigos(const QString& clave) const
{
    if (!tiene(clave)) {
        return std::nullopt;
    }
    if (!esListaCodigos(valor(clave))) {
        return std::nullopt;
    }
    // Empty parts are dropped just as in esListaCodigos, so "01,,03" passes the check and gives
    // two codes.
    return valor(clave).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// Every pattern is anchored at the very end: "$" would also match before a final "\n".
bool esFecha(const QString& texto)
{
    static const QRegularExpression forma(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{4}-[0-9]{2}-[0-9]{2}")));
    // The pattern fixes width and digits; the parse then refuses days the calendar lacks, such as
    // "2023-02-30".
    return forma.match(texto).hasMatch() &&
           QDate::fromString(texto, QStringLiteral("yyyy-MM-dd")).isValid();
}

bool esListaCodigos(const QString& texto)
{
    // Empty parts go before the count: "," alone is refused as an empty list, and the limit of 100
    // applies to real codes, repeated ones included.
    const QStringList lista = texto.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (lista.isEmpty() || lista.size() > 100) {
        return false;
    }
    for (const QString& c : lista) {
        if (!esCodigo(c)) {
            return false;
        }
    }
    return true;
}

bool esCodigo(const QString& texto)
{
    static const QRegularExpression forma(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]{1,20}")));
    return forma.match(texto).hasMatch();
}

bool esNumero(const QString& texto)
{
    static const QRegularExpression forma(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,3}")));
    return forma.match(texto).hasMatch();
}

QString campoTexto(const QString& texto)
{
    QString limpio = texto;
    for (QChar& c : limpio) {
        if (c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('\n') ||
            c == QLatin1Char('\r') || c == QChar(0)) {
            c = QLatin1Char(' ');
        }
    }
    return limpio;
}

QString textoMonto(double valor)
{
    return QString::number(valor, 'f', 2);
}

QString textoCentimos(qint64 centimos)
{
    // The sign is handled apart because -5 / 100 is 0 and would lose it: -5 gives "-", 0 and "05".
    const qint64 absoluto = centimos < 0 ? -centimos : centimos;
    return QStringLiteral("%1%2.%3")
        .arg(centimos < 0 ? QStringLiteral("-") : QString())
        .arg(absoluto / 100)
        .arg(absoluto % 100, 2, 10, QLatin1Char('0'));
}

// Doubling both sides adds half a base without leaving integers: 25 at 250 per 100 is 62.5,
// computed as (12500 + 100) / 200 = 63. The arguments are pasted in bare, so a compound expression
// must bring its own parentheses.
QString expresionPremio(const QString& monto, const QString& premioBase, const QString& montoBase)
{
    // Integer division in SQLite: both sides are integers.
    return QStringLiteral("((2 * %1 * %2 + %3) / (2 * %3))").arg(monto, premioBase, montoBase);
}

QByteArray cuerpo(const QStringList& lineas)
{
    if (lineas.isEmpty()) {
        // An answer without lines; the empty body is kept for "no answer".
        return QByteArrayLiteral("\n");
    }
    QString texto;
    for (const QString& l : lineas) {
        texto += l;
        texto += QLatin1Char('\n');
    }
    return texto.toLatin1();
}

QByteArray latin1(const QString& texto)
{
    return texto.toLatin1();
}

int posicionNumero(const QString& numeros, const QString& numero)
{
    // Splitting an empty text gives one empty entry, where an empty numero would be found at
    // position 0.
    if (numeros.isEmpty()) {
        return -1;
    }
    return numeros.split(QLatin1Char(',')).indexOf(numero);
}

QString nombreAnimal(const QString& numeros, const QString& nombres, const QString& numero)
{
    const int i = posicionNumero(numeros, numero);
    if (i < 0) {
        return QString();
    }
    // value(i) gives an empty text when the list has fewer names than numbers.
    return nombres.split(QLatin1Char(',')).value(i);
}

bool numeroValidoParaJuego(const QString& tipo, const QString& marca, const QString& numeros,
                           const QString& numero)
{
    if (!esNumero(numero)) {
        return false;
    }
    if (tipo != QLatin1String("A")) {
        return numero.size() == 3;
    }
    if (!marca.isEmpty()) {
        return true;
    }
    // The comparison is by text: with the list "0,00,01" a typed "1" is refused, and "0" and "00"
    // are different numbers.
    return posicionNumero(numeros, numero) >= 0;
}

bool juegoPermitido(const QStringList& lista, const QString& juego)
{
    // "root" opens all games only in first place; further back it is compared like any other code.
    if (!lista.isEmpty() && lista.first() == QLatin1String("root")) {
        return true;
    }
    return lista.contains(juego);
}
