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

QString codificado(const QString& valor)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(valor));
}

const QString hoy = diapequeno::hoy;

} // namespace

class tst_servidor_derechos : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorReferencia> servidor;

    QByteArray desde(const char* origen, const QString& ruta, const QByteArray& extra = {})
    {
        return clientecrudo::pedirDesde(origen, servidor->puerto(), ruta, nullptr, extra);
    }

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
            bien = db.isOpen() && QSqlQuery(db).exec(sql);
            db.close();
        }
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
            QStringLiteral("publicarPremios2.php?&f=%1&j=A1&s=S1&a=01").arg(hoy);
        const QString deshacer = QStringLiteral("deshacerpremios.php?&f=%1&j=A1&s=S1").arg(hoy);
        const QString ventas = QStringLiteral("monitorventas.php?&f=%1&j=T3").arg(hoy);
        // Nobody has logged in from .4: only the login and the clock answer.
        QCOMPARE(desde("127.0.0.4", QStringLiteral("datetime.php")).left(10),
                 QByteArray("2026-03-10"));
        QCOMPARE(desde("127.0.0.4", ventas), QByteArray());
        QCOMPARE(desde("127.0.0.4", publicar), QByteArray());
        QCOMPARE(entrar("127.0.0.4", QStringLiteral("jefe"), QStringLiteral("errada")), "0");
        QCOMPARE(desde("127.0.0.4", publicar), QByteArray());

        // .2: the limited account (21, 22): monitor and publication, not undo nor reports.
        QCOMPARE(entrar("127.0.0.2", QStringLiteral("limitado"), diapequeno::claveLimitado), "1");
        QCOMPARE(desde("127.0.0.2", ventas),
                 QByteArray("B1,10:30:00,01,001,01,5,M1,123,2.00,0.00,,\n"
                            "B2,10:40:00,02,001,01,6,M1,123,3.00,0.00,,\n"));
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
        QVERIFY(!desde("127.0.0.2", ventas).isEmpty());
    }

    // Limits are read with the monitor's right (21) and set by root alone.
    void limitesSeLeenCon21YSeFijanSoloComoRoot()
    {
        QVERIFY(ejecutarSql(QStringLiteral(
            "INSERT INTO usuarios SELECT 'cajero', clave_hash, 'Cajero', 'X', '22,23,24,31', "
            "'A1', '', '', '' FROM usuarios WHERE login = 'limitado'")));
        const QString leer = QStringLiteral("limites.php?&j=A1");
        const QString fijar = QStringLiteral("fijarlimite.php?&j=A1&s=&n=01&l=50");
        QCOMPARE(entrar("127.0.0.3", QStringLiteral("jefe"), diapequeno::claveJefe), "1");
        QCOMPARE(desde("127.0.0.3", fijar), QByteArray("1"));
        QCOMPARE(desde("127.0.0.3", leer), QByteArray(",01,50.00\n_FIN_\n"));

        QCOMPARE(entrar("127.0.0.2", QStringLiteral("limitado"), diapequeno::claveLimitado), "1");
        QCOMPARE(desde("127.0.0.2", leer), QByteArray(",01,50.00\n_FIN_\n"));
        QCOMPARE(desde("127.0.0.2", QStringLiteral("fijarlimite.php?&j=A1&s=&n=01&l=")),
                 QByteArray());

        QCOMPARE(entrar("127.0.0.4", QStringLiteral("cajero"), diapequeno::claveLimitado), "1");
        QCOMPARE(desde("127.0.0.4", leer), QByteArray());
        QCOMPARE(desde("127.0.0.4", QStringLiteral("fijarlimite.php?&j=A1&s=&n=01&l=")),
                 QByteArray());
        QCOMPARE(desde("127.0.0.3", leer), QByteArray(",01,50.00\n_FIN_\n"));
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
        servidor = std::make_unique<ServidorReferencia>(o);
        QVERIFY2(servidor->iniciado(), qPrintable(servidor->error()));
        const QString resultados = QStringLiteral("monitorresultados.php?&f=%1").arg(hoy);
        QCOMPARE(desde("127.0.0.3", resultados), QByteArray("0\n"));
        // Twelve hours and a minute without use: .2's binding is gone, .3's not yet.
        QVERIFY(ejecutarSql(QStringLiteral("UPDATE direcciones SET ultimo_uso = ultimo_uso - "
                                           "43260 WHERE direccion = '127.0.0.2'")));
        QVERIFY(ejecutarSql(QStringLiteral("UPDATE direcciones SET ultimo_uso = ultimo_uso - "
                                           "43000 WHERE direccion = '127.0.0.3'")));
        QCOMPARE(desde("127.0.0.2", resultados), QByteArray());
        QCOMPARE(desde("127.0.0.3", resultados), QByteArray("0\n"));
        // That request renewed .3: another 12 hours from now.
        QVERIFY(ejecutarSql(QStringLiteral("UPDATE direcciones SET ultimo_uso = ultimo_uso - "
                                           "43000 WHERE direccion = '127.0.0.3'")));
        QCOMPARE(desde("127.0.0.3", resultados), QByteArray("0\n"));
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
        QCOMPARE(desde("127.0.0.6", resultados), QByteArray());
        QCOMPARE(desde("127.0.0.7", resultados, "X-Forwarded-For: 10.0.0.9\r\n"), QByteArray());
    }
};

QTEST_GUILESS_MAIN(tst_servidor_derechos)
#include "tst_servidor_derechos.moc"
