// The prize dialog against the real reference server: a draw of the demo day is
// computed, published, undone and published again, and the server's store follows.

#include "core/globales.h"
#include "tests/premios/dialogopremios.h"
#include "tests/support/archivosprueba.h"
#include "tests/support/servidorreferencia.h"
#include "tests/support/ventanaprueba.h"

#include <QTest>

namespace {

const QString dia = QStringLiteral("2026-06-15");

// Totals of the live plays on one number in one draw. The defaults stand for no plays at all.
struct Jugadas {
    int cuantas = 0;
    double monto = 0.0;  // cents, as the server stores them
    double premio = 0.0; // cents
};

// The server's store, read directly beside the server.
QString masJugado(const AlmacenServidor& almacen, const QString& juego, const QString& sorteo)
{
    // The number with the most live plays comes first, and ordering by numero breaks ties, so the
    // same store gives the same choice on each run.
    return almacen
        .valor(QStringLiteral(
                   "SELECT numero FROM jugadas WHERE fecha = ? AND juego = ? AND sorteo = ? "
                   "AND eliminada = 0 GROUP BY numero ORDER BY COUNT(*) DESC, numero LIMIT 1"),
               {dia, juego, sorteo})
        .toString();
}

Jugadas jugadas(const AlmacenServidor& almacen, const QString& juego, const QString& sorteo,
                const QString& numero)
{
    // An aggregate without GROUP BY yields one row even when no play matches. TOTAL then gives
    // 0.0, where SUM would give NULL.
    const QVector<QVariantList> r = almacen.filas(
        QStringLiteral("SELECT COUNT(*), TOTAL(monto), TOTAL(premio) FROM jugadas WHERE fecha = ? "
                       "AND juego = ? AND sorteo = ? AND numero = ? AND eliminada = 0"),
        {dia, juego, sorteo, numero});
    if (r.isEmpty())
        return {};
    return {r.first().at(0).toInt(), r.first().at(1).toDouble(), r.first().at(2).toDouble()};
}

} // namespace

// One server lives through the whole class, while a root session on the demo day is opened before
// each test and closed after it. What a test publishes stays in that server's store.
class tst_premios_servidor : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorReferencia> servidor;
    SesionVentanas sesion;
    // Refers to the answerer inside sesion, so sesion must stay declared above it: members are
    // initialised in order of declaration.
    RespondedorModal& respondedor = sesion.respondedor();
    OpcionesReferencia opciones;

    // The lines "draw,number" the server holds for Fauna on the demo day.
    QList<QByteArray> resultadosGuardados()
    {
        // Splitting at line ends makes contains() compare whole lines: "01,5" would not match a
        // stored "01,55".
        return servidor
            ->pedir(QStringLiteral("resultadosJuego.php?f=") + dia + QStringLiteral("&j=01"))
            .split('\n');
    }

private slots:
    void initTestCase()
    {
        // The clock is set to the demo day before the server is constructed, because the options
        // are handed over in its constructor.
        opciones.reloj = dia + QStringLiteral(" 10:20:30");
        servidor = std::make_unique<ServidorReferencia>(opciones);
        QVERIFY2(servidor->iniciado(), qPrintable(servidor->error()));
    }

    void init()
    {
        QVERIFY2(sesion.abrir(*servidor, ServidorReferencia::loginRoot(), opciones.claveRoot,
                              QDate::fromString(dia, Qt::ISODate)),
                 qPrintable(sesion.error()));
    }

    void cleanup() { QVERIFY2(sesion.cerrar(), qPrintable(sesion.error())); }

    void cleanupTestCase() { servidor.reset(); }

    void publicarDeshacerYPublicarOtraVez()
    {
        auto* dialogo = abrirDesdeMenu<calcularpremios2>(sesion.principal(), "actionCalcular_Premios");
        QVERIFY(dialogo && dialogo->isVisible());
        // No canned server is passed here: the helper adopts the dialog that the main window's
        // menu opened, which talks to the reference server.
        DialogoPremios d(nullptr, respondedor);
        d.adoptar(dialogo);
        // The games come from the server after the window is shown, so the list is polled for up
        // to 10 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(d.juegos()->count(), 3, 10000);
        QCOMPARE(d.juegos()->item(0)->text(), QStringLiteral("Fauna"));

        // The demo day has no result yet: the first draw is chosen.
        QVERIFY(d.elegirJuego(0));
        QCOMPARE(d.sorteos()->rowCount(), 12);
        QCOMPARE(d.sorteos()->currentRow(), 0);
        QCOMPARE(d.resultado(0), QString());

        AlmacenServidor almacen(servidor->rutaBase());
        const QString numero = masJugado(almacen, QStringLiteral("01"), QStringLiteral("01"));
        QVERIFY(!numero.isEmpty());
        const Jugadas antes = jugadas(almacen, QStringLiteral("01"), QStringLiteral("01"), numero);
        QVERIFY(antes.cuantas > 0);
        // No prize is stored before publishing, so the amount found later can only come from the
        // publication.
        QCOMPARE(antes.premio, 0.0);
        const QString nombre = dialogo->nombreAnimal(QStringLiteral("01"), numero);
        QVERIFY(!nombre.isEmpty());

        // Computes and publishes the chosen draw, then checks the dialog, the server's reply and
        // the store in turn. It captures the amounts read beforehand, so both rounds are held to
        // the same figures.
        auto publicar = [&] {
            d.teclear(numero);
            QVERIFY(d.boton("pushButton_calcular")->isEnabled());
            QVERIFY(d.pulsarCalcular());
            QCOMPARE(d.calculo()->rowCount(), antes.cuantas);
            // Fauna pays 30 per unit played.
            QCOMPARE(d.total()->text(), formatoNumero(antes.monto * 30 / 100, 2));
            // Both answers are queued before the click: the first confirms, the second closes the
            // notice that follows the server's reply.
            respondedor.responder(QStringLiteral("Publicar"));
            respondedor.responder();
            // Counted before the click, so the reply is recognised however soon it arrives.
            const int previas = d.respuestas();
            QTest::mouseClick(d.boton("pushButton_publicar"), Qt::LeftButton);
            QVERIFY(d.esperarRespuestas(previas + 1));
            QVERIFY(respondedor.esperar());
            QCOMPARE(respondedor.ultima().texto,
                     QStringLiteral("Se publicó exitosamente el resultado"));
            QCOMPARE(d.resultado(0), numero + QLatin1Char('-') + nombre);
            QVERIFY(resultadosGuardados().contains("01," + numero.toLatin1()));
            const Jugadas ahora =
                jugadas(almacen, QStringLiteral("01"), QStringLiteral("01"), numero);
            // Both amounts are in cents: 100 cents played must store a prize of 3000, while the
            // dialog's total, divided by 100, reads 30.
            QCOMPARE(ahora.premio, antes.monto * 30);
        };

        publicar();
        // A failed check inside the lambda returns only from the lambda, so the test has to stop
        // itself here.
        if (QTest::currentTestFailed())
            return;

        // Undo: the result and the prizes go.
        QVERIFY(d.elegirSorteo(0));
        QVERIFY(d.boton("pushButton_deshacer")->isEnabled());
        respondedor.responder(QStringLiteral("Deshacer"));
        respondedor.responder();
        const int previas = d.respuestas();
        QTest::mouseClick(d.boton("pushButton_deshacer"), Qt::LeftButton);
        QVERIFY(d.esperarRespuestas(previas + 1));
        QVERIFY(respondedor.esperar());
        QCOMPARE(respondedor.ultima().texto, QStringLiteral("Se deshizo el resultado"));
        QCOMPARE(d.resultado(0), QString());
        QVERIFY(!resultadosGuardados().contains("01," + numero.toLatin1()));
        // The plays themselves stay; only their prize goes back to zero, which lets the second
        // round expect the same row count and amounts.
        QCOMPARE(jugadas(almacen, QStringLiteral("01"), QStringLiteral("01"), numero).premio, 0.0);

        // And publish once more.
        QVERIFY(d.elegirSorteo(0));
        QVERIFY(d.numero()->isEnabled());
        publicar();
    }
};

QTEST_MAIN(tst_premios_servidor)
#include "tst_premios_servidor.moc"
