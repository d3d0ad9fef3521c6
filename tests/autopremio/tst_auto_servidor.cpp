#include "core/globales.h"
#include "tests/autopremio/dialogoauto.h"
#include "tests/support/archivosprueba.h"
#include "tests/support/entornoprueba.h"
#include "tests/support/respondedormodal.h"
#include "tests/support/servidorreferencia.h"

#include <QDir>
#include <QFile>
#include <QTest>

#ifndef SOLVIRA_FUENTE
#error "SOLVIRA_FUENTE must name the source tree"
#endif

// The whole cycle on the reference server's demo day, with the demo result scripts run
// by the real Python 3: every draw whose time has passed gets its result.
class tst_auto_servidor : public QObject {
    Q_OBJECT

    RespondedorModal respondedor;

private slots:
    void cleanup() { QVERIFY(!RespondedorModal::modalAbierto()); }

    void premiaElDiaDeDemostracion()
    {
        const QString hoy = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        OpcionesReferencia opciones;
        // On this computer's date, or the dialog would ignore the files the scripts write.
        opciones.reloj = hoy + QStringLiteral(" 12:10:00");
        ServidorReferencia servidor(opciones);
        QVERIFY2(servidor.iniciado(), qPrintable(servidor.error()));
        EntornoPrueba entorno;
        servidor.escribirArchivoServidor();
        const QDir demo(QStringLiteral(SOLVIRA_FUENTE "/demo"));
        for (const QString& guion : demo.entryList({QStringLiteral("*.py")}, QDir::Files))
            QVERIFY(QFile::copy(demo.filePath(guion), guion));

        DialogoAuto d;
        QVERIFY(d.abrir());
        QCOMPARE(d.columna("tableWidget_juegos", 0), QStringList({"Fauna", "Granja", "Triple"}));
        QCOMPARE(d.columna("tableWidget_juegos", 1), QStringList({"X", "X", ""}));
        QCOMPARE(d.tabla("tableWidget_falta")->rowCount(), 36);

        // Start Fauna's script; the next tick closes it and awards its file; then Granja.
        QVERIFY(d.tic());
        QVERIFY(d.esperarScript());
        QVERIFY2(QFile::exists("resultados_fauna.txt"), "the Fauna script wrote nothing");
        QVERIFY(d.tic(5));
        QVERIFY(d.tic());
        QVERIFY(d.esperarScript());
        QVERIFY2(QFile::exists("resultados_granja.txt"), "the Granja script wrote nothing");
        QVERIFY(d.tic(4));
        QVERIFY(d.tic());

        // Fauna 8:00 to 12:00 and Granja 8:30 to 11:30 had come; Triple is awarded by hand.
        QCOMPARE(d.tabla("tableWidget_resultados")->rowCount(), 9);
        QCOMPARE(d.columna("tableWidget_resultados", 0).first(), QStringLiteral("Fauna 08:00 AM"));
        QCOMPARE(d.columna("tableWidget_resultados", 0).last(), QStringLiteral("Granja 11:30 AM"));
        const QStringList pendientes = d.columna("tableWidget_falta", 0);
        QCOMPARE(pendientes.size(), 27);
        QCOMPARE(pendientes.first(), QStringLiteral("Fauna-01:00 PM"));
        QCOMPARE(pendientes.at(7), QStringLiteral("Granja-12:30 PM"));
        QCOMPARE(pendientes.at(15), QStringLiteral("Triple-08:15 AM"));
        QCOMPARE(d.lineasInfo().size(), 18);
        QVERIFY(!d.info()->toPlainText().contains(QStringLiteral("No se premió")));

        // The store holds the numbers the results source gives for those draws.
        AlmacenServidor almacen(servidor.rutaBase());
        QVERIFY(almacen.abierto());
        QStringList guardados;
        for (const QVariantList& f : almacen.filas(
                 QStringLiteral("SELECT juego, sorteo, numero FROM resultados WHERE fecha = ? "
                                "ORDER BY juego, sorteo"),
                 {hoy}))
            guardados << f.at(0).toString() + "," + f.at(1).toString() + "," + f.at(2).toString();
        QStringList fuente;
        for (const char* juego : {"01", "02"}) {
            const QStringList lineas =
                QString::fromLatin1(
                    servidor.pedir(QStringLiteral("/fuente/resultados.txt?j=") + juego))
                    .split('\n', Qt::SkipEmptyParts);
            QCOMPARE(lineas.first(), hoy);
            fuente << lineas.mid(1);
        }
        QCOMPARE(guardados, fuente);
        QCOMPARE(guardados.size(), 9);
        QVERIFY(d.esperarScript());
    }
};

QTEST_MAIN(tst_auto_servidor)
#include "tst_auto_servidor.moc"
