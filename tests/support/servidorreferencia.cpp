/*
 * Runs the server binary as a child process that lives as long as the object. The constructor does
 * everything in one pass: it settles the database, builds the arguments and environment, starts
 * the process and reads its standard output until the listening line gives the port. puerto_ is
 * the state the rest depends on: it is above 0 once that line was read and returns to 0 after
 * detener() or matar(). A constructor that gives up throws nothing; it leaves puerto_ at 0 and the
 * reason in error_.
 */
#include "tests/support/servidorreferencia.h"

#include "tests/support/archivosprueba.h"
#include "tests/support/basesprueba.h"

#include <httplib.h>
#include <sys/resource.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>

#ifndef SOLVIRA_SERVIDOR_BIN
#error "SOLVIRA_SERVIDOR_BIN must name the solvira-servidor binary"
#endif

namespace {

// Generous: a first run seeds the demo (a week of plays and two password hashes).
constexpr int esperaArranqueMs = 60000;

// A process whose descriptor limit is set in the child, between fork and exec.
class ProcesoLimitado : public QProcess {
public:
    explicit ProcesoLimitado(int descriptores) : descriptores_(descriptores) {}

protected:
    void setupChildProcess() override
    {
        if (descriptores_ > 0) {
            // Soft and hard limit are equal, so an unprivileged server cannot raise its own limit
            // again.
            const rlimit r{static_cast<rlim_t>(descriptores_), static_cast<rlim_t>(descriptores_)};
            setrlimit(RLIMIT_NOFILE, &r);
        }
    }

private:
    int descriptores_;
};

} // namespace

QString ServidorReferencia::binario()
{
    return QStringLiteral(SOLVIRA_SERVIDOR_BIN);
}

ServidorReferencia::ServidorReferencia(const OpcionesReferencia& o)
    : dir_(std::make_unique<QTemporaryDir>()),
      proceso_(std::make_unique<ProcesoLimitado>(o.descriptores))
{
    if (!dir_->isValid()) {
        error_ = QStringLiteral("no temporary directory");
        return;
    }
    compartida_ = o.baseCompartida;
    // With a shared base no database is created and uri_ stays empty, which also keeps the
    // destructor from dropping a base that belongs to another server.
    if (basesprueba::enPostgres() && compartida_.isEmpty()) {
        uri_ = basesprueba::nuevaBase(o.baseInicial);
        if (uri_.isEmpty()) {
            error_ = QStringLiteral("the PostgreSQL cluster refused a new database");
            return;
        }
    }
    // Both compartida_ and uri_ must be settled by now, because rutaBase() chooses between them.
    const QString base = rutaBase();
    if (!o.baseInicial.isEmpty() && uri_.isEmpty() && compartida_.isEmpty()) {
        // In SQLite's write-ahead mode the latest commits may still sit in the "-wal" file, so
        // copying the main file alone could lose them.
        for (const QString& sufijo : {QString(), QStringLiteral("-wal")}) {
            if (QFile::exists(o.baseInicial + sufijo)) {
                QFile::copy(o.baseInicial + sufijo, base + sufijo);
            }
        }
    }
    // Port 0 asks for any free port, so servers running side by side do not collide; the real
    // number is read from the output below.
    QStringList args{QStringLiteral("--base"),    base,
                     QStringLiteral("--puerto"),  QStringLiteral("0"),
                     QStringLiteral("--semilla"), o.semilla};
    if (!o.reloj.isEmpty()) {
        args << QStringLiteral("--reloj") << o.reloj;
        // A fixed clock is requested only along with a start time, so relojFijo, true by default,
        // has no effect on the machine clock.
        if (o.relojFijo) {
            args << QStringLiteral("--reloj-fijo");
        }
    }
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    if (o.demo) {
        args << QStringLiteral("--demo");
        if (!o.simulador) {
            args << QStringLiteral("--sin-simulador");
        }
        // Through the environment, so the passwords stay out of the process list.
        entorno.insert(QStringLiteral("SOLVIRA_CLAVE_ROOT"), o.claveRoot);
        entorno.insert(QStringLiteral("SOLVIRA_CLAVE_LIMITADA"), o.claveLimitada);
    }
    if (!o.sql.isEmpty()) {
        const QString guion = dir_->filePath(QStringLiteral("semilla.sql"));
        QFile f(guion);
        if (!f.open(QIODevice::WriteOnly) || f.write(o.sql.toUtf8()) < 0) {
            error_ = QStringLiteral("cannot write the SQL seed");
            return;
        }
        // Closing flushes the buffered text, so the script is on disk before the server starts.
        f.close();
        args << QStringLiteral("--sql") << guion;
    }
    args << o.argumentos;

    proceso_->setProcessEnvironment(entorno);
    // Standard output is searched for the port, while standard error stays apart for errores() and
    // the failure message.
    proceso_->setProcessChannelMode(QProcess::SeparateChannels);
    const QString programa = o.binario.isEmpty() ? binario() : o.binario;
    proceso_->start(programa, args);
    if (!proceso_->waitForStarted(10000)) {
        error_ = QStringLiteral("cannot start ") + programa;
        return;
    }
    // The server prints "Escuchando en 127.0.0.1:PORT" once its socket listens.
    static const QRegularExpression linea(QStringLiteral("Escuchando en [^:\\s]+:(\\d+)"));
    QByteArray salida;
    QDeadlineTimer plazo(esperaArranqueMs);
    while (!plazo.hasExpired()) {
        // The short wait lets the loop notice within about 200 ms that the server has exited,
        // instead of sitting out the whole deadline.
        if (proceso_->canReadLine() || proceso_->waitForReadyRead(200)) {
            salida += proceso_->readAllStandardOutput();
            const auto m = linea.match(QString::fromLocal8Bit(salida));
            if (m.hasMatch()) {
                puerto_ = m.captured(1).toInt();
                return;
            }
        }
        if (proceso_->state() == QProcess::NotRunning) {
            break;
        }
    }
    // This also drains standard error, so a later errores() returns only what arrived afterwards.
    error_ = QStringLiteral("server did not start: ") +
             QString::fromLocal8Bit(proceso_->readAllStandardError());
}

ServidorReferencia::~ServidorReferencia()
{
    // The server goes first: PostgreSQL refuses to drop a database that still has connections.
    detener();
    if (!uri_.isEmpty()) {
        basesprueba::borrarBase(uri_);
    }
}

// The temporary directory outlives this call, so a test can still open the SQLite file after the
// server has stopped.
void ServidorReferencia::detener()
{
    if (proceso_ && proceso_->state() != QProcess::NotRunning) {
        proceso_->terminate();
        if (!proceso_->waitForFinished(10000)) {
            proceso_->kill();
            proceso_->waitForFinished(5000);
        }
    }
    puerto_ = 0;
}

QString ServidorReferencia::direccion() const
{
    return QStringLiteral("127.0.0.1:%1").arg(puerto_);
}

QString ServidorReferencia::rutaBase() const
{
    if (!compartida_.isEmpty()) {
        return compartida_;
    }
    if (!uri_.isEmpty()) {
        return uri_;
    }
    return dir_->filePath(QStringLiteral("servidor.db"));
}

void ServidorReferencia::escribirArchivoServidor(const QString& carpeta) const
{
    ::escribirArchivoServidor(direccion().toLatin1() + '\n', carpeta);
}

QByteArray ServidorReferencia::pedir(const QString& ruta, int* estado) const
{
    const QString completa =
        ruta.startsWith(QLatin1Char('/')) ? ruta : QStringLiteral("/Solvira/SolviraSU/") + ruta;
    httplib::Client cliente("127.0.0.1", puerto_);
    cliente.set_read_timeout(30, 0);
    cliente.set_url_encode(false); // the path goes out exactly as the test wrote it
    const auto res = cliente.Get(completa.toStdString().c_str());
    // No result means no HTTP answer at all; an error status such as 404 takes the path below and
    // returns its body.
    if (!res) {
        if (estado) {
            *estado = 0;
        }
        return QByteArray();
    }
    if (estado) {
        *estado = res->status;
    }
    // The explicit size keeps zero bytes in the body.
    return QByteArray(res->body.data(), static_cast<int>(res->body.size()));
}

void ServidorReferencia::matar()
{
    if (proceso_ && proceso_->state() != QProcess::NotRunning) {
        proceso_->kill();
        proceso_->waitForFinished(10000);
    }
    puerto_ = 0;
}

// Reading empties the buffer, so each call returns only what came since the last one.
QByteArray ServidorReferencia::errores() const
{
    return proceso_ ? proceso_->readAllStandardError() : QByteArray();
}

QString ServidorReferencia::hashClave(const QString& clave)
{
    QProcess p;
    p.start(binario(), {QStringLiteral("--hash-clave")});
    if (!p.waitForStarted(10000)) {
        return QString();
    }
    // The password goes through standard input, which keeps it out of the process list, and
    // closing the channel marks the end of the input.
    p.write(clave.toUtf8() + '\n');
    p.closeWriteChannel();
    p.waitForFinished(30000);
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
}
