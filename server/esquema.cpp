#include "esquema.h"

#include "basedatos.h"
#include "esquema_postgres.h"
#include "motor.h"

#include <QSqlError>
#include <QStringList>

namespace {

// Migration i takes the database from version i to i + 1. Never edit a shipped step;
// append a new one.
const QStringList& migraciones()
{
    // Built on the first call and shared by reference afterwards. Position matters: the entry at
    // index 2 takes version 2 to 3. That step turns 12.5 into 1250 cents, and its linea_venta
    // writes the sign apart from the digits because -5 / 100 is 0 in integer division: -5 cents
    // gives '-', 0 and 05, so "-0.05". In SQLite, dropping a table also drops its indexes and
    // triggers, which is why the step creates those of jugadas again; a later step that rebuilds
    // jugadas has to do so too, including the triggers added by steps 5 and 8.
    static const QStringList pasos = {
        QStringLiteral(R"SQL(
CREATE TABLE usuarios (
  login TEXT PRIMARY KEY,
  clave_hash TEXT NOT NULL,
  nombre TEXT NOT NULL DEFAULT '',
  acceso TEXT NOT NULL DEFAULT '',
  permisos TEXT NOT NULL DEFAULT '',
  juegos TEXT NOT NULL DEFAULT '',
  lista TEXT NOT NULL DEFAULT '',
  superbanca TEXT NOT NULL DEFAULT '',
  juegos_superbanca TEXT NOT NULL DEFAULT ''
);
CREATE TABLE juegos (
  codigo TEXT PRIMARY KEY,
  nombre TEXT NOT NULL,
  marca TEXT NOT NULL DEFAULT '',
  tipo TEXT NOT NULL DEFAULT 'A',
  numeros TEXT NOT NULL DEFAULT '',
  nombres TEXT NOT NULL DEFAULT '',
  monto_base REAL NOT NULL CHECK (monto_base > 0),
  premio_base REAL NOT NULL CHECK (premio_base >= 0),
  activo INTEGER NOT NULL DEFAULT 1,
  automatico TEXT NOT NULL DEFAULT '',
  script TEXT NOT NULL DEFAULT '',
  orden INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE sorteos (
  juego TEXT NOT NULL REFERENCES juegos(codigo),
  codigo TEXT NOT NULL,
  nombre TEXT NOT NULL,
  hora TEXT NOT NULL,
  PRIMARY KEY (juego, codigo)
);
CREATE TABLE bancas (
  codigo TEXT PRIMARY KEY,
  nombre TEXT NOT NULL,
  activa INTEGER NOT NULL DEFAULT 1
);
CREATE TABLE agencias (
  banca TEXT NOT NULL REFERENCES bancas(codigo),
  parte2 TEXT NOT NULL,
  parte3 TEXT NOT NULL,
  parte4 TEXT NOT NULL,
  nombre TEXT NOT NULL,
  PRIMARY KEY (banca, parte2, parte3, parte4)
);
CREATE TABLE comisiones (
  banca TEXT NOT NULL,
  parte2 TEXT NOT NULL,
  parte3 TEXT NOT NULL,
  parte4 TEXT NOT NULL,
  juego TEXT NOT NULL REFERENCES juegos(codigo),
  porcentaje REAL NOT NULL,
  PRIMARY KEY (banca, parte2, parte3, parte4, juego),
  FOREIGN KEY (banca, parte2, parte3, parte4) REFERENCES agencias (banca, parte2, parte3, parte4)
);
CREATE TABLE porcentajes_superbanca (
  superbanca TEXT NOT NULL,
  banca TEXT NOT NULL REFERENCES bancas(codigo),
  juego TEXT NOT NULL REFERENCES juegos(codigo),
  comision REAL NOT NULL,
  participacion REAL NOT NULL,
  PRIMARY KEY (superbanca, banca, juego)
);
CREATE TABLE jugadas (
  id INTEGER PRIMARY KEY,
  fecha TEXT NOT NULL,
  hora TEXT NOT NULL,
  banca TEXT NOT NULL,
  parte2 TEXT NOT NULL,
  parte3 TEXT NOT NULL,
  parte4 TEXT NOT NULL,
  ticket TEXT NOT NULL,
  juego TEXT NOT NULL,
  sorteo TEXT NOT NULL,
  numero TEXT NOT NULL,
  monto REAL NOT NULL,
  premio REAL NOT NULL DEFAULT 0,
  eliminada INTEGER NOT NULL DEFAULT 0,
  pagada INTEGER NOT NULL DEFAULT 0,
  FOREIGN KEY (juego, sorteo) REFERENCES sorteos (juego, codigo),
  FOREIGN KEY (banca, parte2, parte3, parte4) REFERENCES agencias (banca, parte2, parte3, parte4)
);
CREATE INDEX jugadas_por_sorteo ON jugadas (fecha, juego, sorteo, numero);
-- The unique key is what makes one of several concurrent publications win.
CREATE TABLE resultados (
  fecha TEXT NOT NULL,
  juego TEXT NOT NULL,
  sorteo TEXT NOT NULL,
  numero TEXT NOT NULL,
  hora_calculo TEXT NOT NULL,
  PRIMARY KEY (fecha, juego, sorteo),
  FOREIGN KEY (juego, sorteo) REFERENCES sorteos (juego, codigo)
);
)SQL"),
        // 2: plays stored in the order the monitor reads them (day, game, time) with
        // their monitor line ready, and
        // per-day sales of each agency and game kept up to date by triggers, so the
        // reports sum hundreds of rows instead of hundreds of thousands.
        QStringLiteral(R"SQL(
CREATE TABLE jugadas_nueva (
  id INTEGER NOT NULL,
  fecha TEXT NOT NULL,
  hora TEXT NOT NULL,
  banca TEXT NOT NULL,
  parte2 TEXT NOT NULL,
  parte3 TEXT NOT NULL,
  parte4 TEXT NOT NULL,
  ticket TEXT NOT NULL,
  juego TEXT NOT NULL,
  sorteo TEXT NOT NULL,
  numero TEXT NOT NULL,
  monto REAL NOT NULL,
  premio REAL NOT NULL DEFAULT 0,
  eliminada INTEGER NOT NULL DEFAULT 0,
  pagada INTEGER NOT NULL DEFAULT 0,
  -- The monitor's line of the play, kept ready: building it per request cost more
  -- than reading it.
  linea_venta TEXT GENERATED ALWAYS AS (printf('%s,%s,%s,%s,%s,%s,%s,%s,%.2f,%.2f,%s,%s',
    banca, hora, parte2, parte3, parte4, ticket, sorteo, numero, monto, premio,
    CASE eliminada WHEN 1 THEN 'E' ELSE '' END, CASE pagada WHEN 1 THEN 'X' ELSE '' END)) STORED,
  PRIMARY KEY (fecha, juego, hora, id),
  FOREIGN KEY (juego, sorteo) REFERENCES sorteos (juego, codigo),
  FOREIGN KEY (banca, parte2, parte3, parte4) REFERENCES agencias (banca, parte2, parte3, parte4)
) WITHOUT ROWID;
INSERT INTO jugadas_nueva SELECT id, fecha, hora, banca, parte2, parte3, parte4, ticket, juego, sorteo,
  numero, monto, premio, eliminada, pagada FROM jugadas;
DROP TABLE jugadas;
ALTER TABLE jugadas_nueva RENAME TO jugadas;
CREATE UNIQUE INDEX jugadas_id ON jugadas (id);
CREATE INDEX jugadas_por_sorteo ON jugadas (fecha, juego, sorteo, numero);
CREATE TABLE ventas_diarias (
  fecha TEXT NOT NULL,
  banca TEXT NOT NULL,
  parte2 TEXT NOT NULL,
  parte3 TEXT NOT NULL,
  parte4 TEXT NOT NULL,
  juego TEXT NOT NULL,
  jugadas INTEGER NOT NULL,
  monto REAL NOT NULL,
  premio REAL NOT NULL,
  ultima_hora TEXT NOT NULL,
  PRIMARY KEY (fecha, banca, parte2, parte3, parte4, juego)
) WITHOUT ROWID;
INSERT INTO ventas_diarias SELECT fecha, banca, parte2, parte3, parte4, juego, COUNT(*), SUM(monto),
  SUM(premio), MAX(hora) FROM jugadas WHERE eliminada = 0
  GROUP BY fecha, banca, parte2, parte3, parte4, juego;
CREATE TRIGGER ventas_alta AFTER INSERT ON jugadas WHEN NEW.eliminada = 0
BEGIN
  INSERT INTO ventas_diarias VALUES (NEW.fecha, NEW.banca, NEW.parte2, NEW.parte3, NEW.parte4,
    NEW.juego, 1, NEW.monto, NEW.premio, NEW.hora)
  ON CONFLICT (fecha, banca, parte2, parte3, parte4, juego) DO UPDATE SET
    jugadas = jugadas + 1, monto = monto + excluded.monto, premio = premio + excluded.premio,
    ultima_hora = max(ultima_hora, excluded.ultima_hora);
END;
-- The two update triggers exclude each other by value: a change of prize alone, or
-- anything else (which moves the whole play out of one sum and into another).
CREATE TRIGGER ventas_premio AFTER UPDATE OF premio ON jugadas
  WHEN OLD.eliminada = 0 AND OLD.premio IS NOT NEW.premio AND NOT (OLD.fecha IS NOT NEW.fecha OR OLD.hora IS NOT NEW.hora OR OLD.banca IS NOT NEW.banca
  OR OLD.parte2 IS NOT NEW.parte2 OR OLD.parte3 IS NOT NEW.parte3 OR OLD.parte4 IS NOT NEW.parte4
  OR OLD.juego IS NOT NEW.juego OR OLD.monto IS NOT NEW.monto OR OLD.eliminada IS NOT NEW.eliminada)
BEGIN
  UPDATE ventas_diarias SET premio = premio - OLD.premio + NEW.premio
  WHERE fecha = NEW.fecha AND banca = NEW.banca AND parte2 = NEW.parte2 AND parte3 = NEW.parte3
    AND parte4 = NEW.parte4 AND juego = NEW.juego;
END;
CREATE TRIGGER ventas_cambio AFTER UPDATE ON jugadas
  WHEN OLD.fecha IS NOT NEW.fecha OR OLD.hora IS NOT NEW.hora OR OLD.banca IS NOT NEW.banca
  OR OLD.parte2 IS NOT NEW.parte2 OR OLD.parte3 IS NOT NEW.parte3 OR OLD.parte4 IS NOT NEW.parte4
  OR OLD.juego IS NOT NEW.juego OR OLD.monto IS NOT NEW.monto OR OLD.eliminada IS NOT NEW.eliminada
BEGIN
  UPDATE ventas_diarias SET jugadas = jugadas - 1, monto = monto - OLD.monto, premio = premio - OLD.premio,
    ultima_hora = IFNULL((SELECT hora FROM jugadas WHERE fecha = OLD.fecha AND juego = OLD.juego
      AND banca = OLD.banca AND parte2 = OLD.parte2 AND parte3 = OLD.parte3 AND parte4 = OLD.parte4
      AND eliminada = 0 ORDER BY hora DESC LIMIT 1), '')
  WHERE OLD.eliminada = 0 AND fecha = OLD.fecha AND banca = OLD.banca AND parte2 = OLD.parte2
    AND parte3 = OLD.parte3 AND parte4 = OLD.parte4 AND juego = OLD.juego;
  DELETE FROM ventas_diarias WHERE jugadas <= 0 AND fecha = OLD.fecha AND banca = OLD.banca
    AND parte2 = OLD.parte2 AND parte3 = OLD.parte3 AND parte4 = OLD.parte4 AND juego = OLD.juego;
  INSERT INTO ventas_diarias SELECT NEW.fecha, NEW.banca, NEW.parte2, NEW.parte3, NEW.parte4,
    NEW.juego, 1, NEW.monto, NEW.premio, NEW.hora WHERE NEW.eliminada = 0
  ON CONFLICT (fecha, banca, parte2, parte3, parte4, juego) DO UPDATE SET
    jugadas = jugadas + 1, monto = monto + excluded.monto, premio = premio + excluded.premio,
    ultima_hora = max(ultima_hora, excluded.ultima_hora);
END;
CREATE TRIGGER ventas_baja AFTER DELETE ON jugadas WHEN OLD.eliminada = 0
BEGIN
  UPDATE ventas_diarias SET jugadas = jugadas - 1, monto = monto - OLD.monto, premio = premio - OLD.premio,
    ultima_hora = IFNULL((SELECT hora FROM jugadas WHERE fecha = OLD.fecha AND juego = OLD.juego
      AND banca = OLD.banca AND parte2 = OLD.parte2 AND parte3 = OLD.parte3 AND parte4 = OLD.parte4
      AND eliminada = 0 ORDER BY hora DESC LIMIT 1), '')
  WHERE fecha = OLD.fecha AND banca = OLD.banca AND parte2 = OLD.parte2 AND parte3 = OLD.parte3
    AND parte4 = OLD.parte4 AND juego = OLD.juego;
  DELETE FROM ventas_diarias WHERE jugadas <= 0 AND fecha = OLD.fecha AND banca = OLD.banca
    AND parte2 = OLD.parte2 AND parte3 = OLD.parte3 AND parte4 = OLD.parte4 AND juego = OLD.juego;
END;
)SQL"),
        // 3: every amount in integer cents, so that a prize is rounded once and every
        // total is exactly the sum of its lines; the monitor's line as bytes, read
        // without a conversion to UTF-16.
        QStringLiteral(R"SQL(
CREATE TABLE juegos_nueva (
  codigo TEXT PRIMARY KEY,
  nombre TEXT NOT NULL,
  marca TEXT NOT NULL DEFAULT '',
  tipo TEXT NOT NULL DEFAULT 'A',
  numeros TEXT NOT NULL DEFAULT '',
  nombres TEXT NOT NULL DEFAULT '',
  monto_base INTEGER NOT NULL CHECK (monto_base > 0),
  premio_base INTEGER NOT NULL CHECK (premio_base >= 0),
  activo INTEGER NOT NULL DEFAULT 1,
  automatico TEXT NOT NULL DEFAULT '',
  script TEXT NOT NULL DEFAULT '',
  orden INTEGER NOT NULL DEFAULT 0
);
INSERT INTO juegos_nueva SELECT codigo, nombre, marca, tipo, numeros, nombres,
  CAST(round(monto_base * 100) AS INTEGER), CAST(round(premio_base * 100) AS INTEGER), activo,
  automatico, script, orden FROM juegos;
DROP TABLE juegos;
ALTER TABLE juegos_nueva RENAME TO juegos;
CREATE TABLE jugadas_nueva (
  id INTEGER NOT NULL,
  fecha TEXT NOT NULL,
  hora TEXT NOT NULL,
  banca TEXT NOT NULL,
  parte2 TEXT NOT NULL,
  parte3 TEXT NOT NULL,
  parte4 TEXT NOT NULL,
  ticket TEXT NOT NULL,
  juego TEXT NOT NULL,
  sorteo TEXT NOT NULL,
  numero TEXT NOT NULL,
  monto INTEGER NOT NULL,
  premio INTEGER NOT NULL DEFAULT 0,
  eliminada INTEGER NOT NULL DEFAULT 0,
  pagada INTEGER NOT NULL DEFAULT 0,
  linea_venta BLOB GENERATED ALWAYS AS (CAST(printf('%s,%s,%s,%s,%s,%s,%s,%s,%s%d.%02d,%s%d.%02d,%s,%s',
    banca, hora, parte2, parte3, parte4, ticket, sorteo, numero,
    CASE WHEN monto < 0 THEN '-' ELSE '' END, abs(monto) / 100, abs(monto) % 100,
    CASE WHEN premio < 0 THEN '-' ELSE '' END, abs(premio) / 100, abs(premio) % 100,
    CASE eliminada WHEN 1 THEN 'E' ELSE '' END, CASE pagada WHEN 1 THEN 'X' ELSE '' END) AS BLOB)) STORED,
  PRIMARY KEY (fecha, juego, hora, id),
  FOREIGN KEY (juego, sorteo) REFERENCES sorteos (juego, codigo),
  FOREIGN KEY (banca, parte2, parte3, parte4) REFERENCES agencias (banca, parte2, parte3, parte4)
) WITHOUT ROWID;
INSERT INTO jugadas_nueva SELECT id, fecha, hora, banca, parte2, parte3, parte4, ticket, juego, sorteo,
  numero, CAST(round(monto * 100) AS INTEGER), CAST(round(premio * 100) AS INTEGER), eliminada,
  pagada FROM jugadas;
DROP TABLE jugadas;
ALTER TABLE jugadas_nueva RENAME TO jugadas;
CREATE UNIQUE INDEX jugadas_id ON jugadas (id);
CREATE INDEX jugadas_por_sorteo ON jugadas (fecha, juego, sorteo, numero);
DROP TABLE ventas_diarias;
CREATE TABLE ventas_diarias (
  fecha TEXT NOT NULL,
  banca TEXT NOT NULL,
  parte2 TEXT NOT NULL,
  parte3 TEXT NOT NULL,
  parte4 TEXT NOT NULL,
  juego TEXT NOT NULL,
  jugadas INTEGER NOT NULL,
  monto INTEGER NOT NULL,
  premio INTEGER NOT NULL,
  ultima_hora TEXT NOT NULL,
  PRIMARY KEY (fecha, banca, parte2, parte3, parte4, juego)
) WITHOUT ROWID;
INSERT INTO ventas_diarias SELECT fecha, banca, parte2, parte3, parte4, juego, COUNT(*), SUM(monto),
  SUM(premio), MAX(hora) FROM jugadas WHERE eliminada = 0
  GROUP BY fecha, banca, parte2, parte3, parte4, juego;
CREATE TRIGGER ventas_alta AFTER INSERT ON jugadas WHEN NEW.eliminada = 0
BEGIN
  INSERT INTO ventas_diarias VALUES (NEW.fecha, NEW.banca, NEW.parte2, NEW.parte3, NEW.parte4,
    NEW.juego, 1, NEW.monto, NEW.premio, NEW.hora)
  ON CONFLICT (fecha, banca, parte2, parte3, parte4, juego) DO UPDATE SET
    jugadas = jugadas + 1, monto = monto + excluded.monto, premio = premio + excluded.premio,
    ultima_hora = max(ultima_hora, excluded.ultima_hora);
END;
-- The two update triggers exclude each other by value: a change of prize alone, or
-- anything else (which moves the whole play out of one sum and into another).
CREATE TRIGGER ventas_premio AFTER UPDATE OF premio ON jugadas
  WHEN OLD.eliminada = 0 AND OLD.premio IS NOT NEW.premio AND NOT (OLD.fecha IS NOT NEW.fecha OR OLD.hora IS NOT NEW.hora OR OLD.banca IS NOT NEW.banca
  OR OLD.parte2 IS NOT NEW.parte2 OR OLD.parte3 IS NOT NEW.parte3 OR OLD.parte4 IS NOT NEW.parte4
  OR OLD.juego IS NOT NEW.juego OR OLD.monto IS NOT NEW.monto OR OLD.eliminada IS NOT NEW.eliminada)
BEGIN
  UPDATE ventas_diarias SET premio = premio - OLD.premio + NEW.premio
  WHERE fecha = NEW.fecha AND banca = NEW.banca AND parte2 = NEW.parte2 AND parte3 = NEW.parte3
    AND parte4 = NEW.parte4 AND juego = NEW.juego;
END;
CREATE TRIGGER ventas_cambio AFTER UPDATE ON jugadas
  WHEN OLD.fecha IS NOT NEW.fecha OR OLD.hora IS NOT NEW.hora OR OLD.banca IS NOT NEW.banca
  OR OLD.parte2 IS NOT NEW.parte2 OR OLD.parte3 IS NOT NEW.parte3 OR OLD.parte4 IS NOT NEW.parte4
  OR OLD.juego IS NOT NEW.juego OR OLD.monto IS NOT NEW.monto OR OLD.eliminada IS NOT NEW.eliminada
BEGIN
  UPDATE ventas_diarias SET jugadas = jugadas - 1, monto = monto - OLD.monto, premio = premio - OLD.premio,
    ultima_hora = IFNULL((SELECT hora FROM jugadas WHERE fecha = OLD.fecha AND juego = OLD.juego
      AND banca = OLD.banca AND parte2 = OLD.parte2 AND parte3 = OLD.parte3 AND parte4 = OLD.parte4
      AND eliminada = 0 ORDER BY hora DESC LIMIT 1), '')
  WHERE OLD.eliminada = 0 AND fecha = OLD.fecha AND banca = OLD.banca AND parte2 = OLD.parte2
    AND parte3 = OLD.parte3 AND parte4 = OLD.parte4 AND juego = OLD.juego;
  DELETE FROM ventas_diarias WHERE jugadas <= 0 AND fecha = OLD.fecha AND banca = OLD.banca
    AND parte2 = OLD.parte2 AND parte3 = OLD.parte3 AND parte4 = OLD.parte4 AND juego = OLD.juego;
  INSERT INTO ventas_diarias SELECT NEW.fecha, NEW.banca, NEW.parte2, NEW.parte3, NEW.parte4,
    NEW.juego, 1, NEW.monto, NEW.premio, NEW.hora WHERE NEW.eliminada = 0
  ON CONFLICT (fecha, banca, parte2, parte3, parte4, juego) DO UPDATE SET
    jugadas = jugadas + 1, monto = monto + excluded.monto, premio = premio + excluded.premio,
    ultima_hora = max(ultima_hora, excluded.ultima_hora);
END;
CREATE TRIGGER ventas_baja AFTER DELETE ON jugadas WHEN OLD.eliminada = 0
BEGIN
  UPDATE ventas_diarias SET jugadas = jugadas - 1, monto = monto - OLD.monto, premio = premio - OLD.premio,
    ultima_hora = IFNULL((SELECT hora FROM jugadas WHERE fecha = OLD.fecha AND juego = OLD.juego
      AND banca = OLD.banca AND parte2 = OLD.parte2 AND parte3 = OLD.parte3 AND parte4 = OLD.parte4
      AND eliminada = 0 ORDER BY hora DESC LIMIT 1), '')
  WHERE fecha = OLD.fecha AND banca = OLD.banca AND parte2 = OLD.parte2 AND parte3 = OLD.parte3
    AND parte4 = OLD.parte4 AND juego = OLD.juego;
  DELETE FROM ventas_diarias WHERE jugadas <= 0 AND fecha = OLD.fecha AND banca = OLD.banca
    AND parte2 = OLD.parte2 AND parte3 = OLD.parte3 AND parte4 = OLD.parte4 AND juego = OLD.juego;
END;
)SQL"),
        // 4: the account last logged in from each client address, and when the address
        // was last used, for rights bound to addresses.
        QStringLiteral(R"SQL(
CREATE TABLE direcciones (
  direccion TEXT PRIMARY KEY,
  login TEXT NOT NULL,
  ultimo_uso INTEGER NOT NULL
);
)SQL"),
        // 5: a counter per day and game, moved by every change to its plays in the same
        // transaction, which tells whether a kept sales reply still holds.
        QStringLiteral(R"SQL(
CREATE TABLE versiones_ventas (
  fecha TEXT NOT NULL,
  juego TEXT NOT NULL,
  version INTEGER NOT NULL,
  PRIMARY KEY (fecha, juego)
) WITHOUT ROWID;
CREATE TRIGGER version_alta AFTER INSERT ON jugadas
BEGIN
  INSERT INTO versiones_ventas VALUES (NEW.fecha, NEW.juego, 1)
  ON CONFLICT (fecha, juego) DO UPDATE SET version = version + 1;
END;
CREATE TRIGGER version_cambio AFTER UPDATE ON jugadas
BEGIN
  INSERT INTO versiones_ventas VALUES (OLD.fecha, OLD.juego, 1)
  ON CONFLICT (fecha, juego) DO UPDATE SET version = version + 1;
  INSERT INTO versiones_ventas VALUES (NEW.fecha, NEW.juego, 1)
  ON CONFLICT (fecha, juego) DO UPDATE SET version = version + 1;
END;
CREATE TRIGGER version_baja AFTER DELETE ON jugadas
BEGIN
  INSERT INTO versiones_ventas VALUES (OLD.fecha, OLD.juego, 1)
  ON CONFLICT (fecha, juego) DO UPDATE SET version = version + 1;
END;
)SQL"),
        // The audit trail: append-only records chained by hash, the chain's head (the
        // row every appender locks), and the draws held from automatic awarding after
        // an undo by hand.
        QStringLiteral(R"SQL(
CREATE TABLE bitacora (
  id INTEGER PRIMARY KEY,
  momento TEXT NOT NULL,
  fecha_negocio TEXT NOT NULL,
  cuenta TEXT NOT NULL DEFAULT '',
  direccion TEXT NOT NULL DEFAULT '',
  accion TEXT NOT NULL,
  juego TEXT NOT NULL DEFAULT '',
  fecha TEXT NOT NULL DEFAULT '',
  sorteo TEXT NOT NULL DEFAULT '',
  antes TEXT NOT NULL DEFAULT '',
  despues TEXT NOT NULL DEFAULT '',
  desenlace TEXT NOT NULL DEFAULT '',
  premios INTEGER NOT NULL DEFAULT 0,
  hash TEXT NOT NULL
);
CREATE INDEX bitacora_por_fecha ON bitacora (fecha_negocio);
CREATE TABLE bitacora_cabeza (
  unica INTEGER PRIMARY KEY CHECK (unica = 1),
  cuenta INTEGER NOT NULL,
  hash TEXT NOT NULL
);
INSERT INTO bitacora_cabeza VALUES (1, 0, '0000000000000000000000000000000000000000000000000000000000000000');
CREATE TABLE retenciones (
  fecha TEXT NOT NULL,
  juego TEXT NOT NULL,
  sorteo TEXT NOT NULL,
  PRIMARY KEY (fecha, juego, sorteo)
) WITHOUT ROWID;
-- With a DELETE trigger SQLite never empties the table by its truncate shortcut.
CREATE TRIGGER bitacora_sin_cambios BEFORE UPDATE ON bitacora
BEGIN
  SELECT RAISE(ABORT, 'la bitacora no admite cambios');
END;
CREATE TRIGGER bitacora_sin_bajas BEFORE DELETE ON bitacora
BEGIN
  SELECT RAISE(ABORT, 'la bitacora no admite bajas');
END;
)SQL"),
        // 7: web dashboard sessions; the id itself is only in the browser's cookie.
        QStringLiteral(R"SQL(
CREATE TABLE sesiones_tablero (
  huella TEXT PRIMARY KEY,
  login TEXT NOT NULL,
  csrf TEXT NOT NULL,
  vence INTEGER NOT NULL
);
CREATE INDEX sesiones_tablero_vence ON sesiones_tablero (vence);
)SQL"),
        // Changes numbered per day and game, in commit order, so that a monitor can
        // ask for what changed after the last number it saw. Each play keeps the number
        // of its last change; `minimo` is the oldest number from which changes alone still
        // tell the whole day (a play that left the day cannot be told as a change).
        QStringLiteral(R"SQL(
CREATE TABLE cambios_dia (
  fecha TEXT NOT NULL,
  juego TEXT NOT NULL,
  ultimo INTEGER NOT NULL,
  minimo INTEGER NOT NULL,
  PRIMARY KEY (fecha, juego)
) WITHOUT ROWID;
CREATE TABLE cambios_jugadas (
  id INTEGER PRIMARY KEY,
  fecha TEXT NOT NULL,
  juego TEXT NOT NULL,
  cambio INTEGER NOT NULL
);
CREATE INDEX cambios_por_dia ON cambios_jugadas (fecha, juego, cambio);
CREATE TRIGGER cambio_alta AFTER INSERT ON jugadas
BEGIN
  INSERT INTO cambios_dia VALUES (NEW.fecha, NEW.juego, 1, 0)
  ON CONFLICT (fecha, juego) DO UPDATE SET ultimo = ultimo + 1;
  INSERT INTO cambios_jugadas SELECT NEW.id, NEW.fecha, NEW.juego, ultimo FROM cambios_dia
    WHERE fecha = NEW.fecha AND juego = NEW.juego
  ON CONFLICT (id) DO UPDATE SET fecha = excluded.fecha, juego = excluded.juego,
    cambio = excluded.cambio;
END;
CREATE TRIGGER cambio_jugada AFTER UPDATE ON jugadas
BEGIN
  INSERT INTO cambios_dia SELECT OLD.fecha, OLD.juego, 1, 1
    WHERE OLD.id IS NOT NEW.id OR OLD.fecha IS NOT NEW.fecha OR OLD.juego IS NOT NEW.juego
  ON CONFLICT (fecha, juego) DO UPDATE SET ultimo = ultimo + 1, minimo = ultimo + 1;
  DELETE FROM cambios_jugadas WHERE id = OLD.id AND OLD.id IS NOT NEW.id;
  INSERT INTO cambios_dia VALUES (NEW.fecha, NEW.juego, 1, 0)
  ON CONFLICT (fecha, juego) DO UPDATE SET ultimo = ultimo + 1;
  INSERT INTO cambios_jugadas SELECT NEW.id, NEW.fecha, NEW.juego, ultimo FROM cambios_dia
    WHERE fecha = NEW.fecha AND juego = NEW.juego
  ON CONFLICT (id) DO UPDATE SET fecha = excluded.fecha, juego = excluded.juego,
    cambio = excluded.cambio;
END;
CREATE TRIGGER cambio_baja AFTER DELETE ON jugadas
BEGIN
  INSERT INTO cambios_dia VALUES (OLD.fecha, OLD.juego, 1, 1)
  ON CONFLICT (fecha, juego) DO UPDATE SET ultimo = ultimo + 1, minimo = ultimo + 1;
  DELETE FROM cambios_jugadas WHERE id = OLD.id;
END;
)SQL"),
        // The cap on a number's prize liability in a draw; an empty draw or number
        // stands for all of them.
        QStringLiteral(R"SQL(
CREATE TABLE limites (
  juego TEXT NOT NULL REFERENCES juegos(codigo),
  sorteo TEXT NOT NULL DEFAULT '',
  numero TEXT NOT NULL DEFAULT '',
  limite INTEGER NOT NULL CHECK (limite >= 0),
  PRIMARY KEY (juego, sorteo, numero)
) WITHOUT ROWID;
)SQL"),
    };
    // The triggers in these steps keep the derived tables in line with jugadas. With plays of 500
    // and 300 cents in one ventas_diarias row, marking the second as eliminada takes jugadas from
    // 2 to 1 and monto from 800 to 500, and nothing is added back because NEW.eliminada is 1;
    // marking the first as well brings jugadas to 0 and removes the row. In cambios_dia, a
    // deletion when ultimo is 7 sets both ultimo and minimo to 8, since the right-hand sides read
    // the old values, while an insertion moves only ultimo.
    return pasos;
}

// QSqlQuery runs one statement at a time. Statements end at ";", except inside the
// BEGIN ... END body of a trigger. Comment lines are dropped.
QStringList sentencias(const QString& guion)
{
    // Comment lines go before the cut, not after it. A ";" in a comment would otherwise split a
    // statement, and a comment standing above a trigger would hide the CREATE TRIGGER prefix
    // tested below, so its body would be cut at the first inner ";". Only lines that begin with
    // "--" are dropped; a comment after code on the same line stays in the text.
    QStringList lineas;
    for (const QString& linea : guion.split(QLatin1Char('\n'))) {
        if (!linea.trimmed().startsWith(QLatin1String("--"))) {
            lineas << linea;
        }
    }
    QStringList resultado;
    // Holds the statement being put together. It outlives one turn of the loop only while a
    // trigger still waits for its END.
    QString actual;
    // The cut is made at each ";" without looking at quotes, so a script must not carry one inside
    // a string literal.
    for (const QString& parte : lineas.join(QLatin1Char('\n')).split(QLatin1Char(';'))) {
        // Split removes the ";", so it is put back between the pieces of a trigger. "CREATE
        // TRIGGER t ... BEGIN DELETE FROM a; END;" arrives as "CREATE TRIGGER t ... BEGIN DELETE
        // FROM a", then " END", and is joined again as one statement with its inner ";" intact.
        actual += actual.isEmpty() ? parte : QStringLiteral(";") + parte;
        const QString limpia = actual.trimmed();
        // Recognised by the exact words CREATE TRIGGER with one space between them, in upper or
        // lower case. A form such as CREATE TEMP TRIGGER would be treated as a plain statement and
        // cut inside its body.
        const bool esDisparador =
            limpia.startsWith(QLatin1String("CREATE TRIGGER"), Qt::CaseInsensitive);
        // The trigger is complete when the text gathered so far ends in END. A statement in a
        // trigger body must therefore not end in END itself, as one closing with CASE ... END
        // right before its ";" would: the trigger would be cut there.
        if (esDisparador && !limpia.endsWith(QLatin1String("END"), Qt::CaseInsensitive)) {
            continue;
        }
        // Empty pieces come from the text after the last ";" or from two in a row, and would
        // otherwise reach the database as empty statements.
        if (!limpia.isEmpty()) {
            resultado << limpia;
        }
        actual.clear();
    }
    // Something is left here only when a trigger never reached its END. It is passed on, not
    // dropped, so that the database rejects it and the caller reports an error. A last plain
    // statement without ";" was already added in the loop.
    if (!actual.trimmed().isEmpty()) {
        resultado << actual.trimmed();
    }
    return resultado;
}

// Gives the version stored in the database, or -1 when it cannot be read. SQLite reports 0 for a
// database that never had one set, so 0 means a new database that needs every step and must not be
// taken for a failure. The query ends with the function, so it leaves no open read on the
// connection before a step changes tables.
int versionBase()
{
    QSqlQuery q(basedatos::conexion());
    if (q.exec(QStringLiteral("PRAGMA user_version")) && q.next()) {
        return q.value(0).toInt();
    }
    return -1;
}

} // namespace

namespace esquema {

// Declared ahead because actualizar calls it before its definition. `db` has to be the connection
// that basedatos::conexion() gives, since versionBase asks for that one itself and must read
// inside the same transaction as the step.
bool migrar(QSqlDatabase& db, int version, int hasta, QString* error);

// The version is the number of steps, so appending one to the list raises it with nothing else to
// edit here. With the nine steps above it is 9, the version a database has once the last of them
// is confirmed.
int versionActual()
{
    return migraciones().size();
}

// Takes the database up to version `hasta`, or through all the steps when `hasta` is negative. It
// only moves forward: a target at or below the stored version changes no table and returns true.
// `hasta` must not be above versionActual(), because migrar uses the version as an index into the
// list. `error` must point to a string; the SQLite path writes it on failure and leaves it alone
// on success.
bool actualizar(QString* error, int hasta)
{
    if (motor::esPostgres()) {
        return actualizarPostgres(versionActual(), error);
    }
    // Copying a QSqlDatabase copies a handle, not the connection, so the settings made through
    // `db` below also hold for the queries that versionBase runs.
    QSqlDatabase db = basedatos::conexion();
    if (!db.isOpen()) {
        *error = QStringLiteral("no se pudo abrir la base: ") + db.lastError().text();
        return false;
    }
    {
        // Readers never block the writer, and the writer never blocks readers.
        QSqlQuery q(db);
        // SQLite cannot enter WAL mode inside a transaction, so this comes before migrar starts
        // one. The mode is stored in the file and stays on for later connections. The braces end
        // the query before the next statement runs.
        q.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    }
    int version = versionBase();
    if (version < 0) {
        *error = QStringLiteral("no se pudo leer la versión del esquema");
        return false;
    }
    // A database at version 10 under a program with nine steps stops here. Without this check the
    // loop in migrar would find nothing to do and return true, and the program would go on to work
    // with tables it does not know.
    if (version > versionActual()) {
        *error = QStringLiteral("la base es de una versión más nueva (%1) que este programa (%2)")
                     .arg(version)
                     .arg(versionActual());
        return false;
    }
    // Tables are rebuilt by copy, rename and drop: references are checked once at the end.
    QSqlQuery(db).exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    // SQLite ignores changes to foreign_keys while a transaction is open, so the setting is
    // switched around migrar and not within its steps. With it on, dropping juegos in step 3 would
    // clash with the rows of sorteos that refer to it.
    const bool bien = migrar(db, version, hasta < 0 ? versionActual() : hasta, error);
    // The result is kept in `bien` so that this line runs after a failed migration too. The
    // setting belongs to the connection, and later writes through it would go unchecked if it
    // stayed off.
    QSqlQuery(db).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    return bien;
}

// Applies the steps from `version` up to `hasta`, each in its own transaction together with its
// version number. If step 5 fails, the database stays at version 4 with steps 1 to 4 in place, and
// the next run begins at step 5. The version passed in only decides whether to enter the loop; the
// step to run is chosen from the number read again inside the transaction. The caller turns
// foreign_keys off beforehand.
bool migrar(QSqlDatabase& db, int version, int hasta, QString* error)
{
    while (version < hasta) {
        Transaccion t;
        if (!t.iniciada()) {
            *error = QStringLiteral("no se pudo iniciar la migración");
            return false;
        }
        // Another process may have taken this step while this one waited for the lock.
        version = versionBase();
        if (version < 0) {
            *error = QStringLiteral("no se pudo leer la versión del esquema");
            return false;
        }
        // Reached when another process finished the last step needed during the wait. Nothing has
        // been written in this transaction, so the loop is left without confirming it, and the
        // result is still success.
        if (version >= hasta) {
            break;
        }
        // Declared after `t`, so it is destroyed before it and no statement is still open when the
        // transaction object goes.
        QSqlQuery q(db);
        // `version` may have moved by more than one since the last turn. If it was 3 on entry and
        // is 5 now, the step at index 5 runs, which is the sixth, and the two already taken are
        // skipped.
        for (const QString& sentencia : sentencias(migraciones().at(version))) {
            if (!q.exec(sentencia)) {
                *error =
                    QStringLiteral("migración %1: %2").arg(version + 1).arg(q.lastError().text());
                return false;
            }
        }
        if (!q.exec(QStringLiteral("PRAGMA foreign_key_check")) || q.next()) {
            *error = QStringLiteral("migración %1: referencias rotas").arg(version + 1);
            return false;
        }
        if (!q.exec(QStringLiteral("PRAGMA user_version = %1").arg(version + 1)) ||
            !t.confirmar()) {
            *error = QStringLiteral("no se pudo registrar la versión %1").arg(version + 1);
            return false;
        }
        // Moves on to the next step and brings the loop condition up to date. With version 8 and
        // target 9, this makes it 9 and the loop ends.
        ++version;
    }
    return true;
}

// Runs a whole script in one transaction: confirmar is reached only if each statement succeeded.
// The script must not hold BEGIN or COMMIT statements of its own, and it follows the limits of
// sentencias on ";" and trigger bodies. It neither reads nor changes the schema version, and
// leaves foreign_keys as it finds it. An empty script confirms an empty transaction and returns
// true. `error` must point to a string and is written only on failure.
bool ejecutarGuion(const QString& guion, QString* error)
{
    Transaccion t;
    if (!t.iniciada()) {
        *error = QStringLiteral("no se pudo iniciar la transacción");
        return false;
    }
    QSqlQuery q(basedatos::conexion());
    for (const QString& sentencia : sentencias(guion)) {
        // Stops at the first failure and returns without confirming. The message carries the
        // statement itself, since a script has no step number to tell where it failed.
        if (!q.exec(sentencia)) {
            *error = q.lastError().text() + QStringLiteral(" en: ") + sentencia;
            return false;
        }
    }
    // A commit can fail even after every statement went well, for example when a deferred
    // reference is still broken, so success is reported only after this.
    if (!t.confirmar()) {
        *error = QStringLiteral("no se pudo confirmar");
        return false;
    }
    return true;
}

} // namespace esquema
