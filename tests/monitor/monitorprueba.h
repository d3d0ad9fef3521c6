#pragma once

// What the monitor's window tests share: finding its widgets, reading its tables, and
// driving it as an operator would, counting the replies it has handled.

#include "monitor/monitor2.h"
#include "tests/support/contadorrespuestas.h"

#include <functional>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <QTableWidget>

#include <memory>

class MonitorPrueba {
public:
    // Builds a monitor (owned here) and counts its replies from the start.
    void crear();
    // Drives one someone else built.
    void adoptar(Monitor2* monitor);
    Monitor2* ventana() const { return monitor_; }

    template <typename T> T* hijo(const char* nombre) const
    {
        return monitor_->findChild<T*>(QString::fromLatin1(nombre));
    }
    QTableView* tabla(const char* nombre) const { return hijo<QTableView>(nombre); }
    QString texto(const char* nombre) const;
    QString estilo(const char* nombre) const;
    QPushButton* actualizar() const { return hijo<QPushButton>("pushButton_actualizar"); }
    QComboBox* selector() const { return hijo<QComboBox>("comboBox"); }

    int respuestas() const { return contador_.cuantas(); }
    int cortadas() const { return contador_.cortadas(); }
    bool esperar(int cuantas, int ms = -1) const { return contador_.esperar(cuantas, ms); }
    int enviadas() const { return contador_.enviadas().size(); }
    bool esperarLoQueEnvie(const std::function<void()>& accion, int ms = -1) const
    {
        return contador_.esperarLoQueEnvie(accion, ms);
    }
    // Chooses a selector entry and waits for the results request it makes (none when it
    // is the current one already).
    bool elegirSorteo(int indice);
    // Presses "Actualizar" and waits for the results and sales replies.
    bool pulsarActualizar();
    // Clicks a cell as the operator would.
    void pulsarCelda(QTableView* tabla, int fila, int columna);

    static QStringList columna(QTableView* tabla, int c);
    static QStringList encabezados(QTableView* tabla);
    static QVector<int> anchos(QTableView* tabla, int cuantas);
    // The selected visible columns of a row, as digits ("0123456" = columns 0 to 6).
    static QString elegidas(QTableView* tabla, int fila);

private:
    std::unique_ptr<Monitor2> propio_;
    Monitor2* monitor_ = nullptr;
    ContadorRespuestas contador_;
};
