/*
 * Holds the theme table and finds a style sheet's resource path by key. The table is built on the
 * first call and then lives until the program ends, so the returned reference stays valid.
 * recursoDeTema searches that same table, so a row added there is found by its key with no second
 * list to update.
 */
#include "core/temas.h"

const QVector<Tema>& tablaTemas()
{
    static const QVector<Tema> tabla = {
        {QStringLiteral("Tema del Sistema"), QString(), QString()},
        {QStringLiteral("Tema Claro"), QStringLiteral("light"),
         QStringLiteral(":SolviraThemes/qlightstyle/style.qss")},
        {QStringLiteral("Tema Gris"), QStringLiteral("grey"),
         QStringLiteral(":SolviraThemes/qgreystyle/style.qss")},
        {QStringLiteral("Tema Oscuro"), QStringLiteral("dark"),
         QStringLiteral(":SolviraThemes/qdarkstyle/style.qss")},
        {QStringLiteral("Tema Oscuro gold"), QStringLiteral("darkgold"),
         QStringLiteral(":SolviraThemes/Combinear/combinear.qss")},
        {QStringLiteral("Tema Cielo claro"), QStringLiteral("cieloclaro"),
         QStringLiteral(":SolviraThemes/Medize/Medize.qss")},
        {QStringLiteral("Tema Material Oscuro"), QStringLiteral("materialdark"),
         QStringLiteral(":SolviraThemes/materialdark/materialdark.qss")},
        {QStringLiteral("Tema MacOS"), QStringLiteral("MacOS"),
         QStringLiteral(":SolviraThemes/MacOS/MacOS.qss")},
        {QStringLiteral("Tema Oscuro verde"), QStringLiteral("darkgreen"),
         QStringLiteral(":SolviraThemes/DarkGreen/darkgreen.qss")},
        {QStringLiteral("Tema Oscuro rojo"), QStringLiteral("darkred"),
         QStringLiteral(":SolviraThemes/DarkRed/darkred.qss")},
        {QStringLiteral("Tema Menta"), QStringLiteral("menta"),
         QStringLiteral(":SolviraThemes/Menta/menta.qss")},
    };
    return tabla;
}

// Keys are compared exactly, case included: "dark" finds the qdarkstyle sheet, while "Dark" falls
// through to the empty text.
QString recursoDeTema(const QString& clave)
{
    // The empty key is row 0's, which has no resource, so the search is skipped.
    if (clave.isEmpty())
        return QString();
    for (const Tema& t : tablaTemas())
        if (t.clave == clave)
            return t.recurso;
    return QString();
}
