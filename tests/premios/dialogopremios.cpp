/*
 * Drives the prize dialog through its real widgets: it sets the globals the dialog works from,
 * opens or adopts it, then clicks and types on controls found by object name. A reply counter
 * attached to the dialog ties the steps together: an action that waits notes how many replies were
 * handled, acts, and waits for one more. A dialog must be opened or adopted before the widget
 * getters and actions are used. The free functions supply fixture data, a picture file and a gate
 * that holds server replies back.
 */
#include "tests/premios/dialogopremios.h"

#include "core/globales.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QLocale>
#include <QTest>

#include <chrono>
#include <thread>

QByteArray listaDePrueba()
{
    return datoPrueba(QStringLiteral("sorteospremiar3.txt"));
}

QDate diaDePrueba()
{
    return QDate(2026, 3, 5);
}

QString fechaLarga(const QDate& dia)
{
    // The day name follows the default locale; 2026-03-05, a Thursday, ends in 05-03-2026.
    return QLocale().toString(dia, QStringLiteral("dddd dd-MM-yyyy"));
}

std::shared_ptr<std::atomic<bool>> retener(ServidorPrueba& servidor, const QString& script,
                                           ServidorPrueba::Generador generador,
                                           std::function<bool(const PeticionRegistrada&)> retenida)
{
    // Shared with the stored generator, so the gate stays alive whichever side drops it first.
    auto puerta = std::make_shared<std::atomic<bool>>(false);
    // 2000 turns of 5 ms answer anyway after about ten seconds. An empty `retenida` holds every
    // request of this script.
    servidor.responderCon(script, [puerta, generador, retenida](const PeticionRegistrada& p) {
        // Bounded, so a failing test cannot hold the server forever.
        for (int i = 0; i < 2000 && !*puerta && (!retenida || retenida(p)); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return generador(p);
    });
    return puerta;
}

void crearImagenAnimal(const QString& juego, const QString& numero)
{
    // Saving an image does not create missing folders.
    QDir().mkpath(QStringLiteral("animales/") + juego);
    QImage imagen(64, 64, QImage::Format_RGB32);
    imagen.fill(QColor(40, 160, 90));
    imagen.save(QStringLiteral("animales/") + juego + QLatin1Char('/') + numero +
                QStringLiteral(".png"));
}

DialogoPremios::DialogoPremios(ServidorPrueba* servidor, RespondedorModal& respondedor)
    : servidor_(servidor), respondedor_(respondedor)
{
}

void DialogoPremios::abrir(const QStringList& permitidos, bool esperarJuegos,
                           const QStringList& derechos)
{
    // The address file and the globals come before the constructor, so the dialog can read them
    // from its very first step.
    servidor_->escribirArchivoServidor();
    juegosPermitidos = permitidos;
    permisos = derechos;
    fechaActual = diaDePrueba();
    decimales = 2;
    propio_ = std::make_unique<calcularpremios2>(nullptr);
    dialogo_ = propio_.get();
    // Attached before the event loop runs again, so the game list counts as reply 1.
    contarRespuestas();
    dialogo_->show();
    if (esperarJuegos)
        esperarRespuestas(1);
}

void DialogoPremios::adoptar(calcularpremios2* dialogo)
{
    // The caller keeps ownership: `propio_` is left alone and this is only a borrowed pointer.
    dialogo_ = dialogo;
    contarRespuestas();
}

void DialogoPremios::contarRespuestas()
{
    contador_.seguir(dialogo_);
}

bool DialogoPremios::esperarRespuestas(int cuantas, int ms) const
{
    return contador_.esperar(cuantas, ms);
}

QLineEdit* DialogoPremios::numero() const
{
    return dialogo_->findChild<QLineEdit*>(QStringLiteral("lineEdit_numero"));
}

QLineEdit* DialogoPremios::nombre() const
{
    return dialogo_->findChild<QLineEdit*>(QStringLiteral("lineEdit_nombre"));
}

QLineEdit* DialogoPremios::total() const
{
    return dialogo_->findChild<QLineEdit*>(QStringLiteral("lineEdit_totalPremios"));
}

QLabel* DialogoPremios::calcular() const
{
    return dialogo_->findChild<QLabel*>(QStringLiteral("label_calcular"));
}

QLabel* DialogoPremios::publicar() const
{
    return dialogo_->findChild<QLabel*>(QStringLiteral("label_publicar"));
}

QLabel* DialogoPremios::imagen() const
{
    return dialogo_->findChild<QLabel*>(QStringLiteral("label_imageAnimal"));
}

QListWidget* DialogoPremios::juegos() const
{
    return dialogo_->findChild<QListWidget*>(QStringLiteral("listWidget_juegos"));
}

QTableWidget* DialogoPremios::sorteos() const
{
    return dialogo_->findChild<QTableWidget*>(QStringLiteral("tableWidget_sorteos"));
}

QTableWidget* DialogoPremios::calculo() const
{
    return dialogo_->findChild<QTableWidget*>(QStringLiteral("tableWidget_calculo"));
}

QPushButton* DialogoPremios::boton(const char* nombre) const
{
    return dialogo_->findChild<QPushButton*>(QString::fromLatin1(nombre));
}

QString DialogoPremios::resultado(int fila) const
{
    const QTableWidgetItem* celda = sorteos()->item(fila, 1);
    // The marker tells a missing cell from one with empty text.
    return celda ? celda->text() : QStringLiteral("<sin celda>");
}

bool DialogoPremios::elegirJuego(int fila)
{
    QListWidget* lista = juegos();
    QListWidgetItem* item = lista->item(fila);
    if (!item)
        return false;
    // An item scrolled out of view has its rectangle outside the viewport, where the click would
    // miss it.
    lista->scrollToItem(item);
    // Read before the click, so a quick reply cannot slip in ahead of the count.
    const int antes = respuestas();
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(item).center());
    return esperarRespuestas(antes + 1);
}

bool DialogoPremios::elegirSorteo(int fila)
{
    QTableWidget* tabla = sorteos();
    const QModelIndex indice = tabla->model()->index(fila, 0);
    if (!indice.isValid())
        return false;
    tabla->scrollTo(indice);
    QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {}, tabla->visualRect(indice).center());
    // No reply is awaited here; success means the click moved the current row.
    return tabla->currentRow() == fila;
}

void DialogoPremios::teclear(const QString& texto)
{
    // With the old text selected, the first key replaces it.
    numero()->selectAll();
    QTest::keyClicks(numero(), texto);
    QTest::keyClick(numero(), Qt::Key_Return);
}

bool DialogoPremios::calcularCon(const QByteArray& cuerpo)
{
    // Registered before the press, so the request finds this body.
    servidor_->responder(QStringLiteral("calcularpremios4.php"), cuerpo);
    return pulsarCalcular();
}

bool DialogoPremios::pulsarCalcular()
{
    const int antes = respuestas();
    QTest::mouseClick(boton("pushButton_calcular"), Qt::LeftButton);
    return esperarRespuestas(antes + 1);
}
