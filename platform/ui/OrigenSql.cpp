/*
 * Turns a caller's SELECT into statements that each read one page of it. The constructor splits
 * off the final ORDER BY; sentencia then wraps the body as a derived table and puts conditions,
 * order and row limits outside it. Both columnas and leer go through sentencia, and leer needs the
 * column names first, since a typed filter becomes one LIKE per column.
 */
#include "platform/ui/OrigenSql.h"

#include "platform/db/AccesoDatos.h"
#include "platform/db/LexicoSql.h"


namespace {
QString nombreColumna(const QString& nombre) { return u'[' + nombre + u']'; }
}  // namespace

OrigenSql::OrigenSql(AccesoDatos& acceso, const QString& select, const QString& condicion)
    : acceso_(acceso), condicion_(condicion.trimmed()) {
    partirOrden(select, cuerpo_, orden_);
}

// Keeps the last ORDER BY outside parentheses: nivel counts the open ones, so one inside a
// subquery or an OVER clause is passed over. "SELECT a FROM t ORDER BY a" gives the body "SELECT a
// FROM t" and the order "a".
void OrigenSql::partirOrden(const QString& select, QString& cuerpo, QString& orden) {
    const sqlts::Fichas f = sqlts::dividir(select);
    int corte = -1;
    int nivel = 0;
    for (int i = 0; i < f.size(); ++i) {
        if (f.at(i).esSimbolo('(')) ++nivel;
        else if (f.at(i).esSimbolo(')')) --nivel;
        else if (nivel == 0 && f.at(i).es("ORDER") && sqlts::en(f, sqlts::siguiente(f, i)).es("BY")) corte = i;
    }
    if (corte < 0) {
        cuerpo = select.trimmed();
        orden.clear();
        return;
    }
    cuerpo = sqlts::unir(f, 0, corte).trimmed();
    orden = sqlts::unir(f, sqlts::siguiente(f, corte) + 1, int(f.size())).trimmed();
}

QString OrigenSql::patronContiene(const QString& texto) {
    QString p;
    for (QChar c : texto) {
        // The escape character itself is escaped too; "5%" becomes "%5\%%".
        if (c == u'%' || c == u'_' || c == u'[' || c == u'\\') p += u'\\';
        p += c;
    }
    return u'%' + p + u'%';
}

QString OrigenSql::sentencia(const QString& filtro, qsizetype desde, int cantidad) const {
    // The caller's texts may end in a "--" remark: a line break closes it
    // before anything this statement puts after them.
    const QString finTexto = QStringLiteral("\n");
    QStringList condiciones;
    if (!condicion_.isEmpty()) condiciones << u'(' + condicion_ + finTexto + u')';
    if (!filtro.isEmpty()) {
        QStringList alguna;
        for (const QString& c : columnas_) alguna << nombreColumna(c) + QStringLiteral(" LIKE ? ESCAPE '\\'");
        condiciones << u'(' + alguna.join(QStringLiteral(" OR ")) + u')';
    }
    QString sql = QStringLiteral("SELECT * FROM (") + cuerpo_ + finTexto + QStringLiteral(") AS consulta");
    // Asking for no rows still yields the result's columns, which is how columnas learns their
    // names.
    if (cantidad == 0) condiciones << QStringLiteral("1 = 0");
    if (!condiciones.isEmpty()) sql += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
    if (cantidad == 0) return sql;
    if (acceso_.MotorActual().compare(QStringLiteral("SQLITE"), Qt::CaseInsensitive) == 0) {
        if (!orden_.isEmpty()) sql += QStringLiteral(" ORDER BY ") + orden_ + finTexto;
        return sql + QStringLiteral(" LIMIT %1 OFFSET %2").arg(cantidad).arg(desde);
    }
    // SQL Server takes OFFSET only after an ORDER BY, so a SELECT without one gets a constant
    // order.
    sql += QStringLiteral(" ORDER BY ") + (orden_.isEmpty() ? QStringLiteral("(SELECT NULL)") : orden_ + finTexto);
    return sql + QStringLiteral(" OFFSET %1 ROWS FETCH NEXT %2 ROWS ONLY").arg(desde).arg(cantidad);
}

QStringList OrigenSql::columnas() {
    if (columnas_.isEmpty()) {
        Recordset rs;
        acceso_.AbrirConsulta(sentencia(QString(), 0, 0), rs);
        for (const Columna& c : rs.columnas()) columnas_ << c.nombre;
    }
    return columnas_;
}

QVector<QVector<QVariant>> OrigenSql::leer(const QString& filtro, qsizetype desde, int cantidad) {
    // Fills columnas_ before the statement and its parameters are built, as both take one entry
    // per column.
    columnas();
    const QVector<QVariant> parametros(filtro.isEmpty() ? 0 : columnas_.size(), patronContiene(filtro));
    Recordset rs;
    acceso_.AbrirConsulta(sentencia(filtro, desde, cantidad), parametros, rs);
    return rs.datos() ? rs.datos()->filas : QVector<QVector<QVariant>>();
}
