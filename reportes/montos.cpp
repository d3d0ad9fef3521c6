#include "reportes/montos.h"

#include <QLocale>

#include <cmath>

double montoCampo(QStringView campo)
{
    // Reads the view in place; QStringView::toDouble would copy it first.
    static const QLocale c = [] {
        QLocale l = QLocale::c();
        l.setNumberOptions(QLocale::RejectGroupSeparator);
        return l;
    }();
    bool ok = false;
    const double valor = c.toDouble(campo, &ok);
    return ok && std::isfinite(valor) ? valor : 0.0;
}
