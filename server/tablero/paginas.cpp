/*
 * Turns summed figures into the dashboard's HTML pages and JSON answers. vista() formats the
 * figures into rows of cells once, and both paginaPanel() and json() start from it, so a full page
 * and an update carry the same texts, classes and links. Cells hold plain text until celdaHtml()
 * or celdasJson() escapes them for their own format, so escaping earlier would show up doubled.
 * Finished fragments are joined with + or put in by one arg() call with several values, because
 * they may contain percent signs that a later arg() would take for place markers.
 */
#include "tablero/paginas.h"

#include <QUrlQuery>

namespace tablero {

namespace {

// The form an HTML date field requires for its value; the draw links use the same one for f.
const QString formatoFecha = QStringLiteral("yyyy-MM-dd");

// Everything up to the closing head tag. The caller adds the body and closes the html element.
QString inicio(const QString& titulo)
{
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"es\"><head><meta charset=\"utf-8\">"
                          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                          "<title>%1</title><link rel=\"stylesheet\" href=\"/tablero/tablero.css\">"
                          "<link rel=\"icon\" href=\"/tablero/icono.svg\">"
                          "</head>")
        .arg(escaparHtml(titulo));
}

// The text is escaped before the link is wrapped around it, otherwise the anchor tag itself would
// be escaped. The tag name is a parameter because the day's figures use dd instead of td.
QString celdaHtml(const Celda& c, const char* etiqueta = "td")
{
    QString texto = escaparHtml(c.texto);
    if (!c.enlace.isEmpty()) {
        texto = QStringLiteral("<a href=\"%1\">%2</a>").arg(escaparHtml(c.enlace), texto);
    }
    const QString clase =
        c.clase.isEmpty() ? QString() : QStringLiteral(" class=\"%1\"").arg(escaparHtml(c.clase));
    // All three values go in with one call: an encoded link may hold something like %2F, whose %2
    // would be replaced by a second arg().
    return QStringLiteral("<%1%2>%3</%1>").arg(QLatin1String(etiqueta), clase, texto);
}

QString filasHtml(const QVector<Fila>& filas)
{
    QString s;
    for (const Fila& f : filas) {
        s += QStringLiteral("<tr>");
        for (const Celda& c : f) {
            s += celdaHtml(c);
        }
        s += QStringLiteral("</tr>");
    }
    return s;
}

// The id is written as given, so it must be plain text fit for an attribute; the callers pass
// fixed words.
QString tabla(const QString& id, const QString& titulo, const QStringList& columnas,
              const QVector<Fila>& filas)
{
    QString s = QStringLiteral("<section><h2>%1</h2><div class=\"desplazable\"><table><thead><tr>")
                    .arg(escaparHtml(titulo));
    for (int i = 0; i < columnas.size(); ++i) {
        // A heading is aligned like its column by looking at the class of the first row's cell;
        // "numero negativo" matches too. With no rows every heading stays plain.
        const bool numero = !filas.isEmpty() && i < filas.first().size() &&
                            filas.first().at(i).clase.contains(QLatin1String("numero"));
        s += QStringLiteral("<th%1>%2</th>")
                 .arg(numero ? QStringLiteral(" class=\"numero\"") : QString(),
                      escaparHtml(columnas.at(i)));
    }
    // The rows are appended after arg() has run, so percent signs in their text and links are left
    // alone.
    s += QStringLiteral("</tr></thead><tbody id=\"%1\">").arg(id) + filasHtml(filas) +
         QStringLiteral("</tbody></table></div></section>");
    return s;
}

// A loss keeps the "numero" class and gains "negativo", so both styles apply to it.
Celda cifra(double v)
{
    return Celda{dinero(v), v < 0 ? QStringLiteral("numero negativo") : QStringLiteral("numero"), {}};
}

// The order must stay that of cincoTitulos in paginaPanel(), since values and headings are matched
// only by position.
Fila cinco(const Cifras& c)
{
    return {cifra(c.bruta), cifra(c.comision), cifra(c.neta), cifra(c.premios), cifra(c.utilidad)};
}

// Keeps the date and game of the figures on show and changes only the draw. The ampersands are
// still bare here; celdaHtml() or celdasJson() escapes them.
QString enlaceSorteo(const CifrasDia& d, const QString& sorteo)
{
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("f"), d.fecha.toString(formatoFecha));
    q.addQueryItem(QStringLiteral("j"), d.juego);
    q.addQueryItem(QStringLiteral("s"), sorteo);
    return QStringLiteral("/tablero/?") + q.toString(QUrl::FullyEncoded);
}

// A cell is an array of three strings, always text, class and link in that order; an absent class
// or link is sent as an empty string, so positions never shift.
QString celdasJson(const Fila& f)
{
    QStringList partes;
    for (const Celda& c : f) {
        partes << QStringLiteral("[\"%1\",\"%2\",\"%3\"]")
                      .arg(escaparJson(c.texto), escaparJson(c.clase), escaparJson(c.enlace));
    }
    return QLatin1Char('[') + partes.join(QLatin1Char(',')) + QLatin1Char(']');
}

QString filasJson(const QVector<Fila>& filas)
{
    QStringList partes;
    for (const Fila& f : filas) {
        partes << celdasJson(f);
    }
    return QLatin1Char('[') + partes.join(QLatin1Char(',')) + QLatin1Char(']');
}

// Falls back to the code when no draw matches, as for a game without draws, where the code is
// empty too.
QString nombreSorteo(const CifrasDia& d)
{
    for (const CifrasSorteo& s : d.sorteos) {
        if (s.codigo == d.sorteo) {
            return s.cifras.nombre;
        }
    }
    return d.sorteo;
}

} // namespace

QString escaparHtml(const QString& texto)
{
    // toHtmlEscaped() leaves the apostrophe as it is. It is replaced afterwards, because the
    // ampersand of "&#39;" would be escaped again if it went in first.
    QString s = texto.toHtmlEscaped();
    return s.replace(QLatin1Char('\''), QLatin1String("&#39;"));
}

// Returns only the inside of a JSON string; the caller writes the quotes around it.
QString escaparJson(const QString& texto)
{
    QString s;
    s.reserve(texto.size());
    for (const QChar c : texto) {
        const ushort u = c.unicode();
        // "<", ">" and "&" as escapes too: the text can never close a tag anywhere.
        if (u < 0x20 || c == QLatin1Char('"') || c == QLatin1Char('\\') || c == QLatin1Char('<') ||
            c == QLatin1Char('>') || c == QLatin1Char('&') || u == 0x2028 || u == 0x2029) {
            s += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        } else {
            s += c;
        }
    }
    return s;
}

QString dinero(double valor)
{
    // The sign is taken off first, so that commas are placed by counting digits only and -100 does
    // not turn into "-,100".
    QString s = QString::number(std::abs(valor), 'f', 2);
    const int punto = s.indexOf(QLatin1Char('.'));
    // Goes left from the point in steps of three: "1234567.50" gets a comma at 4 and then at 1,
    // giving "1,234,567.50". Stopping at 0 avoids a comma before the first digit.
    for (int i = punto - 3; i > 0; i -= 3) {
        s.insert(i, QLatin1Char(','));
    }
    return valor < 0 ? QLatin1Char('-') + s : s;
}

QString entero(qint64 valor)
{
    QString s = QString::number(std::abs(valor));
    // The same grouping as dinero(), counted from the end of the text because there is no decimal
    // point.
    for (int i = s.size() - 3; i > 0; i -= 3) {
        s.insert(i, QLatin1Char(','));
    }
    return valor < 0 ? QLatin1Char('-') + s : s;
}

// The cells of each row must match the headings paginaPanel() gives its table, in number and
// order: a draw has its name, its plays, the five figures and the winner, eight in all.
Vista vista(const CifrasDia& d)
{
    Vista v;
    for (const CifrasSorteo& s : d.sorteos) {
        Fila f{Celda{s.cifras.nombre, s.codigo == d.sorteo ? QStringLiteral("elegido") : QString(),
                     enlaceSorteo(d, s.codigo)},
               Celda{entero(s.cifras.jugadas), QStringLiteral("numero"), {}}};
        f += cinco(s.cifras);
        // Without a result the cell is still added, empty, so the row keeps its eight columns.
        f += Celda{s.conResultado ? s.ganador + QStringLiteral(" ") + s.animal : QString(), {}, {}};
        v.sorteos.push_back(f);
    }
    for (const Cifras& b : d.bancas) {
        Fila f{Celda{b.nombre, {}, {}}};
        f += cinco(b);
        v.bancas.push_back(f);
    }
    for (const RiesgoNumero& r : d.riesgo) {
        QString parte = QStringLiteral("sin límite");
        QString clase = QStringLiteral("numero");
        // A missing or zero limit shows "sin límite", which also avoids dividing by zero. A risk
        // of 1500 against a limit of 2000 shows "75.0 %"; from 100 percent on the cell is marked
        // like a loss.
        if (r.limite && *r.limite > 0) {
            const double p = 100.0 * r.riesgo / *r.limite;
            parte = QString::number(p, 'f', 1) + QStringLiteral(" %");
            if (p >= 100.0) {
                clase += QStringLiteral(" negativo");
            }
        }
        v.riesgo.push_back({Celda{r.numero, {}, {}}, Celda{r.animal, {}, {}}, cifra(r.monto),
                            cifra(r.riesgo), Celda{parte, clase, {}}});
    }
    v.general = cinco(d.general);
    return v;
}

// The token travels in the hidden field t and comes back with the login form. An empty aviso
// leaves out the notice paragraph altogether.
QByteArray paginaEntrada(const QString& token, const QString& aviso)
{
    QString s = inicio(QStringLiteral("Solvira · Entrar")) +
                QStringLiteral("<body class=\"entrada\"><main><h1>Solvira</h1>"
                               "<p>Tablero de ventas (solo lectura)</p>");
    if (!aviso.isEmpty()) {
        s += QStringLiteral("<p class=\"aviso\" id=\"aviso\">%1</p>").arg(escaparHtml(aviso));
    }
    s += QStringLiteral(
             "<form method=\"post\" action=\"/tablero/entrar\">"
             "<label>Usuario <input name=\"u\" id=\"usuario\" autocomplete=\"username\" "
             "maxlength=\"64\" required></label>"
             "<label>Clave <input name=\"p\" id=\"clave\" type=\"password\" "
             "autocomplete=\"current-password\" maxlength=\"256\" required></label>"
             "<input type=\"hidden\" name=\"t\" value=\"%1\">"
             "<button type=\"submit\" id=\"entrar\">Entrar</button></form></main></body></html>\n")
             .arg(escaparHtml(token));
    return s.toUtf8();
}

QByteArray paginaAviso(const QString& titulo, const QString& texto)
{
    // arg() applies only to the second literal, not to the head, which already contains the
    // escaped title.
    return (inicio(titulo) +
            QStringLiteral("<body class=\"entrada\"><main><h1>%1</h1><p class=\"aviso\" id=\"aviso\">%2"
                           "</p><p><a href=\"/tablero/\">Volver</a></p></main></body></html>\n")
                .arg(escaparHtml(titulo), escaparHtml(texto)))
        .toUtf8();
}

QByteArray paginaPanel(const DatosPanel& d)
{
    const CifrasDia& dia = d.dia;
    const Vista v = vista(dia);
    QString s = inicio(QStringLiteral("Solvira · Tablero"));
    // The body carries the date, game, draw and cursor these figures belong to, where the linked
    // script can read them.
    s += QStringLiteral("<body data-f=\"%1\" data-j=\"%2\" data-s=\"%3\" data-cursor=\"%4\">")
             .arg(escaparHtml(dia.fecha.toString(formatoFecha)), escaparHtml(dia.juego),
                  escaparHtml(dia.sorteo), escaparHtml(d.cursor));
    // Leaving is a POST with the token in t, so following a plain link does not send it.
    s += QStringLiteral("<header><h1>Solvira</h1><span class=\"cuenta\">%1</span>"
                        "<form method=\"post\" action=\"/tablero/salir\">"
                        "<input type=\"hidden\" name=\"t\" value=\"%2\">"
                        "<button type=\"submit\" id=\"salir\">Salir</button></form></header>")
             .arg(escaparHtml(d.login), escaparHtml(d.csrf));
    // The filter sends f and j but no s, so a draw chosen before is not carried over to another
    // date or game.
    s += QStringLiteral("<form class=\"filtro\" method=\"get\" action=\"/tablero/\">"
                        "<label>Fecha <input type=\"date\" name=\"f\" value=\"%1\"></label>"
                        "<label>Juego <select name=\"j\" id=\"juego\">")
             .arg(escaparHtml(dia.fecha.toString(formatoFecha)));
    for (const Juego& j : d.juegos) {
        // If the game shown is not in d.juegos no option is marked, and the browser then displays
        // the first one.
        s += QStringLiteral("<option value=\"%1\"%2>%3</option>")
                 .arg(escaparHtml(j.codigo),
                      j.codigo == dia.juego ? QStringLiteral(" selected") : QString(),
                      escaparHtml(j.nombre));
    }
    s += QStringLiteral("</select></label><button type=\"submit\">Ver</button></form>");
    s += QStringLiteral("<p class=\"estado\">Juego <strong id=\"nombre-juego\">%1</strong> · "
                        "sorteo elegido <strong id=\"nombre-sorteo\">%2</strong> · "
                        "<span id=\"actualizado\">al día</span></p>")
             .arg(escaparHtml(dia.nombreJuego), escaparHtml(nombreSorteo(dia)));
    const QStringList cincoTitulos{QStringLiteral("Venta bruta"), QStringLiteral("Comisión"),
                                   QStringLiteral("Venta neta"), QStringLiteral("Premios"),
                                   QStringLiteral("Utilidad")};
    s += QStringLiteral("<section><h2>General del día</h2><dl class=\"general\" id=\"general\">");
    // Pairs headings and figures by position; the double bound keeps both lists within range
    // should one of them change length.
    for (int i = 0; i < cincoTitulos.size() && i < v.general.size(); ++i) {
        s += QStringLiteral("<div><dt>%1</dt>").arg(escaparHtml(cincoTitulos.at(i))) +
             celdaHtml(v.general.at(i), "dd") + QStringLiteral("</div>");
    }
    s += QStringLiteral("</dl></section>");
    // This heading list and the draw rows of vista() have to be changed together, and the same
    // goes for the two tables below.
    s += tabla(QStringLiteral("sorteos"), QStringLiteral("Sorteos"),
               QStringList{QStringLiteral("Sorteo"), QStringLiteral("Jugadas")} + cincoTitulos +
                   QStringList{QStringLiteral("Ganador")},
               v.sorteos);
    s += tabla(QStringLiteral("bancas"), QStringLiteral("Bancas (sorteos con resultado)"),
               QStringList{QStringLiteral("Banca")} + cincoTitulos, v.bancas);
    s += tabla(QStringLiteral("riesgo"), QStringLiteral("Mayor riesgo del sorteo elegido"),
               {QStringLiteral("#"), QStringLiteral("Animal"), QStringLiteral("Monto"),
                QStringLiteral("Riesgo"), QStringLiteral("% del límite")},
               v.riesgo);
    s += QStringLiteral("<script src=\"/tablero/tablero.js\"></script></body></html>\n");
    return s.toUtf8();
}

QByteArray json(const CifrasDia& d, const QString& cursor)
{
    const Vista v = vista(d);
    // One arg() call fills all five places: the rows hold texts like "75.0 %" and encoded links,
    // which chained calls could damage. The row fragments are already JSON, so only the cursor is
    // escaped here.
    return QStringLiteral("{\"cambios\":true,\"cursor\":\"%1\",\"sorteos\":%2,\"bancas\":%3,"
                          "\"riesgo\":%4,\"general\":%5}")
        .arg(escaparJson(cursor), filasJson(v.sorteos), filasJson(v.bancas), filasJson(v.riesgo),
             celdasJson(v.general))
        .toUtf8();
}

// The short answer for a cursor that has not moved. "cambios" is false and no figures are
// included, so a reader must check it before looking for rows.
QByteArray jsonSinCambios(const QString& cursor)
{
    return QStringLiteral("{\"cambios\":false,\"cursor\":\"%1\"}").arg(escaparJson(cursor)).toUtf8();
}

} // namespace tablero
