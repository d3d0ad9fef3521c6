#include "claves.h"

#include <sodium.h>

#include <condition_variable>
#include <mutex>

namespace claves {

namespace {

// Each check takes 64 MiB for a moment: a handful at once keeps a burst of logins from
// taking the machine's memory; the others wait their turn.
constexpr int verificacionesALaVez = 4;

std::mutex mutexTurnos;
std::condition_variable turnoLibre;
int enCurso = 0;

class Turno {
public:
    Turno()
    {
        std::unique_lock<std::mutex> bloqueo(mutexTurnos);
        turnoLibre.wait(bloqueo, [] { return enCurso < verificacionesALaVez; });
        ++enCurso;
    }
    ~Turno()
    {
        {
            std::lock_guard<std::mutex> bloqueo(mutexTurnos);
            --enCurso;
        }
        turnoLibre.notify_one();
    }
};

QString hashFicticio;

} // namespace

bool iniciar()
{
    if (sodium_init() < 0) {
        return false;
    }
    // Unknown accounts are checked against this, so they take as long as a wrong
    // password for a real one.
    char aleatorio[32];
    randombytes_buf(aleatorio, sizeof aleatorio);
    hashFicticio = hashClave(QString::fromLatin1(QByteArray(aleatorio, sizeof aleatorio).toHex()));
    return !hashFicticio.isEmpty();
}

int maximoALaVez()
{
    return verificacionesALaVez;
}

QString hashClave(const QString& clave)
{
    const QByteArray bytes = clave.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    Turno turno;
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
    Turno turno;
    return crypto_pwhash_str_verify(h.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}

void verificarFicticia(const QString& clave)
{
    verificarClave(hashFicticio, clave);
}

} // namespace claves
