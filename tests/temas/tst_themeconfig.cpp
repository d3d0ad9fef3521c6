/*
 * Checks the theme dialog: its contents, the row it highlights for the stored key, applying,
 * previewing and leaving, and at last the whole way from the main window's menu. The tests act as
 * a user does, choosing a row and clicking a button, and then look at the theme file and at
 * temaCambiado. Applying writes the file through guardarTema() and then sets that flag, which a
 * running main window picks up on a tick. The file has a relative name, so it lies in the current
 * directory.
 */
#include "app/mainwindow.h"
#include "core/globales.h"
#include "core/temas.h"
#include "tests/support/entornoprueba.h"
#include "tests/support/respondedormodal.h"
#include "tests/support/servidorprueba.h"
#include "tests/support/sesionprueba.h"
#include "tests/temas/salidaestandar.h"
#include "themes/archivotema.h"
#include "themes/themeconfig.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <unistd.h>

namespace {

// Replaces the whole contents. The file is closed, and so flushed, when the function returns,
// which lets a dialog built next read all of it.
void escribir(const QByteArray& contenido)
{
    QFile f(QStringLiteral("Solvira.thm"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenido);
}

// An unreadable file gives a marker text, so that in a comparison it differs from an empty one.
QByteArray leer(const QString& nombre = QStringLiteral("Solvira.thm"))
{
    QFile f(nombre);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

// Takes any widget, because desdeLaVentanaPrincipal() gets the dialog only as a QWidget.
QListWidget* lista(QWidget* d)
{
    return d->findChild<QListWidget*>(QStringLiteral("listWidget_themes"));
}

// The name must be that of an existing button, since the result of findChild() goes to
// mouseClick() unchecked.
void pulsar(QWidget* d, const char* nombre)
{
    QTest::mouseClick(d->findChild<QPushButton*>(QLatin1String(nombre)), Qt::LeftButton);
}

} // namespace

class tst_themeconfig : public QObject {
    Q_OBJECT

    std::unique_ptr<EntornoPrueba> entorno;

private slots:
    // Several tests count on starting with no Solvira.thm and with temaCambiado false, and arrange
    // neither themselves.
    void init() { entorno = std::make_unique<EntornoPrueba>(); }
    void cleanup() { entorno.reset(); }

    void formulario()
    {
        themeconfig d(nullptr);
        QCOMPARE(d.windowTitle(), QStringLiteral("Temas de Solvira"));
        QCOMPARE(d.minimumSize(), QSize(548, 528));
        QCOMPARE(d.maximumSize(), QSize(548, 528));
        QStringList textos;
        for (int i = 0; i < lista(&d)->count(); ++i)
            textos << lista(&d)->item(i)->text();
        QStringList esperados;
        for (const Tema& t : tablaTemas())
            esperados << t.texto;
        // The order matters as well as the texts, because the dialog and the tests below pick a
        // theme by its row number.
        QCOMPARE(textos, esperados);
        QCOMPARE(textos.first(), QStringLiteral("Tema del Sistema"));
        QCOMPARE(textos.last(), QStringLiteral("Tema Menta"));

        auto* t = d.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
        QCOMPARE(t->columnCount(), 5);
        QCOMPARE(t->rowCount(), 4);
        for (int c = 0; c < 5; ++c)
            QCOMPARE(t->horizontalHeaderItem(c)->text(), QStringLiteral("Columna %1").arg(c + 1));
        // The texts count from 1, so the five cells of row 0 all read "Fila 1".
        for (int r = 0; r < 4; ++r) {
            QCOMPARE(t->verticalHeaderItem(r)->text(), QString::number(r + 1));
            for (int c = 0; c < 5; ++c)
                QCOMPARE(t->item(r, c)->text(), QStringLiteral("Fila %1").arg(r + 1));
        }
        QCOMPARE(t->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(t->alternatingRowColors());
        QCOMPARE(d.findChild<QGroupBox*>(QStringLiteral("groupBox"))->title(),
                 QStringLiteral("Titulo"));
        QCOMPARE(d.findChild<QCheckBox*>(QStringLiteral("checkBox"))->text(),
                 QStringLiteral("Activa / Desactiva"));
        QCOMPARE(d.findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("Texto :"));
        QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("lineEdit"))->text(), QString());
        QCOMPARE(d.findChild<QPushButton*>(QStringLiteral("pushButton_guardar"))->text(),
                 QStringLiteral("Aplicar Tema"));
        QCOMPARE(d.findChild<QPushButton*>(QStringLiteral("pushButton_salir"))->text(),
                 QStringLiteral("Salir"));
    }

    // The expected row is the highlighted one, with -1 for none. A null array means that no file
    // is written, while QByteArray("") is empty but not null and does produce an empty file.
    void filaInicial_data()
    {
        QTest::addColumn<QByteArray>("archivo");
        QTest::addColumn<int>("fila");
        QTest::newRow("sin archivo") << QByteArray() << 0;
        QTest::newRow("vacio") << QByteArray("") << 0;
        QTest::newRow("linea vacia") << QByteArray("\n") << 0;
        QTest::newRow("light") << QByteArray("light\n") << 1;
        QTest::newRow("MacOS") << QByteArray("MacOS\n") << 7;
        // Only the first line counts: "menta" gives row 10, and "dark" below it is ignored.
        QTest::newRow("menta y mas lineas") << QByteArray("menta\ndark\n") << 10;
        // The carriage return must not stay in the key, or "darkred" would match no row.
        QTest::newRow("CR LF") << QByteArray("darkred\r\n") << 9;
        // Upper and lower case differ, so this finds nothing although "dark" is a key.
        QTest::newRow("Dark") << QByteArray("Dark\n") << -1;
        QTest::newRow("desconocida") << QByteArray("azul\n") << -1;
    }
    void filaInicial()
    {
        QFETCH(QByteArray, archivo);
        QFETCH(int, fila);
        if (!archivo.isNull())
            escribir(archivo);
        themeconfig d(nullptr);
        d.show();
        // Waits until the window is up, so that focus has had its effect on the list before the
        // selection is read.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Showing gives the list focus, which may set a current row; what counts is the
        // highlighted one.
        const auto elegidas = lista(&d)->selectedItems();
        if (fila < 0) {
            QVERIFY(elegidas.isEmpty());
        } else {
            QCOMPARE(elegidas.size(), 1);
            QCOMPARE(lista(&d)->row(elegidas.first()), fila);
            QCOMPARE(lista(&d)->currentRow(), fila);
        }
    }

    void aplicar_data()
    {
        QTest::addColumn<int>("fila");
        QTest::addColumn<QByteArray>("escrito");
        // Choosing the system look does not remove the file; it leaves one with a lone line end.
        QTest::newRow("sistema") << 0 << QByteArray("\n");
        QTest::newRow("claro") << 1 << QByteArray("light\n");
        QTest::newRow("oscuro") << 3 << QByteArray("dark\n");
        QTest::newRow("macos") << 7 << QByteArray("MacOS\n");
        QTest::newRow("menta") << 10 << QByteArray("menta\n");
    }
    void aplicar()
    {
        QFETCH(int, fila);
        QFETCH(QByteArray, escrito);
        // Two lines, longer than any of the expected results, so a write that did not replace the
        // whole file would leave a remainder.
        escribir("grey\nsegunda linea\n");
        themeconfig d(nullptr);
        d.show();
        // This selects the row besides making it current, and the dialog applies a current row
        // only if it is selected too.
        lista(&d)->setCurrentRow(fila);
        QVERIFY(!temaCambiado);
        pulsar(&d, "pushButton_guardar");
        QCOMPARE(leer(), escrito);
        QVERIFY(temaCambiado);
        // The dialog stays open and nothing is left beside the file.
        QVERIFY(d.isVisible());
        QCOMPARE(QDir().entryList(QDir::Files), QStringList{QStringLiteral("Solvira.thm")});
    }

    void aplicarSinFila()
    {
        // "Dark" matches no key, so the dialog opens with nothing highlighted and the first click
        // must leave both the file and the flag alone.
        escribir("Dark\n");
        themeconfig d(nullptr);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        pulsar(&d, "pushButton_guardar");
        QCOMPARE(leer(), QByteArray("Dark\n"));
        QVERIFY(!temaCambiado);
        // Once a row is chosen it works.
        lista(&d)->setCurrentRow(2);
        pulsar(&d, "pushButton_guardar");
        QCOMPARE(leer(), QByteArray("grey\n"));
        QVERIFY(temaCambiado);
    }

    void aplicarSinPoderEscribir()
    {
        // The write goes through a file beside the theme file; where that cannot be made
        // the old file stays whole, and the flag is set all the same.
        const QString largo = QString(250, QLatin1Char('t'));
        QFile f(largo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("menta\n");
        f.close();
        QVERIFY(!guardarTema(largo, QStringLiteral("dark")));
        QCOMPARE(leer(largo), QByteArray("menta\n"));
        // Root can write whatever the permissions say, so this half would fail for it and is
        // skipped.
        if (geteuid() != 0) {
            escribir("light\n");
            // Without write permission on the directory no file can be created in it, while the
            // existing one can still be read.
            QVERIFY(QFile::setPermissions(QStringLiteral("."), QFile::ReadOwner | QFile::ExeOwner));
            themeconfig d(nullptr);
            d.show();
            lista(&d)->setCurrentRow(3);
            pulsar(&d, "pushButton_guardar");
            // Given back before the checks, since a failing one returns at once and would leave a
            // directory in which nothing can be removed.
            QFile::setPermissions(QStringLiteral("."),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QCOMPARE(leer(), QByteArray("light\n"));
            QVERIFY(temaCambiado);
        }
    }

    void previsualizar()
    {
        themeconfig d(nullptr);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QListWidget* l = lista(&d);
        // A view reports a double click only on the row that was pressed before, so a plain click
        // comes first. Both go to the viewport, which is where a view takes its mouse events and
        // what the item rectangle refers to.
        auto dobleClic = [&](int fila) {
            const QPoint punto = l->visualItemRect(l->item(fila)).center();
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, punto);
            QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, punto);
        };
        QByteArray salida = capturarSalida([&] { dobleClic(6); });
        QCOMPARE(d.styleSheet(), cargarEstilo(QStringLiteral("materialdark")));
        QCOMPARE(salida, QByteArray());
        salida = capturarSalida([&] { dobleClic(0); });
        // Row 0 has no sheet to load, so its preview takes off the one set by the preview before
        // it.
        QCOMPARE(d.styleSheet(), QString());
        QCOMPARE(salida, QByteArray("Unable to set stylesheet, file not found\n"));
        // A preview stores nothing.
        QVERIFY(!QFile::exists(QStringLiteral("Solvira.thm")));
        QVERIFY(!temaCambiado);
    }

    void salir()
    {
        themeconfig d(nullptr);
        d.show();
        pulsar(&d, "pushButton_salir");
        QVERIFY(!d.isVisible());
        QVERIFY(!QFile::exists(QStringLiteral("Solvira.thm")));
    }

    // From the main window's menu: store a theme, close, and the window wears it.
    void desdeLaVentanaPrincipal()
    {
        ServidorPrueba servidor;
        RespondedorModal respondedor;
        // Declared after the server and the responder, so the window is destroyed while both still
        // exist.
        auto v = abrirVentanaPrincipal(servidor, respondedor);
        QCOMPARE(v->styleSheet(), QString());
        QString vistaEnDialogo;
        // Set before the action is triggered, because a modal dialog would hold trigger() until
        // something closes it. The lambda therefore does all the clicks, ending with the one that
        // leaves.
        respondedor.alAparecer([&](QWidget* w) {
            // Kept for a comparison later on, as a failing check in here would return before the
            // dialog is closed.
            vistaEnDialogo = w->windowTitle();
            lista(w)->setCurrentRow(10);
            pulsar(w, "pushButton_guardar");
            pulsar(w, "pushButton_salir");
        });
        v->findChild<QAction*>(QStringLiteral("actionTemas_de_Solvira"))->trigger();
        QVERIFY(respondedor.esperar());
        QCOMPARE(vistaEnDialogo, QStringLiteral("Temas de Solvira"));
        QCOMPARE(leer(), QByteArray("menta\n"));
        QCOMPARE(v->styleSheet(), cargarEstilo(QStringLiteral("menta")));
        // The pending flag is taken by the next tick, which applies the same key again.
        QTRY_VERIFY_WITH_TIMEOUT(!temaCambiado, 2000);
        QCOMPARE(v->styleSheet(), cargarEstilo(QStringLiteral("menta")));

        // A key stored while the window runs reaches it on a tick.
        QVERIFY(guardarTema(QStringLiteral("Solvira.thm"), QStringLiteral("darkred")));
        // Set after the file is written, the same order as in the dialog: the window acts on the
        // flag, so the new key must already be stored.
        temaCambiado = true;
        QTRY_COMPARE_WITH_TIMEOUT(v->styleSheet(), cargarEstilo(QStringLiteral("darkred")), 2000);
        QVERIFY(!temaCambiado);
    }
};

QTEST_MAIN(tst_themeconfig)
#include "tst_themeconfig.moc"
