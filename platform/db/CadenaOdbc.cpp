/*
 * Writes connection strings for the driver and masks passwords in texts that quote one. Both
 * halves follow the same brace rule: a doubled "}" belongs to the value and a single one ends it.
 */
#include "platform/db/CadenaOdbc.h"

#include <QRegularExpression>

namespace {

// For example, a}b becomes {a}}b}.
QString entreLlaves(const QString& valor) {
    QString v = valor;
    v.replace(u'}', QStringLiteral("}}"));
    return u'{' + v + u'}';
}

// Characters the connection-string grammar gives a meaning to, besides
// blanks at either end.
bool necesitaLlaves(const QString& valor) {
    static const QString especiales = QStringLiteral("[]{}(),;?*=!@");
    if (valor.isEmpty()) return false;
    if (valor.front().isSpace() || valor.back().isSpace()) return true;
    for (const QChar c : valor)
        if (especiales.contains(c)) return true;
    return false;
}

}  // namespace

QString valorOdbc(const QString& valor) { return necesitaLlaves(valor) ? entreLlaves(valor) : valor; }

QString cadenaConexionOdbc(const DatosConexionOdbc& d) {
    return QStringLiteral("DRIVER=") + entreLlaves(d.driver) + QStringLiteral(";SERVER=") + valorOdbc(d.servidor) +
           QStringLiteral(";DATABASE=") + valorOdbc(d.base) + QStringLiteral(";UID=") + valorOdbc(d.usuario) +
           QStringLiteral(";PWD=") + valorOdbc(d.clave) + u';';
}

QString ocultarClave(const QString& texto) {
    static const QRegularExpression item(QStringLiteral(R"(\b(?:pwd|password)\s*=)"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString t = texto;
    // The text changes length as it is masked, so each search resumes just past the inserted
    // asterisks, on the modified text.
    for (QRegularExpressionMatch m = item.match(t); m.hasMatch(); m = item.match(t, m.capturedEnd() + kClaveOculta.size())) {
        const qsizetype inicio = m.capturedEnd();
        qsizetype fin = inicio;
        while (fin < t.size() && t.at(fin).isSpace()) ++fin;
        if (fin < t.size() && t.at(fin) == u'{') {
            // Between braces, up to the one "}" that is not doubled.
            for (++fin; fin < t.size(); ++fin) {
                // In PWD={a}}b};X the pair after "a" is skipped and the "}" after "b" ends the
                // value.
                if (t.at(fin) != u'}') continue;
                if (fin + 1 < t.size() && t.at(fin + 1) == u'}') ++fin;
                else break;
            }
            // Takes in the closing brace; with none found, the rest of the text is masked.
            fin = qMin(fin + 1, t.size());
        } else {
            // A value without braces runs to the next ";" or to the end, so any words following it
            // with no ";" between are hidden too.
            fin = t.indexOf(u';', inicio);
            if (fin < 0) fin = t.size();
        }
        t.replace(inicio, fin - inicio, kClaveOculta);
    }
    return t;
}
