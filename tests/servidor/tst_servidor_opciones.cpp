// The server's command line, read without starting anything.

#include "opciones.h"

#include <QTest>

namespace {

// The figure a row checks, by name.
QString valorDe(const Opciones& o, const QString& campo)
{
    if (campo == QLatin1String("puerto")) {
        return QString::number(o.puerto);
    }
    if (campo == QLatin1String("direccion")) {
        return o.direccion;
    }
    if (campo == QLatin1String("base")) {
        return o.base;
    }
    if (campo == QLatin1String("hilos")) {
        return QString::number(o.hilos);
    }
    if (campo == QLatin1String("porDireccion")) {
        return QString::number(o.limites.conexionesPorDireccion);
    }
    if (campo == QLatin1String("plazo")) {
        return QString::number(o.limites.plazoPeticion.count());
    }
    if (campo == QLatin1String("derechos")) {
        return o.vinculos.activos ? QStringLiteral("si") : QStringLiteral("no");
    }
    if (campo == QLatin1String("vigencia")) {
        return QString::number(o.vinculos.vigenciaSegundos);
    }
    if (campo == QLatin1String("proxies")) {
        QStringList exentas;
        for (const std::string& e : o.limites.exentas) {
            exentas << QString::fromStdString(e);
        }
        return o.vinculos.proxies.join(QLatin1Char(',')) + QLatin1Char('/') +
               exentas.join(QLatin1Char(','));
    }
    if (campo == QLatin1String("reloj")) {
        return o.relojInicio.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
               (o.relojFijo ? QStringLiteral(" fijo") : QString());
    }
    if (campo == QLatin1String("claveRoot")) {
        return o.claveRoot;
    }
    if (campo == QLatin1String("simulador")) {
        return o.simulador ? QStringLiteral("si") : QStringLiteral("no");
    }
    return QStringLiteral("?");
}

} // namespace

class tst_servidor_opciones : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qputenv("SOLVIRA_CLAVE_ROOT", "de-entorno"); }

    void leer_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        const auto a = [](std::initializer_list<const char*> l) {
            QStringList r;
            for (const char* s : l) {
                r << QString::fromUtf8(s);
            }
            return r;
        };
        QTest::newRow("puerto por omision") << a({}) << 0 << "puerto"
                                            << "8080";
        QTest::newRow("direccion por omision") << a({}) << 0 << "direccion"
                                               << "127.0.0.1";
        QTest::newRow("base por omision") << a({}) << 0 << "base"
                                          << "solvira.db";
        QTest::newRow("hilos por omision") << a({}) << 0 << "hilos"
                                           << "32";
        QTest::newRow("por direccion por omision") << a({}) << 0 << "porDireccion"
                                                   << "16";
        QTest::newRow("plazo por omision") << a({}) << 0 << "plazo"
                                           << "10000";
        QTest::newRow("derechos apagados") << a({}) << 0 << "derechos"
                                           << "no";
        QTest::newRow("vigencia en minutos") << a({"--vigencia-derechos", "2"}) << 0 << "vigencia"
                                             << "120";
        QTest::newRow("puerto cero") << a({"--puerto", "0"}) << 0 << "puerto"
                                     << "0";
        QTest::newRow("puerto alto") << a({"--puerto", "65536"}) << 2 << ""
                                     << "";
        QTest::newRow("puerto negativo") << a({"--puerto", "-1"}) << 2 << ""
                                         << "";
        QTest::newRow("puerto no numero") << a({"--puerto", "ochenta"}) << 2 << ""
                                          << "";
        QTest::newRow("hilos cero") << a({"--hilos", "0"}) << 2 << ""
                                    << "";
        QTest::newRow("hilos 256") << a({"--hilos", "256"}) << 0 << "hilos"
                                   << "256";
        QTest::newRow("hilos 257") << a({"--hilos", "257"}) << 2 << ""
                                   << "";
        QTest::newRow("por direccion cero") << a({"--conexiones-por-direccion", "0"}) << 2 << ""
                                            << "";
        QTest::newRow("plazo 99") << a({"--plazo-peticion", "99"}) << 2 << ""
                                  << "";
        QTest::newRow("plazo 100") << a({"--plazo-peticion", "100"}) << 0 << "plazo"
                                   << "100";
        QTest::newRow("vigencia cero") << a({"--vigencia-derechos", "0"}) << 2 << ""
                                       << "";
        QTest::newRow("semilla no numero") << a({"--semilla", "x"}) << 2 << ""
                                           << "";
        QTest::newRow("remota sin permiso") << a({"--direccion", "0.0.0.0"}) << 2 << ""
                                            << "";
        QTest::newRow("remota con permiso")
            << a({"--direccion", "0.0.0.0", "--permitir-remoto"}) << 0 << "derechos"
            << "si";
        QTest::newRow("localhost") << a({"--direccion", "localhost"}) << 0 << "derechos"
                                   << "no";
        QTest::newRow("derechos en local") << a({"--derechos-por-direccion"}) << 0 << "derechos"
                                           << "si";
        QTest::newRow("dos proxies")
            << a({"--proxy-de-confianza", "127.0.0.6", "--proxy-de-confianza", "127.0.0.7"}) << 0
            << "proxies"
            << "127.0.0.6,127.0.0.7/127.0.0.6,127.0.0.7";
        QTest::newRow("reloj sin hora") << a({"--reloj", "2026-03-10"}) << 2 << ""
                                        << "";
        QTest::newRow("reloj fijo")
            << a({"--reloj", "2026-03-10 12:00:00", "--reloj-fijo"}) << 0 << "reloj"
            << "2026-03-10 12:00:00 fijo";
        QTest::newRow("clave del entorno") << a({}) << 0 << "claveRoot"
                                           << "de-entorno";
        QTest::newRow("clave de la opcion") << a({"--clave-root", "de-opcion"}) << 0 << "claveRoot"
                                            << "de-opcion";
        QTest::newRow("sin simulador") << a({"--sin-simulador"}) << 0 << "simulador"
                                       << "no";
        QTest::newRow("opcion desconocida") << a({"--desconocida"}) << 1 << ""
                                            << "";
        QTest::newRow("valor que falta") << a({"--puerto"}) << 1 << ""
                                         << "";
    }

    void leer()
    {
        QFETCH(QStringList, args);
        QFETCH(int, codigo);
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        const LecturaOpciones l =
            leerOpciones(QStringList{QStringLiteral("solvira-servidor")} + args);
        QCOMPARE(l.codigo, codigo);
        QCOMPARE(l.error.isEmpty(), codigo == 0);
        if (codigo == 0) {
            QCOMPARE(valorDe(l.opciones, campo), valor);
        }
    }

    void ayudaYHash()
    {
        const LecturaOpciones ayuda =
            leerOpciones({QStringLiteral("solvira-servidor"), QStringLiteral("--help")});
        QVERIFY(ayuda.pideAyuda);
        QVERIFY(ayuda.ayuda.contains(QLatin1String("--proxy-de-confianza")));
        // Hashing a password needs no other option to be right.
        const LecturaOpciones hash =
            leerOpciones({QStringLiteral("solvira-servidor"), QStringLiteral("--hash-clave"),
                          QStringLiteral("--puerto"), QStringLiteral("x")});
        QVERIFY(hash.error.isEmpty());
        QVERIFY(hash.opciones.hashClave);
    }
};

QTEST_GUILESS_MAIN(tst_servidor_opciones)
#include "tst_servidor_opciones.moc"
