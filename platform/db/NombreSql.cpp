/*
 * One pattern both validates a name and captures its last part, so the check and the stripping
 * agree on what counts as a name.
 */
#include "platform/db/NombreSql.h"

#include <QRegularExpression>

namespace {
QRegularExpressionMatch leerNombre(const QString& n) {
    static const QString parte = QStringLiteral(R"((?:[\p{L}_@#][\p{L}\p{N}_@#$]*|\[(?:[^\]\r\n]|\]\])+\]))");
    static const QRegularExpression patron(QStringLiteral("^(?:%1\\.)?(%1)$").arg(parte),
                                           QRegularExpression::UseUnicodePropertiesOption);
    return patron.match(n);
}
}  // namespace

bool esNombreSql(const QString& nombre) { return leerNombre(nombre).hasMatch(); }

QString nombreDesnudo(const QString& nombre) {
    // Without a match the capture is empty and passes through unchanged.
    QString ultimo = leerNombre(nombre).captured(1);
    // "[a]]b]" loses its outer brackets, leaving "a]]b", which becomes "a]b".
    if (ultimo.startsWith(u'['))
        ultimo = ultimo.mid(1, ultimo.size() - 2).replace(QStringLiteral("]]"), QStringLiteral("]"));
    return ultimo;
}
