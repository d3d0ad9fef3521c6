#pragma once

// The real reference server (solvira-servidor) for tests: started on a temporary
// database and a free port of 127.0.0.1, stopped when the object goes away.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

struct OpcionesReferencia {
    // The demo network (accounts below, three games, a week of plays). Without it the
    // database starts empty, then `sql` and/or a copy of `baseInicial` fill it.
    bool demo = true;
    QString claveRoot = QStringLiteral("raiz-prueba-1");
    QString claveLimitada = QStringLiteral("limitada-prueba-1");
    bool simulador = false; // demo sales arriving live; off keeps figures still
    // Server clock start "yyyy-MM-dd hh:mm:ss"; empty runs on the machine clock.
    QString reloj;
    bool relojFijo = true;
    QString semilla = QStringLiteral("1");
    QString sql;         // statements run once the schema exists
    QString baseInicial; // a database file to start from (copied, never changed)
    // Another server's database (rutaBase()), used as it is: several processes, one base.
    QString baseCompartida;
    QStringList argumentos;
    // When above 0, the server's limit of open descriptors (soft and hard).
    int descriptores = 0;
    // Another build of the server (a test-only one); empty: solvira-servidor.
    QString binario;
};

class ServidorReferencia {
public:
    explicit ServidorReferencia(const OpcionesReferencia& opciones = OpcionesReferencia());
    ~ServidorReferencia();
    ServidorReferencia(const ServidorReferencia&) = delete;
    ServidorReferencia& operator=(const ServidorReferencia&) = delete;

    bool iniciado() const { return puerto_ > 0; }
    QString error() const { return error_; }
    int puerto() const { return puerto_; }
    // The server process (to read its memory in /proc).
    qint64 pid() const { return proceso_ ? proceso_->processId() : 0; }
    // "127.0.0.1:PORT", what Solvira.svr holds.
    QString direccion() const;
    // The SQLite file, or the postgresql:// URI on the PostgreSQL runs (basesprueba.h).
    QString rutaBase() const;
    // Writes Solvira.svr pointing here into `carpeta` (the current directory by default).
    void escribirArchivoServidor(const QString& carpeta = QStringLiteral(".")) const;

    // A blocking GET of `ruta` (path and query as sent, e.g. "datetime.php" or
    // "/fuente/resultados.txt"); a bare script name is put under /Solvira/SolviraSU/.
    // The body as received; `estado` gets the HTTP status (0 when no answer).
    QByteArray pedir(const QString& ruta, int* estado = nullptr) const;

    // Stops the server and waits for it (the destructor does the same).
    void detener();
    // Kills it with SIGKILL and waits for it: no chance to finish anything.
    void matar();
    // What it wrote on stderr so far.
    QByteArray errores() const;

    static QString binario();
    static QString loginRoot() { return QStringLiteral("superusuario"); }
    static QString loginLimitado() { return QStringLiteral("operador"); }
    // The hash the server stores for `clave`, computed by the server binary.
    static QString hashClave(const QString& clave);

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QProcess> proceso_;
    int puerto_ = 0;
    QString error_;
    QString uri_;        // PostgreSQL runs only
    QString compartida_; // a base owned by another server
};
