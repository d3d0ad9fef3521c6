/*
 * Builds a made-up dialog with the usual widgets of a form in several states (enabled, disabled,
 * checked, selected, read-only), so that one picture shows how a theme treats them. The
 * constructor creates and fills everything with fixed data and connects no signals. The layouts
 * make the widgets descendants of the dialog, so Qt deletes them along with it. The gallery finds
 * the date field and two of the buttons by object name, so those names must stay the same on both
 * sides.
 */
#include "tests/temas/muestra.h"

#include "core/globales.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

// These go on the labels themselves, and in Qt a widget's own style sheet wins over one inherited
// from a parent. The title bars therefore show how fixed colours sit among those of a theme.
const char* const estiloTituloAzul =
    "background-color: rgb(0, 0, 127);\ncolor: rgb(255, 255, 255);";
const char* const estiloTituloRojo =
    "background-color: rgb(170, 0, 0);\ncolor: rgb(255, 255, 255);";

MuestraTema::MuestraTema(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("muestra"));
    setWindowTitle(QStringLiteral("Muestra"));
    auto* raiz = new QVBoxLayout(this);

    auto* fila = new QHBoxLayout;
    auto* azul = new QLabel(QStringLiteral("Ventas del sorteo"));
    azul->setObjectName(QStringLiteral("label_tituloAzul"));
    azul->setStyleSheet(QString::fromLatin1(estiloTituloAzul));
    auto* rojo = new QLabel(QStringLiteral("Premios"));
    rojo->setObjectName(QStringLiteral("label_tituloRojo"));
    rojo->setStyleSheet(QString::fromLatin1(estiloTituloRojo));
    fila->addWidget(azul);
    fila->addWidget(rojo);
    raiz->addLayout(fila);

    auto* pestanas = new QTabWidget;
    auto* pagina = new QWidget;
    auto* rejilla = new QGridLayout(pagina);
    tabla_ = new QTableWidget(4, 3);
    tabla_->setObjectName(QStringLiteral("tableWidget_cifras"));
    tabla_->setHorizontalHeaderLabels(
        {QStringLiteral("Banca"), QStringLiteral("Venta"), QStringLiteral("Balance")});
    tabla_->setAlternatingRowColors(true);
    // Rows 1 and 3 are negative, so the table shows figures of both signs.
    const double cifras[] = {1520.5, -340.25, 880.0, -1234.5};
    for (int r = 0; r < 4; ++r) {
        tabla_->setItem(r, 0, new QTableWidgetItem(QStringLiteral("Banca %1").arg(r + 1)));
        // The sale is just three times the balance, so it is negative in the same rows: -340.25
        // gives -1020.75. Only the balance column is painted red.
        tabla_->setItem(r, 1, new QTableWidgetItem(formatoNumero(cifras[r] * 3, 2)));
        auto* balance = new QTableWidgetItem(formatoNumero(cifras[r], 2));
        // This red is set on the item, while the label and the field below get theirs from a style
        // sheet; the sample holds both ways of marking a negative figure.
        if (cifras[r] < 0)
            balance->setForeground(Qt::red);
        tabla_->setItem(r, 2, balance);
    }
    // The selected row has a positive balance, so both red figures stay on unselected rows.
    tabla_->selectRow(0);
    tabla_->horizontalHeader()->setStretchLastSection(true);
    rejilla->addWidget(tabla_, 0, 0, 1, 2);

    auto* etiqueta = new QLabel(QStringLiteral("Balance :"));
    auto* negativo = new QLabel(QStringLiteral("-1,234.50"));
    negativo->setObjectName(QStringLiteral("label_negativo"));
    negativo->setStyleSheet(estiloRojo);
    rejilla->addWidget(etiqueta, 1, 0);
    rejilla->addWidget(negativo, 1, 1);
    // The same red style as the label above, on an input field this time, since a theme can style
    // the two kinds of widget differently.
    auto* campoRojo = new QLineEdit(QStringLiteral("-340.25"));
    campoRojo->setObjectName(QStringLiteral("lineEdit_negativo"));
    campoRojo->setStyleSheet(estiloRojo);
    campoRojo->setReadOnly(true);
    rejilla->addWidget(new QLabel(QStringLiteral("Total :")), 2, 0);
    rejilla->addWidget(campoRojo, 2, 1);
    pestanas->addTab(pagina, QStringLiteral("Resumen"));
    // Empty pages, there so the tab bar has unselected tabs beside the current one. The first tab
    // added stays current.
    pestanas->addTab(new QWidget, QStringLiteral("Agencias"));
    pestanas->addTab(new QWidget, QStringLiteral("Números"));
    raiz->addWidget(pestanas);

    auto* grupo = new QGroupBox(QStringLiteral("Filtro"));
    auto* g = new QGridLayout(grupo);
    // A fixed date keeps the pictures the same from one day to the next.
    auto* fecha = new QDateEdit(QDate(2026, 12, 18));
    fecha->setObjectName(QStringLiteral("dateEdit_desde"));
    // Needed by the gallery too: without the pop-up, calendarWidget() returns null.
    fecha->setCalendarPopup(true);
    fecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    auto* juego = new QComboBox;
    juego->setObjectName(QStringLiteral("comboBox_juego"));
    juego->addItems({QStringLiteral("Lotto Activo"), QStringLiteral("La Granjita")});
    // Left empty, because the placeholder shows only while the field has no text.
    auto* numero = new QLineEdit;
    numero->setObjectName(QStringLiteral("lineEdit_numero"));
    numero->setPlaceholderText(QStringLiteral("Número"));
    auto* apagado = new QLineEdit(QStringLiteral("sin cambios"));
    apagado->setEnabled(false);
    g->addWidget(new QLabel(QStringLiteral("Desde :")), 0, 0);
    g->addWidget(fecha, 0, 1);
    g->addWidget(juego, 0, 2);
    g->addWidget(numero, 1, 1);
    g->addWidget(apagado, 1, 2);
    auto* marcada = new QCheckBox(QStringLiteral("Activa"));
    marcada->setChecked(true);
    auto* sinMarcar = new QCheckBox(QStringLiteral("Cerrada"));
    auto* radio = new QRadioButton(QStringLiteral("Por banca"));
    radio->setChecked(true);
    auto* checkApagado = new QCheckBox(QStringLiteral("Bloqueada"));
    // Checked as well as disabled, so the picture shows the mark itself greyed.
    checkApagado->setChecked(true);
    checkApagado->setEnabled(false);
    g->addWidget(marcada, 2, 0);
    g->addWidget(sinMarcar, 2, 1);
    g->addWidget(radio, 2, 2);
    g->addWidget(checkApagado, 3, 0);
    raiz->addWidget(grupo);

    auto* abajo = new QHBoxLayout;
    auto* lista = new QListWidget;
    lista->addItems({QStringLiteral("Lotto Activo"), QStringLiteral("La Granjita"),
                     QStringLiteral("Selva Plus")});
    lista->setAlternatingRowColors(true);
    // The middle entry is current, with a plain one on each side to compare.
    lista->setCurrentRow(1);
    // The cap on the list, and the same one on the text box, leaves the spare height to the
    // widgets above.
    lista->setMaximumHeight(80);
    auto* texto = new QTextEdit(QStringLiteral("Mensaje del día"));
    texto->setMaximumHeight(80);
    abajo->addWidget(lista);
    abajo->addWidget(texto);
    raiz->addLayout(abajo);

    auto* botones = new QHBoxLayout;
    auto* calcular = new QPushButton(QStringLiteral("Calcular"));
    calcular->setObjectName(QStringLiteral("pushButton_calcular"));
    auto* publicar = new QPushButton(QStringLiteral("Publicar"));
    publicar->setObjectName(QStringLiteral("pushButton_publicar"));
    publicar->setEnabled(false);
    // The gallery shows these two hovered and pressed.
    auto* sobre = new QPushButton(QStringLiteral("Imprimir"));
    sobre->setObjectName(QStringLiteral("pushButton_imprimir"));
    auto* pulsado = new QPushButton(QStringLiteral("Exportar"));
    pulsado->setObjectName(QStringLiteral("pushButton_exportar"));
    botones->addWidget(sobre);
    botones->addWidget(pulsado);
    // The stretch takes up the free width, which keeps the first pair of buttons at the left and
    // the other at the right.
    botones->addStretch();
    botones->addWidget(calcular);
    botones->addWidget(publicar);
    raiz->addLayout(botones);
    // Sets the starting size by hand, as the layout's preferred size would change with the fonts
    // and padding of each theme.
    resize(520, 560);
}
