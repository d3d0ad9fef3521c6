#pragma once

#include <QDialog>
#include <QModelIndex>
#include <QStringList>

namespace Ui {
class themeconfig;
}

// Lists the themes, previews one on itself on double-click and stores the chosen key
// in the theme file; the main window applies it.
class themeconfig : public QDialog {
    Q_OBJECT

public:
    explicit themeconfig(QWidget* parent = nullptr);
    ~themeconfig() override;

private slots:
    void on_listWidget_themes_doubleClicked(QModelIndex index);
    void on_pushButton_guardar_clicked();
    void on_pushButton_salir_clicked();

private:
    QStringList claves;
    Ui::themeconfig* ui;
};
