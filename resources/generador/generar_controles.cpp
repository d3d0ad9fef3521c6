// Draws the control images (check and radio marks, arrows, branch marks, dock buttons)
// of the style sheets, one set per sheet in its colours, into
// <carpeta>/<set>/<name>.png. Its output is committed; run it again after a change.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

// The colours of one style sheet. main fills the entries by position, so a field moved or inserted
// here must be moved in all ten rows there.
struct Juego {
    // Also the name of the set's output folder.
    const char* nombre;
    QColor caja;    // box and ring fill
    QColor borde;   // box and ring outline
    QColor acento;  // fill of a checked box
    QColor marca;   // check mark on the accent
    QColor flecha;  // arrows, branch marks, dock buttons
    QColor apagado; // everything in the disabled state
    // Box and ring fill when disabled, checked or not.
    QColor cajaApagada;
};

// Changing this alone does not scale the pictures: the shapes below use fixed coordinates meant
// for 16 pixels, and only flecha and rama would stay centred.
const int lado = 16;

// A new QImage holds undefined pixels, so the fill is needed to give the marks a clear background.
QImage lienzo()
{
    QImage im(lado, lado, QImage::Format_ARGB32_Premultiplied);
    im.fill(Qt::transparent);
    return im;
}

enum class Estado { Vacio, Marcado, Intermedio };

// Disabled wins over the state: a disabled box has the same fill and outline whether empty,
// checked or partial, and only the mark tells them apart.
QImage casilla(const Juego& j, Estado e, bool activo)
{
    QImage im = lienzo();
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    // The half pixels keep the outline sharp: a pen 1 wide centred on 1.5 covers exactly the pixel
    // from 1 to 2, and on the far side, at 14.5, the one from 14 to 15. One clear pixel is left
    // around the box.
    const QRectF r(1.5, 1.5, 13, 13);
    const bool lleno = e != Estado::Vacio;
    QColor fondo = !activo ? j.cajaApagada : (lleno ? j.acento : j.caja);
    // A filled box takes its outline from the accent, with the brightness divided by 1.2, so the
    // edge still shows against the fill.
    QColor borde = !activo ? j.apagado : (lleno ? j.acento.darker(120) : j.borde);
    p.setPen(QPen(borde, 1));
    p.setBrush(fondo);
    p.drawRoundedRect(r, 2.5, 2.5);
    const QColor tinta = activo ? j.marca : j.apagado;
    if (e == Estado::Marcado) {
        // y grows downwards, so the stroke first drops to its lowest point at (6.8, 10.8) and then
        // rises to the right.
        QPainterPath trazo;
        trazo.moveTo(4.2, 8.2);
        trazo.lineTo(6.8, 10.8);
        trazo.lineTo(11.8, 5.2);
        p.setPen(QPen(tinta, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(trazo);
    } else if (e == Estado::Intermedio) {
        // Without this the bar would also get the box's outline. It spans 4.5 to 11.5, centred on
        // 8 like the box.
        p.setPen(Qt::NoPen);
        p.setBrush(tinta);
        p.drawRoundedRect(QRectF(4.5, 7, 7, 2.2), 1, 1);
    }
    return im;
}

// Unlike casilla, a checked radio keeps the plain fill; the accent goes to the ring and the dot.
QImage radio(const Juego& j, bool marcado, bool activo)
{
    QImage im = lienzo();
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(activo ? (marcado ? j.acento : j.borde) : j.apagado, 1));
    p.setBrush(activo ? j.caja : j.cajaApagada);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    if (marcado) {
        p.setPen(Qt::NoPen);
        p.setBrush(activo ? j.acento : j.apagado);
        // The dot shares the ring's centre: 4.5 + 3.5 and 1.5 + 6.5 are both 8.
        p.drawEllipse(QRectF(4.5, 4.5, 7, 7));
    }
    return im;
}

// A chevron pointing down, turned by `grados`.
QImage flecha(const QColor& color, int grados)
{
    QImage im = lienzo();
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the centre before the turn, so the chevron spins in place. Rotating
    // first would swing it around the top left corner and out of the picture.
    p.translate(lado / 2.0, lado / 2.0);
    // Positive angles turn clockwise on screen: 90 takes the tip from (0, 2.2) to (-2.2, 0), which
    // points left, and -90 points right.
    p.rotate(grados);
    QPainterPath trazo;
    trazo.moveTo(-4, -1.8);
    trazo.lineTo(0, 2.2);
    trazo.lineTo(4, -1.8);
    p.setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A new painter has no brush, so the open path is stroked and not filled.
    p.drawPath(trazo);
    return im;
}

// Tree branch marks: a filled triangle, closed pointing right, open pointing down.
QImage rama(const QColor& color, bool abierta)
{
    QImage im = lienzo();
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(lado / 2.0, lado / 2.0);
    // The triangle is drawn pointing down; a turn of -90 takes its tip from (0, 2.5) to (2.5, 0),
    // pointing right.
    if (!abierta)
        p.rotate(-90);
    QPainterPath t;
    t.moveTo(-3.5, -2);
    t.lineTo(3.5, -2);
    t.lineTo(0, 2.5);
    t.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(t);
    return im;
}

// Two diagonals that cross at (8, 8), the centre of the image.
QImage cerrar(const QColor& color)
{
    QImage im = lienzo();
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
    p.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
    return im;
}

// Float button of a dock: two overlapping windows.
QImage flotar(const QColor& color)
{
    QImage im = lienzo();
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(5.5, 2.5, 8, 7));
    // The front window is filled and drawn second, so it hides the lower left corner of the
    // outlined one behind it.
    p.setBrush(color);
    p.drawRect(QRectF(2.5, 6.5, 8, 7));
    return im;
}

// save picks the format from the .png ending. A failure is reported with its path and returned,
// leaving the caller to decide whether to go on.
bool guardar(const QImage& im, const QString& carpeta, const char* nombre)
{
    const QString ruta =
        carpeta + QLatin1Char('/') + QLatin1String(nombre) + QStringLiteral(".png");
    if (!im.save(ruta)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(ruta));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Created before the count is checked because Qt takes its own options, such as -platform, out
    // of argc and argv.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <repo>/resources/qss_icons/rc\n", argv[0]);
        return 2;
    }
    // Each row follows the field order of Juego: name, box, outline, accent, mark, arrows,
    // disabled, disabled box.
    const Juego juegos[] = {
        {"light", QColor("#ffffff"), QColor("#8a8a8a"), QColor("#1f6fc5"), QColor("#ffffff"),
         QColor("#282828"), QColor("#aaaaaa"), QColor("#f0f0f0")},
        {"grey", QColor("#fafafa"), QColor("#6e6e6e"), QColor("#485a6e"), QColor("#ffffff"),
         QColor("#1e1e1e"), QColor("#969696"), QColor("#d7d7d7")},
        {"dark", QColor("#16202c"), QColor("#7d8fa8"), QColor("#4a8fd6"), QColor("#ffffff"),
         QColor("#dce4ee"), QColor("#5f6c7d"), QColor("#242e3c")},
        {"darkgold", QColor("#232323"), QColor("#8a8a8a"), QColor("#c9a227"), QColor("#111111"),
         QColor("#e0e0e0"), QColor("#6a6a6a"), QColor("#2a2a2a")},
        {"cieloclaro", QColor("#f7fafc"), QColor("#7890a8"), QColor("#3f73a3"), QColor("#ffffff"),
         QColor("#24384c"), QColor("#a0afbf"), QColor("#e2e9ef")},
        {"materialdark", QColor("#1e1e1e"), QColor("#8a8a8a"), QColor("#4db6ac"), QColor("#000000"),
         QColor("#e0e0e0"), QColor("#555555"), QColor("#1a1a1a")},
        {"MacOS", QColor("#ffffff"), QColor("#9a9a9a"), QColor("#3a7bd5"), QColor("#ffffff"),
         QColor("#3a3a3a"), QColor("#b0b0b0"), QColor("#f0f0f0")},
        {"darkgreen", QColor("#222222"), QColor("#8a8a8a"), QColor("#43a047"), QColor("#ffffff"),
         QColor("#e0e0e0"), QColor("#666666"), QColor("#2a2a2a")},
        {"darkred", QColor("#1f1f1f"), QColor("#8a8a8a"), QColor("#c62828"), QColor("#ffffff"),
         QColor("#e0e0e0"), QColor("#666666"), QColor("#292929")},
        {"menta", QColor("#fbfdfc"), QColor("#7f958a"), QColor("#8b1e2d"), QColor("#ffffff"),
         QColor("#2a2a2a"), QColor("#a3b0a8"), QColor("#e2e9e5")},
    };
    bool bien = true;
    // Each set yields 22 images, so the ten sets make 220.
    for (const Juego& j : juegos) {
        const QString carpeta =
            QString::fromLocal8Bit(argv[1]) + QLatin1Char('/') + QLatin1String(j.nombre);
        // Creates missing parent folders too, and an existing folder is no error. If the folder
        // cannot be made, the writes below fail and report it.
        QDir().mkpath(carpeta);
        // `&=` does not short-circuit: after one failed write the remaining images are still
        // tried, and `bien` stays false to the end.
        bien &= guardar(casilla(j, Estado::Vacio, true), carpeta, "checkbox_unchecked");
        bien &= guardar(casilla(j, Estado::Marcado, true), carpeta, "checkbox_checked");
        bien &= guardar(casilla(j, Estado::Intermedio, true), carpeta, "checkbox_indeterminate");
        bien &= guardar(casilla(j, Estado::Vacio, false), carpeta, "checkbox_unchecked_disabled");
        bien &= guardar(casilla(j, Estado::Marcado, false), carpeta, "checkbox_checked_disabled");
        bien &= guardar(casilla(j, Estado::Intermedio, false), carpeta,
                        "checkbox_indeterminate_disabled");
        bien &= guardar(radio(j, false, true), carpeta, "radio_unchecked");
        bien &= guardar(radio(j, true, true), carpeta, "radio_checked");
        bien &= guardar(radio(j, false, false), carpeta, "radio_unchecked_disabled");
        bien &= guardar(radio(j, true, false), carpeta, "radio_checked_disabled");
        bien &= guardar(flecha(j.flecha, 0), carpeta, "down_arrow");
        bien &= guardar(flecha(j.flecha, 180), carpeta, "up_arrow");
        bien &= guardar(flecha(j.flecha, 90), carpeta, "left_arrow");
        bien &= guardar(flecha(j.flecha, -90), carpeta, "right_arrow");
        // The disabled arrows are the same shapes and angles, only in the `apagado` colour.
        bien &= guardar(flecha(j.apagado, 0), carpeta, "down_arrow_disabled");
        bien &= guardar(flecha(j.apagado, 180), carpeta, "up_arrow_disabled");
        bien &= guardar(flecha(j.apagado, 90), carpeta, "left_arrow_disabled");
        bien &= guardar(flecha(j.apagado, -90), carpeta, "right_arrow_disabled");
        bien &= guardar(rama(j.flecha, false), carpeta, "branch_closed");
        bien &= guardar(rama(j.flecha, true), carpeta, "branch_open");
        bien &= guardar(cerrar(j.flecha), carpeta, "close");
        bien &= guardar(flotar(j.flecha), carpeta, "undock");
    }
    // 1 means at least one image was not written; 2, above, is a wrong call.
    return bien ? 0 : 1;
}
