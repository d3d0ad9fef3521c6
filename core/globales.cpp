#include "core/globales.h"

#include "core/configuracion.h"
#include "core/temas.h"

#include <QFile>
#include <QLocale>
#include <QTextStream>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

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

namespace {

QString formatoNumeroQt(double valor, int decimales)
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

// Exactly halfway between two results of `decimales` digits: |valor| * 2^(decimales + 1)
// is then an odd integer. Qt rounds these away from zero, std::to_chars to even.
bool esEmpate(double absoluto, int decimales)
{
    const double t = std::ldexp(absoluto, decimales + 1);
    return t == std::floor(t) && std::fmod(t, 2.0) == 1.0;
}

// Below 2^53 and with at most three decimals, |valor| * 10^decimales rounded to an integer
// exactly, as Qt rounds it: to nearest, ties away from zero. With absoluto = m * 2^e, the
// product m * 10^decimales stays below 2^63.
bool redondeoEntero(double absoluto, int decimales, quint64& entero)
{
    static const quint64 potencias[] = {1, 10, 100, 1000};
    if (decimales > 3)
        return false;
    quint64 bits;
    std::memcpy(&bits, &absoluto, sizeof bits);
    const int campo = int(bits >> 52) & 0x7ff;
    quint64 m = bits & ((quint64(1) << 52) - 1);
    int e = -1074; // subnormal
    if (campo != 0) {
        m |= quint64(1) << 52;
        e = campo - 1075;
    }
    if (e > 0)
        return false;
    const quint64 n = m * potencias[decimales];
    const int corrimiento = -e;
    if (corrimiento == 0)
        entero = n;
    else if (corrimiento >= 64)
        entero = 0; // n < 2^63, at most half a unit
    else
        entero = (n >> corrimiento) +
                 ((n & ((quint64(1) << corrimiento) - 1)) >= (quint64(1) << (corrimiento - 1)));
    return true;
}

// The digits of `entero` with a point before its last `decimales` digits.
int cifrasDeEntero(quint64 entero, int decimales, char* cifras)
{
    char invertidas[24];
    int n = 0;
    do {
        invertidas[n++] = char('0' + entero % 10);
        entero /= 10;
    } while (entero != 0 || n <= decimales);
    int largo = 0;
    while (n > 0) {
        if (n == decimales)
            cifras[largo++] = '.';
        cifras[largo++] = invertidas[--n];
    }
    return largo;
}

} // namespace

QString formatoNumero(const double& valor, const int& decimales)
{
    // The amounts of every table go through here, thousands per refresh. Qt's conversion
    // and its inserts cost more than the rest of a row; the digits made here are the same,
    // and infinities, NaN and unusual precisions keep Qt's own path.
    constexpr int maxDecimales = 30;
    if (!std::isfinite(valor) || decimales < 0 || decimales > maxDecimales)
        return formatoNumeroQt(valor, decimales);
    const double absoluto = std::fabs(valor);
    // 309 integer digits at most, a point and the decimals.
    char cifras[310 + 1 + maxDecimales];
    int largo = 0;
    quint64 entero = 0;
    if (redondeoEntero(absoluto, decimales, entero)) {
        largo = cifrasDeEntero(entero, decimales, cifras);
    } else {
        if (esEmpate(absoluto, decimales))
            return formatoNumeroQt(valor, decimales);
        const auto [fin, error] = std::to_chars(cifras, cifras + sizeof cifras, absoluto,
                                                std::chars_format::fixed, decimales);
        if (error != std::errc())
            return formatoNumeroQt(valor, decimales);
        largo = int(fin - cifras);
    }
    const int enteros = decimales > 0 ? largo - decimales - 1 : largo;
    const bool negativo = valor < 0;
    QString texto(int(negativo) + largo + (enteros - 1) / 3, Qt::Uninitialized);
    QChar* d = texto.data();
    if (negativo)
        *d++ = QLatin1Char('-');
    for (int i = 0; i < largo; ++i) {
        if (i > 0 && i < enteros && (enteros - i) % 3 == 0)
            *d++ = QLatin1Char(',');
        *d++ = QLatin1Char(cifras[i]);
    }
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
