// The "Límites" dialog against the real reference server, and against a server that
// has no limit scripts.

#include "diapequeno.h"
#include "core/globales.h"
#include "monitor/ventanalimites.h"
#include "tests/support/entornoprueba.h"
#include "tests/support/servidorprueba.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

constexpr int plazoMs = 20000;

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

class tst_consola_limites : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorReferencia> servidor;
    std::unique_ptr<EntornoPrueba> entorno;

private slots:
    void init()
    {
        entorno = std::make_unique<EntornoPrueba>();
        servidor = diapequeno::iniciar();
        QVERIFY2(servidor->iniciado(), qPrintable(servidor->error()));
        servidor->escribirArchivoServidor();
        usuario = QStringLiteral("jefe");
        decimales = 2;
    }

    void cleanup()
    {
        servidor.reset();
        entorno.reset();
    }

    void verFijarYQuitar()
    {
        QCOMPARE(servidor->pedir(QStringLiteral("fijarlimite.php?&j=A1&s=&n=&l=1000")),
                 QByteArray("1"));
        VentanaLimites v;
        auto* tabla = v.findChild<QTableWidget*>(QStringLiteral("tableWidget_limites"));
        auto* juego = v.findChild<QComboBox*>(QStringLiteral("comboBox_juego"));
        auto* sorteo = v.findChild<QComboBox*>(QStringLiteral("comboBox_sorteo"));
        auto* estado = v.findChild<QLabel*>(QStringLiteral("label_estado"));
        QTRY_COMPARE_WITH_TIMEOUT(tabla->rowCount(), 1, plazoMs);
        QCOMPARE(juego->currentData().toString(), QStringLiteral("A1"));
        QCOMPARE(filas(tabla), QStringList{QStringLiteral("Todos|Todos|1,000.00")});
        QCOMPARE(sorteo->itemData(0).toString(), QString());
        const int s1 = sorteo->findData(QStringLiteral("S1"));
        QVERIFY(s1 > 0);

        sorteo->setCurrentIndex(s1);
        v.findChild<QLineEdit*>(QStringLiteral("lineEdit_numero"))->setText(QStringLiteral("02"));
        auto* monto = v.findChild<QLineEdit*>(QStringLiteral("lineEdit_limite"));
        monto->setText(QStringLiteral("1.234"));
        QTest::mouseClick(v.findChild<QPushButton*>(QStringLiteral("pushButton_fijar")),
                          Qt::LeftButton);
        QVERIFY(estado->text().startsWith(QStringLiteral("Límite inválido")));
        monto->setText(QStringLiteral("150.5"));
        QTest::mouseClick(v.findChild<QPushButton*>(QStringLiteral("pushButton_fijar")),
                          Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(tabla->rowCount(), 2, plazoMs);
        QCOMPARE(estado->text(), QStringLiteral("Límite guardado"));
        QCOMPARE(servidor->pedir(QStringLiteral("limites.php?&j=A1")),
                 QByteArray(",,1000.00\nS1,02,150.50\n_FIN_\n"));
        QCOMPARE(filas(tabla).at(1), QStringLiteral("S1|02|150.50"));

        tabla->setCurrentCell(0, 0);
        QTest::mouseClick(v.findChild<QPushButton*>(QStringLiteral("pushButton_quitar")),
                          Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(tabla->rowCount(), 1, plazoMs);
        QCOMPARE(servidor->pedir(QStringLiteral("limites.php?&j=A1")),
                 QByteArray("S1,02,150.50\n_FIN_\n"));
        QCOMPARE(filas(tabla), QStringList{QStringLiteral("S1|02|150.50")});
    }

    void servidorSinLimites()
    {
        ServidorPrueba sinLimites;
        sinLimites.responder(QStringLiteral("monitorsorteos2.php"),
                             servidor->pedir(QStringLiteral("monitorsorteos2.php?&u=jefe")));
        sinLimites.escribirArchivoServidor();
        VentanaLimites v;
        auto* estado = v.findChild<QLabel*>(QStringLiteral("label_estado"));
        QTRY_COMPARE_WITH_TIMEOUT(estado->text(), VentanaLimites::textoSinLimites(), plazoMs);
        QCOMPARE(estado->text(), QStringLiteral("El servidor no ofrece límites"));
        QVERIFY(!v.findChild<QPushButton*>(QStringLiteral("pushButton_fijar"))->isEnabled());
        QVERIFY(!v.findChild<QPushButton*>(QStringLiteral("pushButton_quitar"))->isEnabled());
        QCOMPARE(sinLimites.peticionesDe(QStringLiteral("limites.php")).size(), 1);
    }
};

QTEST_MAIN(tst_consola_limites)
#include "tst_consola_limites.moc"
