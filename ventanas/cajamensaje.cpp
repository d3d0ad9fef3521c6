/*
 * Builds message boxes in steps, so callers can use mostrarMensaje() whole or combine crearCaja()
 * and agregarBoton() for other buttons.
 */
#include "ventanas/cajamensaje.h"

#include <QPixmap>
#include <QPushButton>

QPixmap imagenMensaje(const QString& ruta)
{
    QPixmap imagen(ruta);
    if (imagen.isNull())
        return imagen;
    // The width follows the ratio: a 64 x 32 picture becomes 256 x 128.
    return imagen.scaledToHeight(128, Qt::FastTransformation);
}

QMessageBox* crearCaja(QWidget* padre, const QString& titulo, const QString& texto,
                       const QString& rutaImagen)
{
    auto* caja = new QMessageBox(padre);
    caja->setWindowTitle(titulo);
    caja->setText(texto);
    const QPixmap imagen = imagenMensaje(rutaImagen);
    // Without a picture the box still works, with text alone.
    if (!imagen.isNull())
        caja->setIconPixmap(imagen);
    return caja;
}

QPushButton* agregarBoton(QMessageBox* caja, const QString& texto, QMessageBox::ButtonRole rol,
                          int ancho)
{
    QPushButton* boton = caja->addButton(texto, rol);
    boton->setFixedWidth(ancho);
    return boton;
}

void mostrarMensaje(QWidget* padre, const QString& titulo, const QString& texto,
                    const QString& rutaImagen)
{
    QMessageBox* caja = crearCaja(padre, titulo, texto, rutaImagen);
    agregarBoton(caja, QStringLiteral("Aceptar"), QMessageBox::AcceptRole, 80);
    caja->exec();
    // Otherwise the box would stay in memory until its parent is destroyed.
    delete caja;
}
