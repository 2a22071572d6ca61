/*
 * Turns the combo texts into a select list, where a text's index alone decides which alias it
 * gets, and wraps that select in an outer one. The connection string chooses between two dialects,
 * with or without brackets around names.
 */
#include "maps/SentenciaMapeo.h"

const char* const kAliasMapeo[7] = {"Nombre", "Direccion", "CodPostal", "Localidad", "Provincia", "Pais", "Mantenimiento"};

namespace {

// Blanks at the end removed, as the old Trim functions do (spaces only).
QString sinBlancosFinales(const QString& t) {
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1) == u' ') --n;
    return t.left(n);
}

QString sinBlancosIniciales(const QString& t) {
    qsizetype i = 0;
    while (i < t.size() && t.at(i) == u' ') ++i;
    return t.mid(i);
}

}  // namespace

QString sentenciaMapeo(const QString& conexion, const QString& tabla, const QStringList& combos) {
    const bool foxPro = conexion.contains(u"vfpoledb", Qt::CaseInsensitive);
    const QString abre = foxPro ? QString() : QStringLiteral("[");
    const QString cierra = foxPro ? QString() : QStringLiteral("]");
    QStringList items;
    // A list with fewer than seven texts maps just those it has; further ones are ignored.
    for (int k = 0; k < 7 && k < combos.size(); ++k) {
        const QString& t = combos.at(k);
        const QString recortado = t.trimmed();
        if (recortado.isEmpty() || recortado.compare(u"Seleccionar", Qt::CaseInsensitive) == 0) continue;
        const QString alias = QString::fromLatin1(kAliasMapeo[k]);
        QString item = abre + t + cierra;
        // At index 1, Calle gives "[Calle] as Direccion", while direccion gives "[direccion]"
        // alone, since it already matches the alias.
        if (t.compare(alias, Qt::CaseInsensitive) != 0) item += QStringLiteral(" as ") + alias;
        items << sinBlancosFinales(item);
    }
    const QString lista = sinBlancosFinales(sinBlancosIniciales(items.join(QStringLiteral(",\r"))));
    QString sql = QStringLiteral("select * from (\r\n Select ") + lista + QStringLiteral(" from ") + abre + tabla + cierra +
                  QStringLiteral("\r\n) a   ");
    // Runs on the finished statement, so it reaches a join typed in any combo: nombre & ' ' &
    // apellido becomes nombre + " " + apellido.
    if (foxPro) sql.replace(QStringLiteral(" & ' ' & "), QStringLiteral(" + \" \" + "), Qt::CaseInsensitive);
    return sql;
}
