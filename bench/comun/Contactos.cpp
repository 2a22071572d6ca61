/*
 * Puts together the SQL that reads the contact view's rows straight from its base tables, and
 * turns a result into comparable keys. The statement builders join the same constant fragments, so
 * the page and count statements share one account join and one client filter. The caller runs the
 * statements on its own handle.
 */
#include "bench/comun/Contactos.h"

#include <QStringList>
#include <sqlite3.h>

namespace contactos {

namespace {

// VT_PARA_MAPAS's select list and joins as db/schema-sqlite.sql defines them.
const char* const kLista =
    "SELECT c.Codigo AS Codigo, a.Sucursal AS Sucursal, c.Descripcion AS RazonSocial, a.Calle AS Calle, "
    "a.Numero AS Numero, a.CodPostal AS CodPostal, a.Localidad AS Localidad, e.Descripcion AS Provincia, "
    "a.Pais AS Pais, a.Contacto AS Contacto, a.Telefono AS Telefono, a.Observaciones AS Observaciones, "
    "a.Zona AS Zona, c.FechaAlta AS FechaAlta ";
// The trailing space matters, since the next fragment is appended directly after it.
const char* const kCuentas = "FROM MA_CUENTAS c JOIN MA_CUENTASADIC a ON a.Codigo = c.Codigo ";
const char* const kProvincia = "LEFT JOIN TA_ESTADOS e ON e.Codigo = a.Provincia ";
// "+" keeps the comparison off the type's index; the rows and their order
// within a code stay the view's.
const char* const kClientes = "WHERE +c.TIPOVISTA = 'CL'";

}  // namespace

QByteArray porSusTablas(const QString& resto) {
    // Wrapping the definition in a subselect lets `resto` use the view's column names, such as
    // RazonSocial for c.Descripcion.
    return QByteArray("SELECT * FROM (") + kLista + kCuentas + kProvincia + kClientes + ") " + resto.toUtf8();
}

std::vector<QByteArray> conteos() {
    return {"SELECT COUNT(*) FROM VT_PARA_MAPAS",
            QByteArray("SELECT COUNT(*) ") + kCuentas + "WHERE c.TIPOVISTA = 'CL'",
            QByteArray("SELECT COUNT(*) ") + kCuentas + kClientes};
}

QStringList claves(sqlite3* db, const QByteArray& sql) {
    QStringList r;
    sqlite3_stmt* st = nullptr;
    // A statement that does not prepare gives an empty list, the same as one without rows.
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            r << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + u'|' +
                     QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        }
    }
    sqlite3_finalize(st);
    return r;
}

}  // namespace contactos
