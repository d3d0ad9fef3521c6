// bitacora.php: the audit trail, for root only (the rights table's default).

#include "bitacora.h"
#include "scripts.h"

QByteArray bitacoraScript(const Consulta& c)
{
    bool bien = false;
    // Accounts are at most 64 characters; a longer filter matches nothing anyway.
    QStringList lineas = bitacora::lineas(c.valor(QStringLiteral("d")), c.valor(QStringLiteral("h")),
                                          c.valor(QStringLiteral("j")),
                                          c.valor(QStringLiteral("u")).left(65), &bien);
    if (!bien) {
        return QByteArray();
    }
    lineas << QStringLiteral("_FIN_");
    return cuerpo(lineas);
}
