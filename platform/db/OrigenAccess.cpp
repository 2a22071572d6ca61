// Access databases (.mdb): the catalog's tables, system ones included (the
// window leaves out "MSys…"). The database password item of the connection
// string is ignored: a password-protected file fails like an unreadable one.

#include "platform/db/ApiMdb.h"

#include <QFileInfo>

namespace {

class OrigenAccess : public OrigenFuente {
public:
    explicit OrigenAccess(const QString& archivo) : archivo_(archivo) {}

    bool abrir(Errores& errores) override {
        if (!QFileInfo(archivo_).isFile()) {
            errores.Agregar(errfuente::noEncontrado(archivo_));
            return false;
        }
        std::unique_ptr<ApiMdb> api = crearApiMdb();
        if (!api->abrir(archivo_)) {
            errores.Agregar(errfuente::ilegible(archivo_, QStringLiteral("no es una base de datos de Access")));
            return false;
        }
        for (const QString& t : api->tablas()) tablas_.append({t, QString()});
        api->cerrar();
        return true;
    }

    bool cargar(const QString& tabla, DestinoTabla& destino, Errores& errores) override {
        std::unique_ptr<ApiMdb> api = crearApiMdb();
        if (!api->abrir(archivo_)) {
            errores.Agregar(QFileInfo(archivo_).isFile()
                                ? errfuente::ilegible(archivo_, QStringLiteral("no es una base de datos de Access"))
                                : errfuente::noEncontrado(archivo_));
            return false;
        }
        const bool leida = api->leer(tabla, destino);
        api->cerrar();
        if (!leida)
            errores.Agregar(errfuente::ilegible(archivo_, QStringLiteral("no se puede leer la tabla '%1'").arg(tabla)));
        return leida;
    }

private:
    QString archivo_;
};

}  // namespace

std::unique_ptr<OrigenFuente> crearOrigenAccess(const QString& archivo) {
    return std::make_unique<OrigenAccess>(archivo);
}
