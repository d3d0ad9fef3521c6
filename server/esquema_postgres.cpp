/*
 * Brings a PostgreSQL database to the schema version the caller asks for, in one transaction from
 * the first lock to the commit. An empty database gets the whole initial schema at once and counts
 * as version 5; from there numbered steps are applied one after another until the target is
 * reached. The table version_esquema carries the number between runs, and an advisory lock makes
 * concurrent starters take turns, so the second one reads what the first one left. Much of the
 * behaviour lives in the database itself: triggers on jugadas keep daily sums, version counters
 * and change numbers in step with each row written.
 */
#include "esquema_postgres.h"

#include "basedatos.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVector>

namespace {

// Any number of our own, the same in every process: the schema step runs in one of
// them at a time.
const char* const bloqueoEsquema = "SELECT pg_advisory_xact_lock(7305114)";

// PostgreSQL starts at the current version in one step; a later change appends a step
// here and one to the SQLite list. Text compares byte by byte whatever the database's
// locale, as in SQLite, so that replies come out in the same order.
const QStringList& pasoInicial()
{
    // The order matters. The domain comes first because the columns use it, a referenced table
    // precedes the tables whose foreign keys name it, and the functions follow the tables because
    // PostgreSQL checks SQL function bodies on creation and ventas_restar takes a jugadas row as
    // its argument. In linea_venta, amounts are integers in hundredths, with the sign written
    // apart: 1205 gives 12.05, and -50 gives -0.50, where a plain division would lose the minus.
    // STORED means the line is recomputed on each write to the row.
    static const QStringList pasos = {
        QStringLiteral(R"SQL(CREATE DOMAIN texto AS text COLLATE "C")SQL"),
        QStringLiteral(R"SQL(
CREATE TABLE usuarios (
  login texto PRIMARY KEY,
  clave_hash texto NOT NULL,
  nombre texto NOT NULL DEFAULT '',
  acceso texto NOT NULL DEFAULT '',
  permisos texto NOT NULL DEFAULT '',
  juegos texto NOT NULL DEFAULT '',
  lista texto NOT NULL DEFAULT '',
  superbanca texto NOT NULL DEFAULT '',
  juegos_superbanca texto NOT NULL DEFAULT ''
))SQL"),
        QStringLiteral(R"SQL(
CREATE TABLE juegos (
  codigo texto PRIMARY KEY,
  nombre texto NOT NULL,
  marca texto NOT NULL DEFAULT '',
  tipo texto NOT NULL DEFAULT 'A',
  numeros texto NOT NULL DEFAULT '',
  nombres texto NOT NULL DEFAULT '',
  monto_base bigint NOT NULL CHECK (monto_base > 0),
  premio_base bigint NOT NULL CHECK (premio_base >= 0),
  activo integer NOT NULL DEFAULT 1,
  automatico texto NOT NULL DEFAULT '',
  script texto NOT NULL DEFAULT '',
  orden integer NOT NULL DEFAULT 0
))SQL"),
        QStringLiteral(R"SQL(
CREATE TABLE sorteos (
  juego texto NOT NULL REFERENCES juegos(codigo),
  codigo texto NOT NULL,
  nombre texto NOT NULL,
  hora texto NOT NULL,
  PRIMARY KEY (juego, codigo)
))SQL"),
        QStringLiteral(R"SQL(
CREATE TABLE bancas (
  codigo texto PRIMARY KEY,
  nombre texto NOT NULL,
  activa integer NOT NULL DEFAULT 1
))SQL"),
        QStringLiteral(R"SQL(
CREATE TABLE agencias (
  banca texto NOT NULL REFERENCES bancas(codigo),
  parte2 texto NOT NULL,
  parte3 texto NOT NULL,
  parte4 texto NOT NULL,
  nombre texto NOT NULL,
  PRIMARY KEY (banca, parte2, parte3, parte4)
))SQL"),
        QStringLiteral(R"SQL(
CREATE TABLE comisiones (
  banca texto NOT NULL,
  parte2 texto NOT NULL,
  parte3 texto NOT NULL,
  parte4 texto NOT NULL,
  juego texto NOT NULL REFERENCES juegos(codigo),
  porcentaje double precision NOT NULL,
  PRIMARY KEY (banca, parte2, parte3, parte4, juego),
  FOREIGN KEY (banca, parte2, parte3, parte4) REFERENCES agencias (banca, parte2, parte3, parte4)
))SQL"),
        QStringLiteral(R"SQL(
CREATE TABLE porcentajes_superbanca (
  superbanca texto NOT NULL,
  banca texto NOT NULL REFERENCES bancas(codigo),
  juego texto NOT NULL REFERENCES juegos(codigo),
  comision double precision NOT NULL,
  participacion double precision NOT NULL,
  PRIMARY KEY (superbanca, banca, juego)
))SQL"),
        QStringLiteral(R"SQL(
CREATE TABLE jugadas (
  id bigint NOT NULL,
  fecha texto NOT NULL,
  hora texto NOT NULL,
  banca texto NOT NULL,
  parte2 texto NOT NULL,
  parte3 texto NOT NULL,
  parte4 texto NOT NULL,
  ticket texto NOT NULL,
  juego texto NOT NULL,
  sorteo texto NOT NULL,
  numero texto NOT NULL,
  monto bigint NOT NULL,
  premio bigint NOT NULL DEFAULT 0,
  eliminada integer NOT NULL DEFAULT 0,
  pagada integer NOT NULL DEFAULT 0,
  linea_venta text GENERATED ALWAYS AS (
    banca::text || ',' || hora::text || ',' || parte2::text || ',' || parte3::text || ',' ||
    parte4::text || ',' || ticket::text || ',' || sorteo::text || ',' || numero::text || ',' ||
    CASE WHEN monto < 0 THEN '-' ELSE '' END || (abs(monto) / 100)::text || '.' ||
    lpad((abs(monto) % 100)::text, 2, '0') || ',' ||
    CASE WHEN premio < 0 THEN '-' ELSE '' END || (abs(premio) / 100)::text || '.' ||
    lpad((abs(premio) % 100)::text, 2, '0') || ',' ||
    CASE eliminada WHEN 1 THEN 'E' ELSE '' END || ',' || CASE pagada WHEN 1 THEN 'X' ELSE '' END
  ) STORED,
  PRIMARY KEY (fecha, juego, hora, id),
  FOREIGN KEY (juego, sorteo) REFERENCES sorteos (juego, codigo),
  FOREIGN KEY (banca, parte2, parte3, parte4) REFERENCES agencias (banca, parte2, parte3, parte4)
))SQL"),
        QStringLiteral("CREATE UNIQUE INDEX jugadas_id ON jugadas (id)"),
        QStringLiteral("CREATE INDEX jugadas_por_sorteo ON jugadas (fecha, juego, sorteo, numero)"),
        QStringLiteral(R"SQL(
CREATE TABLE resultados (
  fecha texto NOT NULL,
  juego texto NOT NULL,
  sorteo texto NOT NULL,
  numero texto NOT NULL,
  hora_calculo texto NOT NULL,
  PRIMARY KEY (fecha, juego, sorteo),
  FOREIGN KEY (juego, sorteo) REFERENCES sorteos (juego, codigo)
))SQL"),
        QStringLiteral(R"SQL(
CREATE TABLE ventas_diarias (
  fecha texto NOT NULL,
  banca texto NOT NULL,
  parte2 texto NOT NULL,
  parte3 texto NOT NULL,
  parte4 texto NOT NULL,
  juego texto NOT NULL,
  jugadas bigint NOT NULL,
  monto bigint NOT NULL,
  premio bigint NOT NULL,
  ultima_hora texto NOT NULL,
  PRIMARY KEY (fecha, banca, parte2, parte3, parte4, juego)
))SQL"),
        QStringLiteral(R"SQL(
CREATE TABLE direcciones (
  direccion texto PRIMARY KEY,
  login texto NOT NULL,
  ultimo_uso bigint NOT NULL
))SQL"),
        QStringLiteral(R"SQL(
CREATE TABLE versiones_ventas (
  fecha texto NOT NULL,
  juego texto NOT NULL,
  version bigint NOT NULL,
  PRIMARY KEY (fecha, juego)
))SQL"),
        // The per-day sums, kept by the same rules as SQLite's triggers.
        QStringLiteral(R"SQL(
CREATE FUNCTION ventas_sumar(f texto, b texto, p2 texto, p3 texto, p4 texto, j texto,
                             m bigint, p bigint, h texto) RETURNS void LANGUAGE sql AS $$
  INSERT INTO ventas_diarias AS v VALUES (f, b, p2, p3, p4, j, 1, m, p, h)
  ON CONFLICT (fecha, banca, parte2, parte3, parte4, juego) DO UPDATE SET
    jugadas = v.jugadas + 1, monto = v.monto + excluded.monto, premio = v.premio + excluded.premio,
    ultima_hora = GREATEST(v.ultima_hora, excluded.ultima_hora)
$$)SQL"),
        QStringLiteral(R"SQL(
CREATE FUNCTION ventas_restar(o jugadas) RETURNS void LANGUAGE sql AS $$
  UPDATE ventas_diarias SET jugadas = jugadas - 1, monto = monto - o.monto, premio = premio - o.premio,
    ultima_hora = COALESCE((SELECT hora FROM jugadas WHERE fecha = o.fecha AND juego = o.juego
      AND banca = o.banca AND parte2 = o.parte2 AND parte3 = o.parte3 AND parte4 = o.parte4
      AND eliminada = 0 ORDER BY hora DESC LIMIT 1), '')
  WHERE fecha = o.fecha AND banca = o.banca AND parte2 = o.parte2 AND parte3 = o.parte3
    AND parte4 = o.parte4 AND juego = o.juego;
  DELETE FROM ventas_diarias WHERE jugadas <= 0 AND fecha = o.fecha AND banca = o.banca
    AND parte2 = o.parte2 AND parte3 = o.parte3 AND parte4 = o.parte4 AND juego = o.juego;
$$)SQL"),
        QStringLiteral(R"SQL(
CREATE FUNCTION version_mover(f texto, j texto) RETURNS void LANGUAGE sql AS $$
  INSERT INTO versiones_ventas AS v VALUES (f, j, 1)
  ON CONFLICT (fecha, juego) DO UPDATE SET version = v.version + 1
$$)SQL"),
        QStringLiteral(R"SQL(
CREATE FUNCTION jugadas_cambio() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
  otra boolean;
BEGIN
  IF TG_OP = 'INSERT' THEN
    IF NEW.eliminada = 0 THEN
      PERFORM ventas_sumar(NEW.fecha, NEW.banca, NEW.parte2, NEW.parte3, NEW.parte4, NEW.juego,
                           NEW.monto, NEW.premio, NEW.hora);
    END IF;
    PERFORM version_mover(NEW.fecha, NEW.juego);
    RETURN NULL;
  END IF;
  IF TG_OP = 'DELETE' THEN
    IF OLD.eliminada = 0 THEN
      PERFORM ventas_restar(OLD);
    END IF;
    PERFORM version_mover(OLD.fecha, OLD.juego);
    RETURN NULL;
  END IF;
  -- A change of prize alone moves one sum; anything else moves the play from one sum
  -- to another.
  otra := OLD.fecha IS DISTINCT FROM NEW.fecha OR OLD.hora IS DISTINCT FROM NEW.hora
    OR OLD.banca IS DISTINCT FROM NEW.banca OR OLD.parte2 IS DISTINCT FROM NEW.parte2
    OR OLD.parte3 IS DISTINCT FROM NEW.parte3 OR OLD.parte4 IS DISTINCT FROM NEW.parte4
    OR OLD.juego IS DISTINCT FROM NEW.juego OR OLD.monto IS DISTINCT FROM NEW.monto
    OR OLD.eliminada IS DISTINCT FROM NEW.eliminada;
  IF otra THEN
    IF OLD.eliminada = 0 THEN
      PERFORM ventas_restar(OLD);
    END IF;
    IF NEW.eliminada = 0 THEN
      PERFORM ventas_sumar(NEW.fecha, NEW.banca, NEW.parte2, NEW.parte3, NEW.parte4, NEW.juego,
                           NEW.monto, NEW.premio, NEW.hora);
    END IF;
  ELSIF OLD.eliminada = 0 AND OLD.premio IS DISTINCT FROM NEW.premio THEN
    UPDATE ventas_diarias SET premio = premio - OLD.premio + NEW.premio
    WHERE fecha = NEW.fecha AND banca = NEW.banca AND parte2 = NEW.parte2 AND parte3 = NEW.parte3
      AND parte4 = NEW.parte4 AND juego = NEW.juego;
  END IF;
  PERFORM version_mover(OLD.fecha, OLD.juego);
  PERFORM version_mover(NEW.fecha, NEW.juego);
  RETURN NULL;
END
$$)SQL"),
        QStringLiteral("CREATE TRIGGER jugadas_cambio AFTER INSERT OR UPDATE OR DELETE ON jugadas "
                       "FOR EACH ROW EXECUTE FUNCTION jugadas_cambio()"),
    };
    // The trigger runs AFTER the row change, so when ventas_restar looks up the latest hour the
    // removed play no longer counts. Example: plays of 500 at 10:00 and 300 at 11:00 sum to 2
    // plays, 800, last hour 11:00. Setting eliminada to 1 on the second subtracts it and finds
    // 10:00 again, leaving 1 play and 500; a sum that reaches zero plays loses its row. An update
    // moves the version of both the old and the new day and game, so one that stays in place adds
    // 2: the version tells that something changed, not how many times.
    return pasos;
}

// The version pasoInicial() stands for.
constexpr int versionInicial = 5;

// Steps after the initial one, each taking version 5 + i to 6 + i, as the SQLite list
// does. Never edit a shipped step; append a new one.
const QVector<QStringList>& pasosSiguientes()
{
    // The position in this list is the version: entry 0 leads from 5 to 6, and entry 3 from 8 to
    // 9. In the audit step a row trigger does not fire on TRUNCATE, hence the second,
    // statement-level trigger; both can share one function because it reads only TG_OP, not the
    // row. In bitacora_cabeza, unica is the primary key and must be 1, so the table can hold no
    // more than the single row inserted here.
    static const QVector<QStringList> pasos = {
        // The audit trail (see the SQLite step). Changing or removing records, or
        // emptying the table, fails in the database whoever asks but its owner
        // dropping the triggers.
        {
            QStringLiteral(R"SQL(
CREATE TABLE bitacora (
  id bigint PRIMARY KEY,
  momento texto NOT NULL,
  fecha_negocio texto NOT NULL,
  cuenta texto NOT NULL DEFAULT '',
  direccion texto NOT NULL DEFAULT '',
  accion texto NOT NULL,
  juego texto NOT NULL DEFAULT '',
  fecha texto NOT NULL DEFAULT '',
  sorteo texto NOT NULL DEFAULT '',
  antes texto NOT NULL DEFAULT '',
  despues texto NOT NULL DEFAULT '',
  desenlace texto NOT NULL DEFAULT '',
  premios bigint NOT NULL DEFAULT 0,
  hash texto NOT NULL
))SQL"),
            QStringLiteral("CREATE INDEX bitacora_por_fecha ON bitacora (fecha_negocio)"),
            QStringLiteral(R"SQL(
CREATE TABLE bitacora_cabeza (
  unica integer PRIMARY KEY CHECK (unica = 1),
  cuenta bigint NOT NULL,
  hash texto NOT NULL
))SQL"),
            QStringLiteral("INSERT INTO bitacora_cabeza VALUES (1, 0, repeat('0', 64))"),
            QStringLiteral(R"SQL(
CREATE TABLE retenciones (
  fecha texto NOT NULL,
  juego texto NOT NULL,
  sorteo texto NOT NULL,
  PRIMARY KEY (fecha, juego, sorteo)
))SQL"),
            QStringLiteral(R"SQL(
CREATE FUNCTION bitacora_inmutable() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  RAISE EXCEPTION 'la bitacora no admite %', TG_OP;
END
$$)SQL"),
            QStringLiteral("CREATE TRIGGER bitacora_sin_cambios BEFORE UPDATE OR DELETE ON bitacora "
                           "FOR EACH ROW EXECUTE FUNCTION bitacora_inmutable()"),
            QStringLiteral("CREATE TRIGGER bitacora_sin_vaciar BEFORE TRUNCATE ON bitacora "
                           "FOR EACH STATEMENT EXECUTE FUNCTION bitacora_inmutable()"),
        },
        // Web dashboard sessions.
        {
            QStringLiteral(R"SQL(
CREATE TABLE sesiones_tablero (
  huella texto PRIMARY KEY,
  login texto NOT NULL,
  csrf texto NOT NULL,
  vence bigint NOT NULL
))SQL"),
            QStringLiteral("CREATE INDEX sesiones_tablero_vence ON sesiones_tablero (vence)"),
        },
        // Changes numbered per day and game (see the SQLite step).
        {
            QStringLiteral(R"SQL(
CREATE TABLE cambios_dia (
  fecha texto NOT NULL,
  juego texto NOT NULL,
  ultimo bigint NOT NULL,
  minimo bigint NOT NULL,
  PRIMARY KEY (fecha, juego)
))SQL"),
            QStringLiteral(R"SQL(
CREATE TABLE cambios_jugadas (
  id bigint PRIMARY KEY,
  fecha texto NOT NULL,
  juego texto NOT NULL,
  cambio bigint NOT NULL
))SQL"),
            QStringLiteral("CREATE INDEX cambios_por_dia ON cambios_jugadas (fecha, juego, cambio)"),
            // The counter row is locked until commit, so numbers follow commit order.
            QStringLiteral(R"SQL(
CREATE FUNCTION cambios_jugada() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
  sale boolean := TG_OP = 'DELETE';
  n bigint;
BEGIN
  IF TG_OP = 'UPDATE' THEN
    sale := OLD.id IS DISTINCT FROM NEW.id OR OLD.fecha IS DISTINCT FROM NEW.fecha
      OR OLD.juego IS DISTINCT FROM NEW.juego;
  END IF;
  IF sale THEN
    INSERT INTO cambios_dia AS d VALUES (OLD.fecha, OLD.juego, 1, 1)
    ON CONFLICT (fecha, juego) DO UPDATE SET ultimo = d.ultimo + 1, minimo = d.ultimo + 1;
    DELETE FROM cambios_jugadas WHERE id = OLD.id;
  END IF;
  IF TG_OP <> 'DELETE' THEN
    INSERT INTO cambios_dia AS d VALUES (NEW.fecha, NEW.juego, 1, 0)
    ON CONFLICT (fecha, juego) DO UPDATE SET ultimo = d.ultimo + 1
    RETURNING ultimo INTO n;
    INSERT INTO cambios_jugadas AS c VALUES (NEW.id, NEW.fecha, NEW.juego, n)
    ON CONFLICT (id) DO UPDATE SET fecha = excluded.fecha, juego = excluded.juego,
      cambio = excluded.cambio;
  END IF;
  RETURN NULL;
END
$$)SQL"),
            QStringLiteral("CREATE TRIGGER cambios_jugada AFTER INSERT OR UPDATE OR DELETE ON jugadas "
                           "FOR EACH ROW EXECUTE FUNCTION cambios_jugada()"),
        },
        // Limits of a number's prize liability (see the SQLite step).
        {QStringLiteral(R"SQL(
CREATE TABLE limites (
  juego texto NOT NULL REFERENCES juegos(codigo),
  sorteo texto NOT NULL DEFAULT '',
  numero texto NOT NULL DEFAULT '',
  limite bigint NOT NULL CHECK (limite >= 0),
  PRIMARY KEY (juego, sorteo, numero)
))SQL")},
    };
    // How cambios_jugada numbers changes, on one day and game: a first play gets change 1 and a
    // second gets 2. Updating the first gives it 3, overwriting its 1, since cambios_jugadas keeps
    // one row per play. Deleting the second takes number 4, drops its row and sets minimo to 4. A
    // removal thus leaves no row behind, only that mark, and rows numbered after 3 or less would
    // not reveal it. A play moved to another day or game counts as a removal in the old one and a
    // new change in the other.
    return pasos;
}

// Runs the statements in order and stops at the first failure, with the server's message in
// `error`, which must not be null and is left alone on success. It opens no transaction of its
// own. Once a statement fails inside one, PostgreSQL rejects the rest of that transaction, so the
// caller has to give up rather than carry on.
bool ejecutarTodas(QSqlQuery& q, const QStringList& lista, QString* error)
{
    for (const QString& sentencia : lista) {
        // Each entry is sent whole, so the semicolons inside a $$ function body need no splitting.
        if (!q.exec(sentencia)) {
            *error = q.lastError().text();
            return false;
        }
    }
    return true;
}

} // namespace

namespace esquema {

// Takes the database to versionActual and returns true, also when it is already there. With a
// target of 9, an empty database runs the initial schema and then entries 0 to 3, one at 7 runs
// entries 2 and 3, and one at 9 changes nothing. Unlike a scheme with one commit per step, all
// steps here share a transaction, so a failure in the last one means none of them is committed.
// `error` must not be null.
bool actualizarPostgres(int versionActual, QString* error)
{
    QSqlDatabase db = basedatos::conexion();
    // Checked before the transaction so that a failed connection is reported with the driver's own
    // reason and not as a migration that could not start.
    if (!db.isOpen()) {
        *error = QStringLiteral("no se pudo abrir la base: ") + db.lastError().text();
        return false;
    }
    // The advisory lock belongs to the transaction and is released when it ends. Taken outside
    // one, it would be let go as soon as its own SELECT finished and would protect nothing that
    // follows.
    Transaccion t;
    if (!t.iniciada()) {
        *error = QStringLiteral("no se pudo iniciar la migración");
        return false;
    }
    QSqlQuery q(db);
    // The lock has to come first: even with IF NOT EXISTS, two sessions creating the same table at
    // once can collide in PostgreSQL. SET LOCAL lasts only until this transaction ends, so the
    // connection's usual message level returns by itself.
    if (!ejecutarTodas(q,
                       {QString::fromLatin1(bloqueoEsquema),
                        // "already exists, skipping" is no news on every start.
                        QStringLiteral("SET LOCAL client_min_messages = warning"),
                        QStringLiteral("CREATE TABLE IF NOT EXISTS version_esquema "
                                       "(version integer NOT NULL)")},
                       error)) {
        return false;
    }
    // Read only after the lock is held. A process that waited for another one's upgrade sees, at
    // PostgreSQL's default isolation level, the version just committed and does not repeat the
    // steps. max() returns a row even on an empty table, so a failing next() is an error and not a
    // new database.
    if (!q.exec(QStringLiteral("SELECT max(version) FROM version_esquema")) || !q.next()) {
        *error = QStringLiteral("no se pudo leer la versión del esquema");
        return false;
    }
    // The column is NOT NULL, so a null maximum can only mean that the table has no rows; 0 then
    // stands for a database without a schema.
    int version = q.value(0).isNull() ? 0 : q.value(0).toInt();
    // Refused before any schema step runs: this program has no steps backwards, so a database at
    // 10 is left alone by a program whose target is 9.
    if (version > versionActual) {
        *error = QStringLiteral("la base es de una versión más nueva (%1) que este programa (%2)")
                     .arg(version)
                     .arg(versionActual);
        return false;
    }
    // Kept to tell at the end whether any step ran, since version moves on below.
    const int leida = version;
    if (version == 0) {
        if (!ejecutarTodas(q, pasoInicial(), error)) {
            *error = QStringLiteral("esquema inicial: ") + *error;
            return false;
        }
        // Jumps straight to 5, not to 1, because the initial schema already contains what the
        // earlier versions built up. The loop then starts at entry 0.
        version = versionInicial;
    }
    for (; version < versionActual; ++version) {
        // Version 5 gives index 0 and version 8 gives index 3.
        const int paso = version - versionInicial;
        // The range is tested before at() is reached, as || stops at the first true operand. A
        // recorded version from 1 to 4 gives a negative index and fails, since there is no path
        // from those here; so does a target beyond the last entry, which is what happens if
        // versionActual is raised without appending a step. The message names the version being
        // built: a failure while going from 8 to 9 reads as migration 9. The error text is put in
        // last, so a percent sign in it is not taken for a placeholder.
        if (paso < 0 || paso >= pasosSiguientes().size() ||
            !ejecutarTodas(q, pasosSiguientes().at(paso), error)) {
            *error = QStringLiteral("migración %1: %2").arg(version + 1).arg(*error);
            return false;
        }
    }
    // Replaces the old number so that the table keeps a single row. It is written once, after the
    // steps and in their transaction, so the recorded version and the tables are committed
    // together or not at all. An ordinary start with nothing to upgrade skips this write.
    if (version != leida &&
        (!q.exec(QStringLiteral("DELETE FROM version_esquema")) ||
         !q.exec(QStringLiteral("INSERT INTO version_esquema VALUES (%1)").arg(version)))) {
        *error = QStringLiteral("no se pudo registrar la versión %1").arg(version);
        return false;
    }
    // The right side runs only when the commit fails: the comma operator fills `error` and then
    // yields false. Until this commit succeeds, other sessions see none of the new schema.
    return t.confirmar() || (*error = QStringLiteral("no se pudo confirmar el esquema"), false);
}

} // namespace esquema
