#include "app/indicadorauto.h"

QString textoIndicadorAuto(int activas)
{
    if (activas <= 0)
        return QString();
    return QStringLiteral("Auto-premiación activa (%1)").arg(activas);
}

QString textoInstanciaAuto(int numero, bool visible)
{
    return QStringLiteral("Auto-premiación %1").arg(numero) +
           (visible ? QString() : QStringLiteral(" (oculta)"));
}
