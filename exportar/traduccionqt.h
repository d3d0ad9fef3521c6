#pragma once

class QCoreApplication;

// Qt's own texts (standard buttons, file and print dialogs, a line edit's menu) in
// Spanish; false when the translation is not installed.
bool cargarTraduccionQt(QCoreApplication* aplicacion);
