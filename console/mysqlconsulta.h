#pragma once

#include <QDialog>
#include <QModelIndex>
#include <QStringList>

namespace Ui {
class mysqlconsulta;
}

// The query console: laid out for a database, but none is opened, so its actions do
// nothing.
class mysqlconsulta : public QDialog {
    Q_OBJECT

public:
    explicit mysqlconsulta(QWidget* parent = nullptr);
    ~mysqlconsulta() override;

private slots:
    void on_listWidget_doubleClicked(QModelIndex index);
    void on_pushButton_ejecutar_clicked();
    void salir();

private:
    QStringList listaTablas;
    Ui::mysqlconsulta* ui;
};
