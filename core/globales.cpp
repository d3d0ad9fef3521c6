#include "core/globales.h"

#include "core/configuracion.h"
#include "core/temas.h"

#include <QFile>
#include <QLocale>
#include <QTextStream>
#include <cstdio>

QString servidor = QString::fromLatin1(servidorPredeterminado);
QString usuario;
QString nombreSuperBanca;
QString codigoSuperBanca;
QStringList permisos;
QStringList juegosPermitidos;
QStringList juegosSuperBanca;
QStringList listaReservada;
bool accesoSuperUsuario = false;
bool sesionValida = false;
int decimales = 0;
QDate fechaActual = QDate::currentDate();
QTime horaServidor;

QVector<QString> codigosJuegos;
QVector<QString> nombresJuegos;
QVector<QString> marcaJuegos;
QVector<QString> tiposJuegos;

QString estiloRojo = QStringLiteral("color: rgb(255, 0, 0);");
QString estiloInicial;
bool temaCambiado = false;

void reiniciarGlobales()
{
    servidor = QString::fromLatin1(servidorPredeterminado);
    usuario.clear();
    nombreSuperBanca.clear();
    codigoSuperBanca.clear();
    permisos.clear();
    juegosPermitidos.clear();
    juegosSuperBanca.clear();
    listaReservada.clear();
    accesoSuperUsuario = false;
    sesionValida = false;
    decimales = 0;
    fechaActual = QDate::currentDate();
    horaServidor = QTime();
    codigosJuegos.clear();
    nombresJuegos.clear();
    marcaJuegos.clear();
    tiposJuegos.clear();
    estiloRojo = QStringLiteral("color: rgb(255, 0, 0);");
    estiloInicial.clear();
    temaCambiado = false;
}

bool esRoot(const QStringList& lista)
{
    return !lista.isEmpty() && lista.first() == QLatin1String("root");
}

QString urlServidor()
{
    QFile archivo(QString::fromLatin1(archivoServidor));
    QString linea;
    if (archivo.open(QIODevice::ReadOnly | QIODevice::Text) && primeraLineaDe(&archivo, &linea))
        servidor = linea;
    return baseServidor(servidor);
}

QString baseServidor(const QString& s)
{
    const QString sufijo = QStringLiteral("/Solvira/SolviraSU/");
    // A base that names its scheme is taken as it is, even with an IPv4 host and a port.
    if (s.startsWith(QLatin1String("http://")) || s.startsWith(QLatin1String("https://")))
        return s + sufijo;
    if (s.split(QLatin1Char('.')).size() > 3)
        return QStringLiteral("http://") + s + sufijo;
    return QStringLiteral("https://") + s + sufijo;
}

bool primeraLineaDe(QIODevice* dispositivo, QString* linea)
{
    QTextStream flujo(dispositivo);
    if (flujo.atEnd())
        return false;
    *linea = flujo.readLine();
    return true;
}

QString leerPrimeraLinea(const QString& archivo)
{
    QFile f(archivo);
    QString linea;
    if (f.open(QIODevice::ReadOnly | QIODevice::Text))
        primeraLineaDe(&f, &linea);
    return linea;
}

QString cargarEstilo(const QString& clave)
{
    const QString recurso = recursoDeTema(clave);
    if (!recurso.isEmpty()) {
        QFile f(recurso);
        if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QTextStream flujo(&f);
            return flujo.readAll();
        }
    }
    std::fputs("Unable to set stylesheet, file not found\n", stdout);
    std::fflush(stdout);
    return QString();
}

QString temaGuardado(const QString& archivo)
{
    return cargarEstilo(leerPrimeraLinea(archivo));
}

QString formatoNumero(const double& valor, const int& decimales)
{
    const bool negativo = valor < 0;
    QString texto = QString::number(negativo ? -valor : valor, 'f', decimales);
    int p = texto.lastIndexOf(QLatin1Char('.'));
    if (p < 0)
        p = texto.size();
    for (int i = p - 3; i > 0; i -= 3)
        texto.insert(i, QLatin1Char(','));
    if (negativo)
        texto.prepend(QLatin1Char('-'));
    return texto;
}

QString rellenarCeros(const QString& texto, const int& longitud)
{
    QString r = texto;
    while (r.size() < longitud)
        r.prepend(QLatin1Char('0'));
    return r;
}

QString nombreDeJuego(const QString& codigoJuego)
{
    QString nombre;
    for (int i = 0; i < codigosJuegos.size() && i < nombresJuegos.size(); ++i)
        if (codigosJuegos.at(i) == codigoJuego)
            nombre = nombresJuegos.at(i);
    return nombre;
}

QString rutaImagenAnimal(const QString& juego, const QString& numeroAnimal)
{
    const QString base = QStringLiteral("animales/") + juego + QLatin1Char('/') + numeroAnimal;
    const QString png = base + QStringLiteral(".png");
    if (QFile::exists(png))
        return png;
    return base + QStringLiteral(".jpg");
}

bool abrirBaseDatos()
{
    return false;
}

QString horaParpadeante(const QTime& hora)
{
    if (!hora.isValid())
        return QString();
    const QString formato =
        hora.second() % 2 ? QStringLiteral("h:mm:ss ap") : QStringLiteral("h;mm;ss ap");
    return QLocale::c().toString(hora, formato);
}
