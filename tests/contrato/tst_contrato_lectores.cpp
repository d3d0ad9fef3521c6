// The protocol contract, console side: every saved reply tests/datos/<script>/<case>.txt
// (the bytes the reference server writes for the query beside it) read by the console's
// reader for that script, and what the reader makes of it written out by hand below.

#include "guiones/guionesauto.h"
#include "guiones/guionesmonitor.h"
#include "guiones/guionespremios.h"
#include "guiones/guionessesion.h"
#include "guiones/lecturareportex.h"
#include "guiones/lecturaventasbancas.h"
#include "monitor/referenciamonitor.h"
#include "monitor/ventasmonitor.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QTest>

#include <functional>

namespace {

// The build has to define SOLVIRA_FUENTES as a quoted string, since it is joined to the literal
// beside it at compile time.
const QString carpetaDatos = QStringLiteral(SOLVIRA_FUENTES "/tests/datos");

// The case is the path below the data folder without its extension, such as "datetime/reloj". A
// file that cannot be opened yields a null text, not a test failure of its own.
QString leer(const QString& caso)
{
    QFile f(carpetaDatos + QLatin1Char('/') + caso + QStringLiteral(".txt"));
    // The server writes Latin-1, and the console reads it so.
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// Amounts are compared as text with two decimals, so rounding noise in a double does not matter:
// 17.8 reads "17.80". QString::number ignores the locale, so the decimal sign is a point on any
// machine.
QString m(double valor)
{
    return QString::number(valor, 'f', 2);
}

// What each reader makes of a reply, one line per record, fields joined by "|".
using Lector = std::function<QStringList(const QString&)>;

// The session fields are written out only after an accepted login; the other two outcomes reduce
// to a single word. Lists inside the session are joined by commas to keep them apart from the "|"
// between fields.
QStringList login(const QString& t)
{
    DatosSesion s;
    const ResultadoLogin r = leerRespuestaLogin(t, &s);
    if (r != ResultadoLogin::Aceptado)
        return {r == ResultadoLogin::Rechazado ? QStringLiteral("rechazado")
                                               : QStringLiteral("sin respuesta")};
    return {s.nombre, s.acceso ? QStringLiteral("acceso") : QStringLiteral("sin acceso"),
            s.permisos.join(QLatin1Char(',')), s.juegos.join(QLatin1Char(',')),
            s.codigoSuperBanca, s.juegosSuperBanca.join(QLatin1Char(','))};
}

// Date and hour are used only when the reader reports success, and ISO form keeps the expected
// text independent of the locale.
QStringList reloj(const QString& t)
{
    QDate fecha;
    QTime hora;
    if (!leerRelojServidor(t, &fecha, &hora))
        return {QStringLiteral("sin respuesta")};
    return {fecha.toString(Qt::ISODate), hora.toString(Qt::ISODate)};
}

QStringList listaPremiar(const QString& t)
{
    // The second argument is the list of permissions, here that of "root". Games and draws come
    // back in two lists, so all the game lines precede the draw lines, and an empty mark still
    // keeps its place between two bars.
    const ListaPremiar l = leerListaPremiar(t, {QStringLiteral("root")});
    QStringList r;
    for (const JuegoPremiar& j : l.juegos)
        r << QStringList{j.codigo, j.nombre, j.marca, j.numeros, j.nombres, j.tipo}.join('|');
    for (const SorteoPremiar& s : l.sorteos)
        r << QStringList{s.codigoJuego, s.codigoSorteo, s.nombreSorteo}.join('|');
    return r;
}

QStringList resultados(const QString& t)
{
    QStringList r;
    for (const ResultadoSorteo& s : leerResultados(t))
        r << s.codigoSorteo + QLatin1Char('|') + s.numero;
    return r;
}

QStringList premios(const QString& t)
{
    const QVector<PremioCalculado> p = leerPremios(t);
    QStringList r;
    for (const PremioCalculado& c : p)
        r << QStringList{c.banca, c.agencia, c.ticket, c.numero, m(c.jugado), m(c.premio)}.join('|');
    // The total is added even when there are no winners, which is why such a reply reads as
    // "total|0.00" and not as an empty list.
    r << QStringLiteral("total|") + m(totalPremios(p));
    return r;
}

QStringList bancas(const QString& t)
{
    QStringList r;
    for (const BancaMonitor& b : leerBancasActivas(t))
        r << b.codigo + QLatin1Char('|') + b.nombre;
    return r;
}

QStringList agencias(const QString& t)
{
    QStringList r;
    for (const AgenciaMonitor& a : leerAgenciasMonitor(t))
        r << QStringList{a.clave, a.nombre, a.juego, a.comision}.join('|');
    return r;
}

QStringList sorteosMonitor(const QString& t)
{
    // One reply carries both the draws and the animals of each game; the draws are written first,
    // then the animals.
    const SorteosMonitor s = leerSorteosMonitor(t);
    QStringList r;
    for (const EntradaSorteo& e : s.entradas)
        r << QStringList{e.juego, e.nombreJuego, m(e.factor), e.sorteo, e.etiqueta}.join('|');
    for (const AnimalJuego& a : s.animales)
        r << QStringList{a.juego, a.numero, a.nombre}.join('|');
    return r;
}

QStringList resultadosDia(const QString& t)
{
    QStringList r;
    for (const ResultadoDia& d : leerResultadosDia(t))
        r << QStringList{d.juego, d.sorteo, d.numero}.join('|');
    return r;
}

// The sales pass over the day's reply, with the reference data of the same saved day:
// the results of the same day as the sales.
QStringList ventasMonitor(const QString& t, const QString& dia)
{
    // The reference data has to be complete before the sales pass, which takes it as input. Banks,
    // agencies and draws come from one fixed case each; only the results follow dia, so "ayer" is
    // read against drawn numbers and "hoy" against none.
    ReferenciaMonitor ref;
    ref.ponerBancas(leerBancasActivas(leer(QStringLiteral("bancasactivas/dia"))));
    ref.ponerAgencias(leerAgenciasMonitor(leer(QStringLiteral("monitoragencias/dia"))));
    const SorteosMonitor s = leerSorteosMonitor(leer(QStringLiteral("monitorsorteos2/root")));
    ref.ponerAnimales(s.animales);
    ref.ponerResultados(leerResultadosDia(leer(QStringLiteral("monitorresultados/") + dia)));
    // The selection is game A1 with its name and draw S1. It limits the detail, the numbers and
    // the draw figures, while the general figures cover the whole day.
    const PasadaVentas p =
        pasarVentas(t, ref, {QStringLiteral("A1"), QStringLiteral("Animalitos"), QStringLiteral("S1")});
    QStringList r;
    for (const FilaDetalle& d : p.detalle)
        r << QStringList{d.banca, d.agencia, d.ticket, d.numero, d.nombre, d.monto, d.estado}.join('|');
    for (const FilaNumero& n : p.numeros)
        r << QStringList{n.numero, n.nombre, n.monto, QString::number(n.jugadas)}.join('|');
    // Plays, gross, commission and net of the selected draw. For "hoy" the counted plays are 10
    // and 5 from Agencia Ñ at 10% and 20 from Agencia Sur at 12%: 35.00 gross, 1.50 + 2.40 = 3.90
    // commission, 31.10 net.
    r << QStringList{QString::number(p.jugadasSorteo), m(p.brutaSorteo), m(p.comisionSorteo),
                     m(p.ventaNetaSorteo)}
             .join('|');
    // Gross, commission, net, prizes and profit of the day. For "ayer" the net of 17.80 less
    // 420.00 in prizes leaves -402.20; a loss keeps its sign.
    r << QStringList{m(p.brutaGeneral), m(p.comisionGeneral), m(p.netaGeneral),
                     m(p.premiosGeneral), m(p.utilidadGeneral)}
             .join('|');
    // The winner is read only when the draw has a result; otherwise fixed words take its place, so
    // an undrawn draw cannot be mistaken for an empty number.
    r << (p.conResultado ? p.ganador + QLatin1Char('|') + p.animalGanador
                         : QStringLiteral("sin resultado"));
    return r;
}

QStringList sorteosAuto(const QString& t)
{
    QStringList r;
    // Each record holds a game and a draw, so the game's fields repeat on every line: A1 appears
    // three times, once for each of its draws.
    for (const LineaSorteoAuto& l : leerSorteosAuto(t))
        r << QStringList{l.juego.codigo, l.juego.nombre, l.juego.marcaAuto, l.juego.script,
                         l.sorteo.codigoSorteo, l.sorteo.nombreSorteo}
                 .join('|');
    return r;
}

QStringList resultadosAuto(const QString& t)
{
    QStringList r;
    for (const ResultadoAuto& a : leerResultadosAuto(t))
        r << QStringList{a.codigoJuego, a.codigoSorteo, a.numero}.join('|');
    return r;
}

QStringList ventasBancas(const QString& t)
{
    // Three levels from one reply: agencies, banks, then the grand total. In "un_dia" the two
    // agencies of B1 sell 17.00 and 20.00, its bank line says 37.00, and with the 11.00 of B2 the
    // total is 48.00.
    const ResumenVentasBancas v = leerVentasBancas(t);
    QStringList r;
    for (const AgenciaVenta& a : v.agencias)
        r << QStringList{a.banca, a.agencia, m(a.ventaBruta), m(a.comision),
                         textoHoraVenta(a.horaUltimaVenta)}
                 .join('|');
    for (const BancaVenta& b : v.bancasVenta)
        r << QStringList{b.texto, QString::number(b.agencias), m(b.ventaBruta), m(b.comision)}
                 .join('|');
    r << m(v.totalVenta) + QLatin1Char('|') + m(v.totalComision);
    return r;
}

// Bank and game lines share this order of seven figures. Net is gross less commission, profit is
// net less prizes, and the balance is profit less participation: for Banca Uno 57.00 - 5.60 =
// 51.40, less 420.00 is -368.60, and taking away -184.87 leaves -183.73.
QString figuras(const FigurasVenta& f)
{
    return QStringList{m(f.ventaBruta), m(f.comision),      m(f.ventaNeta), m(f.premios),
                       m(f.utilidad),   m(f.participacion), m(f.saldo)}
        .join('|');
}

QStringList reporteX(const QString& t)
{
    const ReporteVentas v = leerReporteVentas(t);
    // A report without sales is told by this flag and gets its own words, so it differs from a
    // list that merely came out empty.
    if (!v.conVentas)
        return {QStringLiteral("sin ventas")};
    QStringList r;
    for (int i = 0; i < v.bancasReporte.size(); ++i) {
        r << v.bancasReporte.at(i).nombreBanca + QLatin1Char('|') +
                 figuras(figurasBanca(v.bancasReporte.at(i)));
        // lineasDeBanca gives positions in lineasVenta, not the lines themselves. The two leading
        // spaces mark a game line as belonging to the bank above it. A bank's participation is the
        // sum of its games': -185.25 + 0.38 = -184.87 for Banca Uno.
        for (int l : v.lineasDeBanca(i))
            r << QStringLiteral("  ") + v.nombreJuego(v.codigoJuego(v.lineasVenta.at(l))) +
                     QLatin1Char('|') + figuras(figurasLinea(v.lineasVenta.at(l)));
    }
    return r;
}

// Keyed by the folder name under tests/datos. monitorventas is not here because its function also
// needs the day and so does not fit Lector; respuestaGuardada calls it directly. A folder for a
// new script needs an entry here before its cases can pass.
const QHash<QString, Lector>& lectores()
{
    static const QHash<QString, Lector> l = {
        {QStringLiteral("validarUser"), login},
        {QStringLiteral("datetime"), reloj},
        {QStringLiteral("sorteospremiar3"), listaPremiar},
        {QStringLiteral("resultadosJuego"), resultados},
        {QStringLiteral("calcularpremios4"), premios},
        {QStringLiteral("bancasactivas"), bancas},
        {QStringLiteral("monitoragencias"), agencias},
        {QStringLiteral("monitorsorteos2"), sorteosMonitor},
        {QStringLiteral("monitorresultados"), resultadosDia},
        {QStringLiteral("cargarsorteos"), sorteosAuto},
        {QStringLiteral("cargarresultados"), resultadosAuto},
        {QStringLiteral("ventabancas2"), ventasBancas},
        {QStringLiteral("reportex"), reporteX},
    };
    return l;
}

// What each saved reply must read as, worked out by hand from the small day.
const QHash<QString, QStringList>& esperados()
{
    // Keyed by script and case. An empty list is a real expectation, that the reply holds no
    // records, so such cases still need their entry. The accented names are compared as
    // characters, which also checks the Latin-1 decoding done in leer.
    static const QHash<QString, QStringList> e = {
        {"validarUser/root",
         {"Super Banca Ñandú", "acceso", "root", "root", "SBX", "A1,T3"}},
        {"validarUser/limitado", {"Operador", "acceso", "21,22", "T3", "SBX", "T3"}},
        {"validarUser/clave_errada", {"rechazado"}},
        {"datetime/reloj", {"2026-03-10", "12:00:00"}},
        {"sorteospremiar3/dia",
         {"A1|Animalitos||0,00,01,02,03|Delfín,Ballena,Carnero,Toro,Ciempiés|A",
          "T3|Triplón|X|||T", "A1|S1|10 AM", "A1|S2|11 AM", "A1|S3|1 PM", "T3|M1|Mediodía"}},
        {"resultadosJuego/ayer", {"S1|03", "S2|00"}},
        {"resultadosJuego/sin_resultados", {}},
        {"calcularpremios4/animal",
         {"Banca Uno|Agencia Ñ|1|01|10.00|300.00", "Banca Uno|Agencia Sur|2|01|20.00|600.00",
          "total|900.00"}},
        {"calcularpremios4/triple",
         {"Banca Uno|Agencia Ñ|5|123|2.00|1000.00", "Banca Dos|Agencia Este|6|123|3.00|1500.00",
          "total|2500.00"}},
        {"calcularpremios4/sin_ganadores", {"total|0.00"}},
        {"bancasactivas/dia", {"B1|Banca Uno", "B2|Banca Dos"}},
        {"monitoragencias/dia",
         {"B10100101|Agencia Ñ|A1|10.00", "B10100101|Agencia Ñ|T3|5.00",
          "B10100201|Agencia Sur|A1|12.00", "B20200101|Agencia Este|A1|15.00",
          "B20200101|Agencia Este|T3|8.00"}},
        {"monitorsorteos2/root",
         {"A1|Animalitos|30.00|S1|Animalitos 10 AM", "A1|Animalitos|30.00|S2|Animalitos 11 AM",
          "A1|Animalitos|30.00|S3|Animalitos 1 PM", "T3|Triplón|500.00|M1|Triplón Mediodía",
          "A1|0|Delfín", "A1|00|Ballena", "A1|01|Carnero", "A1|02|Toro", "A1|03|Ciempiés",
          // A game without animals still leaves one empty entry.
          "T3||"}},
        {"monitorsorteos2/limitado", {"T3|Triplón|500.00|M1|Triplón Mediodía", "T3||"}},
        {"monitorresultados/ayer", {"A1|S1|03", "A1|S2|00"}},
        {"monitorresultados/hoy", {}},
        // S1 today: the removed play is listed but not counted; no result yet.
        {"monitorventas/hoy",
         {"Banca Uno|Agencia Ñ|1|01|Carnero|10.00|", "Banca Uno|Agencia Sur|2|01|Carnero|20.00|",
          "Banca Dos|Agencia Este|3|01|Carnero|4.00|Eliminado",
          "Banca Uno|Agencia Ñ|1|02|Toro|5.00|", "01|Carnero|30.00|2", "02|Toro|5.00|1",
          "3|35.00|3.90|31.10", "35.00|3.90|31.10|0.00|31.10", "sin resultado"}},
        // S1 yesterday, drawn: the day's figures are those of both drawn draws.
        {"monitorventas/ayer",
         {"Banca Uno|Agencia Sur|2|02|Toro|6.00|", "Banca Uno|Agencia Ñ|1|03|Ciempiés|10.00|Pagado",
          "02|Toro|6.00|1", "03|Ciempiés|10.00|1", "2|16.00|1.72|14.28",
          "20.00|2.20|17.80|420.00|-402.20", "03|Ciempiés"}},
        {"cargarsorteos/dia",
         {"A1|Animalitos|X|res_a1|S1|10 AM", "A1|Animalitos|X|res_a1|S2|11 AM",
          "A1|Animalitos|X|res_a1|S3|1 PM", "T3|Triplón|||M1|Mediodía"}},
        {"cargarresultados/dia", {}},
        {"ventabancas2/un_dia",
         {"B1-Banca Uno|0100101-Agencia Ñ|17.00|1.60|10:30 am",
          "B1-Banca Uno|0100201-Agencia Sur|20.00|2.40|9:10 am",
          "B2-Banca Dos|0200101-Agencia Este|11.00|1.44|10:40 am",
          "B1-Banca Uno|2|37.00|4.00", "B2-Banca Dos|1|11.00|1.44", "48.00|5.44"}},
        {"ventabancas2/dos_dias",
         {"B1-Banca Uno|0100101-Agencia Ñ|27.00|2.60|10:30 am",
          "B1-Banca Uno|0100201-Agencia Sur|30.00|3.60|9:10 am",
          "B2-Banca Dos|0200101-Agencia Este|11.00|1.44|10:40 am",
          "B1-Banca Uno|2|57.00|6.20", "B2-Banca Dos|1|11.00|1.44", "68.00|7.64"}},
        // Commission and participation are percentages of the gross and of the profit.
        {"reportex/dos_dias",
         {"Banca Uno|57.00|5.60|51.40|420.00|-368.60|-184.87|-183.73",
          "  Animalitos|55.00|5.50|49.50|420.00|-370.50|-185.25|-185.25",
          "  Triplón|2.00|0.10|1.90|0.00|1.90|0.38|1.52",
          "Banca Dos|8.00|1.20|6.80|0.00|6.80|2.72|4.08",
          "  Animalitos|8.00|1.20|6.80|0.00|6.80|2.72|4.08"}},
        {"reportex/sin_ventas", {"sin ventas"}},
    };
    return e;
}

} // namespace

class tst_contrato_lectores : public QObject {
    Q_OBJECT

private slots:
    void respuestaGuardada_data()
    {
        QTest::addColumn<QString>("caso");
        const QDir datos(carpetaDatos);
        // The saved queries decide which cases exist, so adding a .consulta file adds a row by
        // itself, and that row fails until it has a reading in esperados.
        QDirIterator it(datos.path(), {QStringLiteral("*.consulta")}, QDir::Files,
                        QDirIterator::Subdirectories);
        QStringList casos;
        while (it.hasNext()) {
            QString c = datos.relativeFilePath(it.next());
            // Nine is the length of ".consulta": "reportex/dos_dias.consulta" becomes
            // "reportex/dos_dias", the form used as row name, file name and key.
            casos << c.left(c.size() - 9);
        }
        // QDirIterator promises no order, so sorting keeps the rows the same from one machine to
        // another.
        casos.sort();
        // Without this check a wrong data folder would give an empty table, and nothing would be
        // compared.
        QVERIFY2(!casos.isEmpty(), "no saved reply under tests/datos");
        for (const QString& c : qAsConst(casos))
            QTest::newRow(qPrintable(c)) << c;
    }
    void respuestaGuardada()
    {
        QFETCH(QString, caso);
        // The part before the first slash picks the reader: "monitorventas/ayer" gives
        // "monitorventas", and the rest, "ayer", becomes the day further down.
        const QString guion = caso.section(QLatin1Char('/'), 0, 0);
        const bool ventas = guion == QLatin1String("monitorventas");
        // This has to come before the call below: for an unknown key value() returns an empty
        // std::function, and calling that throws.
        QVERIFY2(ventas || lectores().contains(guion),
                 qPrintable(guion + QStringLiteral(" has no reader here")));
        // A lookup without an entry would return an empty list, and a reply read as no records
        // would then match it by accident.
        QVERIFY2(esperados().contains(caso), qPrintable(caso + QStringLiteral(" has no reading here")));
        const QString texto = leer(caso);
        const QString dia = caso.section(QLatin1Char('/'), 1);
        // Only the sales reader uses the day, to pick the results saved under the same name; the
        // others work from the text alone.
        const QStringList leido = ventas ? ventasMonitor(texto, dia) : lectores().value(guion)(texto);
        QCOMPARE(leido, esperados().value(caso));
    }
};

// The readers need no window, so a core application is enough and the test runs without a display.
QTEST_GUILESS_MAIN(tst_contrato_lectores)
#include "tst_contrato_lectores.moc"
