/*
 * Lays out a report and paints it page by page. paginar turns the document into a flat list of
 * lines, each with its page and height position, and pintarDocumento walks that list, starting a
 * new page whenever the page number rises. All measures are in points; the painter is scaled once
 * to the device, so the layout does not depend on the resolution.
 */
#include "exportar/documentoreporte.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

using namespace medidasDocumento;

namespace {

enum class Tipo { titulo, linea, tituloTabla, encabezado, fila, total, espacio };

// One line of the layout. tabla and indice point back into the DocumentoReporte and stay -1 where
// they don't apply; pagina counts from 0, and y from the top of the printable area.
struct Renglon {
    Tipo tipo;
    int tabla = -1;
    int indice = -1; // row or total or line
    double alto = altoLinea;
    int pagina = 0;
    double y = 0;
};

// The tallest header decides for the whole row: "Venta\nBruta" next to "Saldo" gives 2, so the row
// is 14 * 2 + 4 = 32 points high.
int lineasEncabezado(const ContenidoTabla& c)
{
    int n = 1;
    for (const QString& e : c.encabezados)
        n = qMax(n, e.count(QLatin1Char('\n')) + 1);
    return n;
}

// Places every line on a page; a table cut by a page break repeats its header.
QVector<Renglon> paginar(const DocumentoReporte& d, double altoUtil, int* paginas)
{
    // First pass: everything in reading order, with heights but no positions yet.
    QVector<Renglon> entrada;
    entrada.append({Tipo::titulo, -1, -1, altoTitulo});
    for (int i = 0; i < d.lineas.size(); ++i)
        entrada.append({Tipo::linea, -1, i});
    entrada.append({Tipo::espacio, -1, -1, separacion});
    for (int t = 0; t < d.tablas.size(); ++t) {
        const TablaDocumento& tabla = d.tablas.at(t);
        if (!tabla.titulo.isEmpty())
            entrada.append({Tipo::tituloTabla, t});
        entrada.append(
            {Tipo::encabezado, t, -1, altoLinea * lineasEncabezado(tabla.contenido) + 4});
        for (int f = 0; f < tabla.contenido.filas.size(); ++f)
            entrada.append({Tipo::fila, t, f});
        for (int i = 0; i < tabla.totales.size(); ++i)
            entrada.append({Tipo::total, t, i});
        entrada.append({Tipo::espacio, t, -1, separacion});
    }

    QVector<Renglon> salida;
    int pagina = 0;
    double y = 0;
    for (const Renglon& r : qAsConst(entrada)) {
        // With altoUtil = 750 and a line of 14, y = 736 still fits and y = 737 does not. The y > 0
        // test lets a line taller than a page go on an empty one instead of leaving a blank page
        // before it.
        if (y + r.alto > altoUtil && y > 0) {
            // A gap at the foot of a page is no reason for another page.
            if (r.tipo == Tipo::espacio) {
                // Marking the page as full sends the next line, if there is one, to a new page; a
                // gap at the very end adds none.
                y = altoUtil;
                continue;
            }
            ++pagina;
            y = 0;
            // Only a row brings its table's header back; a total or a heading that opens a page
            // stands alone.
            if (r.tipo == Tipo::fila) {
                const TablaDocumento& tabla = d.tablas.at(r.tabla);
                Renglon e{Tipo::encabezado,
                          r.tabla,
                          -1,
                          altoLinea * lineasEncabezado(tabla.contenido) + 4,
                          pagina,
                          0};
                salida.append(e);
                // The row that caused the break goes below the repeated header.
                y += e.alto;
            }
        }
        Renglon colocado = r;
        colocado.pagina = pagina;
        colocado.y = y;
        salida.append(colocado);
        y += r.alto;
    }
    *paginas = pagina + 1;
    return salida;
}

// Shares the width out in proportion to the screen widths: 100 and 300 over 500 points give 125
// and 375. A width of 0 counts as 1, so the column still gets a sliver.
QVector<double> anchosColumnas(const ContenidoTabla& c, double anchoUtil)
{
    double suma = 0;
    for (int a : c.anchos)
        suma += qMax(a, 1);
    QVector<double> r;
    for (int a : c.anchos)
        r << (suma > 0 ? anchoUtil * qMax(a, 1) / suma : 0);
    return r;
}

// Measures with the painter's current font, so the caller sets the font first.
void pintarCelda(QPainter& p, const QRectF& caja, const CeldaVista& c)
{
    p.setPen(c.rojo ? QColor(Qt::red) : QColor(Qt::black));
    const QRectF dentro = caja.adjusted(2, 0, -2, 0);
    // Text that is too long ends in an ellipsis instead of running into the next cell.
    const QString texto =
        p.fontMetrics().elidedText(c.texto, Qt::ElideRight, static_cast<int>(dentro.width()));
    p.drawText(dentro, (c.derecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, texto);
}

} // namespace

void ponerPagina(QPagedPaintDevice* dispositivo)
{
    dispositivo->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                           QMarginsF(margen, margen, margen, margen),
                                           QPageLayout::Point));
}

int pintarDocumento(QPagedPaintDevice* dispositivo, const DocumentoReporte& d)
{
    // Only the size is used, because the painter's origin already lies at the margin corner.
    const QRectF util = dispositivo->pageLayout().paintRect(QPageLayout::Point);
    const double ancho = util.width();
    const double altoUtil = util.height() - altoPie;
    int paginas = 1;
    // The layout is finished before any painting, since the first footer already prints the total
    // number of pages.
    const QVector<Renglon> renglones = paginar(d, altoUtil, &paginas);

    QPainter p(dispositivo);
    // Work in points whatever the device's resolution.
    const double escala = dispositivo->logicalDpiY() / 72.0;
    p.scale(escala, escala);
    // A font's points turn into device pixels before the scale applies: divide them back,
    // so sizes and metrics are in points too.
    auto fuente = [escala](double puntos, bool gruesa) {
        QFont f(QStringLiteral("DejaVu Sans"));
        // At 300 dpi escala is 4.1667, so 7.5 points are set as 1.8. That makes 7.5 device pixels,
        // which the painter's scale turns into 31.25, or 7.5 points on paper.
        f.setPointSizeF(puntos / escala);
        f.setBold(gruesa);
        return f;
    };
    const QFont normal = fuente(7.5, false);
    const QFont negrita = fuente(7.5, true);
    const QFont grande = fuente(14, true);
    const QString hecho = QStringLiteral("Generado: ") +
                          QLocale().toString(d.hecho, QStringLiteral("dd/MM/yyyy hh:mm:ss"));

    auto pie = [&](int pagina) {
        p.setFont(normal);
        p.setPen(Qt::black);
        // The footer uses the strip kept out of altoUtil, 6 points below the last possible line.
        const QRectF caja(0, util.height() - altoPie + 6, ancho, altoPie - 6);
        p.drawText(caja, Qt::AlignLeft | Qt::AlignVCenter, hecho);
        p.drawText(caja, Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Página %1 de %2").arg(pagina + 1).arg(paginas));
    };

    int actual = 0;
    for (const Renglon& r : renglones) {
        // The footer is painted before newPage(), because a finished page can't be painted again.
        while (r.pagina > actual) {
            pie(actual);
            dispositivo->newPage();
            ++actual;
        }
        const QRectF caja(0, r.y, ancho, r.alto);
        switch (r.tipo) {
        case Tipo::titulo:
            p.setFont(grande);
            p.setPen(Qt::black);
            p.drawText(caja, Qt::AlignLeft | Qt::AlignVCenter, d.titulo);
            break;
        case Tipo::linea:
            p.setFont(normal);
            p.setPen(Qt::black);
            p.drawText(caja, Qt::AlignLeft | Qt::AlignVCenter, d.lineas.at(r.indice));
            break;
        case Tipo::tituloTabla:
            p.setFont(negrita);
            p.setPen(Qt::black);
            p.drawText(caja, Qt::AlignLeft | Qt::AlignVCenter, d.tablas.at(r.tabla).titulo);
            break;
        case Tipo::encabezado: {
            const ContenidoTabla& c = d.tablas.at(r.tabla).contenido;
            const QVector<double> anchos = anchosColumnas(c, ancho);
            p.fillRect(caja, QColor(225, 225, 225));
            p.setFont(negrita);
            p.setPen(Qt::black);
            double x = 0;
            for (int i = 0; i < anchos.size(); ++i) {
                p.drawText(QRectF(x + 2, r.y, anchos.at(i) - 4, r.alto), Qt::AlignCenter,
                           c.encabezados.at(i));
                x += anchos.at(i);
            }
            break;
        }
        case Tipo::fila: {
            const ContenidoTabla& c = d.tablas.at(r.tabla).contenido;
            const QVector<double> anchos = anchosColumnas(c, ancho);
            p.setFont(normal);
            // Shading follows the row's index in its table, not its place on the page, so the
            // stripes carry on across a page break.
            if (r.indice % 2)
                p.fillRect(caja, QColor(245, 245, 245));
            double x = 0;
            const QVector<CeldaVista>& fila = c.filas.at(r.indice);
            // The second bound guards against a row with fewer cells than there are widths.
            for (int i = 0; i < anchos.size() && i < fila.size(); ++i) {
                pintarCelda(p, QRectF(x, r.y, anchos.at(i), r.alto), fila.at(i));
                x += anchos.at(i);
            }
            break;
        }
        case Tipo::total: {
            const auto& total = d.tablas.at(r.tabla).totales.at(r.indice);
            p.setFont(negrita);
            p.setPen(Qt::black);
            // Labels end 6 points before the 70 % mark and figures fill the rest: at a width of
            // 500, a label ends at 344 and its figure's box starts at 350.
            const double anchoEtiqueta = ancho * 0.7;
            p.drawText(QRectF(0, r.y, anchoEtiqueta - 6, r.alto), Qt::AlignRight | Qt::AlignVCenter,
                       total.first);
            CeldaVista cifra = total.second;
            cifra.derecha = true;
            pintarCelda(p, QRectF(anchoEtiqueta, r.y, ancho - anchoEtiqueta, r.alto), cifra);
            break;
        }
        case Tipo::espacio:
            break;
        }
    }
    // The loop paints footers only for pages it leaves, so the last page gets its own here.
    pie(actual);
    return paginas;
}
