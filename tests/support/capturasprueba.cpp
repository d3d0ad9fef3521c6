/*
 * Prepares a screenshot program in a fixed order: arguments, language, server, working environment
 * and theme. A failure leaves the constructor early with a non-zero estado(), so callers must
 * check it before using the server. After that, sesionRoot fills the session globals from the
 * server's store, and avisarCaptura paces the pictures.
 */
#include "tests/support/capturasprueba.h"

#include "core/globales.h"
#include "tests/support/archivosprueba.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <cstdio>

namespace {

OpcionesReferencia conReloj(const QString& reloj)
{
    OpcionesReferencia opciones;
    opciones.reloj = reloj;
    return opciones;
}

} // namespace

ArranqueCapturas::ArranqueCapturas(QApplication& aplicacion, int argc, char** argv,
                                   const char* programa, const QString& reloj,
                                   const QStringList& argumentos, bool idioma)
    : ArranqueCapturas(aplicacion, argc, argv, programa, conReloj(reloj), argumentos, idioma)
{
}

ArranqueCapturas::ArranqueCapturas(QApplication& aplicacion, int argc, char** argv,
                                   const char* programa, const OpcionesReferencia& opciones,
                                   const QStringList& argumentos, bool idioma)
{
    // Two stands for the program name and the repository, so two named arguments need an argc of
    // at least 4.
    if (argc < 2 + argumentos.size()) {
        std::fprintf(stderr, "uso: %s <repo>%s%s\n", programa, argumentos.isEmpty() ? "" : " ",
                     qPrintable(argumentos.join(QLatin1Char(' '))));
        estado_ = 2;
        return;
    }
    // Paths are made absolute now, because the environment created below changes the working
    // directory.
    repo_ = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    for (int i = 2; i < argc; ++i)
        argumentos_ << QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[i]));
    if (idioma)
        usarIdiomaConsola();

    servidor_ = std::make_unique<ServidorReferencia>(opciones);
    if (!servidor_->iniciado()) {
        std::fprintf(stderr, "%s\n", qPrintable(servidor_->error()));
        estado_ = 1;
        return;
    }
    // Has to exist before the address file is written, so that the file lands in the new
    // directory.
    entorno_ = std::make_unique<EntornoPrueba>();
    servidor_->escribirArchivoServidor();
    aplicacion.setStyleSheet(
        cargarEstilo(leerPrimeraLinea(repo_ + QStringLiteral("/demo/Solvira.thm"))));
}

ArranqueCapturas::~ArranqueCapturas() = default;

QString ArranqueCapturas::ruta(int i) const
{
    // An index out of range gives an empty string.
    return argumentos_.value(i);
}

bool ArranqueCapturas::sesionRoot(const QDate& fecha)
{
    const QVector<QVariantList> cuenta =
        AlmacenServidor(servidor_->rutaBase())
            .filas(QStringLiteral("SELECT nombre, superbanca, juegos_superbanca FROM usuarios "
                                  "WHERE login = ?"),
                   {ServidorReferencia::loginRoot()});
    // Returns before any global is touched.
    if (cuenta.isEmpty())
        return false;
    usuario = ServidorReferencia::loginRoot();
    nombreSuperBanca = cuenta.first().at(0).toString();
    codigoSuperBanca = cuenta.first().at(1).toString();
    juegosSuperBanca = cuenta.first().at(2).toString().split(QLatin1Char(','));
    fechaActual = fecha;
    decimales = 2;
    return true;
}

void avisarCaptura(const char* estado, int segundos)
{
    std::printf("%s\n", estado);
    // Piped output is buffered, so without the flush the script could miss the moment.
    std::fflush(stdout);
    // qWait keeps handling events, so the window goes on painting.
    QTest::qWait(segundos * 1000);
}
