#include "platform/db/CadenaOdbc.h"

namespace {

const QString kOculta = QStringLiteral("****");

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

QString ocultarClave(const QString& texto, const QString& clave) {
    if (clave.isEmpty()) return texto;
    QString t = texto;
    t.replace(valorOdbc(clave), kOculta);
    t.replace(clave, kOculta);
    return t;
}
