#pragma once

// The working directory's side of the automatic awarding: result files and the
// interpreter that runs the result scripts.

#include <QString>
#include <QStringList>

// Reads every line of the result file (line ends stripped) and deletes it, whether or
// not it could be read. Empty when it did not open or held nothing.
QStringList consumirArchivo(const QString& ruta);

// Plain files of the working directory named "*.txt" or "*.TXT".
QStringList archivosTexto();

// "python" when it is on the search path; else "python3" when that is; else "python".
QString programaPython();
