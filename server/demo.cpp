/*
 * Fills an empty database with demo accounts, games, draws, limits, agencies, plays, results and a
 * matching audit trail. sembrar refuses to touch a base that already has users, opens one write
 * transaction and runs Sembrador's steps in a fixed order, confirming only when all of them
 * succeed. The order matters: plays are spread over the agencies that red() collects, and a draw's
 * prizes are computed on plays already inserted. Audit records gather in historia day by day and
 * enter the chain sorted by time, because the chain can only be appended to. All random choices
 * come from one generator, so an added draw shifts the ones after it.
 */
#include "demo.h"

#include "basedatos.h"
#include "bitacora.h"
#include "claves.h"
#include "consulta.h"
#include "numeroganador.h"
#include "reloj.h"

#include <QSqlError>
#include <QStringList>
#include <QTime>
#include <QVector>

#include <algorithm>
#include <random>

namespace {

// One demo game. numeros and nombres run in parallel, joined by position; both empty means a game
// of three free digits. A stake of montoBase wins premioBase, so 100 and 3000 pay 30.00 for each
// 1.00. primerSorteo is the first of twelve hourly draws.
struct JuegoDemo {
    QString codigo, nombre, marca, tipo;
    QStringList numeros, nombres;
    qint64 montoBase, premioBase; // cents
    QString automatico, script;
    QTime primerSorteo;
};

// The single source of the games for the seeding steps, rebuilt at each call. The position in the
// returned list also matters: it sets the display order in catalogo() and shifts the percentages
// in red().
QVector<JuegoDemo> juegosDemo()
{
    // "0" and "00" come before "01", so 38 numbers face 38 names: "0" is Ballena, "00" Delfín and
    // "01" Pelícano. Inserting a name in the middle would move all the later pairs.
    QStringList numerosFauna{QStringLiteral("0"), QStringLiteral("00")};
    for (int i = 1; i <= 36; ++i) {
        numerosFauna << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    }
    const QStringList nombresFauna =
        QString::fromUtf8(
            "Ballena,Delfín,Pelícano,Jaguar,Ñandú,Cóndor,Tortuga,Búho,Mapache,Armadillo,Colibrí,"
            "Manatí,Perezoso,Tucán,Puma,Nutria,Flamenco,Morrocoy,Danta,Garza,Chigüire,Lince,Loro,"
            "Murciélago,Oso Hormiguero,Cangrejo,Pingüino,Camaleón,Halcón,Búfalo,Erizo,Lechuza,"
            "Foca,Canguro,Rinoceronte,Koala,Salamandra,Zorrillo")
            .split(QLatin1Char(','));
    QStringList numerosGranja;
    for (int i = 1; i <= 30; ++i) {
        numerosGranja << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    }
    const QStringList nombresGranja =
        QString::fromUtf8(
            "Gallo,Vaca,Cerdo,Oveja,Cabra,Pato,Conejo,Caballo,Burro,Pavo,Ganso,Gallina,Toro,"
            "Codorniz,Abeja,Perro,Gato,Ratón,Paloma,Mula,Ternero,Cordero,Pollito,Yegua,Hámster,"
            "Lombriz,Caracol,Grillo,Mariposa,Rana")
            .split(QLatin1Char(','));
    return {
        {QStringLiteral("01"), QStringLiteral("Fauna"), QStringLiteral(""), QStringLiteral("A"),
         numerosFauna, nombresFauna, 100, 3000, QStringLiteral("X"),
         QStringLiteral("resultados_fauna"), QTime(8, 0)},
        {QStringLiteral("02"), QStringLiteral("Granja"), QStringLiteral(""), QStringLiteral("A"),
         numerosGranja, nombresGranja, 100, 2500, QStringLiteral("X"),
         QStringLiteral("resultados_granja"), QTime(8, 30)},
        {QStringLiteral("03"),
         QStringLiteral("Triple"),
         QStringLiteral("X"),
         QStringLiteral("T"),
         {},
         {},
         100,
         60000,
         QStringLiteral(""),
         QStringLiteral(""),
         QTime(8, 15)},
    };
}

// "08:00 AM", without depending on the locale's words for AM and PM.
QString etiquetaHora(const QTime& hora)
{
    // Hours 0 and 12 both read 12 on this clock: 00:15 is "12:15 AM", 12:15 is "12:15 PM" and
    // 13:15 is "01:15 PM".
    const int h12 = hora.hour() % 12 == 0 ? 12 : hora.hour() % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(h12, 2, 10, QLatin1Char('0'))
        .arg(hora.minute(), 2, 10, QLatin1Char('0'))
        .arg(hora.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

struct AgenciaDemo {
    QString banca, parte2, parte3, parte4;
};

// Does the seeding over one set of shared state: the generator, the agencies and the pending audit
// records. It keeps a reference to the options and the caller's error pointer, so both must
// outlive it. It opens no transaction of its own and relies on the one its caller holds, which
// bitacora::anotar needs too.
class Sembrador {
public:
    Sembrador(const OpcionesDemo& o, QString* e)
        : opciones(o), error(e), azar(numeroganador::semilla())
    {
    }

    bool ejecutar()
    {
        // "&&" stops at the first step that fails, leaving that step's message in error. red()
        // must come before jugadas() and antiguas(), which pick from agencias.
        return usuarios() && catalogo() && limites() && red() && jugadas() && antiguas();
    }

private:
    const OpcionesDemo& opciones;
    QString* error;
    std::mt19937_64 azar;
    QVector<AgenciaDemo> agencias;
    QVector<bitacora::Registro> historia; // the day's audit records, put in time order

    int entre(int desde, int hasta) // inclusive
    {
        // Needs desde <= hasta: with hasta one below desde the modulus would be 0. entre(7, 9)
        // adds a remainder of 0, 1 or 2 to 7.
        return desde + static_cast<int>(azar() % static_cast<std::uint64_t>(hasta - desde + 1));
    }

    bool correr(QSqlQuery& q)
    {
        if (!q.exec()) {
            *error = q.lastError().text();
            return false;
        }
        return true;
    }

    bool usuarios()
    {
        struct Cuenta {
            QString login, clave, nombre, permisos, juegos, juegosSuperBanca;
        };
        // The first account has "root" as its game list, which juegoPermitido reads as all games.
        // The second is confined to 01 and 03, so game 02 shows what a restricted user cannot
        // reach.
        const QVector<Cuenta> cuentas = {
            {opciones.loginRoot, opciones.claveRoot, QStringLiteral("Super Banca Solvira"),
             QStringLiteral("root"), QStringLiteral("root"), QStringLiteral("01,02,03")},
            {opciones.loginLimitado, opciones.claveLimitada, QStringLiteral("Operador Centro"),
             QStringLiteral("21,22,31"), QStringLiteral("01,03"), QStringLiteral("01,03")},
        };
        for (const Cuenta& c : cuentas) {
            // hashClave returns an empty text on failure; storing that would leave an account
            // whose password cannot be verified.
            const QString hash = claves::hashClave(c.clave);
            if (hash.isEmpty()) {
                *error = QStringLiteral("no se pudo calcular el hash de la clave");
                return false;
            }
            QSqlQuery q = basedatos::preparar(
                QStringLiteral("INSERT INTO usuarios (login, clave_hash, nombre, acceso, permisos, "
                               "juegos, lista, superbanca, juegos_superbanca) "
                               "VALUES (?, ?, ?, 'X', ?, ?, '', 'SB01', ?)"),
                {c.login, hash, c.nombre, c.permisos, c.juegos, c.juegosSuperBanca});
            if (!correr(q)) {
                return false;
            }
        }
        return true;
    }

    bool catalogo()
    {
        int orden = 1;
        for (const JuegoDemo& j : juegosDemo()) {
            QSqlQuery q = basedatos::preparar(
                QStringLiteral("INSERT INTO juegos (codigo, nombre, marca, tipo, numeros, nombres, "
                               "monto_base, premio_base, activo, automatico, script, orden) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?)"),
                {j.codigo, j.nombre, j.marca, j.tipo, j.numeros.join(QLatin1Char(',')),
                 j.nombres.join(QLatin1Char(',')), j.montoBase, j.premioBase, j.automatico,
                 j.script, orden++});
            if (!correr(q)) {
                return false;
            }
            // Twelve draws an hour apart, with codes "01" to "12": Fauna runs from 08:00 to 19:00.
            // jugadas() computes the same codes and hours again from primerSorteo, so a change
            // here must be made there too.
            for (int i = 0; i < 12; ++i) {
                const QTime hora = j.primerSorteo.addSecs(3600 * i);
                QSqlQuery s = basedatos::preparar(
                    QStringLiteral(
                        "INSERT INTO sorteos (juego, codigo, nombre, hora) VALUES (?, ?, ?, ?)"),
                    {j.codigo, QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                     etiquetaHora(hora), hora.toString(QStringLiteral("HH:mm:ss"))});
                if (!correr(s)) {
                    return false;
                }
            }
        }
        return true;
    }

    // Low enough that the simulator's favourite numbers reach them within the day.
    bool limites()
    {
        // Amounts are cents: 300000 is 3000.00. A number must be spelled as in the game's list,
        // "01" and not "1", since numbers are kept as text.
        const struct {
            const char *juego, *sorteo, *numero;
            qint64 centimos;
        } lista[] = {
            {"01", "", "", 300000},
            {"01", "", "00", 150000},
            {"02", "", "01", 150000},
            {"03", "", "", 3000000},
        };
        for (const auto& l : lista) {
            QSqlQuery q = basedatos::preparar(
                QStringLiteral(
                    "INSERT INTO limites (juego, sorteo, numero, limite) VALUES (?, ?, ?, ?)"),
                {QString::fromLatin1(l.juego), QString::fromLatin1(l.sorteo),
                 QString::fromLatin1(l.numero), l.centimos});
            if (!correr(q)) {
                return false;
            }
        }
        return true;
    }

    bool red()
    {
        const QStringList bancas{QStringLiteral("Banca Oriente"), QStringLiteral("Banca Centro"),
                                 QStringLiteral("Banca Llanos")};
        // Thirty names for three bancas of ten agencies, taken by b * 10 + i below; another banca
        // or agency needs more names here.
        const QStringList lugares =
            QString::fromUtf8(
                "La Ceiba,El Samán,Los Pinos,San José,Santa Rosa,El Carmen,La Esperanza,Las Flores,"
                "El Paraíso,Bella Vista,La Candelaria,El Valle,Los Robles,La Floresta,San Rafael,"
                "El Limón,La Pastora,Las Acacias,El Trigal,Los Mangos,La Vega,El Recreo,San Diego,"
                "La Victoria,El Rosal,Las Mercedes,Santa Ana,El Cují,La Granja,Puerto Nuevo")
                .split(QLatin1Char(','));
        for (int b = 0; b < bancas.size(); ++b) {
            const QString codigoBanca = QStringLiteral("%1").arg(b + 1, 2, 10, QLatin1Char('0'));
            QSqlQuery q = basedatos::preparar(
                QStringLiteral("INSERT INTO bancas (codigo, nombre, activa) VALUES (?, ?, 1)"),
                {codigoBanca, bancas.at(b)});
            if (!correr(q)) {
                return false;
            }
            for (int i = 0; i < 10; ++i) {
                // The ten agencies form two groups of five: i = 7 gives parte2 "02" and parte3
                // "003".
                const AgenciaDemo a{codigoBanca,
                                    QStringLiteral("%1").arg(i / 5 + 1, 2, 10, QLatin1Char('0')),
                                    QStringLiteral("%1").arg(i % 5 + 1, 3, 10, QLatin1Char('0')),
                                    QStringLiteral("01")};
                agencias << a;
                QSqlQuery qa = basedatos::preparar(
                    QStringLiteral("INSERT INTO agencias (banca, parte2, parte3, parte4, nombre) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {a.banca, a.parte2, a.parte3, a.parte4, lugares.at(b * 10 + i)});
                if (!correr(qa)) {
                    return false;
                }
                int g = 0;
                for (const JuegoDemo& j : juegosDemo()) {
                    // Commissions of 10, 12 or 15 %, varying by agency and game.
                    const double porcentaje = QVector<double>{10.0, 12.0, 15.0}.at((i + g++) % 3);
                    QSqlQuery qc = basedatos::preparar(
                        QStringLiteral(
                            "INSERT INTO comisiones (banca, parte2, parte3, parte4, juego, "
                            "porcentaje) VALUES (?, ?, ?, ?, ?, ?)"),
                        {a.banca, a.parte2, a.parte3, a.parte4, j.codigo, porcentaje});
                    if (!correr(qc)) {
                        return false;
                    }
                }
            }
            int g = 0;
            // Both percentages move together through three steps, 10/40, 12/45 and 14/50, starting
            // one step later for each banca: the second banca gets 12/45, 14/50 and 10/40 for the
            // three games.
            for (const JuegoDemo& j : juegosDemo()) {
                QSqlQuery qp = basedatos::preparar(
                    QStringLiteral("INSERT INTO porcentajes_superbanca (superbanca, banca, juego, "
                                   "comision, participacion) VALUES ('SB01', ?, ?, ?, ?)"),
                    {codigoBanca, j.codigo, 10.0 + 2.0 * ((b + g) % 3),
                     40.0 + 5.0 * ((b + g) % 3)});
                ++g;
                if (!correr(qp)) {
                    return false;
                }
            }
        }
        return true;
    }

    QString numeroAlAzar(const JuegoDemo& j)
    {
        // A game without a list takes any of "000" to "999", padded because such numbers must have
        // three digits. Otherwise the entry is used as written, so "0" and "00" stay distinct.
        if (j.numeros.isEmpty()) {
            return QStringLiteral("%1").arg(entre(0, 999), 3, 10, QLatin1Char('0'));
        }
        return j.numeros.at(entre(0, j.numeros.size() - 1));
    }

    qint64 montoAlAzar() // cents
    {
        // Repeated entries are weights: 5 and 10 come up three times in thirteen each, 1 and 100
        // once. The range of entre below must follow the array's length.
        static const int montos[] = {1, 2, 2, 5, 5, 5, 10, 10, 10, 20, 20, 50, 100};
        return 100 * montos[entre(0, 12)];
    }

    // Seeds the plays of the last diasAnteriores days and of today up to the present time, with
    // results and audit records for the past days. For each past day the plays of a draw come
    // first, then its result, then the day's records go to the chain.
    bool jugadas()
    {
        // The clock is read once, so a seeding that runs past midnight still works from one date
        // and one time of day.
        const QDateTime ahora = reloj::ahora();
        // Prepared once and executed for each play: the twelve values must be bound in the order
        // of the columns after id, and exec() starts the positions again at the first. The id is
        // one above the highest present.
        QSqlQuery alta = basedatos::preparar(QStringLiteral(
            "INSERT INTO jugadas (id, fecha, hora, banca, parte2, parte3, parte4, ticket, juego, "
            "sorteo, "
            "numero, monto, eliminada) VALUES ((SELECT COALESCE(MAX(id), 0) + 1 FROM jugadas), "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // From the oldest day to today, so that ids grow with the date and the audit chain
        // receives the days in order.
        for (int d = opciones.diasAnteriores; d >= 0; --d) {
            const QDate fecha = ahora.date().addDays(-d);
            const QString dia = fecha.toString(QStringLiteral("yyyy-MM-dd"));
            historia.clear();
            const QTime entrada(7, entre(40, 55), entre(0, 59));
            // On the current day the login is recorded only if its random time, between 7:40:00
            // and 7:55:59, has already passed.
            if (d > 0 || entrada < ahora.time()) {
                historia << registroDemo(dia, entrada, QStringLiteral("login"));
            }
            // Ticket numbers restart at 1 each day and run on through all games and draws of that
            // day.
            int ticket = 0;
            for (const JuegoDemo& j : juegosDemo()) {
                for (int s = 0; s < 12; ++s) {
                    const QTime horaSorteo = j.primerSorteo.addSecs(3600 * s);
                    const QString sorteo = QStringLiteral("%1").arg(s + 1, 2, 10, QLatin1Char('0'));
                    const int cuantos = entre(20, 45);
                    for (int k = 0; k < cuantos; ++k) {
                        // Sold between 7:00 and a minute before the draw.
                        const int segundos = entre(7 * 3600, QTime(0, 0).secsTo(horaSorteo) - 60);
                        // For an 08:00 draw the seconds lie between 25200 and 28740, that is
                        // 7:00:00 to 7:59:00.
                        const QTime venta = QTime(0, 0).addSecs(segundos);
                        if (d == 0 && venta > ahora.time()) {
                            continue; // today: only what has been sold so far
                        }
                        const AgenciaDemo& a = agencias.at(entre(0, agencias.size() - 1));
                        // About one play in fifty is marked as deleted; publicarPasado leaves
                        // those without a prize even on the winning number.
                        const int eliminada = entre(1, 50) == 1 ? 1 : 0;
                        alta.addBindValue(dia);
                        alta.addBindValue(venta.toString(QStringLiteral("HH:mm:ss")));
                        alta.addBindValue(a.banca);
                        alta.addBindValue(a.parte2);
                        alta.addBindValue(a.parte3);
                        alta.addBindValue(a.parte4);
                        alta.addBindValue(QString::number(++ticket));
                        alta.addBindValue(j.codigo);
                        alta.addBindValue(sorteo);
                        alta.addBindValue(numeroAlAzar(j));
                        alta.addBindValue(montoAlAzar());
                        alta.addBindValue(eliminada);
                        if (!correr(alta)) {
                            return false;
                        }
                    }
                    // Yesterday, every other draw (02, 04, ... 12) is not paid yet, so that
                    // a new user's first undo of a past draw can work.
                    const bool pagar = d > 1 || s % 2 == 0;
                    // Called only once the draw's plays are in, because prizes are set by updating
                    // existing rows. Today's draws get no result here.
                    if (d > 0 && !publicarPasado(fecha, j, sorteo, horaSorteo, pagar)) {
                        return false;
                    }
                }
            }
            // Needs the whole day's publications in historia, and must add its own records before
            // anotarHistoria writes them, since the chain takes no insertions afterwards.
            if (d == 1 && !deshacerUnaVez(dia)) {
                return false;
            }
            if (!anotarHistoria()) {
                return false;
            }
        }
        return true;
    }

    // Prizes still owed from 15 and 40 days back, so every age of what is owed shows
    // something. Seeded after the week, so the week's plays and ids stay as they were;
    // these draws predate the audit trail, so no records are written for them.
    bool antiguas()
    {
        QSqlQuery alta = basedatos::preparar(QStringLiteral(
            "INSERT INTO jugadas (id, fecha, hora, banca, parte2, parte3, parte4, ticket, juego, "
            "sorteo, numero, monto, eliminada) VALUES ((SELECT COALESCE(MAX(id), 0) + 1 FROM "
            "jugadas), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"));
        const QDate hoy = reloj::hoy();
        int ticket = 0;
        for (const int d : {40, 15}) {
            // With 20 previous days, for instance, the 15th is already filled by jugadas() and
            // only the 40th is added; a second result for the same draw is thus avoided.
            if (d <= opciones.diasAnteriores) {
                continue; // already a day of the week's plays
            }
            const QDate fecha = hoy.addDays(-d);
            const QString dia = fecha.toString(QStringLiteral("yyyy-MM-dd"));
            for (const JuegoDemo& j : juegosDemo()) {
                // Games without a number list are left out, so only Fauna and Granja have old
                // prizes.
                if (j.numeros.isEmpty()) {
                    continue;
                }
                const QString sorteo = QStringLiteral("03");
                // Draw "03" is two hours after the first one: 10:00 for Fauna and 10:30 for
                // Granja.
                const QTime horaSorteo = j.primerSorteo.addSecs(2 * 3600);
                // publicarPasado asks for the winner again with the same arguments. The plays
                // below win only because both calls give the same number.
                const QString ganador = numeroganador::numeroGanador(
                    fecha, j.codigo, sorteo, j.tipo, j.numeros.join(QLatin1Char(',')));
                for (int k = 0; k < 15; ++k) {
                    const AgenciaDemo& a = agencias.at(entre(0, agencias.size() - 1));
                    // One play in three on the winning number: a few owed tickets each day.
                    const QString numero = k % 3 == 0 ? ganador : numeroAlAzar(j);
                    // At most 7000 seconds after 7:00 is 8:56:40, well before either game's third
                    // draw.
                    const QTime venta = QTime(7, 0).addSecs(entre(0, 7000));
                    // Eleven values here against twelve in jugadas(): this statement writes
                    // eliminada as a literal 0.
                    for (const QVariant& v : QVariantList{
                             dia, venta.toString(QStringLiteral("HH:mm:ss")), a.banca, a.parte2,
                             a.parte3, a.parte4, QString::number(++ticket), j.codigo, sorteo,
                             numero, montoAlAzar()}) {
                        alta.addBindValue(v);
                    }
                    if (!correr(alta)) {
                        return false;
                    }
                }
                // With false, no winner is marked as paid, which leaves their prizes owed.
                if (!publicarPasado(fecha, j, sorteo, horaSorteo, false)) {
                    return false;
                }
            }
        }
        // publicarPasado has added a record for each of these draws; they are dropped here instead
        // of being written to the chain.
        historia.clear();
        return true;
    }

    // A successful action by the root account at the given time. Time, date, account and address
    // are set because anotar fills empty ones from the present, which would misdate past days. id
    // and hash are left for anotar to assign.
    bitacora::Registro registroDemo(const QString& dia, const QTime& hora, const QString& accion)
    {
        bitacora::Registro r;
        r.momento = dia + QLatin1Char(' ') + hora.toString(QStringLiteral("HH:mm:ss"));
        r.fechaNegocio = dia;
        r.cuenta = opciones.loginRoot;
        r.direccion = QStringLiteral("192.168.1.20");
        r.accion = accion;
        r.desenlace = QStringLiteral("1");
        return r;
    }

    bool anotarHistoria()
    {
        // Records arrive game by game but their times interleave. The fixed-width "yyyy-MM-dd
        // HH:mm:ss" sorts as text in time order. The sort must be stable: deshacerUnaVez adds
        // pairs with the same time whose order carries meaning.
        std::stable_sort(historia.begin(), historia.end(),
                         [](const bitacora::Registro& a, const bitacora::Registro& b) {
                             return a.momento < b.momento;
                         });
        for (const bitacora::Registro& r : historia) {
            if (!bitacora::anotar(r)) {
                *error = QStringLiteral("no se pudo escribir la bitácora de la demo");
                return false;
            }
        }
        return true;
    }

    // Yesterday an operator undid the 11:00 Fauna draw by mistake and published the
    // same number again by hand a few minutes later.
    bool deshacerUnaVez(const QString& dia)
    {
        // The fourth draw of a game that starts at 08:00 is the one at 11:00. If no such
        // publication exists, there is nothing to undo and that is no error.
        const auto publicado = std::find_if(historia.begin(), historia.end(), [](const auto& r) {
            return r.accion == QLatin1String("publicar") && r.juego == QLatin1String("01") &&
                   r.sorteo == QLatin1String("04");
        });
        if (publicado == historia.end()) {
            return true;
        }
        // Copied, not referenced: appending to historia below may move its elements and leave the
        // iterator dangling.
        const bitacora::Registro antes = *publicado;
        // mid(11) skips the ten characters of the date and the space, leaving the time.
        const QTime base = QTime::fromString(antes.momento.mid(11), QStringLiteral("HH:mm:ss"));
        // The undoing comes 1500 seconds (25 minutes) after the publication and the new one at
        // 1740 (29 minutes): 11:03:20 leads to 11:28:20 and 11:32:20. Only records are made; the
        // result and the plays already stand as they would after publishing the same number again.
        bitacora::Registro baja = registroDemo(dia, base.addSecs(1500), QStringLiteral("deshacer"));
        baja.juego = antes.juego;
        baja.fecha = antes.fecha;
        baja.sorteo = antes.sorteo;
        // The number that was published becomes the value before the undoing, and despues stays
        // empty because no result is left.
        baja.antes = antes.despues;
        baja.premios = antes.premios;
        // Each of the two actions has a companion at the same second, "retener" after the undoing
        // and "liberar" after the new publication. Their prizes are set to 0 so that the amount is
        // carried only by the action itself.
        bitacora::Registro espera = baja;
        espera.accion = QStringLiteral("retener");
        espera.premios = 0;
        bitacora::Registro otra = antes;
        otra.momento = registroDemo(dia, base.addSecs(1740), QString()).momento;
        bitacora::Registro fin = otra;
        fin.accion = QStringLiteral("liberar");
        fin.premios = 0;
        // The order of these four is what the stable sort keeps for equal times.
        historia << baja << espera << otra << fin;
        return true;
    }

    // Past days are closed: results published a few minutes after each draw, and most
    // winners already paid (unless `pagar` is false).
    bool publicarPasado(const QDate& fecha, const JuegoDemo& j, const QString& sorteo,
                        const QTime& horaSorteo, bool pagar)
    {
        const QString dia = fecha.toString(QStringLiteral("yyyy-MM-dd"));
        const QString numero = numeroganador::numeroGanador(fecha, j.codigo, sorteo, j.tipo,
                                                            j.numeros.join(QLatin1Char(',')));
        QSqlQuery r = basedatos::preparar(
            QStringLiteral("INSERT INTO resultados (fecha, juego, sorteo, numero, hora_calculo) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {dia, j.codigo, sorteo, numero,
             horaSorteo.addSecs(entre(120, 400)).toString(QStringLiteral("HH:mm:ss"))});
        // A winning play of 500 cents in Fauna gets 15000. (id * 7) % 10 < 7 pays seven ids in ten
        // without using the generator: those ending in 1, 4 or 7 give 7, 8 and 9 and stay unpaid.
        // With pagar false the condition reads 0 = 1 and pagada is 0 for all winners.
        QSqlQuery p = basedatos::preparar(
            QStringLiteral(
                "UPDATE jugadas SET premio = %1, "
                "pagada = CASE WHEN %2 = 1 AND (id * 7) % 10 < 7 THEN 1 ELSE 0 END "
                "WHERE fecha = ? AND juego = ? AND sorteo = ? AND numero = ? AND eliminada = 0")
                .arg(expresionPremio(QStringLiteral("monto"), QString::number(j.premioBase),
                                     QString::number(j.montoBase)))
                .arg(pagar ? 1 : 0),
            {dia, j.codigo, sorteo, numero});
        // The sum below reads the prizes this update has just set, so it has to run afterwards.
        if (!correr(r) || !correr(p)) {
            return false;
        }
        // The draw's total in cents, paid or not; COALESCE turns the NULL of a draw without
        // winners into 0.
        QSqlQuery suma = basedatos::preparar(
            QStringLiteral("SELECT COALESCE(SUM(premio), 0) FROM jugadas "
                           "WHERE fecha = ? AND juego = ? AND sorteo = ? AND premio <> 0"),
            {dia, j.codigo, sorteo});
        if (!correr(suma) || !suma.next()) {
            return false;
        }
        // The random time is read back from the fifth bound value (positions start at 0), so the
        // record and the stored result agree. A new call to entre would give another time.
        bitacora::Registro reg = registroDemo(dia, QTime::fromString(r.boundValue(4).toString(),
                                                                      QStringLiteral("HH:mm:ss")),
                                              QStringLiteral("publicar"));
        reg.juego = j.codigo;
        reg.fecha = dia;
        reg.sorteo = sorteo;
        reg.despues = numero;
        reg.premios = suma.value(0).toLongLong();
        historia << reg;
        return true;
    }
};

} // namespace

namespace demo {

bool sembrar(const OpcionesDemo& opciones, bool* yaExistia, QString* error)
{
    *yaExistia = false;
    QSqlQuery cuenta = basedatos::preparar(QStringLiteral("SELECT COUNT(*) FROM usuarios"));
    if (!basedatos::ejecutar(cuenta) || !cuenta.next()) {
        *error = QStringLiteral("no se pudo leer la base");
        return false;
    }
    // An already seeded base counts as success and is left as it is. This comes before the
    // password check, so a restart on such a base needs no passwords.
    if (cuenta.value(0).toInt() > 0) {
        *yaExistia = true;
        return true;
    }
    // Ends the finished read so that its statement is not still active when the write transaction
    // starts.
    cuenta.finish();
    if (opciones.claveRoot.isEmpty() || opciones.claveLimitada.isEmpty()) {
        *error =
            QStringLiteral("la demo necesita las dos claves (--clave-root y --clave-limitada)");
        return false;
    }
    Transaccion t;
    if (!t.iniciada()) {
        *error = QStringLiteral("no se pudo iniciar la transacción");
        return false;
    }
    Sembrador sembrador(opciones, error);
    // On failure the function leaves without confirming; the step that failed has reported through
    // error, which Sembrador shares.
    if (!sembrador.ejecutar()) {
        return false;
    }
    return t.confirmar();
}

} // namespace demo
