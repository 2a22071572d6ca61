// sqlrun <database file> [<sql text>]
// Runs SQL Server text through the data-access component on an embedded
// database file, as the program would run it. The text comes from the second
// argument, else from standard input. A text that begins with SELECT prints a
// header of name(adotype) items and one line per row, tab-separated, Null as
// NULL, dates as yyyy-mm-dd hh:mm:ss (tabs and line breaks inside values as
// \t, \r, \n); any other text runs as one batch of commands. Each error
// follows as "ERROR <native> <description>"; the exit status is 1 when there
// was one.

#include "platform/db/AccesoDatos.h"
#include "platform/vb.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

QString textoDe(const QVariant& v) {
    if (v.isNull()) return QStringLiteral("NULL");
    QString t;
    switch (v.typeId()) {
        case QMetaType::QDateTime: t = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); break;
        case QMetaType::Double: t = QString::number(v.toDouble(), 'g', 15); break;
        case QMetaType::Bool: t = v.toBool() ? QStringLiteral("1") : QStringLiteral("0"); break;
        case QMetaType::QByteArray: t = QString::fromLatin1(v.toByteArray().toHex()); break;
        default: t = v.toString();
    }
    t.replace(u'\\', QStringLiteral("\\\\"));
    t.replace(u'\t', QStringLiteral("\\t"));
    t.replace(u'\r', QStringLiteral("\\r"));
    t.replace(u'\n', QStringLiteral("\\n"));
    return t;
}

void imprimir(QTextStream& salida, const Recordset& rs) {
    QStringList cabecera;
    for (const Columna& c : rs.columnas()) cabecera << QStringLiteral("%1(%2)").arg(c.nombre).arg(c.tipo);
    salida << cabecera.join(u'\t') << '\n';
    for (const auto& fila : rs.datos()->filas) {
        QStringList valores;
        for (const QVariant& v : fila) valores << textoDe(v);
        salida << valores.join(u'\t') << '\n';
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream salida(stdout);
    if (args.size() < 2 || args.size() > 3) {
        QTextStream(stderr) << "uso: sqlrun <archivo de base de datos> [<texto sql>]\n";
        return 2;
    }
    QString sql;
    if (args.size() == 3) {
        sql = args.at(2);
    } else {
        QFile entrada;
        if (!entrada.open(stdin, QIODevice::ReadOnly)) return 2;
        sql = QString::fromUtf8(entrada.readAll());
    }
    AccesoDatos ad;
    ad.setNombreServidor(QStringLiteral("sqlite"));
    ad.setNombreBase(QFileInfo(args.at(1)).absoluteFilePath());
    if (ad.Conectar()) {
        if (sql.trimmed().startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive)) {
            Recordset rs;
            try {
                ad.AbrirConsulta(sql, rs);
                imprimir(salida, rs);
            } catch (const vb::ErrorVB&) {
                // the error is in the collection, printed below
            }
        } else {
            ad.EjecutarComando(sql);
        }
    }
    const Errores& errores = ad.Conex().Errors();
    for (int i = 0; i < errores.Count(); ++i)
        salida << "ERROR " << errores.Item(i).NativeError << ' ' << errores.Item(i).Description << '\n';
    return errores.Count() > 0 ? 1 : 0;
}
