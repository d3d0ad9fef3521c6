// The request text of every script unit: what the server receives, typed values encoded
// so that none can add or cut a query item.

#include "guiones/guionesauto.h"
#include "guiones/guioneslimites.h"
#include "guiones/guionesmonitor.h"
#include "guiones/guionespremios.h"
#include "guiones/guionesreportes.h"
#include "guiones/guionessesion.h"
#include "tests/support/archivosprueba.h"
#include "tests/support/entornoprueba.h"

#include <QTest>

#include <memory>

// Each row pairs a URL already built by a script function with the text expected after the common
// base, and urls() compares the two once per row. A new script function needs only a new row.
class tst_guiones : public QObject {
    Q_OBJECT

private slots:
    void urls_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("esperada");
        const QDate dia(2026, 3, 5);
        const QDate otro(2026, 3, 9);
        // The password holds characters with a meaning in a URL: & would start another item, #
        // would cut the query, and + is commonly read as a space. They must travel as %26, %23 and
        // %2B, and the space as %20.
        QTest::newRow("login") << urlLogin("ana", "c&v#1 +")
                               << "validarUser.php?u=ana&p=c%26v%231%20%2B";
        QTest::newRow("hora") << urlHoraServidor() << "datetime.php";
        QTest::newRow("bancas") << urlBancasActivas() << "bancasactivas.php";
        QTest::newRow("agencias") << urlAgenciasMonitor() << "monitoragencias.php";
        QTest::newRow("sorteos monitor")
            << urlSorteosMonitor("ana&x=1") << "monitorsorteos2.php?&u=ana%26x%3D1";
        QTest::newRow("resultados del dia")
            << urlResultadosDia(dia) << "monitorresultados.php?&f=2026-03-05";
        QTest::newRow("ventas") << urlVentasMonitor(dia, "01")
                                << "monitorventas.php?&f=2026-03-05&j=01";
        QTest::newRow("ventas, codigo raro")
            << urlVentasMonitor(dia, "0&f=1") << "monitorventas.php?&f=2026-03-05&j=0%26f%3D1";
        QTest::newRow("sorteo, codigos raros")
            << urlDeshacerPremios(dia, "0&1", "7#")
            << "deshacerpremios.php?&f=2026-03-05&j=0%261&s=7%23";
        QTest::newRow("resultados, codigo raro")
            << urlResultadosJuego(dia, "0&j=1#")
            << "resultadosJuego.php?f=2026-03-05&j=0%26j%3D1%23";
        QTest::newRow("ventas bancas, desde tras hasta")
            << urlVentasBancas(otro, dia) << "ventabancas2.php?d=2026-03-09&h=2026-03-05";
        QTest::newRow("sorteos auto") << urlSorteosAuto() << "cargarsorteos.php";
        QTest::newRow("resultados auto") << urlResultadosAuto() << "cargarresultados.php";
        // Only the first three values are sent, as j, s and a; the fourth, "x", must not reach the
        // request.
        QTest::newRow("autopremiar")
            << urlAutopremiar({"01", "7", "0&5", "x"}) << "autopremiar.php?&j=01&s=7&a=0%265";
        QTest::newRow("ventas bancas")
            << urlVentasBancas(dia, otro) << "ventabancas2.php?d=2026-03-05&h=2026-03-09";
        QTest::newRow("reporte") << urlReporteVentas("SB1", {"01", "02"}, dia, otro)
                                 << "reportex.php?bx=SB1&j=01,02&d=2026-03-05&h=2026-03-09";
        // The commas that join the codes stay bare, while a comma inside a code becomes %2C. So
        // "0,1" and "2#" arrive as 0%2C1,2%23, still two codes.
        QTest::newRow("reporte, codigos raros")
            << urlReporteVentas("S&B", {"0,1", "2#"}, dia, dia)
            << "reportex.php?bx=S%26B&j=0%2C1,2%23&d=2026-03-05&h=2026-03-05";
        QTest::newRow("limites") << urlLimites("0&j=1") << "limites.php?&j=0%26j%3D1";
        QTest::newRow("fijar limite") << urlFijarLimite("01", "7", "00", "1000.50")
                                      << "fijarlimite.php?&j=01&s=7&n=00&l=1000.50";
        // Empty values keep their keys, giving s=&n=&l= and not a shorter query.
        QTest::newRow("quitar limite, todos")
            << urlFijarLimite("01", "", "", "") << "fijarlimite.php?&j=01&s=&n=&l=";
        QTest::newRow("fijar limite, valores raros")
            << urlFijarLimite("0#", "7&l=", "1+", "5&n=")
            << "fijarlimite.php?&j=0%23&s=7%26l%3D&n=1%2B&l=5%26n%3D";
    }

    void urls()
    {
        QFETCH(QUrl, url);
        QFETCH(QString, esperada);
        // toEncoded gives the URL with its escapes in place, while a decoded form could hide a
        // missing one. The host and port come from the server file written in initTestCase.
        QCOMPARE(QString::fromLatin1(url.toEncoded()),
                 QStringLiteral("http://127.0.0.1:8080/Solvira/SolviraSU/") + esperada);
    }

    // The rows build their URLs, so the server file is there before them.
    void initTestCase()
    {
        // Qt Test runs initTestCase before it asks urls_data for its rows.
        entorno.reset(new EntornoPrueba);
        escribirArchivoServidor("127.0.0.1:8080\n");
    }

    void cleanupTestCase() { entorno.reset(); }

private:
    // Held by pointer so that it starts in initTestCase and ends in cleanupTestCase, not with the
    // test object.
    std::unique_ptr<EntornoPrueba> entorno;
};

// Only URLs are built, so no graphical application is needed.
QTEST_GUILESS_MAIN(tst_guiones)
#include "tst_guiones.moc"
