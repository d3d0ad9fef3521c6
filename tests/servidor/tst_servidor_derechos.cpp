// Rights bound to client addresses (--derechos-por-direccion): each 127.0.0.x source
// address stands for one console. Loopback only.

#include "clientecrudo.h"
#include "diapequeno.h"
#include "tests/support/basesprueba.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QUrl>

namespace {

// The encoded text is plain ASCII, so reading it as Latin-1 loses nothing, and a password holding
// & or # stays one parameter instead of cutting the query short.
QString codificado(const QString& valor)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(valor));
}

const QString hoy = diapequeno::hoy;

// Who of the three demo consoles gets an answer: root, the limited account (codes 21,
// 22, 31; games 01 and 03; super bank SB01) and "ajeno", which has every code but only
// game 02 and super bank SB09.
struct Caso {
    const char* ruta;
    bool root, operador, ajeno;
};

// The demo's today is 2026-03-10 at 12:00; its draws 12 are at 19:00 or later, so
// publishing them is refused ("0") by the script itself, and undoing a draw of today
// finds no result ("0"): an answered write changes nothing.
const Caso casos[] = {
    {"validarUser.php?u=nadie&p=x", true, true, true},
    {"datetime.php", true, true, true},
    {"sorteospremiar3.php", true, true, true},
    {"resultadosJuego.php?f=2026-03-10&j=01", true, true, false},
    {"resultadosJuego.php?f=2026-03-10&j=02", true, false, true},
    {"calcularpremios4.php?f=2026-03-09&j=03&s=01&a=123", true, true, false},
    {"calcularpremios4.php?f=2026-03-09&j=02&s=01&a=05", true, false, true},
    {"publicarPremios2.php?f=2026-03-10&j=01&s=12&a=05", true, true, false},
    {"publicarPremios2.php?f=2026-03-10&j=02&s=12&a=05", true, false, true},
    {"deshacerpremios.php?f=2026-03-10&j=01&s=01", true, false, false},
    {"deshacerpremios.php?f=2026-03-10&j=02&s=01", true, false, true},
    {"bancasactivas.php", true, true, true},
    {"monitoragencias.php", true, true, true},
    {"monitorsorteos2.php?u=operador", true, true, false},
    {"monitorsorteos2.php?u=superusuario", true, false, false},
    {"monitorsorteos2.php?u=ajeno", true, false, true},
    {"monitorresultados.php?f=2026-03-09", true, true, true},
    {"monitorventas.php?f=2026-03-10&j=03", true, true, false},
    {"monitorventas.php?f=2026-03-10&j=02", true, false, true},
    {"cargarsorteos.php", true, false, true},
    {"cargarresultados.php", true, false, true},
    {"autopremiar.php?j=01&s=12&a=05", true, false, false},
    {"autopremiar.php?j=02&s=12&a=05", true, false, true},
    {"ventabancas2.php?d=2026-03-09&h=2026-03-09", true, false, false},
    {"reportex.php?bx=SB01&j=01,03&d=2026-03-09&h=2026-03-09", true, true, false},
    {"reportex.php?bx=SB01&j=01,02&d=2026-03-09&h=2026-03-09", true, false, false},
    {"reportex.php?bx=SB01&j=02&d=2026-03-09&h=2026-03-09", true, false, false},
    {"reportex.php?bx=SB02&j=01&d=2026-03-09&h=2026-03-09", true, false, false},
    {"reportex.php?bx=SB09&j=02&d=2026-03-09&h=2026-03-09", true, false, true},
    {"premiosporpagar.php?&d=2026-01-01&h=2026-03-10", true, false, false},
    {"limites.php?j=03", true, true, false},
    {"limites.php?j=02", true, false, true},
    // Removing a limit that is not there: answered, nothing changes.
    {"fijarlimite.php?j=02&s=&n=&l=", true, false, false},
};

} // namespace

class tst_servidor_derechos : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorReferencia> servidor;

    // The port is read at each call, so requests reach the current server even after a test has
    // replaced it. extra holds raw header lines, each ending in its own CR LF.
    QByteArray desde(const char* origen, const QString& ruta, const QByteArray& extra = {})
    {
        return clientecrudo::pedirDesde(origen, servidor->puerto(), ruta, nullptr, extra);
    }

    // Keeps the first character of the reply: 1 when the login is accepted, 0 when the password is
    // wrong.
    QByteArray entrar(const char* origen, const QString& login, const QString& clave,
                      const QByteArray& extra = {})
    {
        return desde(origen,
                     QStringLiteral("validarUser.php?u=%1&p=%2").arg(login, codificado(clave)),
                     extra)
            .left(1);
    }

    bool ejecutarSql(const QString& sql)
    {
        bool bien = false;
        {
            QSqlDatabase db = basesprueba::abrir(servidor->rutaBase(), QStringLiteral("derechos"));
            // True means the statement ran, not that it changed a row: an UPDATE that matches
            // nothing also succeeds.
            bien = db.isOpen() && QSqlQuery(db).exec(sql);
            db.close();
        }
        // The database handle and the query are already destroyed by the inner block; Qt warns if
        // a connection is removed while still in use.
        QSqlDatabase::removeDatabase(QStringLiteral("derechos"));
        return bien;
    }

private slots:
    void init()
    {
        servidor = diapequeno::iniciar({QStringLiteral("--derechos-por-direccion"),
                                        QStringLiteral("--proxy-de-confianza"),
                                        QStringLiteral("127.0.0.6")});
        QVERIFY2(servidor->iniciado(), qPrintable(servidor->error()));
    }

    void cleanup() { servidor.reset(); }

    void cadaDireccionConLosDerechosDeSuCuenta()
    {
        const QString publicar =
            QStringLiteral("publicarPremios2.php?&f=%1&j=T3&s=M1&a=123").arg(hoy);
        const QString deshacer = QStringLiteral("deshacerpremios.php?&f=%1&j=T3&s=M1").arg(hoy);
        const QString ventas = QStringLiteral("monitorventas.php?&f=%1&j=T3").arg(hoy);
        // Nobody has logged in from .4: only the login and the clock answer.
        QCOMPARE(desde("127.0.0.4", QStringLiteral("datetime.php")).left(10),
                 QByteArray("2026-03-10"));
        QCOMPARE(desde("127.0.0.4", ventas), QByteArray());
        QCOMPARE(desde("127.0.0.4", publicar), QByteArray());
        QCOMPARE(entrar("127.0.0.4", QStringLiteral("jefe"), QStringLiteral("errada")), "0");
        QCOMPARE(desde("127.0.0.4", publicar), QByteArray());

        // .2: the limited account (21, 22; game T3): monitor and publication, not undo
        // nor reports, nor another game.
        QCOMPARE(entrar("127.0.0.2", QStringLiteral("limitado"), diapequeno::claveLimitado), "1");
        QCOMPARE(desde("127.0.0.2", ventas),
                 QByteArray("B1,10:30:00,01,001,01,5,M1,123,2.00,0.00,,\n"
                            "B2,10:40:00,02,001,01,6,M1,123,3.00,0.00,,\n"));
        QCOMPARE(desde("127.0.0.2",
                       QStringLiteral("publicarPremios2.php?&f=%1&j=A1&s=S1&a=01").arg(hoy)),
                 QByteArray());
        QCOMPARE(desde("127.0.0.2", publicar), QByteArray("1"));
        QCOMPARE(desde("127.0.0.2", deshacer), QByteArray());
        QCOMPARE(desde("127.0.0.2", QStringLiteral("ventabancas2.php?d=%1&h=%1").arg(hoy)),
                 QByteArray());
        QCOMPARE(desde("127.0.0.2", QStringLiteral("autopremiar.php?&j=A1&s=S2&a=00")),
                 QByteArray());
        // Another console's address is not this one's.
        QCOMPARE(desde("127.0.0.4", deshacer), QByteArray());

        // .3: root may do everything.
        QCOMPARE(entrar("127.0.0.3", QStringLiteral("jefe"), diapequeno::claveJefe), "1");
        QCOMPARE(desde("127.0.0.3", deshacer), QByteArray("1"));
        QVERIFY(
            !desde("127.0.0.3", QStringLiteral("ventabancas2.php?d=%1&h=%1").arg(hoy)).isEmpty());

        // The last account to log in from an address gives it its rights.
        QCOMPARE(entrar("127.0.0.2", QStringLiteral("sinacceso"), diapequeno::claveLimitado), "1");
        QCOMPARE(desde("127.0.0.2", publicar), QByteArray());
        QCOMPARE(desde("127.0.0.2", ventas), QByteArray());
        QVERIFY(
            !desde("127.0.0.2", QStringLiteral("monitorventas.php?&f=%1&j=A1").arg(hoy)).isEmpty());
    }

    // Limits are read with the monitor's right (21) and set by root alone.
    void limitesSeLeenCon21YSeFijanSoloComoRoot()
    {
        QVERIFY(ejecutarSql(QStringLiteral(
            "INSERT INTO usuarios SELECT 'cajero', clave_hash, 'Cajero', 'X', '22,23,24,31', "
            "'T3', '', '', '' FROM usuarios WHERE login = 'limitado'")));
        const QString leer = QStringLiteral("limites.php?&j=T3");
        const QString fijar = QStringLiteral("fijarlimite.php?&j=T3&s=&n=123&l=50");
        QCOMPARE(entrar("127.0.0.3", QStringLiteral("jefe"), diapequeno::claveJefe), "1");
        QCOMPARE(desde("127.0.0.3", fijar), QByteArray("1"));
        QCOMPARE(desde("127.0.0.3", leer), QByteArray(",123,50.00\n_FIN_\n"));

        QCOMPARE(entrar("127.0.0.2", QStringLiteral("limitado"), diapequeno::claveLimitado), "1");
        QCOMPARE(desde("127.0.0.2", leer), QByteArray(",123,50.00\n_FIN_\n"));
        QCOMPARE(desde("127.0.0.2", QStringLiteral("fijarlimite.php?&j=T3&s=&n=123&l=")),
                 QByteArray());

        QCOMPARE(entrar("127.0.0.4", QStringLiteral("cajero"), diapequeno::claveLimitado), "1");
        QCOMPARE(desde("127.0.0.4", leer), QByteArray());
        QCOMPARE(desde("127.0.0.4", QStringLiteral("fijarlimite.php?&j=T3&s=&n=123&l=")),
                 QByteArray());
        QCOMPARE(desde("127.0.0.3", leer), QByteArray(",123,50.00\n_FIN_\n"));
    }

    void vinculoCaducaSinUsoYSobreviveAlReinicio()
    {
        QCOMPARE(entrar("127.0.0.3", QStringLiteral("jefe"), diapequeno::claveJefe), "1");
        QCOMPARE(entrar("127.0.0.2", QStringLiteral("jefe"), diapequeno::claveJefe), "1");
        // Kept in the database: a new server process on the same file honours them.
        servidor->detener();
        OpcionesReferencia o;
        o.demo = false;
        o.reloj = diapequeno::reloj;
        o.baseInicial = servidor->rutaBase();
        o.argumentos = QStringList{QStringLiteral("--derechos-por-direccion")};
        // The new server is built before the assignment destroys the old object, whose database
        // path it was given.
        servidor = std::make_unique<ServidorReferencia>(o);
        QVERIFY2(servidor->iniciado(), qPrintable(servidor->error()));
        const QString resultados = QStringLiteral("monitorresultados.php?&f=%1").arg(hoy);
        QCOMPARE(desde("127.0.0.3", resultados), QByteArray("0\n"));
        // Twelve hours and a minute without use: .2's binding is gone, .3's not yet.
        QVERIFY(ejecutarSql(QStringLiteral("UPDATE direcciones SET ultimo_uso = ultimo_uso - "
                                           "43260 WHERE direccion = '127.0.0.2'")));
        // The limit is 43200 seconds: 43260 is a minute past it, 43000 is 200 seconds short.
        QVERIFY(ejecutarSql(QStringLiteral("UPDATE direcciones SET ultimo_uso = ultimo_uso - "
                                           "43000 WHERE direccion = '127.0.0.3'")));
        QCOMPARE(desde("127.0.0.2", resultados), QByteArray());
        QCOMPARE(desde("127.0.0.3", resultados), QByteArray("0\n"));
        // That request renewed .3: another 12 hours from now.
        QVERIFY(ejecutarSql(QStringLiteral("UPDATE direcciones SET ultimo_uso = ultimo_uso - "
                                           "43000 WHERE direccion = '127.0.0.3'")));
        // The two shifts add up to 86000 seconds, so without the renewal this would be refused.
        QCOMPARE(desde("127.0.0.3", resultados), QByteArray("0\n"));
    }

    // Every script that names a game, a super bank or an account answers only for the
    // bound account's own (root: all); a refusal is the empty body, the same for
    // everyone who gets one.
    void cadaGuionSoloConLoSuyo()
    {
        OpcionesReferencia o;
        o.reloj = QStringLiteral("2026-03-10 12:00:00");
        o.argumentos = QStringList{QStringLiteral("--derechos-por-direccion")};
        servidor = std::make_unique<ServidorReferencia>(o);
        QVERIFY2(servidor->iniciado(), qPrintable(servidor->error()));
        const QString claveAjena = QStringLiteral("ajena-prueba-1");
        QVERIFY(ejecutarSql(
            QStringLiteral("INSERT INTO usuarios (login, clave_hash, nombre, acceso, permisos, "
                           "juegos, lista, superbanca, juegos_superbanca) VALUES ('ajeno', "
                           "'%1', 'Ajeno', 'X', '21,22,23,24,31', '02', '', 'SB09', '02')")
                .arg(ServidorReferencia::hashClave(claveAjena))));
        QCOMPARE(entrar("127.0.0.2", ServidorReferencia::loginRoot(), o.claveRoot), "1");
        QCOMPARE(entrar("127.0.0.3", ServidorReferencia::loginLimitado(), o.claveLimitada), "1");
        QCOMPARE(entrar("127.0.0.4", QStringLiteral("ajeno"), claveAjena), "1");

        struct Consola {
            const char* origen;
            const char* nombre;
            bool Caso::*atendida;
        };
        const Consola consolas[] = {{"127.0.0.2", "root", &Caso::root},
                                    {"127.0.0.3", "operador", &Caso::operador},
                                    {"127.0.0.4", "ajeno", &Caso::ajeno}};
        for (const Caso& caso : casos) {
            QByteArray respuestaAtendida;
            for (const Consola& consola : consolas) {
                int estado = 0;
                const QByteArray r = clientecrudo::pedirDesde(
                    consola.origen, servidor->puerto(), QString::fromLatin1(caso.ruta), &estado);
                const QByteArray donde = QByteArray(caso.ruta) + " for " + consola.nombre;
                QVERIFY2(estado == 200, donde.constData());
                if (!(caso.*consola.atendida)) {
                    QVERIFY2(r.isEmpty(), (donde + " answered " + r.left(60)).constData());
                    continue;
                }
                QVERIFY2(!r.isEmpty(), (donde + " refused").constData());
                QVERIFY2(respuestaAtendida.isEmpty() || r == respuestaAtendida,
                         (donde + " answered another reply").constData());
                respuestaAtendida = r;
            }
        }
        // Nothing was written by the answered writes.
        QCOMPARE(diapequeno::filas(*servidor, QStringLiteral("resultados"),
                                   QStringLiteral("fecha = '2026-03-10'")),
                 0);
    }

    // Behind a trusted proxy (.6) the client is the last X-Forwarded-For hop; from
    // anyone else that header counts for nothing.
    void detrasDeUnProxyCuentaElReenviado()
    {
        const QString resultados = QStringLiteral("monitorresultados.php?&f=%1").arg(hoy);
        const QByteArray de9 = "X-Forwarded-For: 10.0.0.1, 10.0.0.9\r\n";
        QCOMPARE(entrar("127.0.0.6", QStringLiteral("jefe"), diapequeno::claveJefe, de9), "1");
        QCOMPARE(desde("127.0.0.6", resultados, de9), QByteArray("0\n"));
        QCOMPARE(desde("127.0.0.6", resultados, "X-Forwarded-For: 10.0.0.8\r\n"), QByteArray());
        QCOMPARE(desde("127.0.0.6", resultados, "X-Forwarded-For: 10.0.0.9, 10.0.0.1\r\n"),
                 QByteArray());
        // Without the header the proxy counts as itself, and nobody logged in as .6.
        QCOMPARE(desde("127.0.0.6", resultados), QByteArray());
        QCOMPARE(desde("127.0.0.7", resultados, "X-Forwarded-For: 10.0.0.9\r\n"), QByteArray());
    }

    // The proxy appends the address it saw to whatever the client sent: a console that
    // puts another console's address first gains nothing by it, and its own forged first
    // hop does not keep the real console out either.
    void primerSaltoDelClienteNoCuenta()
    {
        const QString resultados = QStringLiteral("monitorresultados.php?&f=%1").arg(hoy);
        QCOMPARE(entrar("127.0.0.6", QStringLiteral("jefe"), diapequeno::claveJefe,
                        "X-Forwarded-For: 10.0.0.9\r\n"),
                 "1");
        QCOMPARE(desde("127.0.0.6", resultados, "X-Forwarded-For: 10.0.0.9\r\n"),
                 QByteArray("0\n"));
        QCOMPARE(desde("127.0.0.6", resultados, "X-Forwarded-For: 10.0.0.9, 10.0.0.5\r\n"),
                 QByteArray());
        QCOMPARE(desde("127.0.0.6", resultados, "X-Forwarded-For: 10.0.0.5\r\n"), QByteArray());
        QCOMPARE(desde("127.0.0.6", resultados, "X-Forwarded-For: 10.0.0.77, 10.0.0.9\r\n"),
                 QByteArray("0\n"));
    }
};

QTEST_GUILESS_MAIN(tst_servidor_derechos)
#include "tst_servidor_derechos.moc"
