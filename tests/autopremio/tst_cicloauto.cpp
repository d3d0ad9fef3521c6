// The awarding cycle with no window, on a clock the test sets: the day it awards, the
// hours it runs scripts in and the session day it shows results for come from the
// clock, not from the computer.

#include "autopremio/cicloauto.h"
#include "tests/autopremio/dialogoauto.h"
#include "tests/support/contadorrespuestas.h"
#include "tests/support/entornoprueba.h"
#include "tests/support/servidorprueba.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Starts with the session day four days behind the day, so a test that finds `sesion` equal to
// `dia` knows the cycle wrote it through `ponerFechaSesion`.
class RelojFijo : public RelojCiclo {
public:
    QDate dia{2026, 6, 14};
    QDate sesion{2026, 6, 10};
    QTime horaServidor{10, 5};

    QDate hoy() const override { return dia; }
    QDate fechaSesion() const override { return sesion; }
    void ponerFechaSesion(const QDate& fecha) override { sesion = fecha; }
    QTime hora() const override { return horaServidor; }
};

const QByteArray lineaResultado = "01,Fauna,,7,10:00 AM,05,Gato,10:01:00\n";

} // namespace

// Each test gets its own environment, server, clock and cycle from `init`, and shares only the
// counter's running total with it: the two start-up replies are already counted when a test
// begins.
class tst_cicloauto : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        entorno.reset(new EntornoPrueba);
        servidor.reset(new ServidorPrueba);
        servidor->escribirArchivoServidor();
        servidor->responder("datetime.php", "2026-06-14\n\n\n\n10:05:00\n");
        servidor->responder("cargarsorteos.php",
                            lineaSorteo("01", "Fauna", "7", "10:00 AM", "X", "fauna"));
        servidor->responder("cargarresultados.php", lineaResultado);
        servidor->responder("autopremiar.php", "1");
        reloj.reset(new RelojFijo);
        dueno.reset(new QObject);
        ciclo = new CicloAuto(reloj.get(), dueno.get());
        // Must exist before `iniciar`, whose two requests it has to count.
        contador.reset(new ContadorRespuestas(dueno.get()));
        ciclo->iniciar();
        QVERIFY2(contador->esperar(2), "the clock and draw replies were not handled");
    }

    // Takes things down in dependency order: a script still running gets up to ten seconds to end,
    // because destroying a running QProcess kills it; then the counter goes before the `dueno` it
    // was built on. `reloj` stays until the next `init` replaces it, so the cycle never outlives
    // the clock it points to.
    void cleanup()
    {
        if (QProcess* p = dueno->findChild<QProcess*>())
            p->waitForFinished(10000);
        contador.reset();
        dueno.reset();
        servidor.reset();
        entorno.reset();
    }

    // The same result file is dated 2026-06-14 in the first row and 2026-06-13 in the second; only
    // the first may be awarded, and the second must leave no note at all.
    void premiaLoDelDiaDelReloj_data()
    {
        QTest::addColumn<int>("diasAntes");
        QTest::addColumn<QStringList>("anotaciones");
        QTest::newRow("el dia del reloj")
            << 0 << QStringList{"<10:05 am> Premiando :", "Fauna-10:00 AM -> 05"};
        QTest::newRow("el dia anterior") << 1 << QStringList();
    }

    void premiaLoDelDiaDelReloj()
    {
        QFETCH(int, diasAntes);
        QFETCH(QStringList, anotaciones);
        servidor->responder("cargarresultados.php", QByteArray());
        escribirResultados("fauna.txt", {"01,7,05"}, reloj->dia.addDays(-diasAntes));
        QSignalSpy anotadas(ciclo, &CicloAuto::anotacion);
        // Counted as requests sent, not replies, so the difference can be checked as soon as
        // `calcular` returns.
        const int antes = contador->enviadas().size();
        ciclo->calcular();
        QStringList vistas;
        for (const QList<QVariant>& a : anotadas)
            vistas << a.at(0).toString();
        QCOMPARE(vistas, anotaciones);
        QCOMPARE(reloj->sesion, reloj->dia);
        QCOMPARE(contador->enviadas().size() - antes, anotaciones.isEmpty() ? 0 : 1);
        if (!anotaciones.isEmpty()) {
            QVERIFY2(contador->esperar(3), "the award reply was not handled");
            QCOMPARE(servidor->ultimaConsulta("autopremiar.php"), QStringLiteral("&j=01&s=7&a=05"));
        }
    }

    // Both limits are excluded: 08:30:00 and 21:00:00 run nothing, while one second inside either
    // of them does.
    void correGuionesEnLaHoraDelServidor_data()
    {
        QTest::addColumn<QTime>("hora");
        QTest::addColumn<bool>("corre");
        QTest::newRow("08:30:00") << QTime(8, 30) << false;
        QTest::newRow("08:30:01") << QTime(8, 30, 1) << true;
        QTest::newRow("20:59:59") << QTime(20, 59, 59) << true;
        QTest::newRow("21:00:00") << QTime(21, 0) << false;
    }

    void correGuionesEnLaHoraDelServidor()
    {
        QFETCH(QTime, hora);
        QFETCH(bool, corre);
        InterpreteFalso interprete;
        // Only the clock changes; datetime.php still answers 10:05:00, an hour inside the range,
        // so the two rows that expect no script would fail if the cycle went by that reply.
        reloj->horaServidor = hora;
        ciclo->prepararCola();
        QSignalSpy mensajes(ciclo, &CicloAuto::mensaje);
        QVERIFY2(contador->esperarLoQueEnvie([this] { ciclo->tic(); }),
                 "the tick's replies were not handled");
        QStringList vistos;
        for (const QList<QVariant>& m : mensajes)
            vistos << m.at(0).toString();
        QCOMPARE(vistos.contains(QStringLiteral("Ejecutando fauna.py")), corre);
    }

    void otroDiaDeSesionDejaLosResultadosDelAnterior()
    {
        reloj->sesion = reloj->dia;
        QVERIFY(contador->esperarLoQueEnvie([this] { ciclo->cargarResultados(); }));
        QCOMPARE(ciclo->resultados().size(), 1);

        // The first request's reply, for the old day, is dropped however late it comes.
        servidor->demorar("cargarresultados.php", 200);
        QVector<int> cambios;
        connect(ciclo, &CicloAuto::resultadosCambiados, this,
                [&cambios](const QVector<ResultadoAuto>& r) { cambios << r.size(); });
        // Both requests leave before either reply is handled. The second finds a new session day
        // and empties the list at once, giving the 0; each reply carries the same single row, so
        // an accepted old one would show as an extra 1 in `cambios`.
        QVERIFY(contador->esperarLoQueEnvie([this] {
            ciclo->cargarResultados();
            reloj->sesion = reloj->dia.addDays(1);
            ciclo->cargarResultados();
        }));
        // Emptied at the change of day, then the new day's reply alone.
        QCOMPARE(cambios, QVector<int>({0, 1}));
        QCOMPARE(ciclo->resultados().size(), 1);
        // The lambda holds a reference to the local `cambios`, while `ciclo` lives on until
        // `cleanup`.
        disconnect(ciclo, nullptr, this, nullptr);
    }

    // Stopped with a script running: the script ends, and no later tick starts one or
    // sends a request.
    void detenerTerminaElGuionYNoPideMas()
    {
        InterpreteFalso interprete;
        escribirArchivo("fauna.dormir", "");
        ciclo->prepararCola();
        QVERIFY(contador->esperarLoQueEnvie([this] { ciclo->tic(); }));
        QProcess* p = dueno->findChild<QProcess*>();
        QVERIFY(p && p->waitForStarted(5000));
        // Set before `detener`, since the process may end inside that call; `wait` only sees a
        // later signal, hence the check of `count` first.
        QSignalSpy terminado(p, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished));
        QVERIFY(ciclo->activo());
        ciclo->detener();
        QVERIFY(!ciclo->activo());
        QVERIFY2(terminado.count() == 1 || terminado.wait(10000), "the script did not end");
        QCOMPARE(p->state(), QProcess::NotRunning);
        const int enviadas = contador->enviadas().size();
        ciclo->prepararCola();
        ciclo->tic();
        QCOMPARE(contador->enviadas().size(), enviadas);
        QCOMPARE(p->state(), QProcess::NotRunning);
        // The state of `p` would not reveal a script started in another process; the list of calls
        // does.
        QCOMPARE(InterpreteFalso::llamadas(), QStringList({"fauna.py"}));
    }

private:
    std::unique_ptr<EntornoPrueba> entorno;
    std::unique_ptr<ServidorPrueba> servidor;
    std::unique_ptr<RelojFijo> reloj;
    std::unique_ptr<QObject> dueno;
    std::unique_ptr<ContadorRespuestas> contador;
    // Not deleted here: it goes with `dueno`, so it is dangling between `cleanup` and the next
    // `init`.
    CicloAuto* ciclo = nullptr;
};

QTEST_MAIN(tst_cicloauto)
#include "tst_cicloauto.moc"
