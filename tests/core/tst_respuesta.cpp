/*
 * Feeds fixed texts and bytes to the reply-reading functions and compares what comes back, with no
 * server, network or window involved. Slots ending in _data fill a table, and Qt Test then runs
 * the slot of the same base name once per row, where QFETCH takes the columns out by name. The
 * tests share no state, so they can run in any order or alone.
 */
#include "core/respuesta.h"
#include "guiones/guionessesion.h"

#include <QTest>

class tst_respuesta : public QObject {
    Q_OBJECT

private slots:
    void texto_data()
    {
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("vacio") << QByteArray() << QString();
        // The length is given because a plain C string would end at the NUL: with 7, the bytes
        // after it reach the function, which must drop them.
        QTest::newRow("nul corta") << QByteArray("uno\0dos", 7) << "uno";
        QTest::newRow("nul al inicio") << QByteArray("\0dos", 4) << "";
        QTest::newRow("latin1") << QByteArray("Le\xf3n") << QString::fromUtf8("León");
        // The UTF-8 pair C3 B3 must come out as two Latin-1 characters, so a reply is never
        // decoded as UTF-8.
        QTest::newRow("utf8 leido byte a byte")
            << QByteArray("Le\xc3\xb3n") << QString::fromUtf8("LeÃ³n");
    }

    void texto()
    {
        QFETCH(QByteArray, cuerpo);
        QFETCH(QString, texto);
        QCOMPARE(textoRespuesta(cuerpo), texto);
        // Kept as bytes, the body is cut at the same place and reads the same.
        QCOMPARE(QString::fromLatin1(bytesRespuesta(cuerpo)), texto);
    }

    // An amount read from the reply's bytes reads as from its text.
    void montoDeBytes_data()
    {
        QTest::addColumn<QByteArray>("campo");
        QTest::addColumn<double>("valor");
        QTest::newRow("entero") << QByteArray("30") << 30.0;
        QTest::newRow("decimales y blancos") << QByteArray(" 1234.5\t") << 1234.5;
        // Malformed amounts are expected as 0.0, not as the part that could be read: "+-2" gives
        // neither 2 nor -2.
        QTest::newRow("signo") << QByteArray("+-2") << 0.0;
        QTest::newRow("negativo") << QByteArray("-2.25") << -2.25;
        QTest::newRow("coma") << QByteArray("1234,5") << 0.0;
        QTest::newRow("no ascii") << QByteArray("1\xb2") << 0.0;
        // The literal is split because "\xa07" would be taken as one hex escape. Byte A0 is the
        // Latin-1 no-break space, trimmed like a blank.
        QTest::newRow("blanco latin1") << QByteArray("\xa0" "7") << 7.0;
        // 73 characters in all, so an amount must not be cut at some shorter length.
        QTest::newRow("largo") << QByteArray(70, '0') + "1.5" << 1.5;
        // Common number parsers accept "inf"; as an amount it must count as 0.
        QTest::newRow("infinito") << QByteArray("inf") << 0.0;
    }

    void montoDeBytes()
    {
        QFETCH(QByteArray, campo);
        QFETCH(double, valor);
        QCOMPARE(leerMonto(QLatin1String(campo)), valor);
    }

    // Splitting keeps empty pieces, so n breaks give n + 1 lines: "a\n\nb\n" has three breaks and
    // four lines. Positions matter to callers that read by index; lineasNoVacias is the variant
    // that drops the empties.
    void lineas()
    {
        QCOMPARE(lineasRespuesta(QStringLiteral("\n")), QStringList({QString(), QString()}));
        QVERIFY(!textoRespuesta("\n").isEmpty());
        QCOMPARE(lineasRespuesta(QStringLiteral("a\n\nb\n")),
                 QStringList({QStringLiteral("a"), QString(), QStringLiteral("b"), QString()}));
        QCOMPARE(lineasNoVacias(QStringLiteral("a\n\nb\n")),
                 QStringList({QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(camposLinea(QStringLiteral("1;;x;"), QLatin1Char(';')),
                 QStringList({QStringLiteral("1"), QString(), QStringLiteral("x"), QString()}));
    }

    void lineasIniciales_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("n");
        QTest::addColumn<QStringList>("lineas");
        QTest::newRow("vacio") << "" << 5 << QStringList{""};
        QTest::newRow("solo salto") << "\n" << 5 << QStringList{"", ""};
        QTest::newRow("menos que n") << "a\nb" << 5 << QStringList{"a", "b"};
        QTest::newRow("justo n") << "a\n\nc\n" << 4 << QStringList{"a", "", "c", ""};
        QTest::newRow("mas que n") << "a\nb\nc\nd" << 2 << QStringList{"a", "b"};
        // Zero lines asked for gives an empty list, whereas an empty text with n = 5 still gives
        // one empty line.
        QTest::newRow("cero") << "a\nb" << 0 << QStringList();
    }

    void lineasIniciales()
    {
        QFETCH(QString, texto);
        QFETCH(int, n);
        QFETCH(QStringList, lineas);
        // The leading :: is needed because this slot has the same name and hides the free
        // function.
        QCOMPARE(::lineasIniciales(texto, n), lineas);
    }

    void secciones()
    {
        QCOMPARE(seccionesRespuesta(QStringLiteral("a\n_FIN_\nb")).size(), 2);
        QCOMPARE(seccionesRespuesta(QStringLiteral("sin marca")), QStringList({"sin marca"}));
        const QStringList c = {QStringLiteral("a")};
        QCOMPARE(campo(c, 0), QStringLiteral("a"));
        QCOMPARE(campo(c, 1), QString());
        // An index outside the list, on either side, gives an empty string.
        QCOMPARE(campo(c, -1), QString());
    }

    void reloj_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("leido");
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<QTime>("hora");
        QTest::newRow("completo") << "2026-12-18\nviernes\n18\n12\n14:05:09\n"
                                  << true << QDate(2026, 12, 18) << QTime(14, 5, 9);
        QTest::newRow("vacio") << "" << false << QDate() << QTime();
        QTest::newRow("corto") << "2026-12-18\n\n\n" << false << QDate() << QTime();
        // The date it had before stays: an invalid one would lift the no-future-date rules.
        QTest::newRow("fecha rota")
            << "18/12/2026\n\n\n\n14:05:09" << true << QDate(2026, 1, 2) << QTime(14, 5, 9);
        QTest::newRow("fecha imposible")
            << "2026-02-30\n\n\n\n14:05:09" << true << QDate(2026, 1, 2) << QTime(14, 5, 9);
    }

    void reloj()
    {
        QFETCH(QString, texto);
        QFETCH(bool, leido);
        QFETCH(QDate, fecha);
        QFETCH(QTime, hora);
        // A date that no row sends, so a date left alone can be told from one that was read.
        QDate f(2026, 1, 2);
        QTime h;
        QCOMPARE(leerRelojServidor(texto, &f, &h), leido);
        if (leido) {
            QCOMPARE(f, fecha);
            QCOMPARE(h, hora);
        }
    }
};

QTEST_GUILESS_MAIN(tst_respuesta)
#include "tst_respuesta.moc"
