// The audit chain on the server's library: each hash is SHA-256 of the previous one and
// the record's fields (checked against Qt's own SHA-256), and failed logins beyond the
// per-address share of a minute come back as one counted summary.

#include "basedatos.h"
#include "bitacora.h"
#include "claves.h"
#include "esquema.h"
#include "reloj.h"

#include <QCryptographicHash>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// The two tests share one database file, in the temporary directory. The hash test only computes
// and writes no record, so the failed-login test can compare the whole table from its first row.
class tst_servidor_cadena : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Gives each record as one string, its four columns joined by "|" in id order, so that order
    // is compared as well. A failed read gives a single text that matches no expected list, so it
    // cannot pass for an empty table.
    QStringList registros()
    {
        QSqlQuery q(basedatos::conexion());
        QStringList salida;
        if (!q.exec(QStringLiteral(
                "SELECT cuenta, direccion, accion, desenlace FROM bitacora ORDER BY id")))
            return {QStringLiteral("(read failed)")};
        while (q.next())
            salida << QStringList{q.value(0).toString(), q.value(1).toString(),
                                  q.value(2).toString(), q.value(3).toString()}
                          .join(QLatin1Char('|'));
        return salida;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(claves::iniciar());
        // The path has to be set before esquema::actualizar, which creates the tables there.
        basedatos::fijarRuta(dir.filePath(QStringLiteral("cadena.db")));
        QString error;
        QVERIFY2(esquema::actualizar(&error), qPrintable(error));
    }

    void hashDelAnteriorYDelTextoCanonico()
    {
        bitacora::Registro r;
        r.id = 7;
        r.momento = QStringLiteral("2026-03-10 12:00:01");
        r.fechaNegocio = QStringLiteral("2026-03-10");
        r.cuenta = QStringLiteral("Ñandú");
        r.direccion = QStringLiteral("10.0.0.5");
        r.accion = QStringLiteral("publicar");
        r.juego = QStringLiteral("A1");
        r.fecha = QStringLiteral("2026-03-10");
        r.sorteo = QStringLiteral("S1");
        r.despues = QStringLiteral("01");
        r.desenlace = QStringLiteral("1");
        r.premios = 90000;
        const QString anterior(64, QLatin1Char('b'));
        // One field per line, with no newline after the last. The field between S1 and 01 is not
        // set above, yet its empty line stays, so that no value can slide into its neighbour's
        // place. The Ñ is hashed as its two UTF-8 bytes.
        const QByteArray texto = QString::fromUtf8(
            "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb\n7\n2026-03-10 "
            "12:00:01\n2026-03-10\nÑandú\n10.0.0.5\npublicar\nA1\n2026-03-10\nS1\n\n01\n1\n90000")
                                     .toUtf8();
        QCOMPARE(bitacora::hashDe(anterior, r),
                 QString::fromLatin1(QCryptographicHash::hash(texto, QCryptographicHash::Sha256).toHex()));
        // Any field moves the hash.
        bitacora::Registro otro = r;
        otro.premios = 90001;
        QVERIFY(bitacora::hashDe(anterior, otro) != bitacora::hashDe(anterior, r));
        QCOMPARE(bitacora::hashInicial(), QString(64, QLatin1Char('0')));
    }

    void fallidosDeMasSeResumen()
    {
        const QDateTime minuto(QDate(2026, 3, 10), QTime(12, 0, 5));
        reloj::fijarInicio(minuto, true);
        bitacora::fijarPeticion(QStringLiteral("10.9.9.9"), false);
        // The share is three: x0, x1 and x2 are written, while x3 to x6 are only counted. The call
        // returns true for those four as well.
        for (int i = 0; i < 7; ++i)
            QVERIFY(bitacora::anotarLoginFallido(QStringLiteral("x%1").arg(i)));
        QCOMPARE(registros(), (QStringList{"x0|10.9.9.9|login_fallido|0", "x1|10.9.9.9|login_fallido|0",
                                           "x2|10.9.9.9|login_fallido|0"}));
        // Another address in the same minute has its own share.
        bitacora::fijarPeticion(QStringLiteral("10.9.9.8"), false);
        QVERIFY(bitacora::anotarLoginFallido(QStringLiteral("y")));
        // The next minute: first the count of what was left out, then the new attempt.
        reloj::fijarInicio(minuto.addSecs(60), true);
        // Back to the first address, because the pending count belongs to it and not to 10.9.9.8.
        bitacora::fijarPeticion(QStringLiteral("10.9.9.9"), false);
        QVERIFY(bitacora::anotarLoginFallido(QStringLiteral("z")));
        // Skips the three rows already checked. Seven attempts less three written leaves 4 in the
        // summary, which has an empty account because it stands for several.
        QCOMPARE(registros().mid(3),
                 (QStringList{"y|10.9.9.8|login_fallido|0",
                              QString::fromUtf8("|10.9.9.9|login_fallido|4 intentos más en un minuto"),
                              "z|10.9.9.9|login_fallido|0"}));
    }
};

QTEST_GUILESS_MAIN(tst_servidor_cadena)
#include "tst_servidor_cadena.moc"
