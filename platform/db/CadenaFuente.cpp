/*
 * Splits the connection string into key and value pairs, then picks the kind of source from the
 * driver or, failing a known one, the provider. Names are matched by their beginning, in lower
 * case, so whatever follows the prefix does not matter.
 */
#include "platform/db/CadenaFuente.h"

#include <QHash>

namespace {

// key (lower case) → value, values trimmed and without their braces.
QHash<QString, QString> pares(const QString& cadena) {
    QHash<QString, QString> r;
    QString actual;
    QChar cierre;  // closing brace or quote while inside one
    auto guardar = [&] {
        const qsizetype igual = actual.indexOf(u'=');
        // Items without "=" or with nothing before it are dropped. Only the first "=" splits, so a
        // quoted value such as 'Excel 8.0;HDR=Yes' keeps its own.
        if (igual > 0) {
            QString valor = actual.mid(igual + 1).trimmed();
            // Braces come off before quotes, so {'a'} ends as a.
            if (valor.startsWith(u'{') && valor.endsWith(u'}')) valor = valor.mid(1, valor.size() - 2);
            if (valor.size() >= 2 && valor.startsWith(u'\'') && valor.endsWith(u'\'')) valor = valor.mid(1, valor.size() - 2);
            // A repeated key keeps its last value.
            r.insert(actual.left(igual).trimmed().toLower(), valor);
        }
        actual.clear();
    };
    for (const QChar c : cadena) {
        // Inside braces or quotes only the matching closer counts. The delimiters are still
        // appended to the item, for guardar to strip.
        if (!cierre.isNull()) {
            if (c == cierre) cierre = QChar();
        } else if (c == u'{') {
            cierre = u'}';
        } else if (c == u'\'') {
            cierre = u'\'';
        } else if (c == u';') {
            guardar();
            continue;
        }
        actual += c;
    }
    // The last item may have no ";" after it.
    guardar();
    return r;
}

}  // namespace

CadenaFuente leerCadenaFuente(const QString& cadena) {
    const QHash<QString, QString> p = pares(cadena);
    const QString driver = p.value(QStringLiteral("driver")).toLower();
    const QString proveedor = p.value(QStringLiteral("provider")).toLower();
    const QString origen = p.value(QStringLiteral("data source"));
    CadenaFuente r;
    if (driver.startsWith(u"microsoft text driver")) {
        r = {TipoFuente::Texto, p.value(QStringLiteral("dbq"))};
    } else if (driver.startsWith(u"sqlite3 odbc driver")) {
        r = {TipoFuente::Sqlite, p.value(QStringLiteral("database"))};
    } else if (driver.startsWith(u"microsoft excel driver")) {
        r = {TipoFuente::Excel, p.value(QStringLiteral("dbq"))};
    } else if (proveedor.startsWith(u"microsoft.jet.oledb")) {
        // One provider serves both formats; only the extended properties tell a workbook from an
        // Access database.
        const bool excel = p.value(QStringLiteral("extended properties")).contains(u"excel", Qt::CaseInsensitive);
        r = {excel ? TipoFuente::Excel : TipoFuente::Access, origen};
    } else if (proveedor.startsWith(u"vfpoledb")) {
        r = {TipoFuente::Dbase, origen};
    }
    // A known driver without a path counts as no source.
    if (r.ruta.isEmpty()) r.tipo = TipoFuente::Ninguno;
    return r;
}
