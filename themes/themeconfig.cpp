#include "themes/themeconfig.h"

#include "core/configuracion.h"
#include "core/globales.h"
#include "core/temas.h"
#include "themes/archivotema.h"
#include "ui_themeconfig.h"

themeconfig::themeconfig(QWidget* parent) : QDialog(parent), ui(new Ui::themeconfig)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Temas de Solvira"));

    // Row 0 stands for the look the main window had before any theme.
    for (const Tema& t : tablaTemas()) {
        ui->listWidget_themes->addItem(t.texto);
        claves << (t.clave.isEmpty() ? estiloInicial : t.clave);
    }

    const int fila = filaDeTema(claves, leerPrimeraLinea(QString::fromLatin1(archivoTema)));
    if (fila >= 0)
        ui->listWidget_themes->setCurrentRow(fila);
}

themeconfig::~themeconfig()
{
    delete ui;
}

void themeconfig::on_listWidget_themes_doubleClicked(QModelIndex index)
{
    setStyleSheet(cargarEstilo(claves.value(index.row())));
}

void themeconfig::on_pushButton_guardar_clicked()
{
    // The list can get a current row from keyboard focus alone, without showing it as
    // chosen; only a highlighted row counts.
    const QListWidgetItem* elegido = ui->listWidget_themes->currentItem();
    if (!elegido || !elegido->isSelected())
        return;
    guardarTema(QString::fromLatin1(archivoTema), claves.at(ui->listWidget_themes->currentRow()));
    temaCambiado = true;
}

void themeconfig::on_pushButton_salir_clicked()
{
    close();
}
