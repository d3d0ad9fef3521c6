/*
 * Puts a shell script in the interpreter's place on the search path and drives the awarding dialog
 * one tick at a time. The script, the result files and the call log meet in the working directory
 * through relative names, so a test must not change directory between writing and reading them.
 * The dialog's waits count handled network replies, so each caller must know how many a step
 * brings.
 */
#include "tests/autopremio/dialogoauto.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QTimer>

namespace {

// Suffix removal turns "fauna.py" into "fauna", the stem of the control files. Tools are called by
// full path because the search path holds only the fake's directory.
const char guionFalso[] =
    "#!/bin/sh\n"
    "echo \"$1\" >> llamadas.log\n"
    "base=\"${1%.py}\"\n"
    // Held until the test says so (30 s at most): a script that ends at once could
    // otherwise write its file before the tick that started it reads files.
    "if [ -f \"$base.esperar\" ]; then i=0; while [ ! -f \"$base.seguir\" ] && [ $i -lt 3000 ]; "
    "do /bin/sleep 0.01; i=$((i+1)); done; fi\n"
    "if [ -f \"$base.fuente\" ]; then /bin/cp \"$base.fuente\" \"$base.txt\"; fi\n"
    "if [ -f \"$base.dormir\" ]; then exec /bin/sleep 60; fi\n"
    "exit 0\n";

} // namespace

InterpreteFalso::InterpreteFalso(const QStringList& nombres) : rutaAnterior_(qgetenv("PATH"))
{
    for (const QString& nombre : nombres) {
        QFile f(dir_.filePath(nombre));
        if (f.open(QIODevice::WriteOnly))
            f.write(guionFalso);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The path is replaced, not extended, so that an interpreter installed on the machine cannot
    // be found.
    qputenv("PATH", QFile::encodeName(dir_.path()));
}

InterpreteFalso::~InterpreteFalso()
{
    qputenv("PATH", rutaAnterior_);
}

QStringList InterpreteFalso::llamadas()
{
    QFile f(QStringLiteral("llamadas.log"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QByteArray lineaSorteo(const QString& juego, const QString& nombre, const QString& sorteo,
                       const QString& hora, const QString& marca, const QString& script)
{
    return QStringList{juego, nombre, sorteo, hora, QStringLiteral("00:00:00"), QStringLiteral("A"),
                       marca, script}
               .join(QLatin1Char(','))
               .toLatin1() +
           '\n';
}

void escribirArchivo(const QString& nombre, const QByteArray& contenido)
{
    QFile f(nombre);
    if (f.open(QIODevice::WriteOnly))
        f.write(contenido);
}

void escribirResultados(const QString& nombre, const QStringList& lineas, const QDate& fecha)
{
    QStringList todo{fecha.toString(QStringLiteral("yyyy-MM-dd"))};
    todo << lineas;
    escribirArchivo(nombre, todo.join(QLatin1Char('\n')).toLatin1() + '\n');
}

bool DialogoAuto::abrir(bool esperar)
{
    dialogo_ = std::make_unique<auto_calcular>(nullptr);
    // Attached before the window is shown and waited for, so the clock and draw replies are
    // counted.
    contador_.seguir(dialogo_.get());
    // The tick is known only by its interval of 10000 ms; the dialog's other timers keep running.
    for (QTimer* t : dialogo_->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        if (t->interval() == 10000)
            t->stop();
    dialogo_->show();
    return !esperar || esperarRespuestas(2);
}

QTableWidget* DialogoAuto::tabla(const char* nombre) const
{
    return dialogo_->findChild<QTableWidget*>(QString::fromLatin1(nombre));
}

QLabel* DialogoAuto::mensaje() const
{
    return dialogo_->findChild<QLabel*>(QStringLiteral("label_mensaje"));
}

QTextEdit* DialogoAuto::info() const
{
    return dialogo_->findChild<QTextEdit*>(QStringLiteral("textEdit_info"));
}

QProcess* DialogoAuto::proceso() const
{
    return dialogo_->findChild<QProcess*>();
}

QStringList DialogoAuto::columna(const char* nombre, int c) const
{
    QStringList r;
    QTableWidget* t = tabla(nombre);
    for (int i = 0; i < t->rowCount(); ++i)
        r << (t->item(i, c) ? t->item(i, c)->text() : QStringLiteral("<sin celda>"));
    return r;
}

QStringList DialogoAuto::lineasInfo() const
{
    const QString texto = info()->toPlainText();
    // Splitting an empty text would give one empty line, not none.
    return texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
}

bool DialogoAuto::tic(int premios)
{
    // Read before the tick, so a reply that arrives early still counts towards the total.
    const int antes = respuestas();
    dialogo_->pyExe();
    return esperarRespuestas(antes + 1 + premios);
}

bool DialogoAuto::esperarScript(int ms) const
{
    QProcess* p = proceso();
    // waitForFinished() returns false for a process that has already ended, so the state is
    // checked first.
    return p->state() == QProcess::NotRunning || p->waitForFinished(ms);
}
