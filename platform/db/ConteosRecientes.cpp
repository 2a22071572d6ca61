#include "platform/db/ConteosRecientes.h"

#include "platform/db/LexicoSql.h"

#include <QHash>
#include <mutex>

namespace conteos {
namespace {

// Past this many counts the kept ones start over.
constexpr qsizetype kConteos = 64;

std::mutex cerrojo;
QHash<QString, Conteo>& guardados() {
    static QHash<QString, Conteo> h;
    return h;
}

QString clave(const QString& archivo, const QString& sql) {
    QString r = archivo;
    for (const sqlts::Ficha& t : sqlts::dividir(sql)) {
        if (!t.significativa()) continue;
        r += u'\x1f';
        r += t.texto;
    }
    return r;
}

}  // namespace

void anotar(const QString& archivo, const QString& sql, const Conteo& conteo) {
    const QString k = clave(archivo, sql);
    const std::lock_guard<std::mutex> bloqueo(cerrojo);
    if (guardados().size() >= kConteos && !guardados().contains(k)) guardados().clear();
    guardados().insert(k, conteo);
}

Conteo reciente(const QString& archivo, const QString& sql) {
    const QString k = clave(archivo, sql);
    const std::lock_guard<std::mutex> bloqueo(cerrojo);
    return guardados().value(k);
}

}  // namespace conteos
