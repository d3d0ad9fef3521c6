/*
 * Opens the prize dialog over canned server replies and measures whether the figures it draws fit
 * their cells. The data function gives one row per theme; init builds the environment, the server
 * and the dialog afresh, and the test sets the theme before the dialog opens. A computed reply
 * then fills the table, and the same measurement is taken at the opening size and again once
 * maximised.
 */
#include "core/solicitud.h"
#include "tests/premios/dialogopremios.h"
#include "tests/support/cifrasenteras.h"
#include "tests/support/respuestashostiles.h"

#include <QApplication>
#include <QTest>

namespace {

const QString bancaLarga = QStringLiteral("Banca Agropecuaria del Oriente y los Llanos Centrales");

} // namespace

// The prize table and its total filled with the widest figures, in every theme, at the
// dialog's size and maximised on 1366x768: no figure is cut, long names carry a tool tip.
class tst_cifraspremios : public QObject {
    Q_OBJECT

    std::unique_ptr<EntornoPrueba> entorno;
    std::unique_ptr<ServidorPrueba> servidor;
    std::unique_ptr<DialogoPremios> d;
    RespondedorModal respondedor;

    QStringList cortadas()
    {
        return cifrasCortadas(d->calculo(), {2, 3, 4, 5}) + cifraCortada(d->total());
    }

private slots:
    void initTestCase() { acotarPlazos(plazoPruebas); }

    void init()
    {
        entorno = std::make_unique<EntornoPrueba>();
        servidor = std::make_unique<ServidorPrueba>();
        servidor->responder(QStringLiteral("sorteospremiar3.php"), listaDePrueba());
        d = std::make_unique<DialogoPremios>(servidor.get(), respondedor);
        respondedor.limpiar();
    }

    void cleanup()
    {
        QVERIFY(respondedor.esperar());
        // The dialog was built with a raw pointer to the server, so it must be destroyed before
        // the server is.
        d.reset();
        ponerTema(QString());
        servidor.reset();
        entorno.reset();
    }

    void premios_data()
    {
        QTest::addColumn<QString>("clave");
        for (const QString& c : clavesTemas())
            QTest::newRow(c.isEmpty() ? "plataforma" : qPrintable(c)) << c;
    }

    void premios()
    {
        QFETCH(QString, clave);
        ponerTema(clave);
        servidor->responder(QStringLiteral("resultadosJuego.php"), "101,05\n");
        d->abrir();
        QVERIFY(d->elegirJuego(0));
        d->teclear(QStringLiteral("5"));
        const QByteArray banca = bancaLarga.toUtf8();
        // The first line gives the count of rows, 2, and each row has six fields. Both prizes are
        // 9999999.99, so their sum, 19999999.98, is one digit wider than either.
        QVERIFY2(d->calcularCon("2\n" + banca + ",Agencia Principal del Centro,T-99999999,05," +
                                "9999999.99,9999999.99\nB2,A2,T-1,05,1,9999999.99\n"),
                 "the computation's reply was not handled");
        QCOMPARE(d->calculo()->rowCount(), 2);
        // Pending events run first, so that the cells are measured after any layout the new rows
        // caused.
        QApplication::processEvents();
        QCOMPARE(cortadas(), QStringList());
        QVERIFY2(maximizar1366(d->dialogo()), "the window does not fit a 1366x768 screen");
        QCOMPARE(cortadas(), QStringList());
        QCOMPARE(d->calculo()->item(0, 0)->toolTip(), bancaLarga);
    }
};

QTEST_MAIN(tst_cifraspremios)
#include "tst_cifraspremios.moc"
