// The "Límites" dialog against the real reference server, and against a server that
// has no limit scripts.

#include "core/globales.h"
#include "diapequeno.h"
#include "monitor/monitor2.h"
#include "monitor/ventanalimites.h"
#include "tests/support/contadorrespuestas.h"
#include "tests/support/entornoprueba.h"
#include "tests/support/servidorprueba.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QUrl>

namespace {

// Upper bound in milliseconds for one wait on the network; a wait ends as soon as its condition
// holds.
constexpr int plazoMs = 20000;

// One text per row, "draw|number|limit", such as "S1|02|150.50", so that a whole table is compared
// in one go. The first three cells of each row must have an item.
QStringList filas(QTableWidget* t)
{
    QStringList lista;
    for (int i = 0; i < t->rowCount(); ++i) {
        lista << t->item(i, 0)->text() + QLatin1Char('|') + t->item(i, 1)->text() +
                     QLatin1Char('|') + t->item(i, 2)->text();
    }
    return lista;
}

} // namespace

// Every test gets a new server from init, because limits set by one test would show up in the
// tables of the next.
class tst_consola_limites : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorReferencia> servidor;
    std::unique_ptr<EntornoPrueba> entorno;

private slots:
    // No login window runs here, so the globals a login would leave, the user and the number of
    // decimals, are set by hand. The server file is written before any window is created, as the
    // windows send their requests to the server it names.
    void init()
    {
        entorno = std::make_unique<EntornoPrueba>();
        servidor = diapequeno::iniciar();
        QVERIFY2(servidor->iniciado(), qPrintable(servidor->error()));
        servidor->escribirArchivoServidor();
        usuario = QStringLiteral("jefe");
        decimales = 2;
    }

    // The server goes first and the environment it was started in last, the reverse of init.
    void cleanup()
    {
        servidor.reset();
        entorno.reset();
    }

    // Follows one limit through its life: set by a plain request, shown, joined by a second one
    // set in the dialog, filtered by draw and removed. After each change the server's own list is
    // read too, so that the table cannot agree only with itself.
    void verFijarYQuitar()
    {
        QCOMPARE(servidor->pedir(QStringLiteral("fijarlimite.php?&j=A1&s=&n=&l=1000")),
                 QByteArray("1"));
        VentanaLimites v;
        auto* tabla = v.findChild<QTableWidget*>(QStringLiteral("tableWidget_limites"));
        auto* juego = v.findChild<QComboBox*>(QStringLiteral("comboBox_juego"));
        auto* sorteo = v.findChild<QComboBox*>(QStringLiteral("comboBox_sorteo"));
        auto* estado = v.findChild<QLabel*>(QStringLiteral("label_estado"));
        // The dialog asks for its data by itself once built, so the first row has to be waited
        // for.
        QTRY_COMPARE_WITH_TIMEOUT(tabla->rowCount(), 1, plazoMs);
        QCOMPARE(juego->currentData().toString(), QStringLiteral("A1"));
        QCOMPARE(filas(tabla), QStringList{QStringLiteral("Todos|Todos|1,000.00")});
        // Entry 0 carries empty data and stands for all draws.
        QCOMPARE(sorteo->itemData(0).toString(), QString());
        const int s1 = sorteo->findData(QStringLiteral("S1"));
        // findData gives -1 for a missing draw, and 0 would be the entry for all draws, so only a
        // positive index is the draw itself.
        QVERIFY(s1 > 0);

        sorteo->setCurrentIndex(s1);
        v.findChild<QLineEdit*>(QStringLiteral("lineEdit_numero"))->setText(QStringLiteral("02"));
        auto* monto = v.findChild<QLineEdit*>(QStringLiteral("lineEdit_limite"));
        // Three decimals are one too many for an account with two. The message is checked straight
        // after the click, with no wait, because the dialog refuses the amount without asking the
        // server.
        monto->setText(QStringLiteral("1.234"));
        QTest::mouseClick(v.findChild<QPushButton*>(QStringLiteral("pushButton_fijar")),
                          Qt::LeftButton);
        QVERIFY(estado->text().startsWith(QStringLiteral("Límite inválido")));
        monto->setText(QStringLiteral("150.5"));
        QTest::mouseClick(v.findChild<QPushButton*>(QStringLiteral("pushButton_fijar")),
                          Qt::LeftButton);
        // The second row appears only after the server has accepted the limit and the list has
        // been read again.
        QTRY_COMPARE_WITH_TIMEOUT(tabla->rowCount(), 2, plazoMs);
        QCOMPARE(estado->text(), QStringLiteral("Límite guardado"));
        // Each line is draw, number and amount, with empty fields for "all"; _FIN_ closes the
        // list. The 150.5 typed comes back as 150.50.
        QCOMPARE(servidor->pedir(QStringLiteral("limites.php?&j=A1")),
                 QByteArray(",,1000.00\nS1,02,150.50\n_FIN_\n"));
        QCOMPARE(filas(tabla).at(1), QStringLiteral("S1|02|150.50"));
        // Another draw shows only what can apply to it; all draws show everything.
        sorteo->setCurrentIndex(sorteo->findData(QStringLiteral("S2")));
        QCOMPARE(filas(tabla), QStringList{QStringLiteral("Todos|Todos|1,000.00")});
        sorteo->setCurrentIndex(0);
        QCOMPARE(tabla->rowCount(), 2);

        // Row 0 is the limit on the whole game. Removing it must leave the narrower one on S1 and
        // 02 in place.
        tabla->setCurrentCell(0, 0);
        QTest::mouseClick(v.findChild<QPushButton*>(QStringLiteral("pushButton_quitar")),
                          Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(tabla->rowCount(), 1, plazoMs);
        QCOMPARE(servidor->pedir(QStringLiteral("limites.php?&j=A1")),
                 QByteArray("S1,02,150.50\n_FIN_\n"));
        QCOMPARE(filas(tabla), QStringList{QStringLiteral("S1|02|150.50")});
    }

    // With rights bound to the address: an account with the monitor's right (21) but not
    // root sees the limit columns and cannot set a limit; one without 21 sees neither.
    void derechosSobreLimites_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("columnas");
        QTest::newRow("21 sin root") << "limitado" << true;
        QTest::newRow("sin 21") << "cajero" << false;
    }

    // Prepares the data as root, then logs in from the same address as the account under test, and
    // checks first the monitor's columns and then the dialog.
    void derechosSobreLimites()
    {
        QFETCH(QString, login);
        QFETCH(bool, columnas);
        // Replaces the server started by init. The new one is running before the old one is
        // destroyed, so it has another address and the server file must be written again.
        servidor = diapequeno::iniciar({QStringLiteral("--derechos-por-direccion")});
        QVERIFY2(servidor->iniciado(), qPrintable(servidor->error()));
        servidor->escribirArchivoServidor();
        // On this server a limit can be set only after root has logged in from this address. The
        // password holds &, #, = and %, so it is percent-encoded to arrive whole.
        QVERIFY(servidor
                    ->pedir(QStringLiteral("validarUser.php?u=jefe&p=") +
                            QString::fromLatin1(QUrl::toPercentEncoding(diapequeno::claveJefe)))
                    .startsWith("1"));
        QCOMPARE(servidor->pedir(QStringLiteral("fijarlimite.php?&j=T3&s=&n=&l=5000")),
                 QByteArray("1"));
        // The cashier: the limited account's password, prize rights only.
        QVERIFY(diapequeno::ejecutar(*servidor,
                                     QStringLiteral("INSERT INTO usuarios SELECT 'cajero', "
                                                    "clave_hash, 'Cajero', 'X', '22,23', 'T3', "
                                                    "'', '', '' FROM usuarios WHERE login = "
                                                    "'limitado'")));
        // This login takes the place of root's for the address; from here on the requests have
        // only the rights of the account under test. The password needs no encoding, having no
        // special signs.
        QVERIFY(servidor
                    ->pedir(QStringLiteral("validarUser.php?u=%1&p=%2")
                                .arg(login, diapequeno::claveLimitado))
                    .startsWith("1"));
        // There is no main window to take the date from the server, so the monitor is given the
        // small day's own date; with any other it would find no plays.
        usuario = login;
        fechaActual = QDate::fromString(diapequeno::hoy, Qt::ISODate);

        Monitor2 monitor;
        ContadorRespuestas contador(&monitor);
        auto* selector = monitor.findChild<QComboBox*>(QStringLiteral("comboBox"));
        auto* numeros =
            monitor.findChild<QTableWidget*>(QStringLiteral("tableWidget_resumen_numeros"));
        // The draws reply replaces "Cargando sorteos...": T3's one draw, or nothing.
        QTRY_COMPARE_WITH_TIMEOUT(selector->count() == 1 &&
                                      selector->itemText(0).startsWith(QStringLiteral("Cargando")),
                                  false, plazoMs);
        // The limited account may see T3 alone, which has one draw, M1. The cashier gets an empty
        // list.
        QCOMPARE(selector->count(), columnas ? 1 : 0);
        if (columnas) {
            // The six opening replies must be in before the button is pressed, or a late one could
            // be taken for an answer to the refresh.
            QVERIFY2(contador.esperar(6, plazoMs), "the monitor's opening replies did not come");
            QVERIFY(contador.esperarLoQueEnvie([&] {
                QTest::mouseClick(
                    monitor.findChild<QPushButton*>(QStringLiteral("pushButton_actualizar")),
                    Qt::LeftButton);
            }));
            // T3 pays 500 per 1: 123 holds 5.00, 2,500.00 of the 5,000.00 limit.
            QCOMPARE(numeros->rowCount(), 1);
            QVERIFY(!numeros->isColumnHidden(4));
            // Plays 6 and 7 put 200 + 300 = 500 cents on 123, that is 5.00, and 5.00 * 500 =
            // 2,500.00. Column 5 is that figure as a percentage of the limit: 2,500 / 5,000 =
            // 50.00.
            QCOMPARE(numeros->item(0, 4)->text(), QStringLiteral("2,500.00"));
            QCOMPARE(numeros->item(0, 5)->text(), QStringLiteral("50.00"));
        } else {
            QVERIFY(numeros->isColumnHidden(4));
            QVERIFY(numeros->isColumnHidden(5));
        }

        VentanaLimites v;
        auto* estado = v.findChild<QLabel*>(QStringLiteral("label_estado"));
        auto* tabla = v.findChild<QTableWidget*>(QStringLiteral("tableWidget_limites"));
        if (!columnas) {
            // Nothing at all is answered to this account: no draws to choose.
            QTRY_COMPARE_WITH_TIMEOUT(estado->text(), QStringLiteral("Sin respuesta del servidor"),
                                      plazoMs);
            QCOMPARE(tabla->rowCount(), 0);
            return;
        }
        // The account can read the limit root set on T3, even though it cannot change it.
        QTRY_COMPARE_WITH_TIMEOUT(tabla->rowCount(), 1, plazoMs);
        v.findChild<QLineEdit*>(QStringLiteral("lineEdit_limite"))->setText(QStringLiteral("1"));
        QTest::mouseClick(v.findChild<QPushButton*>(QStringLiteral("pushButton_fijar")),
                          Qt::LeftButton);
        // The dialog lets the request go out and the server refuses it, so the refusal is waited
        // for; the table must still show the old amount.
        QTRY_COMPARE_WITH_TIMEOUT(estado->text(), QStringLiteral("El servidor no aceptó el cambio"),
                                  plazoMs);
        QCOMPARE(filas(tabla), QStringList{QStringLiteral("Todos|Todos|5,000.00")});
    }

    void servidorSinLimites()
    {
        ServidorPrueba sinLimites;
        sinLimites.responder(QStringLiteral("monitorsorteos2.php"),
                             servidor->pedir(QStringLiteral("monitorsorteos2.php?&u=jefe")));
        // Written after init's file, which it replaces, so the dialog below talks to this server.
        sinLimites.escribirArchivoServidor();
        VentanaLimites v;
        auto* estado = v.findChild<QLabel*>(QStringLiteral("label_estado"));
        QTRY_COMPARE_WITH_TIMEOUT(estado->text(), VentanaLimites::textoSinLimites(), plazoMs);
        QCOMPARE(estado->text(), QStringLiteral("El servidor no ofrece límites"));
        QVERIFY(!v.findChild<QPushButton*>(QStringLiteral("pushButton_fijar"))->isEnabled());
        QVERIFY(!v.findChild<QPushButton*>(QStringLiteral("pushButton_quitar"))->isEnabled());
        // One request is enough to find out; the dialog must not go on asking.
        QCOMPARE(sinLimites.peticionesDe(QStringLiteral("limites.php")).size(), 1);
    }
};

QTEST_MAIN(tst_consola_limites)
#include "tst_consola_limites.moc"
