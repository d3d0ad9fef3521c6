#include "core/globales.h"
#include "tests/support/archivosprueba.h"
#include "tests/support/entornoprueba.h"

#include <QBuffer>
#include <QFile>
#include <QTest>
#include <QTextStream>
#include <limits>

class tst_globales : public QObject {
    Q_OBJECT

    static void escribir(const QByteArray& contenido) { escribirArchivoServidor(contenido); }

private slots:
    void urlServidor_data()
    {
        QTest::addColumn<bool>("existe");
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("esperada");
        const QString s = QStringLiteral("/Solvira/SolviraSU/");
        QTest::newRow("sin archivo") << false << QByteArray() << "http://127.0.0.1" + s;
        QTest::newRow("archivo vacio") << true << QByteArray() << "http://127.0.0.1" + s;
        QTest::newRow("ipv4") << true << QByteArray("10.1.2.3\n") << "http://10.1.2.3" + s;
        QTest::newRow("ipv4 con puerto")
            << true << QByteArray("127.0.0.1:8080") << "http://127.0.0.1:8080" + s;
        QTest::newRow("dos partes")
            << true << QByteArray("solvira.com\n") << "https://solvira.com" + s;
        QTest::newRow("tres partes y segunda linea")
            << true << QByteArray("www.solvira.com\r\n10.0.0.1\r\n")
            << "https://www.solvira.com" + s;
        QTest::newRow("una palabra") << true << QByteArray("servidor") << "https://servidor" + s;
        QTest::newRow("prefijo http")
            << true << QByteArray("http://solvira.com:8080\n") << "http://solvira.com:8080" + s;
        QTest::newRow("prefijo https")
            << true << QByteArray("https://solvira.com\n") << "https://solvira.com" + s;
        QTest::newRow("esquema con ipv4")
            << true << QByteArray("http://127.0.0.1:9000\n") << "http://127.0.0.1:9000" + s;
        QTest::newRow("cuatro partes de nombre")
            << true << QByteArray("a.b.c.d\n") << "http://a.b.c.d" + s;
        QTest::newRow("espacio final")
            << true << QByteArray("solvira.com \n") << "https://solvira.com " + s;
        QTest::newRow("primera linea vacia")
            << true << QByteArray("\n10.0.0.1\n") << "https://" + s;
    }

    void urlServidor()
    {
        QFETCH(bool, existe);
        QFETCH(QByteArray, contenido);
        QFETCH(QString, esperada);
        EntornoPrueba entorno;
        if (existe)
            escribir(contenido);
        QCOMPARE(::urlServidor(), esperada);
    }

    // What both settings files go through: a file without lines is told apart from an
    // empty first line, and a line runs to its end however long.
    void primeraLineaDe_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<bool>("hay");
        QTest::addColumn<QString>("linea");
        QTest::newRow("vacio") << QByteArray() << false << QString();
        QTest::newRow("solo salto") << QByteArray("\n") << true << QString();
        QTest::newRow("sin salto final") << QByteArray("10.0.0.5") << true << "10.0.0.5";
        QTest::newRow("crlf") << QByteArray("dark\r\nmenta\r\n") << true << "dark";
        QTest::newRow("linea de 1 MB")
            << QByteArray(1 << 20, 'a') << true << QString(1 << 20, QLatin1Char('a'));
    }

    void primeraLineaDe()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(bool, hay);
        QFETCH(QString, linea);
        QBuffer archivo(&contenido);
        QVERIFY(archivo.open(QIODevice::ReadOnly | QIODevice::Text));
        QString leida = QStringLiteral("antes");
        QCOMPARE(::primeraLineaDe(&archivo, &leida), hay);
        QCOMPARE(leida, hay ? linea : QStringLiteral("antes"));
    }

    void urlServidorRecuerdaLaUltimaLinea()
    {
        EntornoPrueba entorno;
        escribir("solvira.com\n");
        QCOMPARE(::urlServidor(), QStringLiteral("https://solvira.com/Solvira/SolviraSU/"));
        QCOMPARE(servidor, QStringLiteral("solvira.com"));
        QVERIFY(QFile::remove(QStringLiteral("Solvira.svr")));
        // The default does not come back: the last first line read stays.
        QCOMPARE(::urlServidor(), QStringLiteral("https://solvira.com/Solvira/SolviraSU/"));
        escribir("10.0.0.9\n");
        QCOMPARE(::urlServidor(), QStringLiteral("http://10.0.0.9/Solvira/SolviraSU/"));
    }

    void formatoNumero_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("decimales");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("millones") << 1234567.891 << 2 << "1,234,567.89";
        QTest::newRow("seis cifras") << 123456.0 << 2 << "123,456.00";
        QTest::newRow("tres cifras") << 999.0 << 2 << "999.00";
        QTest::newRow("sin decimales") << 1000.0 << 0 << "1,000";
        QTest::newRow("un millon") << 1000000.0 << 2 << "1,000,000.00";
        QTest::newRow("negativo") << -1234.5 << 2 << "-1,234.50";
        QTest::newRow("negativo que redondea a cero") << -0.004 << 2 << "-0.00";
        QTest::newRow("cero") << 0.0 << 2 << "0.00";
        QTest::newRow("conteo") << 1234.0 << 0 << "1,234";
        // 0.005 is stored a hair above it, 1.005 a hair below: the stored double decides.
        QTest::newRow("redondeo hacia arriba") << 0.005 << 2 << "0.01";
        QTest::newRow("redondeo hacia abajo") << 1.005 << 2 << "1.00";
        QTest::newRow("redondeo con grupos") << 999999.996 << 2 << "1,000,000.00";
    }

    void formatoNumero()
    {
        QFETCH(double, valor);
        QFETCH(int, decimales);
        QFETCH(QString, esperado);
        QCOMPARE(::formatoNumero(valor, decimales), esperado);
    }

    void rellenarCeros_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("longitud");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("uno") << "7" << 2 << "07";
        QTest::newRow("largo") << "123" << 2 << "123";
        QTest::newRow("vacio") << "" << 2 << "00";
        QTest::newRow("tres") << "7" << 3 << "007";
    }

    void rellenarCeros()
    {
        QFETCH(QString, texto);
        QFETCH(int, longitud);
        QFETCH(QString, esperado);
        QCOMPARE(::rellenarCeros(texto, longitud), esperado);
    }

    void nombreDeJuego()
    {
        EntornoPrueba entorno;
        QCOMPARE(::nombreDeJuego(QStringLiteral("1")), QString());
        codigosJuegos = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1")};
        nombresJuegos = {QStringLiteral("Lotto"), QStringLiteral("Granja"),
                         QStringLiteral("Ruleta")};
        QCOMPARE(::nombreDeJuego(QStringLiteral("2")), QStringLiteral("Granja"));
        QCOMPARE(::nombreDeJuego(QStringLiteral("1")), QStringLiteral("Ruleta"));
        QCOMPARE(::nombreDeJuego(QStringLiteral("9")), QString());
    }

    void rutaImagenAnimal()
    {
        EntornoPrueba entorno;
        QDir().mkpath(QStringLiteral("animales/Lotto"));
        QCOMPARE(::rutaImagenAnimal(QStringLiteral("Lotto"), QStringLiteral("05")),
                 QStringLiteral("animales/Lotto/05.jpg"));
        QFile(QStringLiteral("animales/Lotto/05.jpg")).open(QIODevice::WriteOnly);
        QCOMPARE(::rutaImagenAnimal(QStringLiteral("Lotto"), QStringLiteral("05")),
                 QStringLiteral("animales/Lotto/05.jpg"));
        QFile(QStringLiteral("animales/Lotto/05.png")).open(QIODevice::WriteOnly);
        QCOMPARE(::rutaImagenAnimal(QStringLiteral("Lotto"), QStringLiteral("05")),
                 QStringLiteral("animales/Lotto/05.png"));
        QCOMPARE(::rutaImagenAnimal(QStringLiteral("A/B"), QStringLiteral("1")),
                 QStringLiteral("animales/A/B/1.jpg"));
    }

    void horaParpadeante_data()
    {
        QTest::addColumn<QTime>("hora");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("invalida") << QTime() << QString();
        QTest::newRow("impar") << QTime(14, 5, 9) << "2:05:09 pm";
        QTest::newRow("par") << QTime(9, 0, 8) << "9;00;08 am";
        QTest::newRow("medianoche") << QTime(0, 0, 1) << "12:00:01 am";
    }

    void horaParpadeante()
    {
        QFETCH(QTime, hora);
        QFETCH(QString, esperada);
        QCOMPARE(::horaParpadeante(hora), esperada);
    }

    void esRoot()
    {
        QVERIFY(::esRoot({QStringLiteral("root"), QStringLiteral("11")}));
        QVERIFY(!::esRoot({QStringLiteral("11"), QStringLiteral("root")}));
        QVERIFY(!::esRoot({QStringLiteral("Root")}));
        QVERIFY(!::esRoot({}));
    }
};

QTEST_GUILESS_MAIN(tst_globales)
#include "tst_globales.moc"
