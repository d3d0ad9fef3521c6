/*
 * Drives a VentasVivas object with a seeded random stream of changes and writes the same changes
 * into a plain mirror of the day. At each step the reply goes in through aplicar; then enSitio
 * decides whether actualizar patches the stored rows or pasar rebuilds them, with mostrada called
 * after each rebuild. The mirror's text goes through pasarVentas to give the expected figures. A
 * second test checks that replies which are no update leave the held day untouched.
 */
#include "core/globales.h"
#include "monitor/cambiosmonitor.h"
#include "monitor/referenciamonitor.h"
#include "monitor/ventasmonitor.h"

#include <QTest>

#include <map>
#include <random>

// The live monitor's held day against the one-shot pass: after every change, what the
// tables would show updated in place (or by a whole pass of the held plays, where a play
// left the chosen draw) must equal the pass over the day's text, figure for figure and
// bit for bit. The day's text is put together here, in the server's order.
namespace {

const QString juego = QStringLiteral("01");

// Draw 101 always has a result, while 103 and the chosen 102 can be switched, which moves their
// plays in and out of the drawn totals. The agencies have different rates, or none, so a play
// credited to the wrong agency tends to change the commission.
ReferenciaMonitor referencia(bool drawn103, bool drawn102)
{
    ReferenciaMonitor r;
    r.ponerBancas(leerBancasActivas("01,Banca Uno\n02,Banca Dos\n03,Banca Tres\n"));
    r.ponerAgencias(leerAgenciasMonitor("01,1,1,1,Agencia A,01,10\n"
                                        "01,1,1,2,Agencia B,01,12.5\n"
                                        "01,1,2,1,Agencia D,01,15\n"
                                        "02,2,1,1,Agencia C,01,\n"
                                        "03,3,1,1,Agencia E,01,7\n"));
    r.ponerAnimales(
        leerSorteosMonitor("01;Fauna;1;1.00;30.00;0,00,05,12,27;Delfin,Ballena,Jaguar,Leon,"
                           "Pavo;101;8 AM\n")
            .animales);
    // The leading line is skipped by the parser, so result lines can be appended without
    // correcting the 1.
    QString resultados = QStringLiteral("1\n01,101,12\n");
    if (drawn103)
        resultados += QStringLiteral("01,103,05\n");
    if (drawn102)
        resultados += QStringLiteral("01,102,27\n");
    r.ponerResultados(leerResultadosDia(resultados));
    return r;
}

// The time is held beside the line because it is the sort key of the mirror. Whoever changes field
// 1 of the line must change hora as well, or the expected order goes wrong.
struct Jugada {
    QString hora;
    QString linea; // the sales line
};

// What the test knows of the day: every play by id, in the server's order when written.
class Dia {
public:
    // Keyed by play id, so a later line for the same id replaces the earlier one and does not add
    // a play.
    std::map<qint64, Jugada> jugadas;

    QByteArray texto() const
    {
        std::vector<std::pair<QString, qint64>> orden;
        // Pairs sort by time and then by id, which settles plays with the same time. Comparing
        // times as text works because each part is padded to two digits.
        for (const auto& j : jugadas)
            orden.push_back({j.second.hora, j.first});
        std::sort(orden.begin(), orden.end());
        QByteArray t;
        for (const auto& o : orden)
            t += jugadas.at(o.second).linea.toLatin1() + '\n';
        return t;
    }
};

} // namespace

class tst_ventasvivas : public QObject {
    Q_OBJECT

    std::mt19937 azar{1234};
    // Gives 0 to n - 1, so n must be at least 1. All randomness passes through the one seeded
    // engine; adding or removing a call changes every later step of the run.
    int uno(int n) { return std::uniform_int_distribution<int>(0, n - 1)(azar); }

    QString lineaAlAzar(qint64 id, QString* hora)
    {
        // The last agency, 01,11,1,1, is missing from the reference data, so plays with no agency
        // name or commission occur too.
        static const QStringList agencias{"01,1,1,1", "01,1,1,2", "01,1,2,1", "02,2,1,1",
                                          "03,3,1,1", "01,11,1,1"};
        // Draw 102 is listed twice, so about half of the plays fall in the chosen draw.
        static const QStringList sorteos{"101", "102", "102", "103"};
        static const QStringList numeros{"0", "00", "05", "12", "27", "9"};
        // 0.333 exercises the rounding after each sum: three such plays give 0.33, 0.66 and 0.99,
        // whereas rounding once at the end would give 1.00.
        static const QStringList montos{"1.00",  "2.10", "100", "0.333", "50.50",
                                        "12.34", "0",    "7.5", "1000000"};
        *hora = QStringLiteral("%1:%2:%3")
                    .arg(8 + uno(6), 2, 10, QLatin1Char('0'))
                    .arg(uno(60), 2, 10, QLatin1Char('0'))
                    .arg(uno(3) * 20, 2, 10, QLatin1Char('0'));
        const QStringList a = agencias.at(uno(agencias.size())).split(QLatin1Char(','));
        // The elements of a braced list are evaluated from left to right, so the random calls
        // inside it happen in a fixed order. As plain function arguments their order would be up
        // to the compiler.
        return QStringList{a.at(0),
                           *hora,
                           a.at(1),
                           a.at(2),
                           a.at(3),
                           QStringLiteral("T%1").arg(id),
                           sorteos.at(uno(sorteos.size())),
                           numeros.at(uno(numeros.size())),
                           montos.at(uno(montos.size())),
                           uno(4) == 0 ? QStringLiteral("30.00") : QStringLiteral("0.00"),
                           uno(8) == 0 ? QStringLiteral("E") : QString(),
                           uno(8) == 0 ? QStringLiteral("X") : QString()}
            .join(QLatin1Char(','));
    }

    // A field of a sales line changed.
    static QString conCampo(const QString& linea, int campo, const QString& valor)
    {
        QStringList f = linea.split(QLatin1Char(','));
        // Fields count from zero. A line cut short earlier is filled with empty fields first, so
        // that a mark or amount still lands in its proper place.
        while (f.size() <= campo)
            f << QString();
        f[campo] = valor;
        return f.join(QLatin1Char(','));
    }

    static void igualesFilas(const FilaDetalle& a, const FilaDetalle& b, const QString& donde)
    {
        const QStringList x{a.banca, a.agencia,    a.ticket, a.hora, a.numero,
                            a.nombre, a.monto,     a.estado, a.montoCrudo, a.clave};
        const QStringList y{b.banca, b.agencia,    b.ticket, b.hora, b.numero,
                            b.nombre, b.monto,     b.estado, b.montoCrudo, b.clave};
        // Plain == on the doubles asks for exact equality, where QCOMPARE would accept a tiny
        // difference. A failed check returns from this helper only, so the caller has to look at
        // currentTestFailed itself.
        QVERIFY2(x == y && a.valor == b.valor && a.valorCrudo == b.valorCrudo,
                 qPrintable(donde + QStringLiteral(": ") + x.join('|') + QStringLiteral(" / ") +
                            y.join('|')));
    }

    // Everything but the detail rows, which the caller compares as the table holds them.
    static void igualesCifras(const PasadaVentas& a, const PasadaVentas& b, const QString& donde)
    {
        const auto d = qPrintable(donde);
        QCOMPARE(a.numeros.size(), b.numeros.size());
        for (int i = 0; i < a.numeros.size(); ++i) {
            QVERIFY2(a.numeros.at(i).numero == b.numeros.at(i).numero, d);
            QVERIFY2(a.numeros.at(i).monto == b.numeros.at(i).monto, d);
            QVERIFY2(a.numeros.at(i).valor == b.numeros.at(i).valor, d);
            QVERIFY2(a.numeros.at(i).jugadas == b.numeros.at(i).jugadas, d);
        }
        QCOMPARE(a.ordenAgencias.size(), b.ordenAgencias.size());
        for (int i = 0; i < a.ordenAgencias.size(); ++i) {
            // Agencies are compared through the display order of each side, because their storage
            // order may differ between a day updated in place and a fresh pass.
            const ResumenAgencia& x = a.agencias.at(a.ordenAgencias.at(i));
            const ResumenAgencia& y = b.agencias.at(b.ordenAgencias.at(i));
            QVERIFY2(x.clave == y.clave && x.jugadas == y.jugadas && x.monto == y.monto &&
                         x.nombre == y.nombre && x.nombreBanca == y.nombreBanca &&
                         x.banca == y.banca && x.parte2 == y.parte2,
                     d);
        }
        QCOMPARE(a.acumulados.size(), b.acumulados.size());
        for (int i = 0; i < a.acumulados.size(); ++i) {
            const AcumuladoBanca& x = a.acumulados.at(i);
            const AcumuladoBanca& y = b.acumulados.at(i);
            QVERIFY2(x.bruta == y.bruta && x.comision == y.comision && x.neta == y.neta &&
                         x.premios == y.premios && x.utilidad == y.utilidad,
                     d);
        }
        // The eight totals are compared exactly, as one vector: a difference in the last bit of
        // any of them fails the step.
        const QVector<double> x{a.brutaSorteo,    a.comisionSorteo,  a.ventaNetaSorteo,
                                a.brutaGeneral,   a.comisionGeneral, a.netaGeneral,
                                a.premiosGeneral, a.utilidadGeneral};
        const QVector<double> y{b.brutaSorteo,    b.comisionSorteo,  b.ventaNetaSorteo,
                                b.brutaGeneral,   b.comisionGeneral, b.netaGeneral,
                                b.premiosGeneral, b.utilidadGeneral};
        QVERIFY2(x == y, d);
        QVERIFY2(a.jugadasSorteo == b.jugadasSorteo && a.conResultado == b.conResultado &&
                     a.ganador == b.ganador,
                 d);
    }

private slots:
    void init() { decimales = 2; }

    // Sales, deletions, payments, prizes, a play's time moved, a play moved out of the
    // chosen draw, the same play twice in one reply, a line cut short, results given and
    // taken back: after each, the tables the held day updates equal a pass over the text.
    void igualQueLaPasadaDelTexto()
    {
        const SeleccionSorteo sel{juego, QStringLiteral("Fauna"), QStringLiteral("102"), 2};
        bool drawn103 = false;
        bool drawn102 = false;
        ReferenciaMonitor ref = referencia(drawn103, drawn102);
        Dia dia;
        qint64 siguiente = 1;
        // The first line of a reply is the cursor, here 40. Each later line is a play id followed
        // by the sales line.
        QByteArray todo = "40\n";
        for (int i = 0; i < 40; ++i, ++siguiente) {
            Jugada j;
            j.linea = lineaAlAzar(siguiente, &j.hora);
            dia.jugadas[siguiente] = j;
            todo += QByteArray::number(siguiente) + ',' + j.linea.toLatin1() + '\n';
        }
        VentasVivas vivas(ref, juego, 2);
        QCOMPARE(vivas.aplicar(todo), VentasVivas::Lectura::aplicada);
        QVector<int> filasDe;
        // The whole pass fills filasDe along with the figures, and mostrada hands it back with the
        // selection. That tells the held day which rows the table now has, which later in-place
        // updates build on.
        PasadaVentas mostrada = vivas.pasar(ref, sel, &filasDe);
        vivas.mostrada(sel, filasDe);
        QVector<FilaDetalle> guardadas = mostrada.detalle; // the table's stored rows
        // Maps a display position to a stored row. After a whole pass the rows are stored in
        // display order, so it starts as 0, 1, 2 and so on.
        QVector<int> orden(guardadas.size());
        std::iota(orden.begin(), orden.end(), 0);
        int enSitio = 0, completas = 0;

        for (int paso = 0; paso < 300; ++paso) {
            QByteArray cambios = QByteArray::number(1000 + paso) + '\n';
            const int cuantos = 1 + uno(4);
            for (int k = 0; k < cuantos; ++k) {
                const int accion = uno(12);
                // A third of the actions create a play; the others pick any id given out so far.
                // That can be one created earlier in the same reply, so creation and change may
                // arrive together.
                const qint64 id = accion < 4 ? siguiente++ : 1 + uno(int(siguiente - 1));
                Jugada j = dia.jugadas.count(id) ? dia.jugadas.at(id) : Jugada();
                if (accion < 4) {
                    j.linea = lineaAlAzar(id, &j.hora);
                } else if (accion < 6) {
                    j.linea = conCampo(j.linea, 10, QStringLiteral("E"));
                } else if (accion == 6) {
                    j.linea = conCampo(j.linea, 11, QStringLiteral("X"));
                } else if (accion == 7) {
                    j.linea = conCampo(j.linea, 9, QStringLiteral("45.50"));
                } else if (accion == 8) {
                    // The key and field 1 move together, which can shift the play to another place
                    // in the day's order.
                    j.hora = QStringLiteral("%1:00:00").arg(8 + uno(6), 2, 10, QLatin1Char('0'));
                    j.linea = conCampo(j.linea, 1, j.hora);
                } else if (accion == 9) {
                    // This can take a play out of the chosen draw or bring one in. Leaving it is
                    // what calls for a whole pass.
                    j.linea = conCampo(j.linea, 6, uno(2) ? QStringLiteral("103")
                                                          : QStringLiteral("102"));
                } else if (accion == 10) {
                    // Sent twice: the second line is the play's.
                    cambios += QByteArray::number(id) + ',' +
                               conCampo(j.linea, 8, QStringLiteral("3.00")).toLatin1() + '\n';
                    // The mirror keeps just this second amount. If the held day counted both
                    // lines, or kept the 3.00, the totals would differ.
                    j.linea = conCampo(j.linea, 8, QStringLiteral("4.00"));
                } else {
                    // Short of the layout: no play any more (the time stays its key).
                    j.linea = j.linea.section(QLatin1Char(','), 0, 6);
                }
                dia.jugadas[id] = j;
                cambios += QByteArray::number(id) + ',' + j.linea.toLatin1() + '\n';
            }
            // Results change independently of the sales, so a step can move whole draws between
            // open and drawn although none of their plays was sent.
            if (uno(10) == 0)
                drawn103 = !drawn103;
            if (uno(15) == 0)
                drawn102 = !drawn102;
            ref = referencia(drawn103, drawn102);
            // The changes have to be applied before enSitio is asked, since the answer depends on
            // what they did to the rows shown.
            QCOMPARE(vivas.aplicar(cambios), VentasVivas::Lectura::aplicada);
            QCOMPARE(vivas.cursor(), qint64(1000 + paso));

            const PasadaVentas esperada = pasarVentas(dia.texto(), ref, sel);
            const QString donde = QStringLiteral("step %1").arg(paso);
            if (vivas.enSitio(sel)) {
                ++enSitio;
                // Each changed entry pairs a stored row index with its new content, and new rows
                // go at the end. Stored rows therefore never move; ordenDetalle, which indexes the
                // extended list, puts them in display order.
                const ActualizacionVivo a = vivas.actualizar(ref, sel);
                for (const auto& c : a.cambiadas)
                    guardadas[c.first] = c.second;
                guardadas += a.nuevas;
                orden = a.ordenDetalle;
                igualesCifras(a.pasada, esperada, donde);
            } else {
                ++completas;
                mostrada = vivas.pasar(ref, sel, &filasDe);
                // The table was replaced, so its new rows must be announced again before a later
                // step can update in place. The order returns to 0, 1, 2 to match.
                vivas.mostrada(sel, filasDe);
                guardadas = mostrada.detalle;
                orden.resize(guardadas.size());
                std::iota(orden.begin(), orden.end(), 0);
                igualesCifras(mostrada, esperada, donde);
            }
            // Stops at the first bad step; otherwise its error would carry over into the following
            // ones and hide the cause.
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(orden.size(), esperada.detalle.size());
            for (int f = 0; f < orden.size(); ++f) {
                // Reads the stored rows through the display order, so a right row in the wrong
                // position fails as well.
                igualesFilas(guardadas.at(orden.at(f)), esperada.detalle.at(f),
                             donde + QStringLiteral(" row %1").arg(f));
                if (QTest::currentTestFailed())
                    return;
            }
        }
        // Both ways were taken, the in-place one most of the time.
        QVERIFY(enSitio > 200);
        QVERIFY(completas > 0);
    }

    // RESYNC and a first line without a cursor are no update; the day stays as it was.
    void respuestasQueNoActualizan_data()
    {
        // The second reply starts with a play line where the cursor belongs, and the last has a
        // negative cursor. Both are refused as unreadable, while RESYNC has its own outcome. The
        // enum values travel as int, which needs no meta-type registration.
        QTest::addColumn<QByteArray>("respuesta");
        QTest::addColumn<int>("lectura");
        QTest::newRow("resync") << QByteArray("RESYNC\n") << int(VentasVivas::Lectura::resincronizar);
        QTest::newRow("sin cursor") << QByteArray("1,01,09:00:00\n") << int(VentasVivas::Lectura::ilegible);
        QTest::newRow("vacia") << QByteArray() << int(VentasVivas::Lectura::ilegible);
        QTest::newRow("negativo") << QByteArray("-4\n") << int(VentasVivas::Lectura::ilegible);
    }

    void respuestasQueNoActualizan()
    {
        QFETCH(QByteArray, respuesta);
        QFETCH(int, lectura);
        const ReferenciaMonitor ref = referencia(false, false);
        VentasVivas vivas(ref, juego, 2);
        // Sets up a known state, cursor 7 and one play, so the checks below can tell whether a
        // refused reply changed anything.
        QCOMPARE(vivas.aplicar("7\n1,01,09:15:00,1,1,1,T1,102,05,200.00,0.00,,\n"),
                 VentasVivas::Lectura::aplicada);
        QCOMPARE(int(vivas.aplicar(respuesta)), lectura);
        QCOMPARE(vivas.cursor(), qint64(7));
        QCOMPARE(vivas.cuantas(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_ventasvivas)
#include "tst_ventasvivas.moc"
