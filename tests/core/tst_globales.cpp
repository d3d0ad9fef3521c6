/*
 * Pins down the global helpers: the server's base URL read from a settings file, number
 * formatting, zero padding, game names, image paths, the blinking clock and the root check. Most
 * work from tables, where a _data slot supplies rows to the slot of the same name. Number
 * formatting is checked twice, against fixed texts and then against QString::number over a large
 * generated set. Tests that use the settings file, the image folders or the global lists create an
 * EntornoPrueba first, because those functions work on relative paths and shared variables.
 */
#include "core/globales.h"
#include "tests/support/archivosprueba.h"
#include "tests/support/entornoprueba.h"

#include <QBuffer>
#include <QFile>
#include <QTest>
#include <QTextStream>
#include <cmath>
#include <cstring>
#include <limits>

// Many slots carry the name of the function they test. Inside the class the plain name would find
// the slot, so calls to the real function need the leading "::".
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
        // A missing file and one without lines both leave the default address in place.
        QTest::newRow("sin archivo") << false << QByteArray() << "http://127.0.0.1" + s;
        QTest::newRow("archivo vacio") << true << QByteArray() << "http://127.0.0.1" + s;
        QTest::newRow("ipv4") << true << QByteArray("10.1.2.3\n") << "http://10.1.2.3" + s;
        QTest::newRow("ipv4 con puerto")
            << true << QByteArray("127.0.0.1:8080") << "http://127.0.0.1:8080" + s;
        QTest::newRow("dos partes")
            << true << QByteArray("solvira.com\n") << "https://solvira.com" + s;
        // Only the first line counts, and its "\r" does not reach the URL.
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
        // The parts are counted, not checked for digits, so a name with three dots gets http as
        // well.
        QTest::newRow("cuatro partes de nombre")
            << true << QByteArray("a.b.c.d\n") << "http://a.b.c.d" + s;
        // The line is not trimmed: its final space goes into the URL.
        QTest::newRow("espacio final")
            << true << QByteArray("solvira.com \n") << "https://solvira.com " + s;
        // An empty first line is still a line, so it replaces the default, unlike a file with no
        // lines.
        QTest::newRow("primera linea vacia")
            << true << QByteArray("\n10.0.0.1\n") << "https://" + s;
    }

    // The separate flag is needed because an empty content alone could not tell a missing file
    // from an empty one.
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
        // These two rows differ only in the return value: no line at all against a line that is
        // empty.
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
        // Text mode turns "\r\n" into "\n" while reading, as the crlf row requires.
        QVERIFY(archivo.open(QIODevice::ReadOnly | QIODevice::Text));
        // The marker shows whether the output was written: when there is no line, the caller's
        // string must be left untouched.
        QString leida = QStringLiteral("antes");
        QCOMPARE(::primeraLineaDe(&archivo, &leida), hay);
        QCOMPARE(leida, hay ? linea : QStringLiteral("antes"));
    }

    void urlServidorRecuerdaLaUltimaLinea()
    {
        EntornoPrueba entorno;
        escribir("solvira.com\n");
        QCOMPARE(::urlServidor(), QStringLiteral("https://solvira.com/Solvira/SolviraSU/"));
        // The global keeps the line as read, without the scheme that the URL adds.
        QCOMPARE(servidor, QStringLiteral("solvira.com"));
        QVERIFY(QFile::remove(QStringLiteral("Solvira.svr")));
        // The default does not come back: the last first line read stays.
        QCOMPARE(::urlServidor(), QStringLiteral("https://solvira.com/Solvira/SolviraSU/"));
        // The file is read again on every call, so a new address takes effect without a restart.
        escribir("10.0.0.9\n");
        QCOMPARE(::urlServidor(), QStringLiteral("http://10.0.0.9/Solvira/SolviraSU/"));
    }

    // Commas group the integer part in threes, and the decimals are never grouped.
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
        // The sign comes from the value before rounding, so a negative that rounds to zero keeps
        // its minus. Minus zero is not less than zero and gets none.
        QTest::newRow("negativo que redondea a cero") << -0.004 << 2 << "-0.00";
        QTest::newRow("cero") << 0.0 << 2 << "0.00";
        QTest::newRow("conteo") << 1234.0 << 0 << "1,234";
        // 0.005 is stored a hair above it, 1.005 a hair below: the stored double decides.
        QTest::newRow("redondeo hacia arriba") << 0.005 << 2 << "0.01";
        QTest::newRow("redondeo hacia abajo") << 1.005 << 2 << "1.00";
        // Rounding may carry into a new digit, so grouping has to come after it: 999999.996
        // becomes 1000000.00 and only then takes its two commas.
        QTest::newRow("redondeo con grupos") << 999999.996 << 2 << "1,000,000.00";
        // Exact halves round away from zero (0.125 and 2.5 are stored exactly).
        QTest::newRow("empate") << 0.125 << 2 << "0.13";
        QTest::newRow("empate negativo") << -0.125 << 2 << "-0.13";
        QTest::newRow("empate sin decimales") << 2.5 << 0 << "3";
        QTest::newRow("medio sin decimales") << 0.5 << 0 << "1";
        QTest::newRow("empate con cuatro decimales") << 0.03125 << 4 << "0.0313";
        // At this size, 2^51, neighbouring doubles are 0.5 apart, so the half is stored exactly
        // and is a true tie.
        QTest::newRow("empate grande") << 2251799813685248.5 << 0 << "2,251,799,813,685,249";
        QTest::newRow("empate tras 10^15")
            << 1000000000000000.125 << 2 << "1,000,000,000,000,000.13";
        // Neither 999.995 nor 999999.995 can be stored exactly. The first lands slightly above and
        // rounds up; the second lands slightly below in magnitude and rounds down.
        QTest::newRow("no es empate") << 999.995 << 2 << "1,000.00";
        QTest::newRow("no es empate, negativo") << -999999.995 << 2 << "-999,999.99";
        QTest::newRow("ni empate ni arriba") << 0.045 << 2 << "0.04";
        QTest::newRow("menos cero") << -0.0 << 2 << "0.00";
        QTest::newRow("menos cero sin decimales") << -0.0 << 0 << "0";
        QTest::newRow("negativo diminuto") << -1e-300 << 2 << "-0.00";
        // The smallest positive double has its first nonzero digit near the 324th decimal, so even
        // 30 decimals show only zeros.
        QTest::newRow("menor subnormal") << 5e-324 << 2 << "0.00";
        QTest::newRow("menor subnormal, 30 decimales")
            << 5e-324 << 30 << "0.000000000000000000000000000000";
        QTest::newRow("tres decimales") << 1234567.891 << 3 << "1,234,567.891";
        QTest::newRow("tres decimales, sube") << 0.0005 << 3 << "0.001";
        QTest::newRow("cuatro decimales") << 12.5 << 4 << "12.5000";
        QTest::newRow("veinte decimales") << 0.1 << 20 << "0.10000000000000000555";
        QTest::newRow("un decimal negativo") << -1234.5678 << 1 << "-1,234.6";
        // From 2^53 on, doubles are 2 apart and every one is whole; these rows cross that limit.
        QTest::newRow("2^53 - 1") << 9007199254740991.0 << 3 << "9,007,199,254,740,991.000";
        QTest::newRow("2^53") << 9007199254740992.0 << 2 << "9,007,199,254,740,992.00";
        QTest::newRow("2^53 + 2") << 9007199254740994.0 << 2 << "9,007,199,254,740,994.00";
        QTest::newRow("10^22") << 1e22 << 2 << "10,000,000,000,000,000,000,000.00";
        // The longest integer part possible: 309 digits in 103 groups, with 102 commas. Any space
        // reserved for the text must allow for it.
        QTest::newRow("el mayor double")
            << std::numeric_limits<double>::max() << 0
            << "179,769,313,486,231,570,814,527,423,731,704,356,798,070,567,525,844,996,598,917,"
               "476,803,157,260,780,028,538,760,589,558,632,766,878,171,540,458,953,514,382,464,"
               "234,321,326,889,464,182,768,467,546,703,537,516,986,049,910,576,551,282,076,245,"
               "490,090,389,328,944,075,868,508,455,133,942,304,583,236,903,222,948,165,808,559,"
               "332,123,348,274,797,826,204,144,723,168,738,177,180,919,299,881,250,404,026,184,"
               "124,858,368";
        // Infinity and NaN come out as words, with neither decimals nor commas.
        QTest::newRow("infinito") << std::numeric_limits<double>::infinity() << 2 << "inf";
        QTest::newRow("menos infinito") << -std::numeric_limits<double>::infinity() << 2 << "-inf";
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 2 << "nan";
    }

    void formatoNumero()
    {
        QFETCH(double, valor);
        QFETCH(int, decimales);
        QFETCH(QString, esperado);
        QCOMPARE(::formatoNumero(valor, decimales), esperado);
    }

    // The formatter makes its own digits; they must be Qt's, byte for byte, for every
    // double. The reference is the conversion through QString::number.
    void formatoNumeroComoQt()
    {
        auto referencia = [](double valor, int decimales) {
            // The sign is set aside so that it is not counted as a digit: "-123456" would
            // otherwise become "-,123,456".
            const bool negativo = valor < 0;
            QString texto = QString::number(negativo ? -valor : valor, 'f', decimales);
            // With no decimals there is no point, so the whole text is the integer part.
            int p = texto.lastIndexOf(QLatin1Char('.'));
            if (p < 0)
                p = texto.size();
            // Going from right to left keeps the positions still to be visited valid. For
            // "1234567.89" the point is at 7, so commas go in at 4 and then at 1. Stopping above 0
            // avoids a leading comma, as in "999".
            for (int i = p - 3; i > 0; i -= 3)
                texto.insert(i, QLatin1Char(','));
            if (negativo)
                texto.prepend(QLatin1Char('-'));
            return texto;
        };
        int distintos = 0;
        auto comparar = [&](double valor, int decimales) {
            const QString hecho = ::formatoNumero(valor, decimales);
            const QString esperado = referencia(valor, decimales);
            // The count goes up only on a mismatch, since && stops at the first false. All are
            // counted but only the first five are printed, so a broken formatter does not flood
            // the log.
            if (hecho != esperado && ++distintos <= 5)
                qWarning("%.17g with %d decimals: %s, Qt gives %s", valor, decimales,
                         qPrintable(hecho), qPrintable(esperado));
        };
        // Every cent up to 20,000.00 and both signs; money read from replies looks like this.
        for (int c = -2000000; c <= 2000000; c += 13)
            for (int d : {0, 2})
                comparar(c / 100.0, d);
        // Exact halves and quarters of every precision up to four decimals.
        for (int k = -40000; k <= 40000; ++k)
            for (int d = 0; d <= 4; ++d)
                comparar(std::ldexp(double(k), -d - 1), d);
        // Any bit pattern: subnormals, huge values, NaN, around 2^53, up to 30 decimals.
        quint64 estado = 0x9e3779b97f4a7c15u;
        // A xorshift generator: from a nonzero state it never reaches zero, and the fixed start
        // gives the same values in each run, so a mismatch can be reproduced.
        for (int i = 0; i < 60000; ++i) {
            estado ^= estado << 13;
            estado ^= estado >> 7;
            estado ^= estado << 17;
            double valor;
            // Copying the bytes reads the 64 bits as a double without breaking the aliasing rules.
            std::memcpy(&valor, &estado, sizeof valor);
            comparar(valor, i % 31);
            // Random bit patterns are mostly huge or tiny. Here the top 53 bits, which a double
            // holds exactly, are divided by up to 2^63, which gives numbers of more ordinary size
            // with a fraction.
            comparar(std::ldexp(double(estado >> 11), -int(estado % 64)), i % 5);
        }
        // 2^(e-53) is the gap between doubles just below 2^e; above it the gap doubles. With e =
        // 53 the step is 1: 2^53 - 1 exists, but 2^53 + 1 rounds back to 2^53.
        for (int e = 40; e <= 60; ++e)
            for (int paso = -3; paso <= 3; ++paso)
                for (int d = 0; d <= 4; ++d)
                    comparar(std::ldexp(1.0, e) + paso * std::ldexp(1.0, e - 53), d);
        // Negative counts of decimals, and counts above 30, must follow Qt too.
        for (int d = -2; d <= 40; ++d)
            comparar(1234.5678, d);
        QCOMPARE(distintos, 0);
    }

    // The length is a minimum: longer text is returned whole, never cut, and empty text becomes
    // all zeros.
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

    // The two global lists run in parallel, a code and its name at the same index. An unknown
    // code, or empty lists, gives an empty name.
    void nombreDeJuego()
    {
        EntornoPrueba entorno;
        QCOMPARE(::nombreDeJuego(QStringLiteral("1")), QString());
        codigosJuegos = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1")};
        nombresJuegos = {QStringLiteral("Lotto"), QStringLiteral("Granja"),
                         QStringLiteral("Ruleta")};
        QCOMPARE(::nombreDeJuego(QStringLiteral("2")), QStringLiteral("Granja"));
        // Code "1" appears at indexes 0 and 2, and the later entry wins.
        QCOMPARE(::nombreDeJuego(QStringLiteral("1")), QStringLiteral("Ruleta"));
        QCOMPARE(::nombreDeJuego(QStringLiteral("9")), QString());
    }

    // The .png is chosen only if it exists; otherwise the .jpg path is returned whether or not
    // that file is there, so callers can receive a path to nothing.
    void rutaImagenAnimal()
    {
        EntornoPrueba entorno;
        // Opening a file does not create its folder, so this has to come first.
        QDir().mkpath(QStringLiteral("animales/Lotto"));
        QCOMPARE(::rutaImagenAnimal(QStringLiteral("Lotto"), QStringLiteral("05")),
                 QStringLiteral("animales/Lotto/05.jpg"));
        // The temporary QFile creates an empty file and closes it at the end of the statement; its
        // existence is all that matters here.
        QFile(QStringLiteral("animales/Lotto/05.jpg")).open(QIODevice::WriteOnly);
        QCOMPARE(::rutaImagenAnimal(QStringLiteral("Lotto"), QStringLiteral("05")),
                 QStringLiteral("animales/Lotto/05.jpg"));
        // Now both files exist, and the .png takes precedence.
        QFile(QStringLiteral("animales/Lotto/05.png")).open(QIODevice::WriteOnly);
        QCOMPARE(::rutaImagenAnimal(QStringLiteral("Lotto"), QStringLiteral("05")),
                 QStringLiteral("animales/Lotto/05.png"));
        QCOMPARE(::rutaImagenAnimal(QStringLiteral("A/B"), QStringLiteral("1")),
                 QStringLiteral("animales/A/B/1.jpg"));
    }

    // Odd seconds are written with colons and even ones with semicolons, which makes the
    // separators blink once the text is refreshed every second. The hour runs from 1 to 12 without
    // a leading zero, so midnight is 12, and an invalid time gives an empty text.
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

    // Only the first element counts, and its case must match. An empty list is a valid argument
    // and means no, so it has to be checked before reading that element.
    void esRoot()
    {
        QVERIFY(::esRoot({QStringLiteral("root"), QStringLiteral("11")}));
        QVERIFY(!::esRoot({QStringLiteral("11"), QStringLiteral("root")}));
        QVERIFY(!::esRoot({QStringLiteral("Root")}));
        QVERIFY(!::esRoot({}));
    }
};

// Runs with a QCoreApplication, so no display is needed; a test added here cannot create widgets.
QTEST_GUILESS_MAIN(tst_globales)
#include "tst_globales.moc"
