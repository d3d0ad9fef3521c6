// Draws the console's pictures into resources/Imagenes. Run it again after changing a
// drawing; its output is committed so that building needs no generator step.

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

// The fill is required, since the memory of a new QImage is not cleared.
QImage lienzo(int ancho, int alto)
{
    QImage imagen(ancho, alto, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    return imagen;
}

// A shaded ball whose light spot sits up and left of the centre by a fifth of its size. For a
// width of 224 the shift is 44.8, the gradient radius 156.8 and the outline 5.6, so the look holds
// at other sizes. It leaves its pen and brush set on `p`, and callers must choose their own before
// drawing on top.
void disco(QPainter& p, const QRectF& r, QColor claro, QColor oscuro)
{
    QRadialGradient g(r.center() - QPointF(r.width() / 5, r.height() / 5), r.width() * 0.7);
    g.setColorAt(0, claro);
    g.setColorAt(1, oscuro);
    p.setPen(QPen(oscuro.darker(130), r.width() / 40));
    p.setBrush(g);
    p.drawEllipse(r);
}

QImage error()
{
    QImage im = lienzo(256, 256);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    disco(p, QRectF(16, 16, 224, 224), QColor(255, 110, 100), QColor(190, 20, 20));
    p.setPen(QPen(Qt::white, 30, Qt::SolidLine, Qt::RoundCap));
    // Both strokes run between 84 and 172 and cross at 128, the centre of the disc.
    p.drawLine(QPointF(84, 84), QPointF(172, 172));
    p.drawLine(QPointF(172, 84), QPointF(84, 172));
    return im;
}

QImage pregunta()
{
    QImage im = lienzo(256, 256);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    disco(p, QRectF(16, 16, 224, 224), QColor(120, 180, 255), QColor(20, 80, 180));
    QFont f(QStringLiteral("DejaVu Sans"), 1, QFont::Bold);
    // Replaces the point size of 1 given above. A size in pixels keeps the glyph in proportion to
    // the picture whatever the screen's resolution.
    f.setPixelSize(170);
    p.setFont(f);
    p.setPen(Qt::white);
    // The box starts 6 pixels higher than the disc's, which lifts the centred glyph by as much.
    p.drawText(QRectF(16, 10, 224, 224), Qt::AlignCenter, QStringLiteral("?"));
    return im;
}

QImage aviso()
{
    QImage im = lienzo(256, 256);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tri;
    tri.moveTo(128, 18);
    tri.lineTo(242, 226);
    tri.lineTo(14, 226);
    tri.closeSubpath();
    // The gradient runs in image coordinates from the tip at y 18 to the base at y 226, so it
    // spans the whole triangle.
    QLinearGradient g(0, 18, 0, 226);
    g.setColorAt(0, QColor(255, 230, 90));
    g.setColorAt(1, QColor(235, 160, 0));
    p.setPen(QPen(QColor(150, 95, 0), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(tri);
    p.setPen(QPen(QColor(40, 30, 0), 26, Qt::SolidLine, Qt::RoundCap));
    // The round caps add 13 at each end, so the bar reaches from 75 to 173 and leaves a gap of 9
    // above the dot, which starts at 182.
    p.drawLine(QPointF(128, 88), QPointF(128, 160));
    p.setBrush(QColor(40, 30, 0));
    // Without this the 26 wide pen would also outline the dot and swell it into the bar.
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(128, 197), 15, 15);
    return im;
}

QImage exito()
{
    QImage im = lienzo(256, 256);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    disco(p, QRectF(16, 16, 224, 224), QColor(130, 230, 120), QColor(20, 140, 40));
    p.setPen(QPen(Qt::white, 30, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath marca;
    marca.moveTo(74, 132);
    marca.lineTo(112, 172);
    marca.lineTo(184, 90);
    // disco left its gradient as the brush; without this the open check mark would be filled with
    // it as a closed shape.
    p.setBrush(Qt::NoBrush);
    p.drawPath(marca);
    return im;
}

// A ball of the lottery drum with the name beside it.
QImage logo()
{
    QImage im = lienzo(400, 170);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    disco(p, QRectF(12, 25, 120, 120), QColor(255, 220, 120), QColor(220, 120, 0));
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    // Concentric with the ball, at (72, 85). Its bounding box is the 68 by 68 square in which the
    // digit is centred below.
    p.drawEllipse(QPointF(72, 85), 34, 34);
    QFont n(QStringLiteral("DejaVu Sans"), 1, QFont::Bold);
    n.setPixelSize(38);
    p.setFont(n);
    p.setPen(QColor(200, 90, 0));
    p.drawText(QRectF(38, 51, 68, 68), Qt::AlignCenter, QStringLiteral("7"));
    QFont f(QStringLiteral("DejaVu Serif"), 1, QFont::Bold);
    f.setPixelSize(60);
    p.setFont(f);
    p.setPen(QColor(0, 70, 120));
    p.drawText(QRectF(140, 20, 260, 100), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Solvira"));
    QFont s(QStringLiteral("DejaVu Sans"), 1);
    s.setPixelSize(22);
    p.setFont(s);
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRectF(144, 112, 260, 40), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Lotería de animalitos"));
    return im;
}

QImage usuarioConLlave()
{
    QImage im = lienzo(256, 256);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 90, 150));
    p.drawEllipse(QPointF(110, 80), 50, 50);
    QPainterPath cuerpo;
    cuerpo.moveTo(20, 240);
    // The control points at y 150 pull the shoulders up to 172.5 at x 110, straight under the
    // head. closeSubpath then draws the flat base.
    cuerpo.cubicTo(20, 150, 200, 150, 200, 240);
    cuerpo.closeSubpath();
    p.drawPath(cuerpo);
    p.setPen(QPen(QColor(230, 160, 0), 16, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The key is drawn after the body so that it lies over it. The ring ends at y 176, where the
    // shaft begins.
    p.drawEllipse(QPointF(196, 150), 26, 26);
    p.drawLine(QPointF(196, 176), QPointF(196, 240));
    p.drawLine(QPointF(196, 212), QPointF(220, 212));
    p.drawLine(QPointF(196, 236), QPointF(216, 236));
    return im;
}

QImage candado()
{
    QImage im = lienzo(64, 64);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 100), 7));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, counterclockwise from the right, so this is the upper
    // half. It ends at y 24, where the two straight legs take over.
    p.drawArc(QRectF(16, 6, 32, 36), 0, 180 * 16);
    p.drawLine(QPointF(16, 24), QPointF(16, 30));
    p.drawLine(QPointF(48, 24), QPointF(48, 30));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 160, 0));
    // Drawn after the shackle, so it covers the ends of the legs, which reach y 30 while the body
    // starts at 28.
    p.drawRoundedRect(QRectF(8, 28, 48, 32), 6, 6);
    p.setBrush(QColor(80, 50, 0));
    p.drawEllipse(QPointF(32, 42), 5, 5);
    p.drawRect(QRectF(30, 42, 4, 10));
    return im;
}

// A screen with rising bars: the sales monitor.
QImage monitor(int lado)
{
    QImage im = lienzo(lado, lado);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    // The coordinates below are on a 64 grid; a side of 32 halves them all, pen widths included.
    p.scale(lado / 64.0, lado / 64.0);
    p.setPen(QPen(QColor(50, 50, 60), 3));
    p.setBrush(QColor(20, 40, 70));
    p.drawRoundedRect(QRectF(4, 6, 56, 40), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 70));
    p.drawRect(QRectF(28, 46, 8, 8));
    p.drawRoundedRect(QRectF(16, 54, 32, 5), 2, 2);
    const QColor colores[] = {QColor(80, 200, 90), QColor(240, 190, 40), QColor(230, 80, 60)};
    const int alturas[] = {12, 20, 28};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(colores[i]);
        // y is the top of the bar, so subtracting the height puts all three on the same base at
        // 40: the last one goes from 12 to 40. They start at x 14, 27 and 40.
        p.drawRect(QRectF(14 + i * 13, 40 - alturas[i], 9, alturas[i]));
    }
    return im;
}

// Drawn on a 128 grid and scaled, so the menu icon of every size is the same picture.
QImage aplicacion(int lado = 128)
{
    QImage im = lienzo(lado, lado);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    // Scales the font and the outline along with the shapes, so a side of 16 draws everything at
    // one eighth.
    p.scale(lado / 128.0, lado / 128.0);
    disco(p, QRectF(6, 6, 116, 116), QColor(255, 220, 120), QColor(220, 120, 0));
    QFont f(QStringLiteral("DejaVu Serif"), 1, QFont::Bold);
    f.setPixelSize(80);
    p.setFont(f);
    p.setPen(QColor(0, 70, 120));
    p.drawText(QRectF(6, 2, 116, 116), Qt::AlignCenter, QStringLiteral("S"));
    return im;
}

// The ending of `nombre` decides the format, and writing the .ico depends on Qt's ICO image
// plugin. The folder is not created here, so it must exist.
bool guardar(const QImage& im, const QDir& dir, const char* nombre)
{
    const QString ruta = dir.filePath(QString::fromLatin1(nombre));
    if (!im.save(ruta)) {
        std::fprintf(stderr, "no se pudo escribir %s\n", qPrintable(ruta));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Must exist before the drawings that use fonts.
    QApplication app(argc, argv);
    // Without an argument the pictures go to the current folder.
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    // An optional second folder receives the desktop icon in the hicolor sizes.
    if (argc > 2) {
        const QDir iconos(QString::fromLocal8Bit(argv[2]));
        for (const int lado : {16, 22, 24, 32, 48, 64, 128, 256}) {
            const QByteArray nombre = "solvira-" + QByteArray::number(lado) + ".png";
            // A failure here ends the run at once, so the pictures below are not written. They, in
            // contrast, are all tried even after one fails.
            if (!guardar(aplicacion(lado), iconos, nombre.constData())) {
                return 1;
            }
        }
    }
    // Argument order matters little here, but each name must keep the ending of the format wanted.
    bool ok = guardar(error(), dir, "error-crash.png");
    ok &= guardar(pregunta(), dir, "question-crash.png");
    ok &= guardar(aviso(), dir, "warning-crash.png");
    ok &= guardar(exito(), dir, "like-crash.png");
    ok &= guardar(logo(), dir, "SolviraLogo.png");
    ok &= guardar(usuarioConLlave(), dir, "iniciarSesion.png");
    ok &= guardar(candado(), dir, "cerrarSesion.png");
    ok &= guardar(monitor(64), dir, "monitorear.png");
    ok &= guardar(monitor(32), dir, "monitorear.ico");
    ok &= guardar(aplicacion(), dir, "solvira.png");
    // Gives 1 if one or more of the pictures above could not be saved.
    return ok ? 0 : 1;
}
