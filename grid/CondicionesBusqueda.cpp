/*
 * Builds the SQL conditions of the grid's search as text. Text columns get a LIKE and date columns
 * a one-day range; CondicionTodas joins them with "or", and FiltroConCondicion appends the result
 * to a filter.
 */
#include "grid/CondicionesBusqueda.h"

#include "platform/db/LexicoSql.h"
#include "platform/vb.h"

namespace {

// The literal '%text%'.
QString literal(const QString& texto, bool quitarComillas) {
    const QString contiene = QStringLiteral("%") + (quitarComillas ? QString(texto).remove('\'') : texto) + QStringLiteral("%");
    return sqlts::cadena(contiene).texto;
}

// Midnight of the day, in the ISO form with "T" that SQL Server reads the same under any language
// setting.
QString iso(const QDate& dia) { return dia.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T00:00:00"); }

}  // namespace

QString CondicionTexto(const QString& columna, const QString& texto, bool quitarComillas) {
    return QStringLiteral(" CONVERT(NVARCHAR(MAX),") + columna + QStringLiteral(") LIKE ") + literal(texto, quitarComillas);
}

// The range is half open, so any time of day matches: 5 March 2024 gives >= 2024-03-05T00:00:00
// and < 2024-03-06T00:00:00.
std::optional<QString> CondicionFecha(const QString& columna, const QString& texto) {
    const QDateTime fecha = vb::LeerFecha(texto.trimmed());
    if (!fecha.isValid()) return std::nullopt;
    const QDate dia = fecha.date();
    return QStringLiteral(" (") + columna + QStringLiteral(" >= '") + iso(dia) + QStringLiteral("' AND ") + columna +
           QStringLiteral(" < '") + iso(dia.addDays(1)) + QStringLiteral("')");
}

std::optional<QString> CondicionColumna(const ColumnaBuscada& columna, const QString& texto, bool quitarComillas) {
    if (columna.esFecha) return CondicionFecha(columna.expresion, texto);
    return CondicionTexto(columna.expresion, texto, quitarComillas);
}

std::optional<QString> CondicionTodas(const QList<ColumnaBuscada>& columnas, const QString& texto,
                                      bool quitarComillas) {
    QStringList partes;
    for (const ColumnaBuscada& c : columnas) {
        // Date columns drop out when the text is no date.
        if (const auto condicion = CondicionColumna(c, texto, quitarComillas)) partes << *condicion;
    }
    if (partes.isEmpty()) return std::nullopt;
    // The parentheses keep the "or" list whole when it follows an "and".
    return QStringLiteral(" (") + partes.join(QStringLiteral(" or ")) + QStringLiteral(") ");
}

QString FiltroConCondicion(const QString& filtro, const QString& condicion) {
    return filtro + (filtro.trimmed().isEmpty() ? QString() : QStringLiteral(" and ")) + condicion;
}
