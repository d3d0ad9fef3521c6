// Renders the main window, the theme chooser and a sample dialog in every entry of the
// theme table, offscreen, and a contact sheet of all of them:
//   make galeria-temas && QT_QPA_PLATFORM=offscreen ./tests/temas/galeria-temas
//   <repo>/docs/capturas/temas

#include "app/mainwindow.h"
#include "core/configuracion.h"
#include "core/globales.h"
#include "core/temas.h"
#include "tests/support/entornoprueba.h"
#include "tests/support/respondedormodal.h"
#include "tests/support/servidorprueba.h"
#include "tests/support/sesionprueba.h"
#include "tests/temas/muestra.h"
#include "themes/archivotema.h"
#include "themes/themeconfig.h"
#include "ventanas/cajamensaje.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <cstdio>

namespace {

// Several short rounds, about 100 ms in all, because handling one event (a style change, a layout)
// can post others that must also be done before a grab.
void esperar()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QTest::qWait(20);
    }
}

// The window with one of its menus dropped, as a user sees it.
QImage ventanaConMenu(QMainWindow* v, const char* menu)
{
    // The menu is a window of its own and never part of this grab, so it is grabbed separately and
    // painted on top.
    QImage imagen = v->grab().toImage();
    auto* m = v->findChild<QMenu*>(QLatin1String(menu));
    const QRect entrada = v->menuBar()->actionGeometry(m->menuAction());
    // The position does not matter: the menu is shown only to be styled and laid out before its
    // own grab.
    m->popup(QPoint());
    esperar();
    const QImage desplegado = m->grab().toImage();
    m->hide();
    QPainter p(&imagen);
    // Puts the menu under its title, converted from menu bar to window coordinates. A title at
    // (60, 0), 24 px high, in a bar at the window's top left corner gives (60, 23).
    p.drawImage(v->menuBar()->mapTo(v, entrada.bottomLeft()), desplegado);
    return imagen;
}

// The sample dialog, and beside it a message box, the pop-up calendar of its date
// field and a menu.
QImage muestraCompleta(QWidget* padre)
{
    // As a child of the window the sample inherits its style sheet, and so the theme being
    // rendered.
    MuestraTema muestra(padre);
    muestra.setWindowFlags(Qt::Window);
    muestra.show();
    esperar();
    auto* sobre = muestra.findChild<QPushButton*>(QStringLiteral("pushButton_imprimir"));
    // Hover and press are set by hand, since no mouse takes part; setDown() changes the look
    // without emitting a click.
    sobre->setAttribute(Qt::WA_UnderMouse);
    muestra.findChild<QPushButton*>(QStringLiteral("pushButton_exportar"))->setDown(true);
    QImage dialogo = muestra.grab().toImage();
    auto* fecha = muestra.findChild<QDateEdit*>(QStringLiteral("dateEdit_desde"));
    QCalendarWidget* calendario = fecha->calendarWidget();
    // The pop-up is never opened, so the calendar is given the field's date and a proper size
    // here.
    calendario->setSelectedDate(fecha->date());
    calendario->resize(calendario->sizeHint());
    const QImage emergente = calendario->grab().toImage();

    QMessageBox* caja = crearCaja(&muestra, QStringLiteral("Exito"),
                                  QStringLiteral("Premios publicados\nLotto Activo 10:00 AM"),
                                  QStringLiteral(":/Imagenes/like-crash.png"));
    agregarBoton(caja, QStringLiteral("Aceptar"), QMessageBox::AcceptRole, 80);
    // Shown with show(), not exec(), which would block before the picture could be taken.
    caja->show();
    esperar();
    const QImage mensaje = caja->grab().toImage();
    caja->hide();
    delete caja;

    // A menu with entries in every state.
    QMenu menu(&muestra);
    menu.addAction(QStringLiteral("Monitorear Ventas"));
    menu.addAction(QStringLiteral("Calcular Premios"))->setEnabled(false);
    menu.addSeparator();
    auto* marcada = menu.addAction(QStringLiteral("Auto-premiación"));
    marcada->setCheckable(true);
    marcada->setChecked(true);
    menu.addMenu(QStringLiteral("Usuarios"))->addAction(QStringLiteral("Banca"));
    menu.setActiveAction(menu.actions().first());
    menu.popup(QPoint());
    esperar();
    // Set again now that the menu is up, so the highlight is in the picture whatever popup() did
    // to it.
    menu.setActiveAction(menu.actions().first());
    esperar();
    const QImage desplegado = menu.grab().toImage();
    menu.hide();

    const int margen = 12;
    // The right side holds the message box above a row of calendar and menu, and takes the wider
    // of the two. With a box of 300, a calendar of 260 and a menu of 180 it is 260 + 12 + 180 =
    // 452; beside a dialog of 500 the canvas is 500 + 452 + 36 = 988 wide. The menu then starts at
    // 796 and ends at 976, one margin from the edge.
    const int derecha = std::max(mensaje.width(), emergente.width() + margen + desplegado.width());
    QImage lienzo(dialogo.width() + derecha + 3 * margen,
                  std::max(dialogo.height(), mensaje.height() + margen + emergente.height()) +
                      2 * margen,
                  QImage::Format_RGB32);
    lienzo.fill(QColor(90, 90, 90));
    QPainter p(&lienzo);
    p.drawImage(margen, margen, dialogo);
    p.drawImage(dialogo.width() + 2 * margen, margen, mensaje);
    p.drawImage(dialogo.width() + 2 * margen, 2 * margen + mensaje.height(), emergente);
    p.drawImage(dialogo.width() + 3 * margen + emergente.width(), 2 * margen + mensaje.height(),
                desplegado);
    return lienzo;
}

// Row 3 with key "x" and part "muestra" gives "03-x-muestra.png"; the padding keeps a folder
// listing in table order, and the entry with an empty key is named "sistema".
QString nombreArchivo(int fila, const QString& clave, const char* que)
{
    return QStringLiteral("%1-%2-%3.png")
        .arg(fila, 2, 10, QLatin1Char('0'))
        .arg(clave.isEmpty() ? QStringLiteral("sistema") : clave)
        .arg(QLatin1String(que));
}

} // namespace

int main(int argc, char** argv)
{
    // Built before the argument check because QApplication removes Qt's own options, such as
    // -platform, from argc and argv.
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    // Made absolute before EntornoPrueba moves to its own working directory, or a relative folder
    // would be resolved there.
    const QString salida = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(salida);

    EntornoPrueba entorno;
    ServidorPrueba servidor;
    RespondedorModal respondedor;
    // Declared last of the four, so the window is destroyed before the answerer, the server and
    // the working directory it uses.
    auto v = abrirVentanaPrincipal(servidor, respondedor);
    // Let the server clock reach the calendar, so every picture shows the same day.
    QTest::qWait(1200);
    v->showNormal();
    v->resize(1020, 640);
    v->findChild<QTextEdit*>(QStringLiteral("textEdit_mensaje"))
        ->setPlainText(QStringLiteral(
            "Sorteos de hoy: 9:00 AM a 7:00 PM.\nRecuerde publicar cada resultado."));

    struct Miniatura {
        QString texto;
        QImage principal, selector;
    };
    QVector<Miniatura> miniaturas;
    const auto& tabla = tablaTemas();
    for (int fila = 0; fila < tabla.size(); ++fila) {
        const Tema& t = tabla.at(fila);
        // The theme goes through the file, not straight to the window, because the chooser built
        // below also reads that file to select its row.
        guardarTema(QString::fromLatin1(archivoTema), t.clave);
        v->setStyleSheet(temaGuardado(QString::fromLatin1(archivoTema)));
        esperar();
        const QImage principal = ventanaConMenu(v.get(), "menuConsultas");
        principal.save(salida + QLatin1Char('/') + nombreArchivo(fila, t.clave, "principal"));

        // A new chooser for each theme: it reads the stored key only in its constructor.
        themeconfig selector(v.get());
        selector.show();
        esperar();
        const QImage imagenSelector = selector.grab().toImage();
        imagenSelector.save(salida + QLatin1Char('/') + nombreArchivo(fila, t.clave, "selector"));
        selector.hide();

        muestraCompleta(v.get()).save(salida + QLatin1Char('/') +
                                      nombreArchivo(fila, t.clave, "muestra"));
        miniaturas.append({t.texto, principal, imagenSelector});
        std::printf("%s\n", qPrintable(t.texto));
    }

    // Contact sheet: three entries a row, main window and chooser side by side.
    const int anchoV = 420, anchoS = 170, margen = 14, rotulo = 24, columnas = 3;
    // Keeps the ratio of the 1020 x 640 window set above: 420 * 640 / 1020 gives 263. A change of
    // that size must be repeated here.
    const int altoV = anchoV * 640 / 1020;
    const int anchoCelda = anchoV + 6 + anchoS,
              altoCelda = rotulo + std::max(altoV, anchoS * 528 / 548);
    // Rounds up, so a last row that is not full still gets its space: 7 entries make (7 + 2) / 3 =
    // 3 rows.
    const int filas = (miniaturas.size() + columnas - 1) / columnas;
    QImage hoja(margen + columnas * (anchoCelda + margen), margen + filas * (altoCelda + margen),
                QImage::Format_RGB32);
    hoja.fill(QColor(64, 64, 64));
    QPainter p(&hoja);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont letra = app.font();
    letra.setPixelSize(15);
    letra.setBold(true);
    p.setFont(letra);
    for (int i = 0; i < miniaturas.size(); ++i) {
        // Entry 4 falls in column 1 of row 1. With cells of 596 x 287 and a margin of 14, that is
        // x = 14 + 610 = 624 and y = 14 + 301 = 315.
        const int x = margen + (i % columnas) * (anchoCelda + margen);
        const int y = margen + (i / columnas) * (altoCelda + margen);
        p.setPen(Qt::white);
        // Numbered from 0, like the file names, so a caption leads to its pictures.
        p.drawText(QRect(x, y, anchoCelda, rotulo), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("%1. %2").arg(i).arg(miniaturas[i].texto));
        p.drawImage(QRect(x, y + rotulo, anchoV, altoV), miniaturas[i].principal);
        p.drawImage(QRect(x + anchoV + 6, y + rotulo, anchoS, anchoS * 528 / 548),
                    miniaturas[i].selector);
    }
    // Painting must be over before the image is saved.
    p.end();
    hoja.save(salida + QStringLiteral("/contacto.png"));
    QFile::remove(QString::fromLatin1(archivoTema));
    return 0;
}
