// Qt's own texts in Spanish once the translation is loaded.

#include "exportar/traduccionqt.h"

#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

class tst_traduccionqt : public QObject {
    Q_OBJECT

private slots:
    void botonesEstandar()
    {
        // The translation goes in before the box is built, so the standard buttons take their
        // Spanish texts from the start.
        QVERIFY(cargarTraduccionQt(QCoreApplication::instance()));
        QMessageBox caja(
            QMessageBox::Question, QStringLiteral("Atención"), QStringLiteral("¿Seguro?"),
            QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
        // The ampersand marks a button's shortcut letter and is taken out, so the word alone is
        // compared.
        QCOMPARE(caja.button(QMessageBox::Ok)->text().remove(QLatin1Char('&')),
                 QStringLiteral("Aceptar"));
        QCOMPARE(caja.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')),
                 QStringLiteral("Cancelar"));
        QCOMPARE(caja.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')),
                 QStringLiteral("Sí"));
        QCOMPARE(caja.button(QMessageBox::No)->text().remove(QLatin1Char('&')),
                 QStringLiteral("No"));
    }

    void menuDeUnaLinea()
    {
        QLineEdit linea;
        // Nothing is loaded here: the test counts on the translation from botonesEstandar, which
        // Qt Test runs first. The caller owns the menu Qt returns.
        std::unique_ptr<QMenu> menu(linea.createStandardContextMenu());
        QStringList textos;
        // An entry may carry its key shortcut after a tab, so the text is cut there.
        for (QAction* a : menu->actions())
            textos << a->text().section(QLatin1Char('\t'), 0, 0);
        QVERIFY2(textos.contains(QStringLiteral("&Pegar")),
                 qPrintable(textos.join(QLatin1Char('|'))));
    }
};

QTEST_MAIN(tst_traduccionqt)
#include "tst_traduccionqt.moc"
