/*
 * Turns a request under /tablero/ into a reply: the login form, the dashboard page, its JSON or a
 * static file. atender picks the handler by method and path; a POST can only log in or out, while
 * the page and the JSON first need a session whose account may see the monitor. Both then pass
 * through elegir, which holds the query to the account's games, before the day's figures are
 * computed. Login uses two cookies: a short-lived one that ties the form to the browser, and the
 * session's own, which replaces it on success.
 */
#include "tablero/tablero.h"

#include "bitacora.h"
#include "consulta.h"
#include "derechos.h"
#include "reloj.h"
#include "scripts.h"
#include "tablero/cifras.h"
#include "tablero/paginas.h"
#include "tablero/sesiones.h"


namespace tablero {

namespace {

// The closing slash matters in esRuta: without it "/tableros" would be taken as ours.
const std::string prefijo = "/tablero/";
const char* const cookieSesion = "tablero_sesion";
// Lives only while the login form is open and holds the same token as the form's hidden field.
const char* const cookiePrevia = "tablero_previo";

// No inline script or style anywhere: only our own two files.
const std::string cabecerasComunes =
    "Content-Security-Policy: default-src 'none'; script-src 'self'; style-src 'self'; "
    "img-src 'self'; connect-src 'self'; form-action 'self'; frame-ancestors 'none'; "
    "base-uri 'none'\r\n"
    "X-Content-Type-Options: nosniff\r\n"
    "Referrer-Policy: no-referrer\r\n"
    "Cache-Control: no-store\r\n";

// Each reply is built here, so all of them carry the common headers. Extra headers in mas are
// appended as raw text, so each one must end in "\r\n" or it would run into the next.
RespuestaHttp respuesta(int estado, const QByteArray& cuerpo, const char* tipo,
                        const std::string& mas = std::string())
{
    RespuestaHttp r;
    r.estado = estado;
    r.cuerpo = std::make_shared<const QByteArray>(cuerpo);
    r.tipo = tipo;
    r.cabeceras = cabecerasComunes + mas;
    return r;
}

RespuestaHttp html(int estado, const QByteArray& cuerpo, const std::string& mas = std::string())
{
    return respuesta(estado, cuerpo, "text/html; charset=utf-8", mas);
}

RespuestaHttp aviso(int estado, const QString& titulo, const QString& texto)
{
    return html(estado, paginaAviso(titulo, texto));
}

// Status 303 makes the browser fetch the start page with GET, so reloading after a login or logout
// does not send the form again.
RespuestaHttp aInicio(const std::string& mas = std::string())
{
    return html(303, QByteArray(), "Location: /tablero/\r\n" + mas);
}

// Compares the name together with its "=", so a cookie whose name merely begins the same is not
// taken. From "a=1; tablero_sesion=xyz" it returns "xyz"; the first match wins, and a missing
// cookie gives a null string.
QString leerCookie(const PeticionHttp& p, const char* nombre)
{
    const QString buscada = QLatin1String(nombre) + QLatin1Char('=');
    for (const QString& parte : QString::fromLatin1(p.cookie.c_str()).split(QLatin1Char(';'))) {
        const QString t = parte.trimmed();
        if (t.startsWith(buscada)) {
            return t.mid(buscada.size());
        }
    }
    return QString();
}

// Max-Age=0 makes the browser drop the cookie, provided name and path are those it was set with.
// Secure is added only for HTTPS, because a browser would not send such a cookie back over plain
// HTTP. The value is written unescaped, so it must hold no semicolon or line break.
std::string cookie(const char* nombre, const QString& valor, bool seguro, qint64 segundos)
{
    return std::string("Set-Cookie: ") + nombre + "=" + valor.toStdString() +
           "; Path=/tablero/; HttpOnly; SameSite=Strict; Max-Age=" + std::to_string(segundos) +
           (seguro ? "; Secure" : "") + "\r\n";
}

bool esBucle(const std::string& direccion)
{
    // rfind with position 0 can match only at the start, so this is a prefix test that does not
    // search the rest of the text.
    const auto empieza = [&](const char* p) { return direccion.rfind(p, 0) == 0; };
    return empieza("127.") || empieza("::ffff:127.") || direccion == "::1";
}

// Looks at the connection's own address, not at a forwarded header. The match is on text, so a
// proxy must be listed in the form in which the connection reports it.
bool porProxy(const PeticionHttp& p, const Ajustes& a)
{
    return a.proxies.contains(QString::fromStdString(p.direccion));
}

// Served behind TLS: only a trusted proxy's word counts.
bool cifrado(const PeticionHttp& p, const Ajustes& a)
{
    return porProxy(p, a) && QString::fromStdString(p.protocoloReenviado).trimmed().toLower() ==
                                 QLatin1String("https");
}

// The address used for the failed-login brake and the audit trail. It applies the same proxy list
// as cifrado, so both believe the same machines.
QString direccionCliente(const PeticionHttp& p, const Ajustes& a)
{
    derechos::Vinculos v;
    v.proxies = a.proxies;
    return derechos::direccionCliente(v, QString::fromStdString(p.direccion),
                                      QString::fromStdString(p.reenviadoPor));
}

std::optional<Consulta> leerFormulario(const PeticionHttp& p)
{
    // Only the part before ";" is compared, so a type with "; charset=UTF-8" after it is still
    // accepted.
    if (QString::fromStdString(p.tipoContenido).section(QLatin1Char(';'), 0, 0).trimmed().toLower() !=
        QLatin1String("application/x-www-form-urlencoded")) {
        return std::nullopt;
    }
    std::string cuerpo = p.cuerpo;
    // A form writes a space as "+"; the query reader takes only "%20".
    std::string limpio;
    // Done before decoding, so a real plus sign survives: "a+b%2Bc" becomes "a%20b%2Bc" and is
    // read as "a b+c".
    for (const char c : cuerpo) {
        if (c == '+') {
            limpio += "%20";
        } else {
            limpio += c;
        }
    }
    return leerConsulta(limpio);
}

// "root" counts only as the first entry, code 21 anywhere. Entries are compared untrimmed: "11,21"
// passes, while "13,root" and " 21" do not.
bool tieneMonitor(const QString& permisos)
{
    const QStringList lista = permisos.split(QLatin1Char(','));
    return (!lista.isEmpty() && lista.first() == QLatin1String("root")) ||
           lista.contains(QStringLiteral("21"));
}

// Keeps the order of juegosActivos; elegir takes the first game here as the default.
QVector<Juego> juegosDe(const Sesion& s)
{
    const QStringList suyos = s.juegos.split(QLatin1Char(','));
    QVector<Juego> v;
    for (const Juego& j : juegosActivos()) {
        if (juegoPermitido(suyos, j.codigo)) {
            v.push_back(j);
        }
    }
    return v;
}

// Puts one fresh token in both the form and the cookie, for entrar to compare. Showing the page
// again overwrites the cookie, so a form left open in another tab stops matching.
RespuestaHttp paginaEntrar(bool seguro, const QString& avisoTexto, int estado = 200)
{
    const QString token = aleatorio(32);
    return html(estado, paginaEntrada(token, avisoTexto), cookie(cookiePrevia, token, seguro, 3600));
}

// The checks run from cheap to costly: form token, transport, brake, password, monitor right,
// session. The password is not looked at until the first three have passed.
RespuestaHttp entrar(const PeticionHttp& p, const Ajustes& a)
{
    const auto f = leerFormulario(p);
    if (!f || !mismoToken(f->valor(QStringLiteral("t")), leerCookie(p, cookiePrevia))) {
        return aviso(403, QStringLiteral("Solicitud rechazada"),
                     QStringLiteral("El formulario venció o no es de este tablero. Vuelva a intentarlo."));
    }
    // A trusted proxy's word decides (it may sit on this machine and carry anyone);
    // without one, only a browser on this machine may send a password in clear.
    const bool seguro = cifrado(p, a);
    if (!seguro && (porProxy(p, a) || !esBucle(p.direccion))) {
        return paginaEntrar(false, QStringLiteral("Entre por HTTPS: la clave no viaja sin cifrar."), 403);
    }
    const QString login = f->valor(QStringLiteral("u"));
    const QString direccion = direccionCliente(p, a);
    if (frenado(login, direccion)) {
        return paginaEntrar(seguro, QStringLiteral("Demasiados intentos fallidos. Espere unos minutos."), 429);
    }
    // The console's own check of the password; the address gains no rights from it.
    const auto lineas = comprobarLogin(login, f->valor(QStringLiteral("p")));
    // A check that could not be made is not the user's mistake, so it is not counted as a failed
    // attempt.
    if (!lineas) {
        return paginaEntrar(seguro, QStringLiteral("El servidor no pudo comprobar la cuenta."), 503);
    }
    // A reply under five lines means the login was refused. The test also guards the read of the
    // fourth line, the permissions, further down.
    if (lineas->size() < 5) {
        anotarFallo(login, direccion);
        return paginaEntrar(seguro, QStringLiteral("Usuario o clave incorrectos."), 401);
    }
    // Noted before the monitor right is tested: the password was correct even if the account may
    // not come in.
    anotarExito(login);
    if (!tieneMonitor(lineas->at(3))) {
        return paginaEntrar(seguro, QStringLiteral("La cuenta no tiene acceso al monitor."), 403);
    }
    QString id, csrf;
    if (!abrirSesion(login, &id, &csrf)) {
        return paginaEntrar(seguro, QStringLiteral("El servidor no pudo abrir la sesión."), 503);
    }
    return aInicio(cookie(cookieSesion, id, seguro, duracionSesion) +
                   cookie(cookiePrevia, QString(), seguro, 0));
}

RespuestaHttp salir(const PeticionHttp& p, const Ajustes& a)
{
    const QString id = leerCookie(p, cookieSesion);
    // The form's token is compared with the one stored in the session, so another site cannot log
    // the user out with a forged form.
    const auto s = buscarSesion(id);
    const auto f = leerFormulario(p);
    if (!s || !f || !mismoToken(f->valor(QStringLiteral("t")), s->csrf)) {
        return aviso(403, QStringLiteral("Solicitud rechazada"),
                     QStringLiteral("Falta la comprobación del formulario."));
    }
    // The cookie is cleared only once the session is closed; after a failure the browser still has
    // it and can send the form again.
    if (!cerrarSesion(id, s->login)) {
        return aviso(503, QStringLiteral("Sin datos"), QStringLiteral("El servidor no pudo cerrar la sesión."));
    }
    return aInicio(cookie(cookieSesion, QString(), cifrado(p, a), 0));
}

struct Eleccion {
    QDate fecha;
    QString juego;
    QString sorteo;
    QString cursor;
};

// The query's date, game and draw; nullopt when unreadable. The game must be one of
// the account's, or none (the first of them is used).
std::optional<Eleccion> elegir(const PeticionHttp& p, const QVector<Juego>& juegos, bool* ajeno)
{
    *ajeno = false;
    const auto c = leerConsulta(p.consulta);
    if (!c) {
        return std::nullopt;
    }
    Eleccion e;
    e.fecha = reloj::hoy();
    // A missing date and an empty one both mean today; one that is present but unreadable is an
    // error, not today.
    if (c->tiene(QStringLiteral("f")) && !c->valor(QStringLiteral("f")).isEmpty()) {
        const auto f = c->fecha(QStringLiteral("f"));
        if (!f) {
            return std::nullopt;
        }
        e.fecha = *f;
    }
    e.juego = c->valor(QStringLiteral("j"));
    if (e.juego.isEmpty()) {
        if (juegos.isEmpty()) {
            *ajeno = true;
            // An account with no games gets the "no access" answer, not the "bad query" one; the
            // callers tell 403 from 400 by this flag.
            return std::nullopt;
        }
        e.juego = juegos.first().codigo;
    }
    const bool suyo = std::any_of(juegos.cbegin(), juegos.cend(),
                                  [&](const Juego& j) { return j.codigo == e.juego; });
    if (!suyo) {
        *ajeno = true;
        return std::nullopt;
    }
    e.sorteo = c->valor(QStringLiteral("s"));
    e.cursor = c->valor(QStringLiteral("c"));
    // Bounds the two free texts before they go any further: a draw of 32 characters passes, one of
    // 33 does not.
    if (e.sorteo.size() > 32 || e.cursor.size() > 256) {
        return std::nullopt;
    }
    return e;
}

RespuestaHttp panel(const PeticionHttp& p, const Sesion& s)
{
    DatosPanel d;
    d.login = s.login;
    d.csrf = s.csrf;
    d.juegos = juegosDe(s);
    bool ajeno = false;
    const auto e = elegir(p, d.juegos, &ajeno);
    if (!e) {
        return ajeno ? aviso(403, QStringLiteral("Sin acceso"),
                             QStringLiteral("Esta cuenta no puede ver ese juego."))
                     : aviso(400, QStringLiteral("Consulta inválida"),
                             QStringLiteral("La fecha o el juego no se entienden."));
    }
    // The cursor is read before the figures. A play arriving between the two leaves an older
    // cursor with newer figures, so the next poll merely computes again; in the opposite order
    // that play could be taken as already shown.
    const auto cur = cursor(e->fecha, e->juego);
    const auto dia = cur ? calcular(e->fecha, e->juego, e->sorteo) : std::nullopt;
    if (!dia) {
        return aviso(503, QStringLiteral("Sin datos"), QStringLiteral("El servidor no pudo leer la base."));
    }
    d.dia = *dia;
    d.cursor = *cur;
    return html(200, paginaPanel(d));
}

// The JSON twin of panel, polled by the page. Errors carry an empty object and the status code,
// not an HTML notice.
RespuestaHttp datos(const PeticionHttp& p, const Sesion& s)
{
    bool ajeno = false;
    const auto e = elegir(p, juegosDe(s), &ajeno);
    if (!e) {
        return respuesta(ajeno ? 403 : 400, QByteArrayLiteral("{}"), "application/json");
    }
    const auto cur = cursor(e->fecha, e->juego);
    if (!cur) {
        return respuesta(503, QByteArrayLiteral("{}"), "application/json");
    }
    // Nothing changed: no work over the day's plays.
    if (e->cursor == *cur) {
        return respuesta(200, jsonSinCambios(*cur), "application/json");
    }
    const auto dia = calcular(e->fecha, e->juego, e->sorteo);
    if (!dia) {
        return respuesta(503, QByteArrayLiteral("{}"), "application/json");
    }
    return respuesta(200, json(*dia, *cur), "application/json");
}

} // namespace

bool esRuta(const std::string& ruta)
{
    return ruta == "/tablero" || ruta.compare(0, prefijo.size(), prefijo) == 0;
}

// Static files are answered before the session is looked up, so they load for a browser that has
// not logged in yet.
RespuestaHttp atender(const PeticionHttp& p, const Ajustes& a)
{
    const bool post = p.metodo == "POST";
    if (post) {
        // Records of the audit trail name the client; no account is bound to it here.
        bitacora::fijarPeticion(direccionCliente(p, a), false);
        if (p.ruta == "/tablero/entrar") {
            return entrar(p, a);
        }
        if (p.ruta == "/tablero/salir") {
            return salir(p, a);
        }
        return aviso(405, QStringLiteral("Método no permitido"), QStringLiteral("Solo lectura."));
    }
    if (p.ruta == "/tablero/tablero.js") {
        return respuesta(200, guion(), "text/javascript; charset=utf-8");
    }
    if (p.ruta == "/tablero/tablero.css") {
        return respuesta(200, estilo(), "text/css; charset=utf-8");
    }
    if (p.ruta == "/tablero/icono.svg") {
        return respuesta(200, icono(), "image/svg+xml");
    }
    // Opening the login or logout address by hand only leads to the start page; the actions
    // themselves need a POST.
    if (p.ruta == "/tablero" || p.ruta == "/tablero/entrar" || p.ruta == "/tablero/salir") {
        return aInicio();
    }
    const bool inicio = p.ruta == "/tablero/";
    if (!inicio && p.ruta != "/tablero/datos") {
        return aviso(404, QStringLiteral("No encontrado"), QStringLiteral("Esa página no existe."));
    }
    // Every request checks the session and the account's rights as they are now.
    const auto s = buscarSesion(leerCookie(p, cookieSesion));
    if (!s || !tieneMonitor(s->permisos)) {
        // Without a valid session the page turns into the login form, while the JSON answers 401
        // so that its caller is not handed HTML.
        if (inicio) {
            return paginaEntrar(cifrado(p, a), QString());
        }
        return respuesta(401, QByteArrayLiteral("{}"), "application/json");
    }
    return inicio ? panel(p, *s) : datos(p, *s);
}

} // namespace tablero
