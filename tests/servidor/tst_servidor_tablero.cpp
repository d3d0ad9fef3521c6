// The web dashboard over raw HTTP: its figures against the console's own sales pass,
// the framing of its POSTs, the login's transport and throttle rules, and its sessions.

#include "clientecrudo.h"
#include "diapequeno.h"

#include "core/globales.h"
#include "monitor/referenciamonitor.h"
#include "monitor/ventasmonitor.h"
#include "tests/support/archivosprueba.h"
#include "tests/support/basesprueba.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

using diapequeno::ayer;
using diapequeno::hoy;

namespace {

// A default value, with estado 0, stands for "no usable reply". No real status is 0, so a test
// that compares estado fails instead of passing by accident.
struct Respuesta {
    int estado = 0;
    QByteArray cabeceras;
    QByteArray cuerpo;
};

// One connection per request: connect from `origen`, send the bytes exactly as given, read the
// reply and close. The tests vary `origen` because the server treats clients by address (the
// trusted proxy, the login throttle).
Respuesta enviar(int puerto, const QByteArray& peticion, const char* origen = "127.0.0.1")
{
    Respuesta r;
    const int fd = clientecrudo::conectar(origen, puerto);
    if (fd < 0) {
        return r;
    }
    clientecrudo::enviar(fd, peticion);
    const QByteArray todo = clientecrudo::recibirRespuesta(fd, 30000);
    clientecrudo::cerrar(fd);
    const int fin = todo.indexOf("\r\n\r\n");
    // A reply cut off before the blank line that ends the headers counts as none, and the default
    // Respuesta goes back.
    if (!todo.startsWith("HTTP/1.1 ") || fin < 0) {
        return r;
    }
    // "HTTP/1.1 " is 9 characters long, so the three digits of the status start at index 9:
    // "HTTP/1.1 303 ..." gives 303.
    r.estado = todo.mid(9, 3).toInt();
    // Keeps the status line and the CRLF of the last header, so every header line ends the same
    // way for cookieDe. The body starts after all four bytes of the separator.
    r.cabeceras = todo.left(fin + 2);
    r.cuerpo = todo.mid(fin + 4);
    return r;
}

// `cookie` is the whole name=value pair, not just the value; empty means that no Cookie header is
// sent at all.
QByteArray get(const QByteArray& ruta, const QByteArray& cookie = {})
{
    return "GET " + ruta + " HTTP/1.1\r\nHost: x\r\n" +
           (cookie.isEmpty() ? QByteArray() : "Cookie: " + cookie + "\r\n") + "\r\n";
}

// `extra` holds complete header lines, each with its own CRLF, because it is pasted between the
// others. Content-Length comes from the real size of the body, so an empty body is announced as 0
// and not left out.
QByteArray post(const QByteArray& ruta, const QByteArray& cuerpo, const QByteArray& cookie,
                const QByteArray& extra = {})
{
    return "POST " + ruta + " HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
           (cookie.isEmpty() ? QByteArray() : "Cookie: " + cookie + "\r\n") + extra +
           "Content-Length: " + QByteArray::number(cuerpo.size()) + "\r\n\r\n" + cuerpo;
}

// The value a Set-Cookie line gives `nombre`, and the whole line in `linea`.
QByteArray cookieDe(const Respuesta& r, const QByteArray& nombre, QByteArray* linea = nullptr)
{
    // Splitting at '\n' leaves a '\r' at the end of each line, which is why the line handed out is
    // trimmed.
    for (const QByteArray& l : r.cabeceras.split('\n')) {
        // The "=" is part of the match, so a cookie whose name merely begins with `nombre` is not
        // taken for it.
        if (l.startsWith("Set-Cookie: " + nombre + "=")) {
            if (linea) {
                *linea = l.trimmed();
            }
            // "Set-Cookie: " is 12 characters, then come the name and its "=": for tablero_sesion
            // (14) the value starts at 12 + 14 + 1 = 27 and runs to the first ';'.
            return l.mid(12 + nombre.size() + 1).split(';').first();
        }
    }
    // No such cookie: the result is empty and `linea` keeps whatever the caller had in it.
    return {};
}

// Login and password are percent-encoded so that a '&', '=' or '+' in them cannot split or change
// a field. The token goes as it is, since entrar only picks up hexadecimal digits.
QByteArray formulario(const QString& login, const QString& clave, const QByteArray& token)
{
    return "u=" + QUrl::toPercentEncoding(login) + "&p=" + QUrl::toPercentEncoding(clave) +
           "&t=" + token;
}

// Each cell of a row in the JSON is itself an array whose element 0 is the text shown; any further
// elements, such as a link, are dropped here.
QStringList textos(const QJsonArray& fila)
{
    QStringList v;
    for (const QJsonValue& c : fila) {
        v << c.toArray().at(0).toString();
    }
    return v;
}

// A statement run on the server's database, as another program would.
bool escribir(const QString& ruta, const QString& sql)
{
    // A fresh connection name on each call, so that a call never replaces a connection that is
    // still registered under the same name.
    const QString nombre = QUuid::createUuid().toString();
    bool bien = false;
    {
        // The inner block destroys the query and the database handle before removeDatabase runs;
        // Qt warns that the connection is still in use if either is alive then. That is also why
        // `bien` is declared outside.
        QSqlDatabase db = basesprueba::abrir(ruta, nombre);
        QSqlQuery q(db);
        bien = q.exec(sql);
        if (!bien) {
            qWarning("%s", qPrintable(q.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(nombre);
    return bien;
}

// Expected figures go through the same two-decimal format that the dashboard's texts must show, so
// the comparisons are of text, and a difference in rounding or grouping fails too.
QString dinero(double v)
{
    return formatoNumero(v, 2);
}

} // namespace

// Each test function, and each row of a data-driven one, gets its own server from init(), so
// sessions, failed logins and rows written to the database do not reach the next. `servidor` is
// null outside init() to cleanup(), and the helpers use it without checking.
class tst_servidor_tablero : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorReferencia> servidor;

    int puerto() const { return servidor->puerto(); }

    // A login from `origen`: the reply to the POST (a 303 with the cookie when it worked).
    Respuesta entrar(const QString& login, const QString& clave, const char* origen = "127.0.0.1",
                     const QByteArray& extra = {})
    {
        // A login takes two requests. The GET yields the tablero_previo cookie and the form's
        // hidden token, and the POST must send both back. Both come from `origen`, but `extra`
        // goes only on the POST, so the forwarding headers are absent from the GET.
        const Respuesta pagina = enviar(puerto(), get("/tablero/"), origen);
        const QByteArray previa = cookieDe(pagina, "tablero_previo");
        const auto m = QRegularExpression(QStringLiteral("name=\"t\" value=\"([0-9a-f]+)\""))
                           .match(QString::fromUtf8(pagina.cuerpo));
        // If the page had no token, captured(1) is empty and the POST goes out with an empty t, so
        // the failure shows up in the status the caller compares.
        return enviar(puerto(),
                      post("/tablero/entrar", formulario(login, clave, m.captured(1).toLatin1()),
                           "tablero_previo=" + previa, extra),
                      origen);
    }

    // Gives the pair ready for get() and post(). A login that failed leaves "tablero_sesion="
    // without an id, which is noticed only when the caller checks the status of its next request.
    // Every call is a new login with its own session row.
    QByteArray sesionDe(const QString& login, const QString& clave)
    {
        return "tablero_sesion=" + cookieDe(entrar(login, clave), "tablero_sesion");
    }

    // One character per byte, so no byte of a script's reply is lost or merged before the
    // console's readers parse it.
    QString latin1(const QString& ruta) { return QString::fromLatin1(servidor->pedir(ruta)); }

private slots:
    void init()
    {
        // Console rights bound to addresses: a dashboard login must not give any.
        servidor = diapequeno::iniciar({QStringLiteral("--derechos-por-direccion"),
                                        QStringLiteral("--proxy-de-confianza"),
                                        QStringLiteral("127.0.0.6")});
        QVERIFY2(servidor->iniciado(), qPrintable(servidor->error()));
    }

    void cleanup() { servidor.reset(); }

    // Every figure the dashboard shows for a draw, the day and the banks is what the
    // console's monitor shows after "Actualizar" on that draw.
    void cifrasComoLaConsola_data()
    {
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("sorteo");
        QTest::newRow("ayer, sorteo con resultado") << ayer << QStringLiteral("S1");
        QTest::newRow("ayer, sorteo sin resultado") << ayer << QStringLiteral("S3");
        QTest::newRow("hoy, con una jugada eliminada") << hoy << QStringLiteral("S1");
        QTest::newRow("hoy, otro sorteo") << hoy << QStringLiteral("S2");
    }

    // Reads the dashboard's JSON, then rebuilds the same figures from the replies of the console's
    // scripts with pasarVentas, and compares the texts: first the day, then the banks, then each
    // draw.
    void cifrasComoLaConsola()
    {
        QFETCH(QString, fecha);
        QFETCH(QString, sorteo);
        const QByteArray sesion = sesionDe(QStringLiteral("jefe"), diapequeno::claveJefe);
        const Respuesta r = enviar(
            puerto(), get("/tablero/datos?f=" + fecha.toLatin1() + "&j=A1&s=" + sorteo.toLatin1(), sesion));
        QCOMPARE(r.estado, 200);
        const QJsonObject json = QJsonDocument::fromJson(r.cuerpo).object();
        // The request carries no cursor, so the full figures must come. Without this check a reply
        // without figures would only show up as confusing differences further down.
        QVERIFY2(json.value(QStringLiteral("cambios")).toBool(), r.cuerpo.constData());

        // The console's side, logged in as the console does.
        QCOMPARE(servidor->pedir(QStringLiteral("validarUser.php?u=jefe&p=") +
                                 QString::fromLatin1(QUrl::toPercentEncoding(diapequeno::claveJefe)))
                     .left(1),
                 QByteArray("1"));
        // The scripts below answer only because of the validarUser.php call above: with rights
        // bound to addresses, bancasactivas.php gives an empty body to an address that has not
        // logged in, as sesion() checks. The reference tables are filled before the first
        // pasarVentas, which takes them.
        ReferenciaMonitor ref;
        ref.ponerBancas(leerBancasActivas(latin1(QStringLiteral("bancasactivas.php"))));
        ref.ponerAgencias(leerAgenciasMonitor(latin1(QStringLiteral("monitoragencias.php"))));
        ref.ponerAnimales(leerSorteosMonitor(latin1(QStringLiteral("monitorsorteos2.php?&u=jefe"))).animales);
        ref.ponerResultados(leerResultadosDia(latin1(QStringLiteral("monitorresultados.php?&f=") + fecha)));
        const QString ventas = latin1(QStringLiteral("monitorventas.php?&f=%1&j=A1").arg(fecha));
        QVERIFY(!ventas.isEmpty());

        const PasadaVentas elegida =
            pasarVentas(ventas, ref, {QStringLiteral("A1"), QStringLiteral("Animalitos"), sorteo});
        // The order of this list is the order of the cells in "general": gross, commission, net,
        // prizes, profit.
        QCOMPARE(textos(json.value(QStringLiteral("general")).toArray()),
                 QStringList({dinero(elegida.brutaGeneral), dinero(elegida.comisionGeneral),
                              dinero(elegida.netaGeneral), dinero(elegida.premiosGeneral),
                              dinero(elegida.utilidadGeneral)}));
        QStringList bancas;
        for (const AcumuladoBanca& b : elegida.acumulados) {
            // Banks without gross sales are left out, so the dashboard must leave them out as
            // well. The two lists are compared element by element, so the order of the banks
            // counts too.
            if (b.bruta > 0) {
                bancas << QStringList{ref.banca(b.codigo), dinero(b.bruta), dinero(b.comision),
                                      dinero(b.neta), dinero(b.premios), dinero(b.utilidad)}
                              .join(QLatin1Char('|'));
            }
        }
        QStringList vistas;
        for (const QJsonValue& f : json.value(QStringLiteral("bancas")).toArray()) {
            vistas << textos(f.toArray()).join(QLatin1Char('|'));
        }
        QCOMPARE(vistas, bancas);

        const QJsonArray sorteos = json.value(QStringLiteral("sorteos")).toArray();
        // The small day has three draws for A1. The exact count also keeps the loop below from
        // passing on an empty table.
        QCOMPARE(sorteos.size(), 3);
        for (const QJsonValue& f : sorteos) {
            const QJsonArray fila = f.toArray();
            // The draw's code is taken from the link in the first cell: for a link ending in
            // "s=S1" the part after "s=" is "S1". This relies on s being the last parameter of the
            // link and on no earlier "s=" in it.
            const QString codigo = fila.at(0).toArray().at(2).toString().section(QStringLiteral("s="), 1);
            // A separate pass with this draw selected, because the figures ending in Sorteo follow
            // the selection.
            const PasadaVentas p =
                pasarVentas(ventas, ref, {QStringLiteral("A1"), QStringLiteral("Animalitos"), codigo});
            // The draw's prizes: the drawn figures of a pass over its own plays only.
            QStringList suyas;
            for (const QString& l : ventas.split(QLatin1Char('\n'))) {
                // Fields are counted from 0, so this is the seventh field of the sales line, which
                // carries the draw's code.
                if (l.section(QLatin1Char(','), 6, 6) == codigo) {
                    suyas << l;
                }
            }
            const PasadaVentas sola = pasarVentas(suyas.join(QLatin1Char('\n')), ref,
                                                  {QStringLiteral("A1"), QStringLiteral("Animalitos"), codigo});
            // The draw's profit is worked out here as net minus its own prizes: a net of 90.00
            // with prizes of 100.00 must show as a loss of 10.00. A draw without a result has an
            // empty last cell.
            const QStringList esperado{formatoNumero(p.jugadasSorteo, 0), dinero(p.brutaSorteo),
                                       dinero(p.comisionSorteo), dinero(p.ventaNetaSorteo),
                                       dinero(sola.premiosJugados),
                                       dinero(p.ventaNetaSorteo - sola.premiosJugados),
                                       p.conResultado ? p.ganador + QLatin1Char(' ') + p.animalGanador
                                                      : QString()};
            // The first cell, with the link, is skipped. Joining with '|' keeps empty cells
            // visible, so a missing cell is not mistaken for a blank one.
            QCOMPARE(textos(fila).mid(1).join(QLatin1Char('|')), esperado.join(QLatin1Char('|')));
        }
    }

    // POST is read only under /tablero/ and only when small and of a stated length;
    // everywhere else any other method is refused before its body.
    void cuerpoSoloBajoTablero_data()
    {
        QTest::addColumn<QByteArray>("peticion");
        QTest::addColumn<int>("estado");
        const QByteArray grande(5000, 'a');
        // 403 and not 413 or 411: the body was read and the form was refused for its token, as no
        // tablero_previo cookie goes with it.
        QTest::newRow("formulario pequeño sin token")
            << post("/tablero/entrar", "u=a&p=b&t=c", {}) << 403;
        QTest::newRow("formulario grande") << post("/tablero/entrar", grande, {}) << 413;
        // The chunked body is well formed (3 bytes, then the closing chunk), so the 411 is due
        // only to the missing Content-Length.
        QTest::newRow("troceado")
            << QByteArray("POST /tablero/entrar HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"
                          "3\r\nu=a\r\n0\r\n\r\n")
            << 411;
        // This row and the next show the order of the checks outside the dashboard: a body gives
        // 413 before the method matters, and only without one does the method give 405.
        QTest::newRow("POST a un script") << post("/Solvira/SolviraSU/datetime.php", "u=a", {}) << 413;
        QTest::newRow("POST vacío a un script")
            << post("/Solvira/SolviraSU/datetime.php", QByteArray(), {}) << 405;
        // Being under /tablero/ is not enough: three bytes would be fine in a POST, but a PUT may
        // bring no body.
        QTest::newRow("PUT bajo el tablero") << QByteArray("PUT /tablero/entrar HTTP/1.1\r\nHost: x\r\n"
                                                          "Content-Length: 3\r\n\r\nu=a")
                                             << 413;
        // Here the small body is accepted and it is the page that refuses the method.
        QTest::newRow("POST a otra página del tablero") << post("/tablero/datos", "u=a", {}) << 405;
    }

    void cuerpoSoloBajoTablero()
    {
        QFETCH(QByteArray, peticion);
        QFETCH(int, estado);
        QCOMPARE(enviar(puerto(), peticion).estado, estado);
        // The server is still there for the next client.
        QCOMPARE(enviar(puerto(), get("/tablero/")).estado, 200);
    }

    // Every page names its icon and the server has it, so a browser never asks for
    // /favicon.ico and logs a 404 on each page.
    void iconoDeLasPaginas()
    {
        const Respuesta entrada = enviar(puerto(), get("/tablero/"));
        QCOMPARE(entrada.estado, 200);
        const QRegularExpressionMatch enlace =
            QRegularExpression(QStringLiteral("<link rel=\"icon\" href=\"(/tablero/[a-z.]+)\">"))
                .match(QString::fromUtf8(entrada.cuerpo));
        QVERIFY2(enlace.hasMatch(), "the page names no icon");
        // Asked for without a cookie, since the login page needs the icon before any session
        // exists.
        const Respuesta icono = enviar(puerto(), get(enlace.captured(1).toLatin1()));
        QCOMPARE(icono.estado, 200);
        QVERIFY2(icono.cabeceras.contains("Content-Type: image/svg+xml"), icono.cabeceras.constData());
        QVERIFY(icono.cuerpo.startsWith("<svg "));
    }

    // A password in clear only from this machine; through the trusted proxy only when
    // it says the browser used HTTPS, and then the cookie is Secure.
    void entradaSegunTransporte_data()
    {
        QTest::addColumn<QByteArray>("origen");
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<int>("estado");
        QTest::addColumn<bool>("segura");
        // The same correct login is used in all rows, so only the origin and the forwarded headers
        // can change the result. Here the connection is plain, so the cookie must not be marked
        // Secure, or a browser could withhold it over HTTP.
        QTest::newRow("este equipo") << QByteArray("127.0.0.1") << QByteArray() << 303 << false;
        QTest::newRow("proxy con https") << QByteArray("127.0.0.6")
                                         << QByteArray("X-Forwarded-Proto: https\r\nX-Forwarded-For: 10.1.2.3\r\n")
                                         << 303 << true;
        QTest::newRow("proxy con http") << QByteArray("127.0.0.6")
                                        << QByteArray("X-Forwarded-Proto: http\r\nX-Forwarded-For: 10.1.2.3\r\n")
                                        << 403 << false;
        // A proxy that says nothing about the browser's side is treated like one that says http.
        QTest::newRow("proxy sin decir") << QByteArray("127.0.0.6") << QByteArray() << 403 << false;
    }

    void entradaSegunTransporte()
    {
        QFETCH(QByteArray, origen);
        QFETCH(QByteArray, extra);
        QFETCH(int, estado);
        QFETCH(bool, segura);
        const Respuesta r = entrar(QStringLiteral("jefe"), diapequeno::claveJefe, origen.constData(), extra);
        QCOMPARE(r.estado, estado);
        QByteArray linea;
        const QByteArray id = cookieDe(r, "tablero_sesion", &linea);
        // The session cookie must come with a 303 and with no other status: a refused login may
        // not hand one out.
        QCOMPARE(!id.isEmpty(), estado == 303);
        if (!id.isEmpty()) {
            QVERIFY2(linea.contains("; Path=/tablero/; HttpOnly; SameSite=Strict"), linea.constData());
            QCOMPARE(linea.contains("; Secure"), segura);
            QCOMPARE(id.size(), 64);
            // The database holds a hash of the id, never the id.
            AlmacenServidor base(servidor->rutaBase());
            // Looks for the raw id in the hash column and must find nothing. The count of 1 that
            // follows proves that the session was stored, so this 0 is not just an empty table.
            QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM sesiones_tablero WHERE huella = ?"),
                                {QString::fromLatin1(id)}).toInt(), 0);
            QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM sesiones_tablero")).toInt(), 1);
        }
    }

    // The session's whole life: headers on every page, a logout only with the form's
    // token, the end of the session on logout and at its expiry; the address gains no
    // console rights.
    void sesion()
    {
        const Respuesta entrada = entrar(QStringLiteral("jefe"), diapequeno::claveJefe);
        const QByteArray sesion = "tablero_sesion=" + cookieDe(entrada, "tablero_sesion");
        const Respuesta pagina = enviar(puerto(), get("/tablero/", sesion));
        QCOMPARE(pagina.estado, 200);
        for (const char* h : {"Content-Security-Policy: default-src 'none'; script-src 'self';",
                              "X-Content-Type-Options: nosniff", "Referrer-Policy: no-referrer",
                              "Cache-Control: no-store"}) {
            QVERIFY2(pagina.cabeceras.contains(h), h);
        }
        // The policy allows scripts from 'self' only, which blocks inline ones, so the page has to
        // load its script from a file.
        QVERIFY(!pagina.cuerpo.contains("<script>"));
        QVERIFY(pagina.cuerpo.contains("<script src=\"/tablero/tablero.js\"></script>"));
        // The pattern is tied to the logout form's action, so a token from any other form on the
        // page is not picked up by mistake.
        const QByteArray token = QRegularExpression(QStringLiteral("action=\"/tablero/salir\"><input type=\"hidden\" name=\"t\" value=\"([0-9a-f]+)\""))
                                     .match(QString::fromUtf8(pagina.cuerpo)).captured(1).toLatin1();
        QVERIFY(!token.isEmpty());

        // First an empty token, then one of the right kind of characters but the wrong value. The
        // 200 after them shows that a refused logout leaves the session alive.
        QCOMPARE(enviar(puerto(), post("/tablero/salir", "t=", sesion)).estado, 403);
        QCOMPARE(enviar(puerto(), post("/tablero/salir", "t=" + QByteArray(64, 'a'), sesion)).estado, 403);
        QCOMPARE(enviar(puerto(), get("/tablero/datos?j=A1", sesion)).estado, 200);
        QCOMPARE(enviar(puerto(), post("/tablero/salir", "t=" + token, sesion)).estado, 303);
        // The same cookie, still sent by the client, is worth nothing after the logout: the
        // session ends on the server and not just in the browser.
        QCOMPARE(enviar(puerto(), get("/tablero/datos?j=A1", sesion)).estado, 401);

        // Expired: the row says so.
        const QByteArray otra = sesionDe(QStringLiteral("jefe"), diapequeno::claveJefe);
        QCOMPARE(enviar(puerto(), get("/tablero/datos?j=A1", otra)).estado, 200);
        // Moves the expiry into the past instead of waiting for it. The 200 just before shows that
        // the session was good until this change.
        QVERIFY(escribir(servidor->rutaBase(), QStringLiteral("UPDATE sesiones_tablero SET vence = 0")));
        QCOMPARE(enviar(puerto(), get("/tablero/datos?j=A1", otra)).estado, 401);

        // A dashboard login binds no address: this one had none before and has none after,
        // and the console's scripts still refuse it.
        QCOMPARE(diapequeno::filas(*servidor, QStringLiteral("direcciones")), 0);
        QCOMPARE(servidor->pedir(QStringLiteral("bancasactivas.php")), QByteArray());
        // Each login and the logout are records of the audit trail, with the client.
        const AlmacenServidor base(servidor->rutaBase());
        // Two entries, one for each login of this test. The logout count below stays at 1 because
        // a session that expires leaves no tablero_salida record.
        QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM bitacora WHERE accion = "
                                           "'tablero_entrada' AND cuenta = 'jefe' AND direccion = '127.0.0.1'")).toInt(), 2);
        QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM bitacora WHERE accion = "
                                           "'tablero_salida' AND cuenta = 'jefe'")).toInt(), 1);
        // Dashboard logins are recorded under their own action and must not appear as console
        // logins.
        QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM bitacora WHERE accion = 'login'")).toInt(), 0);
    }

    // Rights are read again on every request: a game outside the account's list, and an
    // account whose monitor right was taken away after it logged in.
    void derechos()
    {
        const QByteArray sesion = sesionDe(QStringLiteral("limitado"), diapequeno::claveLimitado);
        QCOMPARE(enviar(puerto(), get("/tablero/datos?j=T3", sesion)).estado, 200);
        QCOMPARE(enviar(puerto(), get("/tablero/datos?j=A1", sesion)).estado, 403);
        QCOMPARE(enviar(puerto(), get("/tablero/?j=A1", sesion)).estado, 403);
        QVERIFY(escribir(servidor->rutaBase(), QStringLiteral("UPDATE usuarios SET permisos = '22' WHERE login = 'limitado'")));
        // One cookie serves the whole test, so the change from 200 to 401 comes from the account's
        // new rights alone. It is 401 and not the 403 of a forbidden game: the session itself no
        // longer counts. A new login with the right password then gets 403.
        QCOMPARE(enviar(puerto(), get("/tablero/datos?j=T3", sesion)).estado, 401);
        QCOMPARE(entrar(QStringLiteral("limitado"), diapequeno::claveLimitado).estado, 403);
    }

    // Failed logins stop an account for a while (the right password too), and an address
    // trying many accounts.
    void frenado()
    {
        // Five failures are still answered 401; the sixth attempt gets 429 even with the right
        // password.
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(entrar(QStringLiteral("jefe"), QStringLiteral("mala")).estado, 401);
        }
        QCOMPARE(entrar(QStringLiteral("jefe"), diapequeno::claveJefe).estado, 429);
        QVERIFY(diapequeno::filas(*servidor, QStringLiteral("bitacora"),
                                  QStringLiteral("accion = 'login_fallido' AND cuenta = 'jefe'")) >= 1);
        // Another account from another address is not held back by them.
        QCOMPARE(entrar(QStringLiteral("limitado"), diapequeno::claveLimitado, "127.0.0.2").estado, 303);
        // Twenty different accounts with one failure each, so none comes near the five that stop
        // an account. The 429 that follows can only come from the count for the address, as
        // limitado has just logged in from 127.0.0.2.
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(entrar(QStringLiteral("nadie%1").arg(i), QStringLiteral("mala"), "127.0.0.3").estado, 401);
        }
        QCOMPARE(entrar(QStringLiteral("limitado"), diapequeno::claveLimitado, "127.0.0.3").estado, 429);
    }

    // The riskiest numbers carry their share of the limit that governs them, the most
    // specific one winning.
    void riesgoConSuLimite()
    {
        const QByteArray sesion = sesionDe(QStringLiteral("jefe"), diapequeno::claveJefe);
        const QByteArray ruta = "/tablero/datos?f=" + ayer.toLatin1() + "&j=A1&s=S1";
        // Asks the server again on every call and keys the rows by their first cell, the number,
        // so the same number can be compared before and after the limits are written.
        const auto riesgo = [&] {
            QMap<QString, QStringList> v;
            const QJsonObject json = QJsonDocument::fromJson(enviar(puerto(), get(ruta, sesion)).cuerpo).object();
            for (const QJsonValue& f : json.value(QStringLiteral("riesgo")).toArray()) {
                const QStringList t = textos(f.toArray());
                v.insert(t.value(0), t);
            }
            return v;
        };
        const QMap<QString, QStringList> antes = riesgo();
        QVERIFY(!antes.isEmpty());
        const QString numero = antes.firstKey();
        QCOMPARE(antes[numero].last(), QStringLiteral("sin límite"));
        // Twice the liability shown: half the limit; a general limit of the game gives way.
        const qint64 centimos = qRound64(QLocale::c().toDouble(QString(antes[numero].value(3)).remove(QLatin1Char(','))) * 100.0);
        // The text "1,234.50" loses its comma and becomes 123450 cents, rounded because the
        // product of a double may fall just short of it. A text that does not parse gives 0 and
        // stops here, before it turns into a limit of 0.
        QVERIFY(centimos > 0);
        // With a liability of 123450 the number's own limit is 246900, so its share is 50.0 %. If
        // the game's general limit of 1 governed it instead, the share would be enormous.
        QVERIFY(escribir(servidor->rutaBase(),
                         QStringLiteral("INSERT INTO limites (juego, sorteo, numero, limite) VALUES "
                                        "('A1', '', '', 1), ('A1', 'S1', '%1', %2)")
                             .arg(numero)
                             .arg(2 * centimos)));
        const QMap<QString, QStringList> despues = riesgo();
        QCOMPARE(despues[numero].last(), QStringLiteral("50.0 %"));
        // The other numbers have no limit of their own, so the general one must now govern them
        // and none may still read "sin límite".
        for (auto it = despues.cbegin(); it != despues.cend(); ++it) {
            if (it.key() != numero) {
                QVERIFY2(it.value().last() != QStringLiteral("sin límite"), qPrintable(it.key()));
            }
        }
    }

    // The live update: the same cursor is answered without figures, a new play moves it.
    void cursor()
    {
        const QByteArray sesion = sesionDe(QStringLiteral("jefe"), diapequeno::claveJefe);
        const Respuesta primera = enviar(puerto(), get("/tablero/datos?j=A1", sesion));
        const QString c = QJsonDocument::fromJson(primera.cuerpo).object().value(QStringLiteral("cursor")).toString();
        QVERIFY(!c.isEmpty());
        // The cursor is sent back exactly as received; encoding it keeps any special character in
        // it from breaking the query.
        const QByteArray igual = "/tablero/datos?j=A1&c=" + QUrl::toPercentEncoding(c);
        // The default of true makes a missing field or an unreadable reply fail the test; with the
        // usual default of false it would pass as "no changes".
        QCOMPARE(QJsonDocument::fromJson(enviar(puerto(), get(igual, sesion)).cuerpo).object().value(QStringLiteral("cambios")).toBool(true), false);
        // The play is written straight to the database, past the server, so the cursor has to
        // follow the stored data and not just what the server itself has done. Its date is today,
        // which the request, having no f, must cover.
        QVERIFY(escribir(servidor->rutaBase(), QStringLiteral("INSERT INTO jugadas (id, fecha, hora, banca, parte2, parte3, parte4, ticket, "
                                  "juego, sorteo, numero, monto) VALUES (50, '%1', '11:00:00', 'B1', '01', "
                                  "'001', '01', '9', 'A1', 'S1', '02', 700)").arg(hoy)));
        // Same request with the old cursor: now it must bring figures and a different cursor for
        // the client's next question.
        const QJsonObject nueva = QJsonDocument::fromJson(enviar(puerto(), get(igual, sesion)).cuerpo).object();
        QVERIFY(nueva.value(QStringLiteral("cambios")).toBool());
        QVERIFY(nueva.value(QStringLiteral("cursor")).toString() != c);
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(tst_servidor_tablero)
#include "tst_servidor_tablero.moc"
