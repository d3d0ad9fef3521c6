#include "claves.h"

#include <sodium.h>

namespace claves {

bool iniciar()
{
    return sodium_init() >= 0;
}

QString hashClave(const QString& clave)
{
    const QByteArray bytes = clave.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        return QString();
    }
    return QString::fromLatin1(hash);
}

bool verificarClave(const QString& hash, const QString& clave)
{
    const QByteArray h = hash.toLatin1();
    const QByteArray bytes = clave.toUtf8();
    if (h.isEmpty() || static_cast<size_t>(h.size()) >= crypto_pwhash_STRBYTES) {
        return false;
    }
    return crypto_pwhash_str_verify(h.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}

} // namespace claves
