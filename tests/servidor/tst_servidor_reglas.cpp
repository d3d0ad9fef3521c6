// The server's rules on their own, without HTTP: what each script's keys accept, when a
// result may be published, and which right each script needs.

#include "derechos.h"
#include "motor.h"
#include "reglas.h"

#include <QTest>

using reglas::Regla;

// Each slot is fed by the one with the same name plus _data and runs once per row. The rules are
// called directly with plain values, and even the current time is passed in, so no server,
// database or real clock can affect a result. A type named in QFETCH has to be the one given to
// addColumn for that column.
class tst_servidor_reglas : public QObject {
    Q_OBJECT

private slots:
    void destinoDeLaBase_data()
    {
        // In the expected pieces, -1 stands for a port that was not given and an empty string for
        // any other missing part. On rows that must be refused these four columns are only
        // fillers, because the test returns before it compares them.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("vale");
        QTest::addColumn<bool>("postgres");
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<int>("puerto");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("base");
        // Text without a PostgreSQL scheme is taken as a file path and kept unchanged.
        QTest::newRow("archivo") << QStringLiteral("datos/solvira.db") << true << false << QString()
                                 << -1 << QString() << QString();
        QTest::newRow("servidor y puerto")
            << QStringLiteral("postgresql://solvira@db.local:5433/ventas") << true << true
            << QStringLiteral("db.local") << 5433 << QStringLiteral("solvira")
            << QStringLiteral("ventas");
        // A plain slash would end the host part of the URI, so the socket directory is written
        // with %2F and must come out decoded as /var/run/postgresql.
        QTest::newRow("socket en la autoridad")
            << QStringLiteral("postgresql://solvira@%2Fvar%2Frun%2Fpostgresql/ventas") << true
            << true << QStringLiteral("/var/run/postgresql") << -1 << QStringLiteral("solvira")
            << QStringLiteral("ventas");
        // With nothing between the slashes, host and port are taken from the query, and the user
        // stays empty.
        QTest::newRow("socket en la consulta")
            << QStringLiteral("postgres:///ventas?host=/tmp/pg&port=6000") << true << true
            << QStringLiteral("/tmp/pg") << 6000 << QString() << QStringLiteral("ventas");
        // A database name is required. The column postgres is still true, as the kind of target is
        // recognised even when the URI is refused.
        QTest::newRow("sin base") << QStringLiteral("postgresql://solvira@db.local/") << false
                                  << true << QString() << -1 << QString() << QString();
        // Ports end at 65535, so 99999 has the right shape but cannot exist.
        QTest::newRow("puerto imposible")
            << QStringLiteral("postgresql://db.local:99999/ventas") << false << true << QString()
            << -1 << QString() << QString();
        // A password inside the URI makes the whole text invalid; it is not just ignored.
        QTest::newRow("clave en la uri")
            << QStringLiteral("postgresql://solvira:x@db.local/ventas") << false << true
            << QString() << -1 << QString() << QString();
    }

    void destinoDeLaBase()
    {
        QFETCH(QString, texto);
        QFETCH(bool, vale);
        QFETCH(bool, postgres);
        motor::Destino d;
        QString error;
        QCOMPARE(motor::leerDestino(texto, &d, &error), vale);
        // Compared before the early return, so leerDestino() must set the kind on refused texts
        // too.
        QCOMPARE(d.tipo == motor::Tipo::postgres, postgres);
        if (!vale) {
            QVERIFY(!error.isEmpty());
            return;
        }
        // QTEST fetches the expected value from the column named in its second argument, which is
        // why these four need no QFETCH.
        QTEST(d.servidor, "servidor");
        QTEST(d.puerto, "puerto");
        QTEST(d.usuario, "usuario");
        QTEST(d.base, "base");
        // Only one side is filled: a PostgreSQL target leaves archivo empty, a file target carries
        // the text exactly as given.
        QCOMPARE(d.archivo, postgres ? QString() : texto);
    }

    void valores_data()
    {
        QTest::addColumn<int>("regla");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("vale");
        // The rules travel as int, so the column needs no metatype for the enumeration; valores()
        // turns them back.
        const int fecha = int(Regla::fecha), codigo = int(Regla::codigo),
                  numero = int(Regla::numero), codigos = int(Regla::codigos),
                  texto = int(Regla::texto);
        QTest::newRow("fecha") << fecha << QStringLiteral("2026-03-10") << true;
        // In Perl-style patterns a closing $ also matches before a last line feed. The rows with a
        // final line feed make sure that a rule covers the whole value and does not let that one
        // character through.
        QTest::newRow("fecha con salto final") << fecha << QStringLiteral("2026-03-10\n") << false;
        // The shape is right, but February 2026 has 28 days, so checking the digits alone is not
        // enough.
        QTest::newRow("fecha imposible") << fecha << QStringLiteral("2026-02-30") << false;
        QTest::newRow("fecha sin ceros") << fecha << QStringLiteral("2026-3-10") << false;
        // The year is written in Arabic-Indic digits, which Unicode also classes as decimal
        // digits. Only 0 to 9 may count here.
        QTest::newRow("fecha con cifras arábigas")
            << fecha << QString::fromUtf8("٢٠٢٦-03-10") << false;
        QTest::newRow("código") << codigo << QStringLiteral("A1_b-2") << true;
        QTest::newRow("código con salto final") << codigo << QStringLiteral("A1\n") << false;
        QTest::newRow("código vacío") << codigo << QString() << false;
        QTest::newRow("código de 21") << codigo << QString(21, QLatin1Char('a')) << false;
        QTest::newRow("número") << numero << QStringLiteral("12") << true;
        QTest::newRow("número con salto final") << numero << QStringLiteral("12\n") << false;
        // The value is three characters long, a length that plain digits may have, so it has to be
        // refused for the NUL and not for its size.
        QTest::newRow("número con NUL") << numero << QStringLiteral("05") + QChar(0) << false;
        QTest::newRow("número de cuatro") << numero << QStringLiteral("1234") << false;
        QTest::newRow("lista") << codigos << QStringLiteral("01,02,03") << true;
        QTest::newRow("lista con salto final") << codigos << QStringLiteral("01,02\n") << false;
        // A lone comma separates two empty codes, and an empty code is no more valid in a list
        // than by itself.
        QTest::newRow("lista vacía") << codigos << QStringLiteral(",") << false;
        QTest::newRow("texto") << texto << QStringLiteral("a&b c") << true;
        // 4097 is one more than 4096; apart from its length the value is ordinary text.
        QTest::newRow("texto de 4097") << texto << QString(4097, QLatin1Char('x')) << false;
    }

    void valores()
    {
        QFETCH(int, regla);
        QFETCH(QString, valor);
        QFETCH(bool, vale);
        QCOMPARE(reglas::cumple(Regla(regla), valor), vale);
    }

    void bytesLimpios_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("limpio");
        QTest::newRow("texto") << QByteArray("superusuario") << true;
        // Bytes from 0x80 up are accepted without asking which encoding they belong to: here a
        // UTF-8 ñ and a Latin-1 Ñ stand side by side. Where char is signed these bytes are
        // negative, so a simple test for values below 0x20 would wrongly refuse them.
        QTest::newRow("latin-1 y utf-8") << QByteArray("\xc3\xb1\xd1") << true;
        // The length is given because the constructor would otherwise stop at the NUL and the row
        // would test a harmless word. The 15 bytes are 12 letters, the NUL and two more letters.
        QTest::newRow("NUL") << QByteArray("superusuario\0zz", 15) << false;
        QTest::newRow("salto") << QByteArray("12\n") << false;
        QTest::newRow("retorno") << QByteArray("a\rb") << false;
        QTest::newRow("tabulador") << QByteArray("a\tb") << false;
        // DEL is 0x7f, above the printable characters, so a check for low control codes alone
        // would miss it.
        QTest::newRow("DEL") << QByteArray("a\x7f") << false;
    }

    void bytesLimpios()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, limpio);
        // toStdString() keeps the full length, including a NUL in the middle.
        QCOMPARE(reglas::textoLimpio(bytes.toStdString()), limpio);
    }

    void consultas_data()
    {
        QTest::addColumn<QString>("script");
        // Keys and values alternate in one flat list, which consultas() folds into a table.
        QTest::addColumn<QStringList>("pares");
        QTest::addColumn<bool>("vale");
        QTest::newRow("publicar") << QStringLiteral("publicarPremios2.php")
                                  << QStringList{"f", "2026-03-10", "j", "03", "s", "02", "a", "12"}
                                  << true;
        // The same query as the accepted one above but for the final line feed, so the number
        // alone decides.
        QTest::newRow("publicar número con salto")
            << QStringLiteral("publicarPremios2.php")
            << QStringList{"f", "2026-03-10", "j", "03", "s", "02", "a", "12\n"} << false;
        QTest::newRow("publicar sin número")
            << QStringLiteral("publicarPremios2.php")
            << QStringList{"f", "2026-03-10", "j", "03", "s", "02"} << false;
        // Keys the script does not know, even an empty one, neither help nor harm; only its own
        // keys are checked.
        QTest::newRow("claves de más no estorban")
            << QStringLiteral("monitorventas.php")
            << QStringList{"", "", "f", "2026-03-10", "j", "01", "x", "y"} << true;
        QTest::newRow("sin claves") << QStringLiteral("datetime.php") << QStringList{} << true;
        QTest::newRow("fuente sin juego")
            << QStringLiteral("/fuente/resultados.txt") << QStringList{} << true;
        // Here the key is optional but not free: leaving it out is valid, while giving it a bad
        // value is not.
        QTest::newRow("fuente con juego malo")
            << QStringLiteral("/fuente/resultados.txt") << QStringList{"j", ";"} << false;
        QTest::newRow("reportex") << QStringLiteral("reportex.php")
                                  << QStringList{"bx", "SB01",       "j", "01,02",
                                                 "d",  "2026-03-01", "h", "2026-03-10"}
                                  << true;
        QTest::newRow("script desconocido") << QStringLiteral("otro.php") << QStringList{} << false;
    }

    void consultas()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, pares);
        QFETCH(bool, vale);
        QHash<QString, QString> valores;
        // The test on i + 1 keeps a pair whole, and an empty list gives an empty query.
        for (int i = 0; i + 1 < pares.size(); i += 2) {
            valores.insert(pares.at(i), pares.at(i + 1));
        }
        QCOMPARE(reglas::consultaValida(script, Consulta(valores)), vale);
    }

    void publicacionATiempo_data()
    {
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<QTime>("sorteo");
        QTest::addColumn<bool>("vale");
        // The server's clock: 2026-03-10 15:39:00.
        QTest::newRow("ayer, cualquier hora") << QDate(2026, 3, 9) << QTime(23, 0) << true;
        QTest::newRow("hoy, sorteo pasado") << QDate(2026, 3, 10) << QTime(15, 0) << true;
        // The limit is inclusive: a draw at 15:39 may be published when the clock says 15:39:00.
        QTest::newRow("hoy, en su minuto") << QDate(2026, 3, 10) << QTime(15, 39) << true;
        QTest::newRow("hoy, 7 pm a las 3:39 pm") << QDate(2026, 3, 10) << QTime(19, 0) << false;
        // 08:00 is earlier than 15:39, so comparing hours alone would allow it. The date decides
        // first, which is also why yesterday at 23:00 passes.
        QTest::newRow("mañana") << QDate(2026, 3, 11) << QTime(8, 0) << false;
        QTest::newRow("9999-12-31") << QDate(9999, 12, 31) << QTime(8, 0) << false;
    }

    void publicacionATiempo()
    {
        QFETCH(QDate, fecha);
        QFETCH(QTime, sorteo);
        QFETCH(bool, vale);
        // The moment is fixed here and handed to the rule, so the table gives the same results on
        // any day.
        const QDateTime ahora(QDate(2026, 3, 10), QTime(15, 39));
        QCOMPARE(reglas::publicacionATiempo(fecha, sorteo, ahora), vale);
    }

    void derechos_data()
    {
        QTest::addColumn<QString>("permisos");
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("permitido");
        QTest::newRow("root todo") << "root"
                                   << "ventabancas2.php" << true;
        QTest::newRow("root primero") << "root,21"
                                      << "deshacerpremios.php" << true;
        // root grants everything only as the first entry of the list; further back it grants
        // nothing here.
        QTest::newRow("root no primero") << "21,root"
                                         << "ventabancas2.php" << false;
        QTest::newRow("publicar 22") << "21,22"
                                     << "publicarPremios2.php" << true;
        QTest::newRow("publicar sin 22") << "21,23"
                                         << "publicarPremios2.php" << false;
        QTest::newRow("deshacer 23") << "23"
                                     << "deshacerpremios.php" << true;
        // The rights do not include each other: 22 publishes but does not undo, and 23 undoes but
        // does not publish.
        QTest::newRow("deshacer con 22") << "22"
                                         << "deshacerpremios.php" << false;
        // The list behind the prize dialog opens with 23, although that code cannot publish.
        QTest::newRow("diálogo de premios con 23") << "23"
                                                   << "sorteospremiar3.php" << true;
        QTest::newRow("autopremiar 24") << "24"
                                        << "autopremiar.php" << true;
        QTest::newRow("autopremiar con 22") << "22"
                                            << "autopremiar.php" << false;
        QTest::newRow("monitor 21") << "21"
                                    << "monitorventas.php" << true;
        QTest::newRow("monitor sin 21") << "22,31"
                                        << "monitorventas.php" << false;
        QTest::newRow("super banca 31") << "31"
                                        << "reportex.php" << true;
        // No combination of the numeric codes used in this table opens this script.
        QTest::newRow("ventas por banca sólo root") << "21,22,23,24,31"
                                                    << "ventabancas2.php" << false;
        // Entries are compared as they stand, so " 22" with a leading space is not 22.
        QTest::newRow("código con espacio") << " 22"
                                            << "publicarPremios2.php" << false;
        // A login has to work before any rights are known, so an empty list must be enough for it.
        QTest::newRow("sesión siempre") << ""
                                        << "validarUser.php" << true;
        QTest::newRow("reloj siempre") << ""
                                       << "datetime.php" << true;
        // A script without a rule is refused to ordinary users, so forgetting to list one closes
        // it and does not open it.
        QTest::newRow("desconocido sólo root") << "21,22"
                                               << "otro.php" << false;
    }

    void derechos()
    {
        QFETCH(QString, permisos);
        QFETCH(QString, script);
        QFETCH(bool, permitido);
        QCOMPARE(derechos::permitido(permisos, script), permitido);
    }
};

QTEST_GUILESS_MAIN(tst_servidor_reglas)
#include "tst_servidor_reglas.moc"
