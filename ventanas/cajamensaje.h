#pragma once

// The console's own message box: a title, a text, a picture 128 px high and buttons
// of fixed width. This is the one widget piece kept beside the core; it builds with
// the windows, not with the QtCore-only part.

#include <QMessageBox>
#include <QString>

class QWidget;

// Picture loaded from a resource or file and scaled to 128 px high; a null pixmap
// when the file is missing.
QPixmap imagenMensaje(const QString& ruta);

// A box with title, text and picture and no buttons yet; the caller deletes it.
QMessageBox* crearCaja(QWidget* padre, const QString& titulo, const QString& texto,
                       const QString& rutaImagen);

// Adds a push button of the given fixed width.
QPushButton* agregarBoton(QMessageBox* caja, const QString& texto, QMessageBox::ButtonRole rol,
                          int ancho);

// The common case: one "Aceptar" 80 px wide, shown modally.
void mostrarMensaje(QWidget* padre, const QString& titulo, const QString& texto,
                    const QString& rutaImagen);
