#pragma once
// The suite's path component: told the application folder once per start-up.

#include <QString>

class ComponenteRuta {
public:
    void FijarRutaAplicacion(const QString& carpeta) { ruta_ = carpeta; }
    QString RutaAplicacion() const { return ruta_; }

private:
    QString ruta_;
};
