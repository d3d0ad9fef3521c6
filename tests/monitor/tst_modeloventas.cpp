// The models of the monitor's big tables: what a cell shows and how a header click
// sorts (money and counts by number, "#" and the agency key by text rank, stable both
// ways), with the selection following its rows.

#include "core/globales.h"
#include "monitor/modeloventas.h"
#include "ventanas/tablas.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>
#include <QtConcurrent>

namespace {

// The amount is given twice: valor is the number to sort by and monto the text to show. orden is
// the rank of the play's number among the numbers as text.
FilaDetalle jugada(const char* agencia, const char* numero, int orden, double valor,
                   const char* monto)
{
    FilaDetalle d;
    d.agencia = QString::fromLatin1(agencia);
    d.numero = QString::fromLatin1(numero);
    d.orden = orden;
    d.valor = valor;
    d.valorCrudo = valor;
    d.monto = QString::fromLatin1(monto);
    return d;
}

QStringList columna(const QAbstractItemModel& m, int c)
{
    QStringList r;
    for (int f = 0; f < m.rowCount(); ++f)
        r << m.index(f, c).data().toString();
    return r;
}

// In "#" order, as the pass gives them; "1,500.00" sorts after "200.00" only by value.
QVector<FilaDetalle> jugadas()
{
    // Both plays of "05" share rank 1. "5" is a different number from "05" and ranks after "12",
    // as text does.
    return {jugada("A", "00", 0, 1500, "1,500.00"), jugada("B", "05", 1, 200, "200.00"),
            jugada("C", "05", 1, 30, "30.00"), jugada("D", "12", 2, 200, "200.00"),
            jugada("E", "5", 3, 9.5, "9.50")};
}

} // namespace

class tst_modeloventas : public QObject {
    Q_OBJECT

private slots:
    void ordenesDelDetalle_data()
    {
        QTest::addColumn<int>("columna");
        QTest::addColumn<int>("orden");
        QTest::addColumn<QString>("agencias");
        QTest::newRow("monto sube") << 6 << int(Qt::AscendingOrder) << "EC" "BD" "A";
        // Equal amounts keep their order in both directions.
        QTest::newRow("monto baja") << 6 << int(Qt::DescendingOrder) << "ABDCE";
        // Only the ranks are reversed: E (3), D (2), then B and C (both 1) still in their given
        // order, then A (0).
        QTest::newRow("numero baja") << 4 << int(Qt::DescendingOrder) << "EDBCA";
        QTest::newRow("agencia baja") << 1 << int(Qt::DescendingOrder) << "EDCBA";
        // jugada() gives valorCrudo the same figure as valor, so the order expected is that of the
        // amount going up.
        QTest::newRow("crudo sube") << 8 << int(Qt::AscendingOrder) << "ECBDA";
    }

    void ordenesDelDetalle()
    {
        QFETCH(int, columna);
        QFETCH(int, orden);
        QFETCH(QString, agencias);
        ModeloDetalle m(nullptr);
        m.poner(jugadas());
        m.sort(columna, Qt::SortOrder(orden));
        // QFETCH declares a local columna that hides the helper function, hence the leading
        // colons.
        QCOMPARE(::columna(m, 1).join(QString()), agencias);
        // Back to "#" in text rank, equal numbers in the order they had.
        m.sort(4, Qt::AscendingOrder);
        QCOMPARE(::columna(m, 4), QStringList({"00", "05", "05", "12", "5"}));
        // A refresh brings the pass's order back.
        m.poner(jugadas());
        // poner replaces the rows in the order given and does not reapply the last sort.
        QCOMPARE(::columna(m, 1).join(QString()), QStringLiteral("ABCDE"));
    }

    void celdasDelDetalle()
    {
        ModeloDetalle m(nullptr);
        m.poner(jugadas());
        QCOMPARE(m.columnCount(), 10);
        QCOMPARE(m.headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Monto"));
        QCOMPARE(m.index(0, 6).data().toString(), QStringLiteral("1,500.00"));
        QCOMPARE(m.index(0, 6).data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("1,500.00"));
        QCOMPARE(m.index(0, 6).data(Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignRight | Qt::AlignVCenter));
        // Text columns return no alignment at all, which leaves the view its default.
        QVERIFY(!m.index(0, 1).data(Qt::TextAlignmentRole).isValid());
        // There are five plays, so row 5 is the first one past the end.
        QVERIFY(!m.index(5, 1).isValid());
    }

    void laSeleccionSigueASusFilas()
    {
        ModeloDetalle m(nullptr);
        m.poner(jugadas());
        // A selection model holds its ranges as persistent indexes, so they follow a sort only
        // when the model moves those indexes along with its rows.
        QItemSelectionModel seleccion(&m);
        // Agencies B and C: the plays of 05.
        seleccion.select(QItemSelection(m.index(1, 0), m.index(2, 7)),
                         QItemSelectionModel::Select);
        m.sort(6, Qt::AscendingOrder);
        QStringList elegidas;
        for (int f = 0; f < m.rowCount(); ++f)
            if (seleccion.isSelected(m.index(f, 0)) && seleccion.isSelected(m.index(f, 7)))
                elegidas << m.index(f, 1).data().toString();
        QCOMPARE(elegidas, QStringList({"C", "B"}));
        QVERIFY(!seleccion.isSelected(m.index(0, 0)));
    }

    void agenciasPorCuentaYMonto()
    {
        // The agency model gets its amounts as plain numbers and formats them itself with this
        // many decimals, unlike the plays above, which bring their text.
        decimales = 2;
        QVector<ResumenAgencia> a(3);
        a[0].nombre = "Uno", a[0].jugadas = 10, a[0].monto = 1500, a[0].clave = "03", a[0].orden = 2;
        a[1].nombre = "Dos", a[1].jugadas = 9, a[1].monto = 200, a[1].clave = "01", a[1].orden = 0;
        a[2].nombre = "Tres", a[2].jugadas = 100, a[2].monto = 30, a[2].clave = "02", a[2].orden = 1;
        ModeloAgencias m(nullptr);
        // The second argument lists positions in the first, in the order to show them: 1, 2, 0
        // gives Dos, Tres, Uno, which is also the order of their keys.
        m.poner(a, {1, 2, 0});
        QCOMPARE(columna(m, 0), QStringList({"Dos", "Tres", "Uno"}));
        QCOMPARE(columna(m, 2), QStringList({"200.00", "30.00", "1,500.00"}));
        QCOMPARE(m.index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        // The counts are 9, 10 and 100; compared as text, 9 would come last.
        m.sort(1, Qt::AscendingOrder);
        QCOMPARE(columna(m, 0), QStringList({"Dos", "Uno", "Tres"}));
        m.sort(2, Qt::DescendingOrder);
        QCOMPARE(columna(m, 0), QStringList({"Uno", "Dos", "Tres"}));
        m.sort(4, Qt::AscendingOrder);
        QCOMPARE(columna(m, 4), QStringList({"01", "02", "03"}));
    }

    // The detail's figure columns are measured beside the pass, off the window's thread:
    // the width must be the one the fit gets reading the model, and hold the widest text.
    void cifrasMedidasAparte_data()
    {
        QTest::addColumn<QStringList>("tickets");
        QTest::addColumn<QString>("masAncho");
        QTest::addColumn<bool>("otraFuente");
        // Width is what counts and not length: eight narrow letters take less room than seven wide
        // ones.
        QTest::newRow("el más ancho, uno más corto")
            << QStringList{"iiiiiiii", "WWWWWWW", "11"} << "WWWWWWW" << false;
        QTest::newRow("repetidos") << QStringList{"1,000.00", "999.99", "1,000.00", "WWW"}
                                   << "1,000.00" << false;
        // 3000 different six-digit numbers, 100000 to 120993, with the widest text in the very
        // last row, so a measure that stopped early would miss it.
        QTest::newRow("muchos distintos") << [] {
            QStringList t;
            for (int i = 0; i < 3000; ++i)
                t << QString::number(100000 + i * 7);
            t << "WWWWW" << "MMMMMM";
            return t;
        }() << "MMMMMM" << false;
        QTest::newRow("vacíos") << QStringList{"", ""} << "" << false;
        QTest::newRow("sin filas") << QStringList{} << "" << false;
        // Measured in another font than the table's: the fit reads the model.
        QTest::newRow("otra fuente") << QStringList{"9", "WWWWWWWW"} << "WWWWWWWW" << true;
    }

    // Fits the ticket column twice from the same starting widths, first by reading the model and
    // then with a measure taken on another thread, and expects the same width from both.
    void cifrasMedidasAparte()
    {
        QFETCH(QStringList, tickets);
        QFETCH(QString, masAncho);
        QFETCH(bool, otraFuente);
        QTableView vista;
        ModeloDetalle modelo(&vista);
        vista.setModel(&modelo);
        vista.show();
        QVector<FilaDetalle> filas;
        for (const QString& t : tickets) {
            FilaDetalle d;
            d.ticket = t;
            filas << d;
        }
        modelo.poner(filas);
        // Starting widths of columns 0 to 7; the ticket column, number 2, starts at 65.
        const QVector<int> base = {100, 140, 65, 70, 30, 90, 70, 70};
        ponerAnchos(&vista, base, {8, 9});
        ajustarCifrasVista(&vista, {2}, false);
        const int leido = vista.columnWidth(2);

        // Puts the starting widths back, so that the second fit cannot inherit the result of the
        // first.
        ponerAnchos(&vista, base, {8, 9});
        QFont fuente = vista.font();
        // At three times the size the measured width would be far too large; matching the first
        // fit shows that it was not used.
        if (otraFuente)
            fuente.setPointSize(fuente.pointSize() * 3);
        // The rows are captured by reference, which holds because result() blocks until the worker
        // is done and nothing changes them meanwhile. The font is captured by value.
        const MedidaCifras medida = QtConcurrent::run([&filas, fuente] {
                                        // The explicit return type hands out a reference; without
                                        // it each text would be returned as a copy.
                                        auto ticket = [&filas](int f) -> const QString& {
                                            return filas.at(f).ticket;
                                        };
                                        return MedidaCifras{
                                            fuente, {{2, anchoTextos(fuente, filas.size(), ticket)}}};
                                    }).result();
        ajustarCifrasVista(&vista, {2}, false, medida);
        QCOMPARE(vista.columnWidth(2), leido);
        // The fit may widen a column but not shrink it below its starting width, which is what the
        // rows with empty or no tickets depend on.
        QVERIFY(vista.columnWidth(2) >= base.at(2));
        // Strictly wider than the bare text, as a cell needs some margin around it.
        QVERIFY2(vista.columnWidth(2) > QFontMetrics(vista.font()).horizontalAdvance(masAncho),
                 qPrintable(masAncho));
    }

    void jugadasDeUnNumero()
    {
        ModeloJugadasNumero m(nullptr);
        QVector<FilaDetalle> d = jugadas();
        d[1].banca = "Zeta", d[2].banca = "Alfa", d[3].banca = "Zeta";
        // Shows only the plays at these positions of the list, in this order: D, B, C.
        m.poner(d, {3, 1, 2});
        QCOMPARE(columna(m, 1), QStringList({"D", "B", "C"}));
        // Not in bank order yet: the first sort really sorts.
        m.sort(0, Qt::AscendingOrder);
        // Alfa comes before Zeta, and the two Zeta plays, D and B, keep the order they were given
        // in.
        QCOMPARE(columna(m, 1), QStringList({"C", "D", "B"}));
        m.sort(2, Qt::AscendingOrder);
        // By value 30.00 comes first; as text it would follow 200.00.
        QCOMPARE(columna(m, 2), QStringList({"30.00", "200.00", "200.00"}));
    }
};

QTEST_MAIN(tst_modeloventas)
#include "tst_modeloventas.moc"
