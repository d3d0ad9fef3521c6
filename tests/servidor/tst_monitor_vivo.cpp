// Live equals full: against the reference server, a fixed random sequence of sales,
// deletions and payments (plain SQL on the store, as no script makes them),
// publications and undos; after each step one monitor updates live and another
// downloads the whole day, and every table row, figure and order must be equal.

#include "core/globales.h"
#include "core/solicitud.h"
#include "tests/monitor/monitorprueba.h"
#include "tests/support/basesprueba.h"
#include "tests/support/celdasvista.h"
#include "tests/support/entornoprueba.h"
#include "tests/support/respondedormodal.h"
#include "tests/support/servidorreferencia.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <random>

namespace {

// Date of the server's clock, of the console and of every play inserted; all three must agree for
// the plays to count as today's.
const QString hoy = QStringLiteral("2026-06-15");
const QString juego = QStringLiteral("01");

// Every table (cells and selected rows) and every label and line edit of a window, by
// object name, in one text: what the user sees, apart from the clock and the live lines.
QString volcado(QWidget* ventana)
{
    // Tables come first, in order of name, then labels and line edits as sorted lines. Two windows
    // in the same state give the same text, so the dumps can be compared with ==.
    QStringList partes;
    QList<QTableView*> tablas;
    // Names starting with "qt_" belong to Qt's own inner widgets, such as the calendar of a date
    // edit, and are no part of what is compared.
    for (QTableView* t : ventana->findChildren<QTableView*>())
        if (!t->objectName().startsWith(QLatin1String("qt_")))
            tablas << t;
    // Sorted by name so that the text does not depend on the order in which the widgets were
    // created.
    std::sort(tablas.begin(), tablas.end(),
              [](QWidget* a, QWidget* b) { return a->objectName() < b->objectName(); });
    for (QTableView* t : tablas) {
        const int filas = filasVista(t);
        partes << QStringLiteral("[%1] %2 filas").arg(t->objectName()).arg(filas);
        for (int f = 0; f < filas; ++f) {
            QStringList celdas;
            for (int c = 0; c < t->model()->columnCount(); ++c)
                celdas << textoCelda(t, f, c);
            // The row number is part of the line and rows are not sorted, so the same rows in
            // another order count as a difference.
            partes << QString::number(f) + QLatin1Char(' ') + celdas.join(QLatin1Char('|'));
        }
        QStringList elegidas;
        for (const QModelIndex& i : t->selectionModel()->selectedIndexes())
            elegidas << QStringLiteral("%1:%2").arg(i.row()).arg(i.column());
        // selectedIndexes promises no order, so the positions are sorted before they are joined.
        elegidas.sort();
        partes << QStringLiteral("elegidas ") + elegidas.join(QLatin1Char(' '));
    }
    // The clock and the progress label may differ between the two windows at any moment, and the
    // live label has a check of its own in the test.
    const QStringList fuera{QStringLiteral("label_hora"), QStringLiteral("label_vivo"),
                            QStringLiteral("label_progreso")};
    // The style sheet goes with the text, so a figure that is right but in the wrong colour is
    // caught too.
    QStringList textos;
    for (QLabel* l : ventana->findChildren<QLabel*>())
        if (!l->objectName().isEmpty() && !fuera.contains(l->objectName()))
            textos << l->objectName() + QLatin1Char('=') + l->text() + QLatin1Char(' ') +
                          l->styleSheet();
    for (QLineEdit* e : ventana->findChildren<QLineEdit*>())
        if (!e->objectName().isEmpty() && !e->objectName().startsWith(QLatin1String("qt_")))
            textos << e->objectName() + QLatin1Char('=') + e->text() + QLatin1Char(' ') +
                          e->styleSheet();
    textos.sort();
    return partes.join(QLatin1Char('\n')) + QLatin1Char('\n') + textos.join(QLatin1Char('\n'));
}

// The first line where two dumps part, for the failure message.
QString diferencia(const QString& a, const QString& b)
{
    // value(i) gives an empty text past the end, so dumps of different length can be compared line
    // by line. If one only has extra empty lines at its end, no difference is found and the result
    // is empty.
    const QStringList la = a.split(QLatin1Char('\n'));
    const QStringList lb = b.split(QLatin1Char('\n'));
    for (int i = 0; i < qMax(la.size(), lb.size()); ++i)
        if (la.value(i) != lb.value(i))
            return QStringLiteral("line %1\n vivo:     %2\n completo: %3")
                .arg(i)
                .arg(la.value(i), lb.value(i));
    return QString();
}

} // namespace

// Both monitors talk to one server whose database the test also changes directly. The whole check
// is one long test, since each step builds on the state left by the steps before it.
class tst_monitor_vivo : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorReferencia> servidor;
    std::unique_ptr<EntornoPrueba> entorno;
    RespondedorModal respondedor;
    OpcionesReferencia opciones;

    // Opens a connection for one statement and removes it again, so the test holds no connection
    // to the database while the server works on it. Rows are collected only when the caller passes
    // somewhere to put them.
    bool sql(const QString& sentencia, QVector<QVariantList>* filas = nullptr)
    {
        const QString nombre = QStringLiteral("vivo");
        bool bien = false;
        {
            // The handle and the query must be gone before removeDatabase is called below, hence
            // the inner block.
            QSqlDatabase db = basesprueba::abrir(servidor->rutaBase(), nombre);
            QSqlQuery q(db);
            bien = db.isOpen() && q.exec(sentencia);
            if (!bien)
                qWarning("%s: %s", qPrintable(sentencia), qPrintable(q.lastError().text()));
            // The null check comes first; for an INSERT or UPDATE no row is read.
            while (filas && bien && q.next()) {
                QVariantList fila;
                for (int i = 0; i < q.record().count(); ++i)
                    fila << q.value(i);
                filas->append(fila);
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(nombre);
        return bien;
    }

    // A failed query gives an empty list, the same as one with no rows, so callers check for
    // emptiness or read with value().
    QVector<QVariantList> filas(const QString& sentencia)
    {
        QVector<QVariantList> resultado;
        sql(sentencia, &resultado);
        return resultado;
    }

private slots:
    // The server file is written once the environment exists and before any monitor is created.
    // The date, decimals and user are set by hand because no login takes place.
    void initTestCase()
    {
        acotarPlazos(60000);
        opciones.reloj = hoy + QStringLiteral(" 10:20:30");
        servidor = std::make_unique<ServidorReferencia>(opciones);
        QVERIFY2(servidor->iniciado(), qPrintable(servidor->error()));
        entorno = std::make_unique<EntornoPrueba>();
        servidor->escribirArchivoServidor();
        fechaActual = QDate::fromString(hoy, Qt::ISODate);
        decimales = 2;
        usuario = ServidorReferencia::loginRoot();
    }

    void cleanupTestCase()
    {
        entorno.reset();
        servidor.reset();
    }

    void vivoIgualACompleto()
    {
        // Ordered by time and code because the position in this list is used below as the index in
        // the monitor's selector.
        const QVector<QVariantList> sorteos =
            filas(QStringLiteral("SELECT codigo, hora FROM sorteos WHERE juego = '01' "
                                 "ORDER BY hora, codigo"));
        // Taken from the commissions and not from the agencies, so every play inserted belongs to
        // an agency with a commission for this game.
        const QVector<QVariantList> agencias = filas(QStringLiteral(
            "SELECT banca, parte2, parte3, parte4 FROM comisiones WHERE juego = '01' "
            "ORDER BY banca, parte2, parte3, parte4"));
        const QString numeros =
            filas(QStringLiteral("SELECT numeros FROM juegos WHERE codigo = '01'")).value(0).value(0).toString();
        // At least three draws, one agency and the list of numbers are needed, or the random
        // choices below would have nothing to pick from.
        QVERIFY(sorteos.size() >= 3 && !agencias.isEmpty() && !numeros.isEmpty());
        const QStringList numerosJuego = numeros.split(QLatin1Char(','));
        // Draws already due by the server's clock may be published.
        QStringList vencidos;
        int elegido = 0;
        for (int i = 0; i < sorteos.size(); ++i) {
            // Comparing text is enough because hours are written as HH:MM:SS with leading zeros:
            // "10:00:00" is due, "11:00:00" is not. The last due draw ends up as the chosen one.
            if (sorteos.at(i).at(1).toString() <= QLatin1String("10:20:30")) {
                vencidos << sorteos.at(i).at(0).toString();
                elegido = i;
            }
        }
        QVERIFY(!vencidos.isEmpty());

        MonitorPrueba vivo;
        MonitorPrueba completo;
        vivo.crear();
        completo.crear();
        // Both windows must have their six opening replies before a draw is chosen, and both
        // choose the same one, or the dumps would differ from the start.
        QVERIFY(vivo.esperar(6));
        QVERIFY(completo.esperar(6));
        QVERIFY(vivo.elegirSorteo(elegido));
        QVERIFY(completo.elegirSorteo(elegido));

        // Keeps the addresses asked for by the live window alone; the other window's requests pass
        // through the same signal and are left out by their context.
        QStringList pedidasVivo;
        connect(avisoRespuestas(), &AvisoRespuestas::enviada, this,
                [&](QObject* contexto, const QUrl& url) {
                    if (contexto == vivo.ventana())
                        pedidasVivo << url.toString();
                });
        // Watching starts before the box is ticked, so the first tick is counted even if it ends
        // at once. That is also why the count is looked at before waiting: wait() sees only
        // signals still to come.
        QSignalSpy atendidos(vivo.ventana(), &Monitor2::vivoAtendido);
        // Ticks come only from the test, each after its step.
        vivo.ventana()->ponerIntervaloVivo(24 * 3600 * 1000);
        vivo.hijo<QCheckBox>("checkBox_vivo")->setChecked(true);
        QVERIFY2(atendidos.count() > 0 || atendidos.wait(60000), "the first live tick did not end");

        // A fixed seed repeats the same sequence on every run with the same standard library, so a
        // failure at a given step can be reproduced.
        std::mt19937 azar(22);
        // New plays continue after the highest id, which keeps ids and the tickets made from them
        // ("P" and the id) unique.
        qint64 siguienteId =
            filas(QStringLiteral("SELECT MAX(id) FROM jugadas")).value(0).value(0).toLongLong() + 1;
        // A number from 0 to n - 1; n must be at least 1.
        auto uno = [&azar](int n) { return std::uniform_int_distribution<int>(0, n - 1)(azar); };
        for (int paso = 0; paso < 40; ++paso) {
            // Of ten equally likely values, 0 to 3 sell, 4 and 5 delete, 6 pays, 7 and 8 publish
            // and 9 undoes a publication.
            const int accion = uno(10);
            QString hecho;
            if (accion < 4) {
                const int cuantas = 1 + uno(3);
                for (int k = 0; k < cuantas; ++k) {
                    const QVariantList a = agencias.at(uno(agencias.size()));
                    // Half of them in the draws that count (the chosen one, drawn ones).
                    const QString sorteo = uno(2) == 0
                                               ? vencidos.at(uno(vencidos.size()))
                                               : sorteos.at(uno(sorteos.size())).at(0).toString();
                    // %1 serves for both the id and the ticket. The call with six texts fills %5
                    // to %10, and the last one fills %11 with an amount from 100 to 5000 cents in
                    // steps of 100. Minutes run from 00 to 19, so the latest sale is at 10:19:59,
                    // before the server's 10:20:30.
                    QVERIFY(sql(QStringLiteral(
                                    "INSERT INTO jugadas (id, fecha, hora, banca, parte2, parte3, "
                                    "parte4, ticket, juego, sorteo, numero, monto, premio, "
                                    "eliminada, pagada) VALUES (%1, '%2', '10:%3:%4', '%5', '%6', "
                                    "'%7', '%8', 'P%1', '01', '%9', '%10', %11, 0, 0, 0)")
                                    .arg(siguienteId)
                                    .arg(hoy)
                                    .arg(uno(20), 2, 10, QLatin1Char('0'))
                                    .arg(uno(60), 2, 10, QLatin1Char('0'))
                                    .arg(a.at(0).toString(), a.at(1).toString(),
                                         a.at(2).toString(), a.at(3).toString(), sorteo,
                                         numerosJuego.at(uno(numerosJuego.size())))
                                    .arg(100 * (1 + uno(50)))));
                    ++siguienteId;
                }
                hecho = QStringLiteral("venta");
            } else if (accion < 6) {
                // Picks one of the first fifty plays not yet deleted. When there are fewer than
                // the offset, the subquery gives NULL, no row matches and the step changes
                // nothing, which is still a valid step.
                QVERIFY(sql(QStringLiteral(
                    "UPDATE jugadas SET eliminada = 1 WHERE id = (SELECT id FROM jugadas WHERE "
                    "fecha = '%1' AND juego = '01' AND eliminada = 0 ORDER BY id LIMIT 1 OFFSET %2)")
                                .arg(hoy)
                                .arg(uno(50))));
                hecho = QStringLiteral("eliminación");
            } else if (accion < 7) {
                // Highest prizes first, so winners are paid before the rest; when there are few
                // winners a play with no prize may be marked, and both monitors must still agree
                // on it.
                QVERIFY(sql(QStringLiteral(
                    "UPDATE jugadas SET pagada = 1 WHERE id = (SELECT id FROM jugadas WHERE "
                    "fecha = '%1' AND juego = '01' AND pagada = 0 ORDER BY premio DESC, id "
                    "LIMIT 1 OFFSET %2)")
                                .arg(hoy)
                                .arg(uno(5))));
                hecho = QStringLiteral("pago");
            } else if (accion < 9) {
                // The draw may already have a result, so this also covers publishing again with
                // another number. The reply is not looked at: whatever the server did, the two
                // windows must show the same.
                const QString sorteo = vencidos.at(uno(vencidos.size()));
                servidor->pedir(QStringLiteral("publicarPremios2.php?&f=%1&j=01&s=%2&a=%3")
                                    .arg(hoy, sorteo, numerosJuego.at(uno(numerosJuego.size()))));
                hecho = QStringLiteral("publicación de ") + sorteo;
            } else {
                // The draw chosen may have no result to undo, which tests a step that leaves
                // things as they were.
                const QString sorteo = vencidos.at(uno(vencidos.size()));
                servidor->pedir(
                    QStringLiteral("deshacerpremios.php?&f=%1&j=01&s=%2").arg(hoy, sorteo));
                hecho = QStringLiteral("deshacer ") + sorteo;
            }

            // The live tick reads results, then changes, one after the other.
            const int antes = atendidos.count();
            // The tick is started by hand. It may end inside this call or later, so the count from
            // before is compared first and only then is the signal waited for.
            vivo.ventana()->refrescarEnVivo();
            QVERIFY2(atendidos.count() > antes || atendidos.wait(60000),
                     qPrintable(QStringLiteral("the live tick after step %1 did not end").arg(paso)));
            // The full monitor loads the day's results first and waits for them, so that
            // its pass cannot run on the results of before the step.
            const int respuestas = completo.respuestas();
            // The count of replies is taken before asking, so that the wait is for the answer to
            // this request and not for an older one.
            completo.ventana()->cargarResultados();
            QVERIFY2(completo.esperar(respuestas + 1, 60000), "the results were not answered");
            QVERIFY2(completo.pulsarActualizar(), "the full download was not answered");
            QVERIFY(completo.actualizar()->isEnabled());

            // Both dumps are taken only now, when neither window has a reply on its way. The
            // failure message names the step, what was done in it and the first line that differs.
            const QString a = volcado(vivo.ventana());
            const QString b = volcado(completo.ventana());
            QVERIFY2(a == b, qPrintable(QStringLiteral("step %1 (%2): %3")
                                            .arg(paso)
                                            .arg(hecho, diferencia(a, b))));
            // This label is left out of the dump, so it is checked here: after a tick that went
            // well it has nothing to say.
            QVERIFY(vivo.texto("label_vivo").isEmpty());
        }
        // The live monitor asked for the whole day once and for changes after that.
        QVERIFY(!pedidasVivo.filter(QStringLiteral("monitorcambios.php")).isEmpty());
        QVERIFY(pedidasVivo.filter(QStringLiteral("monitorventas.php")).isEmpty());
        // "desde=0" asks for everything since the start. It may appear only in the first tick; a
        // second one would mean that the live window had lost its place and downloaded the day
        // again.
        QCOMPARE(pedidasVivo.filter(QStringLiteral("desde=0")).size(), 1);
        // No message box may have appeared in either window during the whole run.
        QVERIFY(respondedor.vistas().isEmpty());
    }
};

QTEST_MAIN(tst_monitor_vivo)
#include "tst_monitor_vivo.moc"
