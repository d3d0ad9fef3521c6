#include "app/permisosmenu.h"

const QVector<PermisoMenu>& tablaPermisos()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const QVector<PermisoMenu> tabla = {
        {QStringLiteral("11"), QStringLiteral("action_Bancas")},
        {QStringLiteral("12"), QStringLiteral("action_Jefes_de_grupo")},
        {QStringLiteral("13"), QStringLiteral("actionA_gencias")},
        {QStringLiteral("14"), QStringLiteral("action_Taquillas")},
        {QStringLiteral("15"), QStringLiteral("actionJuegos")},
        {QStringLiteral("16"), QStringLiteral("actionSorteos")},
        {QStringLiteral("17"), QStringLiteral("actionIm_genes")},
        {QStringLiteral("18"), QStringLiteral("menuUsuarios")},
        {QStringLiteral("21"), QStringLiteral("actionMonitorear_Ventas")},
        {QStringLiteral("22"), QStringLiteral("actionCalcular_Premios")},
        {QStringLiteral("23"), QStringLiteral("actionDeshacer_Premiaci_n")},
        {QStringLiteral("24"), QStringLiteral("actionAuto_premiaci_n")},
        {QStringLiteral("31"), QStringLiteral("actionVentas_Bancas_2")},
    };
    return tabla;
}

QStringList entradasSoloRoot()
{
    return {QStringLiteral("actionMySql"), QStringLiteral("actionVentas_Bancas"),
            QStringLiteral("actionBitacora"), QStringLiteral("actionPremios_por_Pagar"),
            QStringLiteral("actionLimites")};
}

bool tienePermiso(const QStringList& permisos, const QString& opcion)
{
    // Whole strings are compared: a list holding "11" grants neither "1" nor " 11".
    return permisos.contains(opcion);
}
