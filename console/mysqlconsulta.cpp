/*
 * Builds a query window whose database check, abrirBaseDatos(), returns false, so the constructor
 * reports the error and listaTablas adds no entries.
 */
#include "console/mysqlconsulta.h"

#include "core/globales.h"
#include "ui_mysqlconsulta.h"
#include "ventanas/cajamensaje.h"

mysqlconsulta::mysqlconsulta(QWidget* parent) : QDialog(parent), ui(new Ui::mysqlconsulta)
{
    // Also connects the on_listWidget_ and on_pushButton_ slots by object name, so renaming a
    // widget or a slot breaks the link.
    ui->setupUi(this);
    if (!abrirBaseDatos()) {
        mostrarMensaje(this, QStringLiteral("Error"),
                       QStringLiteral("Error abriendo la base de datos"),
                       QStringLiteral(":/Imagenes/question-crash.png"));
        close();
    }
    setWindowTitle(QStringLiteral("Consultas MySql"));
    setWindowFlags(Qt::Window);
    ui->listWidget->addItems(listaTablas);
}

mysqlconsulta::~mysqlconsulta()
{
    delete ui;
}

void mysqlconsulta::on_listWidget_doubleClicked(QModelIndex index)
{
    Q_UNUSED(index)
}

void mysqlconsulta::on_pushButton_ejecutar_clicked() {}

void mysqlconsulta::salir()
{
    close();
}
