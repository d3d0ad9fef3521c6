/*
 * Checks the MySQL query window, both built directly and opened from the main window's menu.
 * Opening it brings up a modal error box, so a test arms the responder before that step and then
 * checks the recorded box through revisarCajaDeError(). The environment and the server are made
 * anew for each test, while the responder lives as long as the test object and is therefore
 * cleared instead.
 */
#include "app/mainwindow.h"
#include "console/mysqlconsulta.h"
#include "tests/support/contadorrespuestas.h"
#include "tests/support/entornoprueba.h"
#include "tests/support/respondedormodal.h"
#include "tests/support/servidorprueba.h"
#include "tests/support/sesionprueba.h"

#include <QAction>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <memory>

class tst_mysqlconsulta : public QObject {
    Q_OBJECT

    std::unique_ptr<EntornoPrueba> entorno;
    std::unique_ptr<ServidorPrueba> servidor;
    RespondedorModal respondedor;

    // Waits for the box to be answered, then compares what was recorded of it. A failing check
    // only returns from this helper: the calling test is marked as failed but still runs on to its
    // next line.
    void revisarCajaDeError()
    {
        QVERIFY(respondedor.esperar());
        const CajaVista caja = respondedor.ultima();
        QCOMPARE(caja.titulo, QStringLiteral("Error"));
        QCOMPARE(caja.texto, QStringLiteral("Error abriendo la base de datos"));
        QVERIFY(caja.conImagen);
        QCOMPARE(caja.altoImagen, 128);
        QCOMPARE(caja.botones, QStringList{QStringLiteral("Aceptar")});
    }

private slots:
    void init()
    {
        entorno = std::make_unique<EntornoPrueba>();
        servidor = std::make_unique<ServidorPrueba>();
        respondedor.limpiar();
    }

    void cleanup()
    {
        QVERIFY(!respondedor.pendientes());
        QVERIFY(!RespondedorModal::modalAbierto());
        // The server goes before the environment, the reverse of the order in which init() made
        // them.
        servidor.reset();
        entorno.reset();
    }

    void formulario()
    {
        // Armed before the window is built, because building it brings up the box and a modal box
        // needs somebody to answer it.
        respondedor.responder();
        mysqlconsulta c(nullptr);
        revisarCajaDeError();
        QCOMPARE(c.windowTitle(), QStringLiteral("Consultas MySql"));
        // The mask drops the hint bits, so only the type of window is compared.
        QCOMPARE(c.windowFlags() & Qt::WindowType_Mask, Qt::Window);
        QCOMPARE(c.size(), QSize(1200, 650));
        QCOMPARE(c.font().pointSize(), 9);
        auto* lista = c.findChild<QListWidget*>(QStringLiteral("listWidget"));
        QCOMPARE(lista->count(), 0);
        QCOMPARE(lista->minimumWidth(), 150);
        QCOMPARE(lista->maximumWidth(), 200);
        auto* marco = c.findChild<QFrame*>(QStringLiteral("frame"));
        QCOMPARE(marco->frameShape(), QFrame::StyledPanel);
        QCOMPARE(marco->frameShadow(), QFrame::Raised);
        QCOMPARE(marco->maximumHeight(), 40);
        auto* ejecutar = c.findChild<QPushButton*>(QStringLiteral("pushButton_ejecutar"));
        QCOMPARE(ejecutar->text(), QStringLiteral("Ejecutar"));
        QCOMPARE(ejecutar->parentWidget(), marco);
        auto* editor = c.findChild<QTextEdit*>(QStringLiteral("textEdit_1"));
        QCOMPARE(editor->maximumHeight(), 60);
        QCOMPARE(editor->font().family(), QStringLiteral("Consolas"));
        QCOMPARE(editor->font().pointSize(), 10);
        QCOMPARE(editor->styleSheet(),
                 QStringLiteral("color: rgb(0, 255, 127);\nbackground-color: rgb(0, 0, 0);"));
        QCOMPARE(editor->placeholderText(), QStringLiteral(":/> Consulta"));
        QVERIFY(!editor->isReadOnly());
        auto* pestanas = c.findChild<QTabWidget*>(QStringLiteral("tabWidget"));
        QCOMPARE(pestanas->count(), 2);
        QCOMPARE(pestanas->tabText(0), QStringLiteral("Consulta 1"));
        QCOMPARE(pestanas->tabText(1), QStringLiteral("Nueva"));
        QCOMPARE(pestanas->currentIndex(), 0);
        QCOMPARE(pestanas->widget(0)->objectName(), QStringLiteral("tab_1"));
        QCOMPARE(pestanas->widget(1)->objectName(), QStringLiteral("tab_2"));
        auto* resultado = c.findChild<QTableView*>(QStringLiteral("tableView_1"));
        QCOMPARE(resultado->editTriggers(), QAbstractItemView::AllEditTriggers);
        // findChild() searches the whole tree, so this is what ties the result view to the first
        // tab's page.
        QVERIFY(pestanas->widget(0)->isAncestorOf(resultado));
    }

    // Opened from the menu by the root account: the error box, then the window shows
    // anyway, and its button does nothing.
    void desdeElMenu()
    {
        // No login reply is passed, so the default one applies and the action must be enabled.
        // soloRoot() passes another reply to see it disabled.
        auto v = abrirVentanaPrincipal(*servidor, respondedor);
        auto* accion = v->findChild<QAction*>(QStringLiteral("actionMySql"));
        QVERIFY(accion->isEnabled());
        respondedor.responder();
        accion->trigger();
        revisarCajaDeError();
        // The search follows parent links, so finding the window here also shows that the main
        // window owns it, while isWindow() below shows that it is still a top-level window.
        auto consolas = v->findChildren<mysqlconsulta*>();
        QCOMPARE(consolas.size(), 1);
        mysqlconsulta* c = consolas.first();
        QVERIFY(c->isVisible());
        QVERIFY(c->isWindow());

        auto* editor = c->findChild<QTextEdit*>(QStringLiteral("textEdit_1"));
        editor->setPlainText(QStringLiteral("select * from bancas"));
        // Created only after the error box is dealt with, so that the check below concerns the
        // click and not the opening of the window.
        ContadorRespuestas contador(c);
        QTest::mouseClick(c->findChild<QPushButton*>(QStringLiteral("pushButton_ejecutar")),
                          Qt::LeftButton);
        QVERIFY(contador.enviadas().isEmpty());
        // The view may have no model at all or an empty one; both count as no result.
        QVERIFY(!c->findChild<QTableView*>(QStringLiteral("tableView_1"))->model() ||
                c->findChild<QTableView*>(QStringLiteral("tableView_1"))->model()->rowCount() == 0);
        QCOMPARE(editor->toPlainText(), QStringLiteral("select * from bancas"));
        QVERIFY(!RespondedorModal::modalAbierto());

        // A second one is a separate, empty window.
        respondedor.responder();
        accion->trigger();
        revisarCajaDeError();
        // The first window is still open, so the search now finds both. Children come in the order
        // they were added, which makes index 1 the new window; its empty editor shows that the
        // query typed in the first is not shared.
        consolas = v->findChildren<mysqlconsulta*>();
        QCOMPARE(consolas.size(), 2);
        QVERIFY(consolas.at(0) != consolas.at(1));
        for (mysqlconsulta* una : consolas)
            QVERIFY(una->isVisible());
        QCOMPARE(consolas.at(1)->findChild<QTextEdit*>(QStringLiteral("textEdit_1"))->toPlainText(),
                 QString());
    }

    // With the codes 11, 21 and 31 in the login reply the action is still there but disabled, so
    // findChild() has something to return.
    void soloRoot()
    {
        auto v = abrirVentanaPrincipal(*servidor, respondedor,
                                       respuestaLogin(QStringLiteral("11,21,31")));
        QVERIFY(!v->findChild<QAction*>(QStringLiteral("actionMySql"))->isEnabled());
    }
};

// Supplies main() with an application object, which must exist before any widget is built. The moc
// file is included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_mysqlconsulta)
#include "tst_mysqlconsulta.moc"
