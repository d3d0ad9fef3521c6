// Puts "Bitácora" on screen against the reference server's demo network and saves the
// README's picture: the day before the demo day, with the demo's undo and republication.
// Run under Xvfb (tests/reportes/capturar_bitacora.sh).
//
//   capturas_bitacora <repo>

#include "core/globales.h"
#include "reportes/bitacora.h"
#include "tests/support/archivosprueba.h"
#include "tests/support/capturasprueba.h"
#include "tests/support/contadorrespuestas.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    ArranqueCapturas arranque(aplicacion, argc, argv, "capturas_bitacora",
                              QStringLiteral("2026-06-15 10:20:30"));
    if (arranque.estado() != 0)
        return arranque.estado();
    const QString repo = arranque.repo();
    fechaActual = QDate(2026, 6, 15);
    decimales = 2;

    Bitacora bitacora;
    bitacora.move(0, 0);
    bitacora.show();
    bitacora.findChild<QDateEdit*>(QStringLiteral("dateEdit_desde"))->setDate(QDate(2026, 6, 14));
    bitacora.findChild<QDateEdit*>(QStringLiteral("dateEdit_hasta"))->setDate(QDate(2026, 6, 14));
    ContadorRespuestas contador(&bitacora);
    bitacora.findChild<QPushButton*>(QStringLiteral("pushButton_consultar"))->click();
    if (!contador.esperar(1, 30000))
        return 1;
    // Scrolled to the undo, the republication and the hold around them.
    auto* tabla = bitacora.findChild<QTableWidget*>(QStringLiteral("tableWidget_bitacora"));
    for (int i = 0; i < tabla->rowCount(); ++i) {
        if (tabla->item(i, 3) && tabla->item(i, 3)->text().startsWith(QLatin1String("Liberado"))) {
            tabla->scrollToItem(tabla->item(qMax(0, i - 3), 0), QAbstractItemView::PositionAtTop);
            tabla->selectRow(i + 2);
            break;
        }
    }
    QTest::qWait(500);
    const QString ruta = repo + QStringLiteral("/docs/capturas/bitacora.png");
    const bool ok = bitacora.grab().save(ruta);
    std::printf("%s\n", qPrintable(ruta));
    return ok ? 0 : 1;
}
