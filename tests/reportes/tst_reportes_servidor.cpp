// Both reports opened from the main window on the reference server's demo week; every
// figure is checked against sums taken from the server's own plays.

#include "app/mainwindow.h"
#include "core/globales.h"
#include "reportes/reporteventasx.h"
#include "reportes/ventasbancas.h"
#include "tests/reportes/dialogosreportes.h"
#include "tests/support/archivosprueba.h"
#include "tests/support/servidorreferencia.h"
#include "tests/support/ventanaprueba.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>

namespace {

// Both the server clock and the date handed to the session come from this value. It is the day
// after finSemana, so the queried week is already complete.
const QString hoy = QStringLiteral("2026-06-15");
const QDate inicioSemana(2026, 6, 8);
const QDate finSemana(2026, 6, 14);

// An amount as shown ("1,234.50", "-12.50") back to a number.
double cifra(const QString& texto)
{
    bool ok = false;
    const double v = QString(texto).remove(QLatin1Char(',')).toDouble(&ok);
    // NaN marks a text that is no number. Every "difference below tolerance" check on it is false,
    // so an empty or garbled cell fails the test instead of passing as 0.
    return ok ? v : qQNaN();
}

// Running sums for one bank. Only gross, commission, prizes and participation are accumulated; the
// other columns are derived from them when asked for.
struct Esperado {
    QString nombre;
    double bruta = 0, comision = 0, premios = 0, participacion = 0;
    int lineas = 0;
    // The seven figures in the left-to-right order of the report's columns, which is also the
    // order of its total fields. With gross 1000, commission 100, prizes 300 and participation 300
    // it gives 1000, 100, 900, 300, 600, 300, 300. Nothing is rounded here.
    QVector<double> columnas() const
    {
        const double neta = bruta - comision;
        const double utilidad = neta - premios;
        return {bruta, comision, neta, premios, utilidad, participacion, utilidad - participacion};
    }
};

// Keeps one number per text and the same positions; an unreadable text stays in the list as NaN,
// so it cannot shift the columns after it.
QVector<double> cifras(const QStringList& textos)
{
    QVector<double> r;
    for (const QString& t : textos)
        r << cifra(t);
    return r;
}

// Compares unrounded sums with figures shown to the cent. Rounding alone can put them 0.005 apart,
// and the rest of the 0.006 absorbs floating-point error.
bool parecidas(const QVector<double>& a, const QVector<double>& b)
{
    if (a.size() != b.size())
        return false;
    // The test is written as "not below" rather than "at or above" because a NaN difference makes
    // both comparisons false; only this form rejects it.
    for (int i = 0; i < a.size(); ++i)
        if (!(qAbs(a.at(i) - b.at(i)) < 0.006))
            return false;
    return true;
}

// Four decimals, so that a failure message shows differences smaller than a cent.
QString mostrar(const QVector<double>& v)
{
    QStringList t;
    for (double x : v)
        t << QString::number(x, 'f', 4);
    return t.join(QLatin1Char(' '));
}

} // namespace

// One server serves the whole class, from initTestCase() to cleanupTestCase(), while each test
// gets its own session from init() and cleanup(). Tests drive the real windows and then work out
// the expected figures with SQL on the server's own database, so they depend on the demo data only
// through the checks that it is not trivial.
class tst_reportes_servidor : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorReferencia> servidor;
    SesionVentanas sesion;
    // Taken from sesion, which therefore has to be declared before it: members are initialised in
    // declaration order.
    RespondedorModal& respondedor = sesion.respondedor();
    // Kept as a member because init() needs the root password from it after the server has been
    // started.
    OpcionesReferencia opciones;

private slots:
    void initTestCase()
    {
        opciones.reloj = hoy + QStringLiteral(" 10:20:30");
        servidor = std::make_unique<ServidorReferencia>(opciones);
        // A failure here makes QTest skip the test functions, so none of them runs against a
        // server that did not start.
        QVERIFY2(servidor->iniciado(), qPrintable(servidor->error()));
    }

    void init()
    {
        QVERIFY2(sesion.abrir(*servidor, ServidorReferencia::loginRoot(), opciones.claveRoot,
                              QDate::fromString(hoy, Qt::ISODate)),
                 qPrintable(sesion.error()));
    }

    void cleanup() { QVERIFY2(sesion.cerrar(), qPrintable(sesion.error())); }

    void cleanupTestCase() { servidor.reset(); }

    void reporteSuperBancaDeLaSemana()
    {
        auto* r = abrirDesdeMenu<reporteVentasX>(sesion.principal(), "actionVentas_Bancas_2");
        QVERIFY(r && r->isVisible());
        // Created before the click, so the reply cannot arrive uncounted.
        ContadorRespuestas contador(r);
        r->findChild<QDateEdit*>(QStringLiteral("dateEdit_desde"))->setDate(inicioSemana);
        r->findChild<QDateEdit*>(QStringLiteral("dateEdit_hasta"))->setDate(finSemana);
        QTest::mouseClick(r->findChild<QPushButton*>(QStringLiteral("pushButton")), Qt::LeftButton);
        QVERIFY(contador.esperar(1));

        // Sums per bank and game of the week's plays that were not deleted, with the
        // account's percentages; a game with no commission above 0 counts for nothing.
        AlmacenServidor almacen(servidor->rutaBase());
        QVERIFY(almacen.abierto());
        // Reads the super bank of the login from the users table and compares it with the global,
        // so the query below uses the same code the window works with.
        const QString superBanca =
            almacen
                .valor(QStringLiteral("SELECT superbanca FROM usuarios WHERE login = ?"),
                       {ServidorReferencia::loginRoot()})
                .toString();
        QCOMPARE(superBanca, codigoSuperBanca);
        // Amounts are stored in cents, hence the division by 100.0. The inner join on percentages
        // drops plays whose bank and game have no entry for this super bank, and BETWEEN includes
        // both end days.
        const QVector<QVariantList> filas = almacen.filas(
            QStringLiteral(
                "SELECT j.banca, b.nombre, TOTAL(j.monto) / 100.0, TOTAL(j.premio) / 100.0, "
                "p.comision, "
                "p.participacion FROM jugadas j JOIN bancas b ON b.codigo = j.banca "
                "JOIN porcentajes_superbanca p ON p.superbanca = ? AND p.banca = j.banca "
                "AND p.juego = j.juego WHERE j.eliminada = 0 AND j.fecha BETWEEN ? AND ? "
                "GROUP BY j.banca, j.juego ORDER BY j.banca, j.juego"),
            {superBanca, inicioSemana.toString(Qt::ISODate), finSemana.toString(Qt::ISODate)});
        // QMap iterates in key order, so the banks come out sorted by code, the order in which the
        // table's rows are checked.
        QMap<QString, Esperado> porBanca;
        for (const QVariantList& f : filas) {
            const double venta = f.at(2).toDouble();
            const double premios = f.at(3).toDouble();
            const double c = f.at(4).toDouble();
            const double p = f.at(5).toDouble();
            // Has to come before porBanca[...], which would create an entry: a bank whose games
            // all lack commission must not be expected as a row.
            if (!(c > 0))
                continue;
            Esperado& e = porBanca[f.at(0).toString()];
            e.nombre = f.at(1).toString();
            // Worked out per game, because each game has its own percentages and the bank's totals
            // would not give the same result. Sales 1000 at 10 % give commission 100; with prizes
            // 300 and participation 50 %, (1000 - 100 - 300) * 50 / 100 = 300.
            const double comision = venta * c / 100;
            e.bruta += venta;
            e.comision += comision;
            e.premios += premios;
            e.participacion += (venta - comision - premios) * p / 100;
            // The number of rows the breakdown of this bank must have.
            e.lineas += 1;
        }
        // With a single bank, the order of the rows and the adding up of totals would not really
        // be tested.
        QVERIFY(porBanca.size() >= 2);

        auto* tabla = r->findChild<QTableWidget*>(QStringLiteral("tableWidget_ventas"));
        QCOMPARE(tabla->rowCount(), porBanca.size());
        // Adds the unrounded figures of each bank, so a total built from already rounded rows
        // could drift out of tolerance.
        QVector<double> total(7, 0.0);
        int fila = 0;
        for (const Esperado& e : qAsConst(porBanca)) {
            const QStringList celdas = filaTabla(tabla, fila);
            QCOMPARE(celdas.first(), e.nombre);
            const QVector<double> vistas = cifras(celdas.mid(1));
            QVERIFY2(parecidas(vistas, e.columnas()),
                     qPrintable(mostrar(vistas) + " / " + mostrar(e.columnas())));
            for (int i = 0; i < 7; ++i)
                total[i] += e.columnas().at(i);
            ++fila;
        }
        // Guards against a week without sales, where zeros would match zeros.
        QVERIFY(total.first() > 0);
        // The names below follow the order of Esperado::columnas(), since the two lists are
        // compared by position.
        QVector<double> abajo;
        for (const char* n :
             {"lineEdit_ventaBruta", "lineEdit_comision", "lineEdit_ventaNeta", "lineEdit_premios",
              "lineEdit_utilidad", "lineEdit_participacion", "lineEdit_saldo"})
            abajo << cifra(r->findChild<QLineEdit*>(QString::fromLatin1(n))->text());
        QVERIFY2(parecidas(abajo, total), qPrintable(mostrar(abajo) + " / " + mostrar(total)));

        // The first bank broken down: one row per bank and game, adding up to its row.
        const Esperado primera = porBanca.first();
        // Item views take mouse events on their viewport, so the click goes there, at the centre
        // of a cell of row 0. That row belongs to porBanca.first() because both are in code order.
        QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {},
                          tabla->visualRect(tabla->model()->index(0, 2)).center());
        QCOMPARE(r->findChild<QLabel*>(QStringLiteral("label_banca"))->text(), primera.nombre);
        auto* detalle = r->findChild<QTableWidget*>(QStringLiteral("tableWidget_detalle"));
        QCOMPARE(detalle->rowCount(), primera.lineas);
        QCOMPARE(filaTabla(detalle, 0).first(), QStringLiteral("Fauna"));
        // An unreadable detail cell turns its sum into NaN, which parecidas() rejects.
        QVector<double> suma(7, 0.0);
        for (int i = 0; i < detalle->rowCount(); ++i) {
            const QVector<double> v = cifras(filaTabla(detalle, i).mid(1));
            for (int c = 0; c < 7; ++c)
                suma[c] += v.at(c);
        }
        QVERIFY2(parecidas(suma, primera.columnas()), qPrintable(mostrar(suma)));
    }

    void ventasPorBancaDeLaSemana()
    {
        auto* v = abrirDesdeMenu<VentasBancas>(sesion.principal(), "actionVentas_Bancas");
        QVERIFY(v && v->isVisible());
        ContadorRespuestas contador(v);
        v->findChild<QDateEdit*>(QStringLiteral("dateEdit_desde"))->setDate(inicioSemana);
        v->findChild<QDateEdit*>(QStringLiteral("dateEdit_hasta"))->setDate(finSemana);
        QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("pushButton_actualizar")),
                          Qt::LeftButton);
        QVERIFY(contador.esperar(1));

        AlmacenServidor almacen(servidor->rutaBase());
        // An agency is identified by three parts together. The dashes keep different agencies
        // apart: 1 and 23 give "1-23", 12 and 3 give "12-3". No percentages are joined here, so
        // plays of every game count.
        const QVector<QVariantList> filas = almacen.filas(
            QStringLiteral(
                "SELECT j.banca, COUNT(DISTINCT j.parte2 || '-' || j.parte3 || '-' || "
                "j.parte4), TOTAL(j.monto) / 100.0 FROM jugadas j WHERE j.eliminada = 0 AND "
                "j.fecha BETWEEN ? AND ? GROUP BY j.banca ORDER BY j.banca"),
            {inicioSemana.toString(Qt::ISODate), finSemana.toString(Qt::ISODate)});
        QVERIFY(filas.size() >= 2);
        auto* bancas = v->findChild<QTableWidget*>(QStringLiteral("tableWidget_bancas"));
        QCOMPARE(bancas->rowCount(), filas.size());
        double total = 0;
        int agencias = 0;
        for (int i = 0; i < filas.size(); ++i) {
            const QStringList celdas = filaTabla(bancas, i);
            // The dash is part of the prefix, so bank 1 cannot match a cell that starts with 10.
            QVERIFY(celdas.at(0).startsWith(filas.at(i).at(0).toString() + QLatin1Char('-')));
            QCOMPARE(celdas.at(1), filas.at(i).at(1).toString());
            QVERIFY(qAbs(cifra(celdas.at(2)) - filas.at(i).at(2).toDouble()) < 0.006);
            total += filas.at(i).at(2).toDouble();
            agencias += filas.at(i).at(1).toInt();
        }
        auto* tabla = v->findChild<QTableWidget*>(QStringLiteral("tableWidget_agencias"));
        // One row per agency across all banks, hence the sum of the counts per bank.
        QCOMPARE(tabla->rowCount(), agencias);
        QVERIFY(!filaTabla(tabla, 0).at(4).isEmpty());
        const QString mostrado = v->findChild<QLabel*>(QStringLiteral("label_totalventa"))->text();
        QVERIFY2(qAbs(cifra(mostrado) - total) < 0.006, qPrintable(mostrado));
    }

    // The same week in both reports: the gross of each bank agrees; the commissions differ
    // by exactly what each counts (agencies' percentages against the bank's), and each
    // window says on screen which it shows.
    void comisionesDeAmbosReportes()
    {
        const QVariantList semana = {inicioSemana.toString(Qt::ISODate),
                                     finSemana.toString(Qt::ISODate)};
        auto* v = abrirDesdeMenu<VentasBancas>(sesion.principal(), "actionVentas_Bancas");
        QVERIFY(v);
        auto* r = abrirDesdeMenu<reporteVentasX>(sesion.principal(), "actionVentas_Bancas_2");
        QVERIFY(r);
        ContadorRespuestas cv(v);
        ContadorRespuestas cr(r);
        // The casts give the two windows one common type, which the braced list needs.
        for (QWidget* w : {static_cast<QWidget*>(v), static_cast<QWidget*>(r)}) {
            w->findChild<QDateEdit*>(QStringLiteral("dateEdit_desde"))->setDate(inicioSemana);
            w->findChild<QDateEdit*>(QStringLiteral("dateEdit_hasta"))->setDate(finSemana);
        }
        // Both queries go out before either reply is awaited; each counter follows only its own
        // window.
        QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("pushButton_actualizar")),
                          Qt::LeftButton);
        QTest::mouseClick(r->findChild<QPushButton*>(QStringLiteral("pushButton")), Qt::LeftButton);
        QVERIFY2(cv.esperar(1, 30000), "sales by bank did not answer");
        QVERIFY2(cr.esperar(1, 30000), "the super-bank report did not answer");

        // Per bank, from the plays: the agencies' commissions (each agency, game and day
        // rounded to the cent) and the gap between those and the bank's percentages.
        AlmacenServidor almacen(servidor->rutaBase());
        // The inner query adds up one day, agency and game, since the cent rounding applies at
        // that level: 1005 cents at 10 % is 100.5, rounded to 101. The last column is cents times
        // a difference in percentage points, hence 10000: 100000 cents at 12 % against 10 % is a
        // gap of 20.00. The first two placeholders are the dates and the third is the super bank.
        const QVector<QVariantList> filas = almacen.filas(
            QStringLiteral(
                "SELECT d.banca, b.nombre, SUM(d.monto) / 100.0, "
                "SUM(ROUND(d.monto * c.porcentaje / 100.0)) / 100.0, "
                "SUM(d.monto * (c.porcentaje - p.comision)) / 10000.0 FROM "
                "(SELECT fecha, banca, parte2, parte3, parte4, juego, SUM(monto) AS monto "
                " FROM jugadas WHERE eliminada = 0 AND fecha BETWEEN ? AND ? "
                " GROUP BY fecha, banca, parte2, parte3, parte4, juego) d "
                "JOIN bancas b ON b.codigo = d.banca "
                "JOIN comisiones c ON c.banca = d.banca AND c.parte2 = d.parte2 AND "
                "c.parte3 = d.parte3 AND c.parte4 = d.parte4 AND c.juego = d.juego "
                "JOIN porcentajes_superbanca p ON p.superbanca = ? AND p.banca = d.banca AND "
                "p.juego = d.juego GROUP BY d.banca ORDER BY d.banca"),
            semana + QVariantList{codigoSuperBanca});
        QVERIFY(filas.size() >= 2);
        auto* porBanca = v->findChild<QTableWidget*>(QStringLiteral("tableWidget_bancas"));
        auto* superBanca = r->findChild<QTableWidget*>(QStringLiteral("tableWidget_ventas"));
        QCOMPARE(porBanca->rowCount(), filas.size());
        QCOMPARE(superBanca->rowCount(), filas.size());
        bool alMenosUnaDifiere = false;
        for (int i = 0; i < filas.size(); ++i) {
            const QStringList a = filaTabla(porBanca, i);
            const QStringList b = filaTabla(superBanca, i);
            const QString nombre = filas.at(i).at(1).toString();
            QCOMPARE(b.at(0), nombre);
            QVERIFY(a.at(0).endsWith(QLatin1Char('-') + nombre));
            // Compared as text, so both windows must also format the gross alike.
            QCOMPARE(a.at(2), b.at(1));
            QVERIFY(qAbs(cifra(a.at(2)) - filas.at(i).at(2).toDouble()) < 0.006);
            QVERIFY2(qAbs(cifra(a.at(3)) - filas.at(i).at(3).toDouble()) < 0.006,
                     qPrintable(nombre + ": " + a.at(3)));
            const double brecha = filas.at(i).at(4).toDouble();
            // The tolerance is wider than elsewhere because two displayed figures, each rounded to
            // the cent, are subtracted.
            QVERIFY2(qAbs(cifra(a.at(3)) - cifra(b.at(2)) - brecha) < 0.011,
                     qPrintable(nombre + ": " + a.at(3) + " - " + b.at(2)));
            alMenosUnaDifiere = alMenosUnaDifiere || qAbs(brecha) > 0.01;
        }
        // If agencies and banks had the same percentages everywhere, the loop could not tell the
        // two kinds of commission apart.
        QVERIFY(alMenosUnaDifiere);

        // Commission is column 3 in one table and column 2 in the other, which has no column for
        // the number of agencies. The total of each window must carry the same explanation as its
        // column.
        const QString dicePorBanca = porBanca->horizontalHeaderItem(3)->toolTip();
        const QString diceSuper = superBanca->horizontalHeaderItem(2)->toolTip();
        QVERIFY(dicePorBanca.contains(QStringLiteral("agencia")));
        QVERIFY(diceSuper.contains(QStringLiteral("porcentaje de comisión de la banca")));
        QCOMPARE(v->findChild<QLabel*>(QStringLiteral("label_totalcomision"))->toolTip(),
                 dicePorBanca);
        QCOMPARE(r->findChild<QLineEdit*>(QStringLiteral("lineEdit_comision"))->toolTip(),
                 diceSuper);
    }
};

// QTest finds the private slots through the meta-object; as the class is defined in a .cpp, the
// include below has to bring that in.
QTEST_MAIN(tst_reportes_servidor)
#include "tst_reportes_servidor.moc"
