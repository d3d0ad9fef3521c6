// CSV fields and files as spreadsheets read them.

#include "exportar/textocsv.h"

#include <QTest>

// campoCsv and numeroPlano are tested alone, then through textoCsv. That one starts the file with
// a byte order mark, ends each line with CR LF, turns cell amounts into plain numbers and quotes
// whatever still needs it.
class tst_textocsv : public QObject {
    Q_OBJECT

private slots:
    void campo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sencillo") << "Gato"
                                  << "Gato";
        QTest::newRow("vacío") << ""
                               << "";
        QTest::newRow("acentos") << "Comisión"
                                 << "Comisión";
        QTest::newRow("coma") << "Banca, Norte"
                              << "\"Banca, Norte\"";
        // Each inner quote is doubled and the whole field is wrapped in quotes.
        QTest::newRow("comillas") << "El \"Tigre\""
                                  << "\"El \"\"Tigre\"\"\"";
        QTest::newRow("salto de línea") << "#\nJug"
                                        << "\"#\nJug\"";
        // A carriage return alone is enough to require quotes, just like a line feed.
        QTest::newRow("retorno") << "a\rb"
                                 << "\"a\rb\"";
        // Outer spaces are kept as they are: neither trimmed nor a reason to quote.
        QTest::newRow("espacios") << " a b "
                                  << " a b ";
    }
    void campo()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(campoCsv(texto), esperado);
    }

    void numero_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        // Commas are dropped only when the whole text is a well-grouped number; otherwise the text
        // comes back unchanged.
        QTest::newRow("miles") << "1,234.50"
                               << "1234.50";
        QTest::newRow("millones negativo") << "-12,345,678.09"
                                           << "-12345678.09";
        QTest::newRow("pequeño") << "9.29"
                                 << "9.29";
        QTest::newRow("negativo pequeño") << "-0.50"
                                          << "-0.50";
        QTest::newRow("entero con miles") << "1,000"
                                          << "1000";
        QTest::newRow("entero") << "38"
                                << "38";
        // Leading zeros survive because the text is never rebuilt from a numeric value.
        QTest::newRow("ticket con ceros") << "001234"
                                          << "001234";
        QTest::newRow("hora") << "3:05 pm"
                              << "3:05 pm";
        QTest::newRow("texto con coma") << "Banca, Norte"
                                        << "Banca, Norte";
        // A group of two digits is not a thousands group, so the comma stays.
        QTest::newRow("grupo mal puesto") << "12,34.00"
                                          << "12,34.00";
        QTest::newRow("número de banca") << "01-0002"
                                         << "01-0002";
    }
    void numero()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(numeroPlano(texto), esperado);
    }

    void archivoCompleto()
    {
        // Amounts must be converted before quoting: 1,500.00 becomes 1500.00 and then needs no
        // quotes. In the other order its comma would force them.
        const QByteArray csv = textoCsv({QStringLiteral("#\nJug"), QStringLiteral("Monto")},
                                        {{QStringLiteral("07"), QStringLiteral("1,500.00")},
                                         {QStringLiteral("Añil, \"A\""), QStringLiteral("-2.50")}});
        const QByteArray esperado = "\xEF\xBB\xBF"
                                    "\"#\nJug\",Monto\r\n"
                                    "07,1500.00\r\n"
                                    "\"A\xC3\xB1il, \"\"A\"\"\",-2.50\r\n";
        QCOMPARE(csv, esperado);
    }

    void encabezadoSinConvertir()
    {
        // A header that looks like an amount is still the header's text.
        const QByteArray csv = textoCsv({QStringLiteral("1,000")}, {});
        // Without rows the file is just the mark and the header line. The comma stays in the
        // header, so the field is quoted.
        QCOMPARE(csv, QByteArray("\xEF\xBB\xBF\"1,000\"\r\n"));
    }
};

QTEST_GUILESS_MAIN(tst_textocsv)
#include "tst_textocsv.moc"
