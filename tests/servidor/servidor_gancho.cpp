// The reference server for crash tests only: every publication stops inside its
// transaction, after its writes and before COMMIT, once it has said so in the file named
// by SOLVIRA_GANCHO_ARCHIVO. Never installed; the shipped server has no way to do this.

#include "premiacion.h"
#include "principal.h"

#include <QFile>
#include <QtGlobal>

#include <chrono>
#include <thread>

namespace {

void esperarDentro()
{
    QFile senal(qEnvironmentVariable("SOLVIRA_GANCHO_ARCHIVO"));
    if (senal.open(QIODevice::WriteOnly)) {
        senal.write("dentro\n");
        senal.close();
    }
    // Long enough for the test to kill the process; bounded so that a lost test does
    // not leave it behind for ever.
    std::this_thread::sleep_for(std::chrono::seconds(120));
}

} // namespace

int main(int argc, char* argv[])
{
    premiacion::antesDeConfirmar = esperarDentro;
    return principal(argc, argv);
}
