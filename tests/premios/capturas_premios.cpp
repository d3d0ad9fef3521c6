// Puts the prize dialog on screen against the reference server's demo day for the
// README's screenshots: a computed draw, then its publication box. Run under Xvfb by
// capturar_premios.sh, which takes each picture when this prints its state.
//
//   capturas_premios <repo>

#include "core/globales.h"
#include "tests/premios/dialogopremios.h"
#include "tests/support/capturasprueba.h"
#include "tests/support/servidorreferencia.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

QString masJugado(const QString& base)
{
    return AlmacenServidor(base)
        .valor(QStringLiteral(
            "SELECT numero FROM jugadas WHERE fecha = '2026-06-15' AND juego = '01' AND sorteo "
            "= '01' AND eliminada = 0 GROUP BY numero ORDER BY COUNT(*) DESC, numero LIMIT 1"))
        .toString();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    ArranqueCapturas arranque(aplicacion, argc, argv, "capturas_premios",
                              QStringLiteral("2026-06-15 10:20:30"));
    if (arranque.estado() != 0)
        return arranque.estado();
    const QString repo = arranque.repo();
    ServidorReferencia& servidor = arranque.servidor();
    QFile::link(repo + QStringLiteral("/demo/animales"), QStringLiteral("animales"));
    horaServidor = QTime(10, 20, 31);

    RespondedorModal respondedor;
    DialogoPremios d(nullptr, respondedor);
    // abrir() points Solvira.svr at a fixture; here the reference server takes its place.
    juegosPermitidos = QStringList{QStringLiteral("root")};
    fechaActual = QDate(2026, 6, 15);
    decimales = 2;
    servidor.escribirArchivoServidor();
    calcularpremios2 dialogo(nullptr);
    d.adoptar(&dialogo);
    dialogo.move(0, 0);
    dialogo.show();
    if (!QTest::qWaitFor([&] { return d.juegos()->count() > 0; }, 10000) || !d.elegirJuego(0))
        return 1;

    const QString numero = masJugado(servidor.rutaBase());
    d.teclear(numero);
    if (!d.pulsarCalcular())
        return 1;
    avisarCaptura("calculo", 3);

    // The box runs its own loop: state it once it shows, and cancel it a moment later.
    respondedor.alAparecer([](QWidget* caja) {
        std::printf("confirmacion\n");
        std::fflush(stdout);
        QTimer::singleShot(3000, caja, [caja] { caja->close(); });
    });
    QTest::mouseClick(d.boton("pushButton_publicar"), Qt::LeftButton);
    return 0;
}
