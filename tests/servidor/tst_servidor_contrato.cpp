// The protocol contract, server side: for every saved reply tests/datos/<script>/<case>.txt
// the reference server on the small day answers the query beside it (<case>.consulta)
// with exactly those bytes. The console's readers are tested on the same files.

#include "diapequeno.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

namespace {

// Replays saved queries against one running server and compares each body with its saved reply.
// The data function finds the query files and pairs each with its reply file, and the test
// function reads both through this helper. An unopenable file reads as empty, so callers must rule
// that out themselves.
QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class tst_servidor_contrato : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorReferencia> servidor;

private slots:
    void initTestCase()
    {
        // One server serves every row, so whatever a query changes is there for the rows after it.
        servidor = diapequeno::iniciar();
        QVERIFY2(servidor->iniciado(), qPrintable(servidor->error()));
    }

    void cleanupTestCase() { servidor.reset(); }

    void respuestaGuardada_data()
    {
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QString>("respuesta");
        const QDir datos(QStringLiteral(SOLVIRA_FUENTES "/tests/datos"));
        QDirIterator it(datos.path(), {QStringLiteral("*.consulta")}, QDir::Files,
                        QDirIterator::Subdirectories);
        QStringList consultas;
        while (it.hasNext())
            consultas << it.next();
        // Directory iteration has no fixed order; sorting keeps the run repeatable.
        consultas.sort();
        QVERIFY2(!consultas.isEmpty(), "no saved query under tests/datos");
        for (const QString& c : qAsConst(consultas)) {
            QString respuesta = c;
            // ".consulta" is 9 characters long: caso.consulta becomes caso.txt.
            respuesta.replace(respuesta.size() - 9, 9, QStringLiteral(".txt"));
            QTest::newRow(qPrintable(datos.relativeFilePath(c))) << c << respuesta;
        }
    }
    void respuestaGuardada()
    {
        QFETCH(QString, consulta);
        QFETCH(QString, respuesta);
        // Without this check a missing file would pass as an expected empty reply.
        QVERIFY2(QFile::exists(respuesta), qPrintable(respuesta + QStringLiteral(" is missing")));
        // Trimming drops the newline that may end the query file; the reply below is compared
        // untrimmed.
        const QString ruta = QString::fromUtf8(leer(consulta)).trimmed();
        QVERIFY(!ruta.isEmpty());
        int estado = 0;
        const QByteArray cuerpo = servidor->pedir(ruta, &estado);
        QCOMPARE(estado, 200);
        QCOMPARE(cuerpo, leer(respuesta));
    }
};

QTEST_GUILESS_MAIN(tst_servidor_contrato)
#include "tst_servidor_contrato.moc"
