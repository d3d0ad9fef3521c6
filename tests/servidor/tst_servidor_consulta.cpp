// A query string read the one way every script gets it.

#include "consulta.h"

#include <QTest>

// Feeds raw query strings to leerConsulta and checks one key of what comes back. Each row of
// leer_data gives the raw bytes, the key to look up and the value expected; QtTest then runs leer
// once per row. A null expected value turns the row into a refusal test, where no Consulta at all
// may come back.
class tst_servidor_consulta : public QObject {
    Q_OBJECT

private slots:
    void leer_data()
    {
        QTest::addColumn<QByteArray>("crudo");
        QTest::addColumn<QString>("clave");
        // Null: the whole query is unreadable.
        QTest::addColumn<QString>("valor");
        // Default-constructed, so null and not merely empty: the rows expecting "" still demand a
        // readable query.
        const QString ilegible;
        QTest::newRow("simple") << QByteArray("a=1&b=2") << "b"
                                << "2";
        QTest::newRow("igual en el valor") << QByteArray("p=x=o1") << "p"
                                           << "x=o1";
        // Only the first = separates key from value; later ones belong to the value.
        QTest::newRow("dos iguales") << QByteArray("a=999=111") << "a"
                                     << "999=111";
        QTest::newRow("la primera cuenta") << QByteArray("a=1&a=2") << "a"
                                           << "1";
        QTest::newRow("piezas vacias") << QByteArray("&&a=1&") << "a"
                                       << "1";
        QTest::newRow("sin igual") << QByteArray("a&b=2") << "a"
                                   << "";
        QTest::newRow("valor vacio") << QByteArray("a=&b=2") << "a"
                                     << "";
        QTest::newRow("escape") << QByteArray("p=a%26b%3Dc") << "p"
                                << "a&b=c";
        // C3 B1 is ñ in UTF-8, so escapes yield bytes that are decoded together, not one character
        // each.
        QTest::newRow("escape en minusculas") << QByteArray("p=%c3%b1") << "p"
                                              << "ñ";
        QTest::newRow("mas es espacio") << QByteArray("p=a+b") << "p"
                                        << "a b";
        // A plus must become a space before escapes are decoded, or this one would be lost too.
        QTest::newRow("mas escapado") << QByteArray("p=a%2Bb") << "p"
                                      << "a+b";
        QTest::newRow("clave escapada") << QByteArray("%61=1") << "a"
                                        << "1";
        QTest::newRow("clave vacia se salta") << QByteArray("=1&a=2") << "a"
                                              << "2";
        QTest::newRow("u mas cuatro") << QByteArray("a=%u0031%u0031") << "a" << ilegible;
        QTest::newRow("por ciento suelto") << QByteArray("a=1%") << "a" << ilegible;
        QTest::newRow("un solo digito") << QByteArray("a=%3") << "a" << ilegible;
        QTest::newRow("hexadecimal errado") << QByteArray("a=%zz") << "a" << ilegible;
        // The key asked for is well formed, yet a bad escape elsewhere refuses the whole query.
        QTest::newRow("error en otra clave") << QByteArray("a=1&b=%") << "a" << ilegible;
        QTest::newRow("error en la clave") << QByteArray("%g1=1") << "a" << ilegible;
        // These last three escapes are valid hexadecimal; the control character they produce is
        // what gets refused.
        QTest::newRow("nulo escapado") << QByteArray("a=x%00y") << "a" << ilegible;
        QTest::newRow("salto escapado") << QByteArray("a=x%0Ay") << "a" << ilegible;
        QTest::newRow("borrado escapado") << QByteArray("a=x%7Fy") << "a" << ilegible;
    }

    void leer()
    {
        QFETCH(QByteArray, crudo);
        QFETCH(QString, clave);
        QFETCH(QString, valor);
        const std::optional<Consulta> c = leerConsulta(crudo.toStdString());
        QCOMPARE(c.has_value(), !valor.isNull());
        if (c) {
            // QString compares null and empty as equal, so presence is checked apart from the
            // value.
            QVERIFY(c->tiene(clave));
            QCOMPARE(c->valor(clave), valor);
        }
    }
};

QTEST_GUILESS_MAIN(tst_servidor_consulta)
#include "tst_servidor_consulta.moc"
