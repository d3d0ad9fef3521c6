/*
 * Checks the style sheets of the theme table: that they load and parse without warnings, that
 * their images exist and that text stays readable under them. Most tests run once for each
 * non-empty key, with claves() supplying the rows. Those that need widgets call montar(), which
 * styles a main window and opens the sample dialog as its child. Colours are then read from the
 * palettes the styled widgets end up with, or from pixels grabbed from them. The remaining tests
 * cover the resource names, keys without a sheet and the key read from a theme file.
 */
#include "core/globales.h"
#include "core/temas.h"
#include "tests/support/entornoprueba.h"
#include "tests/temas/muestra.h"
#include "tests/temas/salidaestandar.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <cmath>
#include <memory>

namespace {

// Filled by guardarAviso(). It is global because a Qt message handler is a plain function pointer
// and can carry no state of its own, so a test must clear it before installing the handler.
QStringList avisos;

// Keeps messages of every type but debug. Nothing is passed on to the previous handler, so a
// stored message shows up only if the test reports it.
void guardarAviso(QtMsgType tipo, const QMessageLogContext&, const QString& texto)
{
    if (tipo != QtDebugMsg)
        avisos << texto;
}

// Relative luminance, from 0 for black to 1 for white. Each channel is scaled to 0..1 and made
// linear before the weights are applied, so pure red gives 0.2126.
double luminancia(const QColor& c)
{
    auto canal = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(c.red()) + 0.7152 * canal(c.green()) + 0.0722 * canal(c.blue());
}

// Contrast ratio, from 1 for equal colours to 21 for black and white. The lighter colour goes on
// top, so the order of the arguments does not matter. Red on white gives 1.05 / 0.2626, about 4.0.
double contraste(const QColor& a, const QColor& b)
{
    const double la = luminancia(a), lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A gradient counts as the mean of its stops.
QColor colorDe(const QBrush& brocha)
{
    const QGradient* g = brocha.gradient();
    // A plain brush has no gradient and its own colour is the answer. For a gradient brush color()
    // says nothing about the stops, hence the mean below.
    if (!g || g->stops().isEmpty())
        return brocha.color();
    double r = 0, v = 0, a = 0;
    for (const auto& parada : g->stops()) {
        r += parada.second.red();
        v += parada.second.green();
        a += parada.second.blue();
    }
    // Each stop weighs the same wherever it lies, and the mean is cut to a whole number: red
    // values 10 and 21 give 15. The check above keeps n from being zero.
    const int n = g->stops().size();
    return QColor(int(r / n), int(v / n), int(a / n));
}

// Text for a failure message, such as "#ff0000 on #ffffff (4.00:1)".
QString describir(const QColor& a, const QColor& b)
{
    return a.name() + QStringLiteral(" on ") + b.name() +
           QStringLiteral(" (%1:1)").arg(contraste(a, b), 0, 'f', 2);
}

} // namespace

class tst_temas : public QObject {
    Q_OBJECT

    std::unique_ptr<EntornoPrueba> entorno;

    // Adds one row for each table entry that has a key, named after the key so that a failure
    // tells which theme it was. The empty key is left out because it loads no sheet, as
    // claveSinHoja() checks.
    static void claves()
    {
        QTest::addColumn<QString>("clave");
        for (const Tema& t : tablaTemas())
            if (!t.clave.isEmpty())
                QTest::newRow(qPrintable(t.clave)) << t.clave;
    }

    // The sheet applied as the main window applies it, over the sample dialog as a
    // child, shown and laid out.
    struct Escena {
        QMainWindow ventana;
        // Owned by ventana through the parent link, so it goes with the scene and must not be
        // deleted or kept beyond it.
        MuestraTema* muestra = nullptr;
    };

    // Builds the scene and returns it ready to be examined. The dialog is a window of its own, yet
    // as a child of the main window it takes on the sheet set there. The events are processed at
    // the end so that showing, styling and layout are done before a test reads palettes or
    // positions.
    static std::unique_ptr<Escena> montar(const QString& clave)
    {
        auto e = std::make_unique<Escena>();
        auto* menu = e->ventana.menuBar()->addMenu(QStringLiteral("Archivos"));
        menu->addAction(QStringLiteral("Temas de Solvira"));
        menu->addAction(QStringLiteral("Bancas"))->setEnabled(false);
        e->ventana.addToolBar(QStringLiteral("barra"))
            ->addAction(QStringLiteral("Monitorear Ventas"));
        e->ventana.setCentralWidget(new QCalendarWidget);
        e->ventana.setStyleSheet(cargarEstilo(clave));
        e->muestra = new MuestraTema(&e->ventana);
        e->ventana.show();
        e->muestra->show();
        QApplication::processEvents();
        return e;
    }

private slots:
    void init() { entorno = std::make_unique<EntornoPrueba>(); }
    void cleanup() { entorno.reset(); }

    void recursoSinBarra()
    {
        // The table names its sheets ":SolviraThemes/...", with no "/" after the colon.
        for (const Tema& t : tablaTemas()) {
            if (t.recurso.isEmpty())
                continue;
            QVERIFY2(!t.recurso.startsWith(QLatin1String(":/")), qPrintable(t.recurso));
            // Opened under the very name the table gives, so an entry whose resource is not built
            // into the program fails here.
            QFile f(t.recurso);
            QVERIFY2(f.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(t.recurso));
        }
    }

    void cargaCadaClave_data() { claves(); }
    void cargaCadaClave()
    {
        QFETCH(QString, clave);
        QString hoja;
        // cargarEstilo() reports a missing sheet on standard output and not through its result, so
        // it runs inside the capture; an empty capture means that nothing was reported.
        const QByteArray salida = capturarSalida([&] { hoja = cargarEstilo(clave); });
        QVERIFY(!hoja.trimmed().isEmpty());
        QVERIFY(hoja.contains(QLatin1String("QPushButton")));
        QCOMPARE(salida, QByteArray());
    }

    // Keys must match exactly: a capital letter or a trailing space is enough to make a key
    // unknown.
    void claveSinHoja_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::newRow("vacia") << QString();
        QTest::newRow("mayuscula") << QStringLiteral("Dark");
        QTest::newRow("desconocida") << QStringLiteral("azul");
        QTest::newRow("con espacio") << QStringLiteral("menta ");
    }
    void claveSinHoja()
    {
        QFETCH(QString, clave);
        // Starts with some text, so that the comparison proves an empty result was assigned and
        // not that the variable was left alone.
        QString hoja = QStringLiteral("x");
        const QByteArray salida = capturarSalida([&] { hoja = cargarEstilo(clave); });
        QCOMPARE(hoja, QString());
        QCOMPARE(salida, QByteArray("Unable to set stylesheet, file not found\n"));
    }

    // Only the first line of the file is the key, so "menta" counts and "light" below it does not.
    // With the file gone, the result and the message must be the same as for a key without a
    // sheet.
    void archivoDeTema()
    {
        QFile f(QStringLiteral("Solvira.thm"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("menta\nlight\n");
        // Closed before it is read back, since the text may still be in the write buffer.
        f.close();
        QCOMPARE(temaGuardado(QStringLiteral("Solvira.thm")),
                 cargarEstilo(QStringLiteral("menta")));
        QVERIFY(f.remove());
        const QByteArray salida = capturarSalida(
            [] { QCOMPARE(temaGuardado(QStringLiteral("Solvira.thm")), QString()); });
        QCOMPARE(salida, QByteArray("Unable to set stylesheet, file not found\n"));
    }

    void seAnalizaSinAvisos_data() { claves(); }
    void seAnalizaSinAvisos()
    {
        QFETCH(QString, clave);
        avisos.clear();
        // The handler stays only for the block below, and the checks wait until the old one is
        // back. A failing check returns at once and would otherwise leave guardarAviso() installed
        // for the tests that follow.
        const QtMessageHandler anterior = qInstallMessageHandler(guardarAviso);
        {
            // The scene is destroyed at the end of this block, while the handler is still in
            // place, so warnings given during its destruction are recorded too.
            auto e = montar(clave);
            // Pop-ups are styled when they first show.
            auto* menu = e->ventana.menuBar()->actions().first()->menu();
            // popup() returns at once, unlike exec(), so the events have to be processed by hand
            // for the menu to be shown and styled.
            menu->popup(QPoint(10, 10));
            QApplication::processEvents();
            menu->hide();
            // This box is on the stack but has the window as its parent, which would delete it if
            // it went first. Being declared after the scene, it is destroyed before it.
            QMessageBox caja(QMessageBox::Information, QStringLiteral("Exito"),
                             QStringLiteral("Hecho"), QMessageBox::Ok, &e->ventana);
            caja.show();
            QApplication::processEvents();
        }
        qInstallMessageHandler(anterior);
        for (const QString& a : qAsConst(avisos))
            QVERIFY2(!a.contains(QLatin1String("Could not parse")), qPrintable(a));
        // Nothing else either, such as an unknown property; the offscreen plugin's notes aside.
        const QStringList otros =
            avisos.filter(QRegularExpression(QStringLiteral("^(?!This plugin does not support)")));
        QVERIFY2(otros.isEmpty(), qPrintable(otros.join(QLatin1Char('\n'))));
    }

    void imagenesExisten_data() { claves(); }
    void imagenesExisten()
    {
        QFETCH(QString, clave);
        const QString hoja = cargarEstilo(clave);
        // Takes what stands between "url(" and the next ")". Quotes inside the brackets would stay
        // in the capture and fail the prefix check, so the sheets must write their paths without
        // them.
        const QRegularExpression url(QStringLiteral("url\\(([^)]*)\\)"));
        int usadas = 0;
        for (auto m = url.globalMatch(hoja); m.hasNext();) {
            const QString ruta = m.next().captured(1).trimmed();
            QVERIFY2(ruta.startsWith(QLatin1String(":/qss_icons/rc/")), qPrintable(ruta));
            QVERIFY2(QFile::exists(ruta), qPrintable(ruta));
            // A file can exist and still not be an image that Qt can decode.
            QVERIFY2(!QImage(ruta).isNull(), qPrintable(ruta));
            ++usadas;
        }
        // Without this, a sheet with no images would pass with nothing checked.
        QVERIFY(usadas > 0);
    }

    // Text against what it is drawn on, from the palettes the sheet gives each widget.
    void textoLegible_data() { claves(); }
    void textoLegible()
    {
        QFETCH(QString, clave);
        auto e = montar(clave);
        MuestraTema* m = e->muestra;
        // A text colour, the background behind it and the least contrast allowed: 4.5 for ordinary
        // text, 3.0 for red figures and 2.5 for a disabled button. The pairs are collected first
        // and checked in one loop at the end, where the first that falls short ends the test for
        // that theme.
        struct Par {
            const char* que;
            QColor texto, fondo;
            double minimo;
        };
        QVector<Par> pares;
        const QPalette ventana = m->palette();
        pares.append({"window text", ventana.color(QPalette::WindowText),
                      ventana.color(QPalette::Window), 4.5});
        const QPalette campo =
            m->findChild<QLineEdit*>(QStringLiteral("lineEdit_numero"))->palette();
        pares.append({"field text", campo.color(QPalette::Text), campo.color(QPalette::Base), 4.5});
        pares.append({"field selection", campo.color(QPalette::HighlightedText),
                      campo.color(QPalette::Highlight), 4.5});
        const QPalette tabla = m->tabla()->palette();
        pares.append({"table text", tabla.color(QPalette::Text), tabla.color(QPalette::Base), 4.5});
        pares.append({"alternate row text", tabla.color(QPalette::Text),
                      tabla.color(QPalette::AlternateBase), 4.5});
        pares.append({"table selection", tabla.color(QPalette::HighlightedText),
                      tabla.color(QPalette::Highlight), 4.5});
        // Red figures in cells, labels and fields.
        const QColor rojo(255, 0, 0);
        // The red is fixed, so its limit is really one on the background. With a luminance of
        // 0.2126 for red, a ratio of 3.0 needs a background of about 0.738 or more, or of about
        // 0.0375 or less; the middle tones fail.
        pares.append({"red cell", rojo, tabla.color(QPalette::Base), 3.0});
        pares.append({"red cell, alternate row", rojo, tabla.color(QPalette::AlternateBase), 3.0});
        pares.append({"red label", rojo, ventana.color(QPalette::Window), 3.0});
        pares.append({"red field", rojo, campo.color(QPalette::Base), 3.0});
        // A sheet may give a button a gradient, so its brush goes through colorDe() and not
        // through color().
        const auto* boton = m->findChild<QPushButton*>(QStringLiteral("pushButton_calcular"));
        pares.append({"button", boton->palette().color(QPalette::ButtonText),
                      colorDe(boton->palette().brush(QPalette::Button)), 4.5});
        const auto* apagado = m->findChild<QPushButton*>(QStringLiteral("pushButton_publicar"));
        // The sample must keep this button disabled, or the colours read below would not be the
        // ones it is drawn with.
        QVERIFY(!apagado->isEnabled());
        pares.append(
            {"disabled button", apagado->palette().color(QPalette::Disabled, QPalette::ButtonText),
             colorDe(apagado->palette().brush(QPalette::Disabled, QPalette::Button)), 2.5});
        const auto* menu = e->ventana.menuBar()->actions().first()->menu();
        pares.append({"menu", menu->palette().color(QPalette::WindowText),
                      colorDe(menu->palette().brush(QPalette::Window)), 4.5});
        const auto* texto = m->findChild<QTextEdit*>();
        pares.append({"text edit", texto->palette().color(QPalette::Text),
                      texto->palette().color(QPalette::Base), 4.5});
        for (const Par& p : qAsConst(pares))
            QVERIFY2(contraste(p.texto, p.fondo) >= p.minimo,
                     qPrintable(QLatin1String(p.que) + QStringLiteral(": ") +
                                describir(p.texto, p.fondo)));
    }

    // Labels that carry their own style keep it over the theme.
    void estilosPropiosSeMantienen_data() { claves(); }
    void estilosPropiosSeMantienen()
    {
        QFETCH(QString, clave);
        auto e = montar(clave);
        // The expected colours are the same for all keys, so a theme rule that wins over a
        // widget's own sheet fails here.
        const QColor rojo(255, 0, 0), blanco(255, 255, 255);
        const auto* negativo = e->muestra->findChild<QLabel*>(QStringLiteral("label_negativo"));
        QCOMPARE(negativo->palette().color(QPalette::WindowText), rojo);
        const auto* campo = e->muestra->findChild<QLineEdit*>(QStringLiteral("lineEdit_negativo"));
        QCOMPARE(campo->palette().color(QPalette::Text), rojo);
        auto* azul = e->muestra->findChild<QLabel*>(QStringLiteral("label_tituloAzul"));
        QCOMPARE(azul->palette().color(QPalette::WindowText), blanco);
        QCOMPARE(azul->palette().color(QPalette::Window), QColor(0, 0, 127));
        const auto* tituloRojo = e->muestra->findChild<QLabel*>(QStringLiteral("label_tituloRojo"));
        QCOMPARE(tituloRojo->palette().color(QPalette::WindowText), blanco);
        QCOMPARE(tituloRojo->palette().color(QPalette::Window), QColor(170, 0, 0));
        // And what is drawn matches: the caption's own background fills it.
        const QImage imagen = azul->grab().toImage();
        // A point near the corner, where the background is expected and not the letters of the
        // caption.
        QCOMPARE(QColor(imagen.pixel(2, 2)), QColor(0, 0, 127));
    }

    // A red cell foreground must reach the screen: no item rule may paint over it.
    void celdaRojaSeDibuja_data() { claves(); }
    void celdaRojaSeDibuja()
    {
        QFETCH(QString, clave);
        auto e = montar(clave);
        QTableWidget* t = e->muestra->tabla();
        // A selected or current cell can be drawn in other colours or with a focus frame, so both
        // states are removed before pixels are counted.
        t->clearSelection();
        t->setCurrentItem(nullptr);
        // Counting from zero, column 2 of rows 1 and 3 is where the sample table must hold red
        // figures.
        for (int fila : {1, 3}) {
            QApplication::processEvents();
            // The rectangle is in viewport coordinates, so the viewport has to be grabbed; in the
            // table itself the headers would shift the cell.
            const QRect celda = t->visualItemRect(t->item(fila, 2));
            const QImage imagen = t->viewport()->grab(celda).toImage();
            int rojos = 0;
            for (int y = 0; y < imagen.height(); ++y)
                for (int x = 0; x < imagen.width(); ++x) {
                    const QColor c(imagen.pixel(x, y));
                    // The edges of the digits blend into the background, so near reds count as
                    // well: (230, 60, 60) does, (230, 120, 120) does not.
                    if (c.red() > 200 && c.green() < 90 && c.blue() < 90)
                        ++rojos;
                }
            // A low floor, enough to tell drawn digits from a few stray pixels whatever the font.
            QVERIFY2(rojos >= 10,
                     qPrintable(QStringLiteral("row %1: %2 red pixels").arg(fila).arg(rojos)));
        }
    }
};

QTEST_MAIN(tst_temas)
#include "tst_temas.moc"
