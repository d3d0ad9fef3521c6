#pragma once

// A dialog holding every kind of widget the console's windows use, with the red
// figures and the captions that carry their own style sheets, for checking each theme.

#include <QDialog>

class QTableWidget;

class MuestraTema : public QDialog {
public:
    explicit MuestraTema(QWidget* padre = nullptr);
    QTableWidget* tabla() const { return tabla_; }

private:
    QTableWidget* tabla_;
};

// The style of the captions of the reports: white on dark blue, white on red.
extern const char* const estiloTituloAzul;
extern const char* const estiloTituloRojo;
