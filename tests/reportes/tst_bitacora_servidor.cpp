// The "Bitácora" window: opened from the menu on the reference server's demo network, its
// table for a demo day row by row against the server's own records; a reply that is no
// answer; and the reading of bitacora.php replies.

#include "app/mainwindow.h"
#include "core/globales.h"
#include "guiones/guionesbitacora.h"
#include "reportes/bitacora.h"
#include "tests/reportes/dialogosreportes.h"
#include "tests/support/archivosprueba.h"
#include "tests/support/servidorreferencia.h"
#include "tests/support/sesionprueba.h"
#include "tests/support/ventanaprueba.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

namespace {

const QString hoy = QStringLiteral("2026-06-15");

// Cents as the console shows money: "1,234.50".
QString dinero(qint64 centimos)
{
    // Commas go in from the right, and i > 0 keeps one from leading the number: 123450 cents give
    // "1234", a comma at position 1, then "1,234" and ".50". With "123" the loop starts at 0 and
    // does nothing.
    QString entero = QString::number(centimos / 100);
    for (int i = entero.size() - 3; i > 0; i -= 3)
        entero.insert(i, QLatin1Char(','));
    // The width of 2 filled with "0" keeps five cents as ".05".
    return entero + QStringLiteral(".%1").arg(centimos % 100, 2, 10, QLatin1Char('0'));
}

// "2026-06-14 15:04:05" as "14/06/2026 3:04:05 pm".
QString momento(const QString& t)
{
    // Hours 0 and 12 both show as 12, told apart by am and pm; 15 gives 15 % 12 = 3 and "pm".
    // Minutes and seconds are copied as they come. The arg() calls fill the lowest free markers
    // first, so their order matters.
    const int h = t.mid(11, 2).toInt();
    return QStringLiteral("%1/%2/%3 %4:%5 %6")
        .arg(t.mid(8, 2), t.mid(5, 2), t.left(4))
        .arg(h % 12 == 0 ? 12 : h % 12)
        .arg(t.mid(14, 5), h < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
}

// The expected words are written out here instead of being asked of the window, so a change of
// wording there makes the comparison fail. The map is built on the first call and kept.
const QHash<QString, QString>& palabras()
{
    static const QHash<QString, QString> p = {
        {"login", "Inicio de sesión"},
        {"publicar", "Publicación"},
        {"deshacer", "Deshacer premiación"},
        {"retener", "Retenido para auto-premiación"},
        {"liberar", "Liberado para auto-premiación"},
    };
    return p;
}

} // namespace

// One reference server serves the whole class, while init() and cleanup() open and close a root
// session around each test. The server is dropped in cleanupTestCase(), after the last session has
// closed. The tests read the server's database themselves and compare it with what the window
// shows.
class tst_bitacora_servidor : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorReferencia> servidor;
    // Must stay above the next member, which is a reference obtained from it: members are
    // initialised in the order of their declaration.
    SesionVentanas sesion;
    RespondedorModal& respondedor = sesion.respondedor();
    OpcionesReferencia opciones;

    // Gives null both when the menu yields no window and when the window isn't visible, so callers
    // check the result before using it.
    Bitacora* abrir()
    {
        auto* b = abrirDesdeMenu<Bitacora>(sesion.principal(), "actionBitacora");
        return b && b->isVisible() ? b : nullptr;
    }

private slots:
    void initTestCase()
    {
        // The clock has to be set before the server is built from these options. It falls on the
        // same day that init() expects as the session's date.
        opciones.reloj = hoy + QStringLiteral(" 10:20:30");
        servidor = std::make_unique<ServidorReferencia>(opciones);
        QVERIFY2(servidor->iniciado(), qPrintable(servidor->error()));
    }

    void init()
    {
        QVERIFY2(sesion.abrir(*servidor, ServidorReferencia::loginRoot(), opciones.claveRoot,
                              QDate::fromString(hoy, Qt::ISODate)),
                 qPrintable(sesion.error()));
    }

    // A session that fails to close is reported as a failure of the test that has just run.
    void cleanup() { QVERIFY2(sesion.cerrar(), qPrintable(sesion.error())); }

    void cleanupTestCase() { servidor.reset(); }

    // Builds the bare form with no session behind it, so what is checked is the state stored in
    // the form itself: the entry is disabled until other code enables it.
    void laEntradaEmpiezaApagadaEnElFormulario()
    {
        QMainWindow w;
        Ui::MainWindow ui;
        ui.setupUi(&w);
        QVERIFY(!ui.actionBitacora->isEnabled());
        QCOMPARE(ui.actionBitacora->text(), QStringLiteral("Bitácora"));
    }

    void tablaDeUnDiaDeLaDemoIgualALaDelServidor()
    {
        Bitacora* b = abrir();
        QVERIFY2(b, "the root account could not open \"Bitácora\"");
        // Today by default: the server's working day.
        QCOMPARE(b->findChild<QDateEdit*>(QStringLiteral("dateEdit_desde"))->date(), fechaActual);
        QCOMPARE(b->findChild<QDateEdit*>(QStringLiteral("dateEdit_hasta"))->date(), fechaActual);
        // Attached before the click, so the reply is counted however soon it comes. The dates
        // changed below move the query from the default day to 14 June.
        ContadorRespuestas contador(b);
        b->findChild<QDateEdit*>(QStringLiteral("dateEdit_desde"))->setDate(QDate(2026, 6, 14));
        b->findChild<QDateEdit*>(QStringLiteral("dateEdit_hasta"))->setDate(QDate(2026, 6, 14));
        QTest::mouseClick(b->findChild<QPushButton*>(QStringLiteral("pushButton_consultar")),
                          Qt::LeftButton);
        QVERIFY2(contador.esperar(1, 30000), "bitacora.php was not answered");

        // Read straight from the server's database. The descending id matters: table row i is
        // compared with record i, so the window has to list the latest entry first.
        const QVector<QVariantList> filas = AlmacenServidor(servidor->rutaBase())
            .filas(QStringLiteral("SELECT momento, cuenta, direccion, accion, juego, fecha, "
                                  "sorteo, antes, despues, desenlace, premios FROM bitacora "
                                  "WHERE fecha_negocio = '2026-06-14' ORDER BY id DESC"));
        // Without a minimum, an empty day would let the loop below pass without comparing
        // anything.
        QVERIFY(filas.size() > 30);
        auto* t = b->findChild<QTableWidget*>(QStringLiteral("tableWidget_bitacora"));
        QCOMPARE(encabezados(t),
                 (QStringList{"Fecha y hora", "Cuenta", "Dirección", "Acción", "Juego", "Sorteo",
                              "Número", "Resultado", "Premios"}));
        QCOMPARE(t->rowCount(), filas.size());
        int deshechos = 0;
        for (int i = 0; i < filas.size(); ++i) {
            const QVariantList& f = filas.at(i);
            const QString accion = f.at(3).toString();
            // The comparison adds 1 for an undo and 0 for anything else.
            deshechos += accion == QLatin1String("deshacer");
            const QString fecha = f.at(5).toString();
            // Field 7 is the number before and field 8 the one after. With no number before, the
            // text is "-> 25"; with none after, "25 ->"; with both, "25 -> 31". Logins carry no
            // number and get an empty text below.
            const QString numero =
                f.at(7).toString().isEmpty() ? "-> " + f.at(8).toString()
                : f.at(8).toString().isEmpty() ? f.at(7).toString() + " ->"
                                                : f.at(7).toString() + " -> " + f.at(8).toString();
            // The nine texts follow the order of the headers checked above. A record without a
            // draw date leaves the draw column empty, and an outcome other than "1" is expected as
            // "?".
            const QStringList esperada{
                momento(f.at(0).toString()),
                f.at(1).toString(),
                f.at(2).toString(),
                palabras().value(accion, "?"),
                // No window has loaded the game names yet: the code.
                f.at(4).toString(),
                fecha.isEmpty() ? QString()
                                : fecha.mid(8, 2) + "/" + fecha.mid(5, 2) + "/" + fecha.left(4) +
                                      " " + f.at(6).toString(),
                accion == QLatin1String("login") ? QString() : numero,
                f.at(9).toString() == QLatin1String("1") ? "Hecho" : "?",
                dinero(f.at(10).toLongLong())};
            QCOMPARE(filaTabla(t, i), esperada);
        }
        // The entries the other windows' tables have.
        for (const char* accion : {"accionExportarCsv", "accionImprimir", "accionExportarPdf"})
            QVERIFY2(b->findChild<QAction*>(QLatin1String(accion)), accion);
        // The demo's undo and its republication are there.
        QCOMPARE(deshechos, 1);
        // The label must agree with the number of records, which the row count has already
        // matched.
        QCOMPARE(b->findChild<QLabel*>(QStringLiteral("label_registros"))->text(),
                 QStringLiteral("%1 registros").arg(filas.size()));
    }

    void filtrosDeJuegoYCuenta()
    {
        Bitacora* b = abrir();
        QVERIFY(b);
        ContadorRespuestas contador(b);
        // Just the first date is moved. The last one stays at its default, the working day, which
        // is why the count below runs from 8 to 15 June.
        b->findChild<QDateEdit*>(QStringLiteral("dateEdit_desde"))->setDate(QDate(2026, 6, 8));
        b->findChild<QLineEdit*>(QStringLiteral("lineEdit_juego"))->setText(QStringLiteral("03"));
        b->findChild<QLineEdit*>(QStringLiteral("lineEdit_cuenta"))
            ->setText(ServidorReferencia::loginRoot());
        QTest::mouseClick(b->findChild<QPushButton*>(QStringLiteral("pushButton_consultar")),
                          Qt::LeftButton);
        QVERIFY2(contador.esperar(1, 30000), "bitacora.php was not answered");
        auto* t = b->findChild<QTableWidget*>(QStringLiteral("tableWidget_bitacora"));
        // The condition names the game but not the account, so the two counts agree as long as the
        // game's entries in those dates belong to the root account.
        const int esperadas = AlmacenServidor(servidor->rutaBase())
                                  .cuantas(QStringLiteral("bitacora"),
                                           QStringLiteral("juego = '03' AND fecha_negocio "
                                                          "BETWEEN '2026-06-08' AND '2026-06-15'"));
        // Guards against two empty results agreeing with each other.
        QVERIFY(esperadas > 0);
        QCOMPARE(t->rowCount(), esperadas);
        const QStringList columna = columnaTabla(t, 4);
        // Turning the column into a set drops repeats, so equality with a one-element set proves
        // that no row of another game got through.
        QCOMPARE(QSet<QString>(columna.begin(), columna.end()), QSet<QString>{QStringLiteral("03")});
    }
};

// The window against a fixture whose bitacora.php gives no answer.
class tst_bitacora_sin_respuesta : public QObject {
    Q_OBJECT

private slots:
    // Two ways of getting no answer: an error status whose body still ends in the proper marker,
    // so the status alone must be enough to refuse it, and a successful status with nothing in the
    // body.
    void respuestaFallidaMuestraLaCaja_data()
    {
        QTest::addColumn<int>("estado");
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::newRow("500 con cuerpo") << 500 << QByteArray("1,2,3\n_FIN_\n");
        QTest::newRow("cuerpo vacío") << 200 << QByteArray();
    }

    void respuestaFallidaMuestraLaCaja()
    {
        QFETCH(int, estado);
        QFETCH(QByteArray, cuerpo);
        // Locals are destroyed in reverse order: the main window goes first, then the modal
        // responder and the server, and the environment last. Keep this order when adding another.
        EntornoPrueba entorno;
        ServidorPrueba servidor;
        RespondedorModal respondedor;
        auto v = abrirVentanaPrincipal(servidor, respondedor);
        servidor.responder(QStringLiteral("bitacora.php"), cuerpo);
        servidor.ponerEstado(QStringLiteral("bitacora.php"), estado);
        auto* b = abrirDesdeMenu<Bitacora>(v.get(), "actionBitacora");
        QVERIFY(b);
        // The press and the wait for the box go together because a modal box would otherwise hold
        // up the test. An empty class name means that no box appeared.
        const CajaVista caja = pulsarHastaCaja(respondedor, b, "pushButton_consultar");
        QVERIFY2(!caja.clase.isEmpty(), "no box was shown");
        QCOMPARE(caja.titulo, QStringLiteral("Error"));
        QCOMPARE(caja.texto, QStringLiteral("No hubo respuesta del servidor"));
        QCOMPARE(b->findChild<QTableWidget*>(QStringLiteral("tableWidget_bitacora"))->rowCount(), 0);
        // After the failure the button has to be usable again, or the user couldn't retry.
        QVERIFY(b->findChild<QPushButton*>(QStringLiteral("pushButton_consultar"))->isEnabled());
    }

    void lecturaDeLaRespuesta_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("leidos");
        QTest::addColumn<bool>("completa");
        // A whole line has fourteen fields. The eleventh, the number after, is empty here, as in
        // an undo, and the last one is filled in by each row below.
        const QString linea = QStringLiteral(
            "7,2026-06-14 15:04:05,2026-06-14,ana,10.0.0.5,deshacer,01,2026-06-13,04,25,,1,"
            "1234.50,%1");
        const QString hash(64, QLatin1Char('a'));
        // The entry is expected as id, time, account, action, number before, number after and
        // prizes. "-" stands for the empty number, and 1234.50 prints as 1234.5 because it has
        // been read as a number.
        QTest::newRow("entera") << linea.arg(hash) + "\n_FIN_\n"
                                << QStringList{"7|15:04:05|ana|deshacer|25|-|1234.5"} << true;
        // A reply cut before its marker still gives the entries it holds; the flag is what tells
        // the caller that it is incomplete.
        QTest::newRow("sin _FIN_") << linea.arg(hash) + "\n" << QStringList{"7|15:04:05|ana|deshacer|25|-|1234.5"}
                                   << false;
        QTest::newRow("línea corta se salta")
            << "1,2,3\n" + linea.arg(hash) + "\n_FIN_\nluego,nada\n"
            << QStringList{"7|15:04:05|ana|deshacer|25|-|1234.5"} << true;
        // The marker alone is a complete reply with no entries, which is different from an empty
        // body.
        QTest::newRow("vacía") << "_FIN_\n" << QStringList() << true;
    }

    void lecturaDeLaRespuesta()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, leidos);
        QFETCH(bool, completa);
        // Starts as false, so the rows expecting a complete reply pass just when the reader sets
        // it.
        bool fin = false;
        QStringList vistos;
        for (const RegistroBitacora& r : leerBitacora(texto, &fin))
            vistos << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                          .arg(r.id)
                          .arg(r.momento.time().toString(QStringLiteral("HH:mm:ss")), r.cuenta,
                               r.accion, r.antes, r.despues.isEmpty() ? "-" : r.despues)
                          .arg(r.premios);
        QCOMPARE(vistos, leidos);
        QCOMPARE(fin, completa);
    }

    // The account holds the characters that separate a query's parts. Unencoded, "a&b=c+d" would
    // be split at "&", so they must travel as %26, %3D and %2B. The game, left unset, keeps its
    // key with an empty value.
    void urlConSusClaves()
    {
        EntornoPrueba entorno;
        // The address in this file is the host that the expected URL begins with.
        escribirArchivoServidor("10.0.0.5\n");
        FiltroBitacora f;
        f.desde = QDate(2026, 6, 1);
        f.hasta = QDate(2026, 6, 14);
        f.cuenta = QStringLiteral("a&b=c+d");
        QCOMPARE(urlBitacora(f).toString(QUrl::FullyEncoded),
                 QStringLiteral("http://10.0.0.5/Solvira/SolviraSU/bitacora.php"
                                "?&d=2026-06-01&h=2026-06-14&j=&u=a%26b%3Dc%2Bd"));
        // With neither number there is no arrow at all; with just the first, the arrow points at
        // nothing.
        QCOMPARE(cambioDeNumero(QString(), QString()), QString());
        QCOMPARE(cambioDeNumero("05", QString()), QStringLiteral("05 ->"));
    }
};

// Two test classes share this program, so main is written by hand instead of using QTEST_MAIN.
// Each object lives in its own block, so the first is destroyed before the second is built.
// qExec() returns the number of failed tests, and the sum becomes the exit code, 0 when all pass.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    int fallos = 0;
    {
        tst_bitacora_sin_respuesta prueba;
        fallos += QTest::qExec(&prueba, argc, argv);
    }
    {
        tst_bitacora_servidor prueba;
        fallos += QTest::qExec(&prueba, argc, argv);
    }
    return fallos;
}

#include "tst_bitacora_servidor.moc"
