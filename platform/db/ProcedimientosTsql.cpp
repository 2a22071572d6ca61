// Stored procedures of the suite's database have no place in an embedded
// file: each call the system makes runs a statement that stands in for it.

#include "platform/db/ErroresSqlite.h"
#include "platform/db/ReglasTsql.h"

namespace sqlts {
namespace {

struct Sustituto {
    const char* procedimiento;
    int argumentos;
    const char* sentencia;  // %1 … %n: the arguments as written
};

// The memo to the assignee of an agenda event: sender, recipient, subject, body.
constexpr Sustituto kSustitutos[] = {
    {"QV_ENVIAR_MEMO_ADMIN", 4,
     "INSERT INTO AUX_MEMOS_ADMIN (FECHA, USUARIO_DESDE, USUARIO_PARA, ASUNTO, TEXTO) "
     "VALUES (getdate(), %1, %2, %3, %4)"},
};

}  // namespace

std::optional<ErrorAdo> sustituirProcedimiento(Fichas& f) {
    const int exec = primera(f);
    if (exec >= f.size() || !(f.at(exec).es("EXEC") || f.at(exec).es("EXECUTE"))) return std::nullopt;
    const int nombre = siguiente(f, exec);
    if (nombre >= f.size()) return errorPropio(102, QStringLiteral("Sintaxis incorrecta cerca de 'EXEC'."), QStringLiteral("42000"));
    const QString procedimiento = f.at(nombre).nombre();
    int fin = int(f.size());
    while (fin > nombre + 1 && (!f.at(fin - 1).significativa() || f.at(fin - 1).esSimbolo(';'))) --fin;
    QStringList argumentos;
    if (siguiente(f, nombre) < fin) {
        for (const auto& parte : partesPorComas(f, nombre + 1, fin)) {
            int a = siguiente(f, parte.first - 1);
            // "@parametro = valor": the value, in the order written.
            if (a < parte.second && f.at(a).clase == Clase::Variable && en(f, siguiente(f, a)).esSimbolo('='))
                a = siguiente(f, siguiente(f, a));
            argumentos << unir(f, a, parte.second).trimmed();
            // "EXEC p 1," or "EXEC p @x =": a value is missing, as in any text cut short.
            if (argumentos.last().isEmpty())
                return errorPropio(102, QStringLiteral("Sintaxis incorrecta cerca de '%1'.").arg(en(f, fin - 1).texto),
                                   QStringLiteral("42000"));
        }
    }
    for (const Sustituto& s : kSustitutos) {
        if (procedimiento.compare(QLatin1String(s.procedimiento), Qt::CaseInsensitive) != 0) continue;
        if (argumentos.size() < s.argumentos)
            return errorPropio(201, QStringLiteral("El procedimiento o la función '%1' esperaba el parámetro n.º %2, que no se proporcionó.")
                                        .arg(procedimiento).arg(argumentos.size() + 1), QStringLiteral("42000"));
        if (argumentos.size() > s.argumentos)
            return errorPropio(8144, QStringLiteral("Se especificaron demasiados argumentos para el procedimiento o la función %1.")
                                         .arg(procedimiento), QStringLiteral("42000"));
        // One pass over the pattern: an argument's own text is never read as a marker.
        const QString patron = QString::fromUtf8(s.sentencia);
        QString sql;
        for (qsizetype k = 0; k < patron.size(); ++k) {
            if (patron.at(k) == u'%' && k + 1 < patron.size() && patron.at(k + 1).isDigit()) {
                sql += argumentos.at(patron.at(++k).digitValue() - 1);
            } else {
                sql += patron.at(k);
            }
        }
        f = dividir(sql);
        return std::nullopt;
    }
    return errorPropio(2812, QStringLiteral("No se encontró el procedimiento almacenado '%1'.").arg(procedimiento),
                       QStringLiteral("42000"));
}

}  // namespace sqlts
