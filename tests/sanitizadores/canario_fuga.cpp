// Leaks on purpose from a slot run by a line edit's signal, after starting the clear
// button's fade, and quits at once: LeakSanitizer must still report our leak with the
// suppressions of tests/lsan.supp on, and only ours.

#include <QApplication>
#include <QLineEdit>
#include <QObject>
#include <QTimer>

namespace {
// A store the compiler must keep, so the allocation cannot be optimised away.
void* volatile ultimaFuga = nullptr;
} // namespace

class Canario : public QObject {
    Q_OBJECT

public slots:
    void fugaDeliberada()
    {
        ultimaFuga = new QObject;
        ultimaFuga = nullptr;
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Canario canario;
    QLineEdit campo;
    campo.setClearButtonEnabled(true);
    campo.show();
    QObject::connect(&campo, &QLineEdit::textChanged, &canario, &Canario::fugaDeliberada);
    QTimer::singleShot(0, &campo, [&campo] { campo.setText(QStringLiteral("fuga")); });
    QTimer::singleShot(10, &app, &QApplication::quit);
    return app.exec();
}

#include "canario_fuga.moc"
