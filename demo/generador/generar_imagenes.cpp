// Draws one tile per animal of every animal game of a Solvira database:
// DESTINO/<game name>/<number>.png, the number and the name on a coloured tile.
//
//   QT_QPA_PLATFORM=offscreen solvira-imagenes BASE.db DESTINO

#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>

namespace {

// Paints a rounded square on a transparent ground, with the number in the upper part and the name
// wrapped below it. indice and total only choose the colour.
QImage dibujarFicha(const QString& numero, const QString& nombre, int indice, int total)
{
    QImage imagen(128, 128, QImage::Format_ARGB32);
    imagen.fill(Qt::transparent);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing);
    // Spreads the hues evenly round the colour wheel: index 5 of 25 gets 5 * 360 / 25 = 72
    // degrees. qMax prevents a division by zero when total is 0.
    const QColor fondo = QColor::fromHsv((indice * 360 / qMax(total, 1)) % 360, 150, 210);
    pintor.setBrush(fondo);
    pintor.setPen(QPen(fondo.darker(160), 4));
    // The 4-pixel pen reaches 2 pixels beyond the rectangle, so the inset of 3 keeps the border
    // inside the image.
    pintor.drawRoundedRect(QRectF(3, 3, 122, 122), 18, 18);

    pintor.setPen(Qt::white);
    QFont grande(QStringLiteral("DejaVu Sans"), 40, QFont::Bold);
    pintor.setFont(grande);
    pintor.drawText(QRect(0, 8, 128, 70), Qt::AlignCenter, numero);

    QFont chica(QStringLiteral("DejaVu Sans"), 12, QFont::DemiBold);
    pintor.setFont(chica);
    pintor.setPen(fondo.darker(250));
    pintor.drawText(QRect(6, 78, 116, 40), Qt::AlignCenter | Qt::TextWordWrap, nombre);
    return imagen;
}

} // namespace

int main(int argc, char* argv[])
{
    // Fonts and text painting need the application object to exist first.
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << "uso: solvira-imagenes BASE.db DESTINO\n";
        return 2;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(args.at(1));
    // Must be set before open(). Read-only mode also makes SQLite fail on a missing file instead
    // of creating an empty database.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
        err << "no se pudo abrir " << args.at(1) << "\n";
        return 1;
    }
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT nombre, numeros, nombres FROM juegos WHERE tipo = 'A'"))) {
        err << "la base no tiene juegos\n";
        return 1;
    }
    int escritas = 0;
    while (q.next()) {
        const QString juego = q.value(0).toString();
        const QStringList numeros =
            q.value(1).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
        // Empty names are kept, so each name stays at its own position: "a,,c" has "c" at index 2.
        const QStringList nombres = q.value(2).toString().split(QLatin1Char(','));
        const QString carpeta = QDir(args.at(2)).filePath(juego);
        QDir().mkpath(carpeta);
        for (int i = 0; i < numeros.size(); ++i) {
            // value(i) gives an empty name when there are fewer names than numbers.
            const QImage ficha = dibujarFicha(numeros.at(i), nombres.value(i), i, numeros.size());
            // A tile that can't be saved is left out of the count, and the run goes on.
            if (ficha.save(QDir(carpeta).filePath(numeros.at(i) + QStringLiteral(".png")))) {
                ++escritas;
            }
        }
    }
    err << escritas << " imágenes\n";
    return 0;
}
