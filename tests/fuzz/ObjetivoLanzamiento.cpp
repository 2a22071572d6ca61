// The launch-string reader on any text: nothing may crash, and a string the
// writer builds from plain values reads back as those values.

#include "core/Lanzamiento.h"
#include "core/Recorte.h"

#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void fallar(const char* motivo, const QString& texto) {
    std::fprintf(stderr, "%s\n%s\n", motivo, texto.toUtf8().constData());
    std::abort();
}

// A value the string can carry: no ";", "=" or "@" (they delimit the keys) and
// no blanks at either end (the reader trims them).
QString plano(QString valor) {
    valor.remove(u';');
    valor.remove(u'=');
    valor.remove(u'@');
    return SinBlancos(valor);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(datos), qsizetype(largo));
    ParametrosLanzamiento leidos;
    LeerParametrosLanzamiento(texto, leidos);
    ExtraerServidor(leidos.servidor);

    // The same text cut into the eight values of a string to build.
    QStringList partes = texto.split(u'\n');
    while (partes.size() < 8) partes << QString();
    DatosLanzamiento d{plano(partes[0]), plano(partes[1]), plano(partes[2]), plano(partes[3]),
                       plano(partes[4]), plano(partes[5]), plano(partes[6]), plano(partes[7])};
    ParametrosLanzamiento p;
    if (!LeerParametrosLanzamiento(ArmarCadenaLanzamiento(d), p)) fallar("La cadena armada no se lee.", texto);
    const bool iguales = p.servidor == d.servidor && p.base == d.base && p.usuario == d.usuario &&
                         p.clave == d.clave && p.parametroAdicional == d.parametro &&
                         p.usuarioLogeado == d.usuarioLogeado && p.caja == d.caja && p.menu.isEmpty();
    if (!iguales) fallar("La cadena armada no devuelve sus valores.", texto);
    return 0;
}
