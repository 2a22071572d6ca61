/*
 * Checks the file helpers on real paths in a temporary folder: whether a file exists, whether it
 * can be read, and how a document is handed to the opener. The main difference between them is how
 * they treat a path wrapped in double quotes.
 */
#include "core/RutinasArchivo.h"
#include "platform/Sistema.h"
#include "platform/Texto1252.h"
#include "platform/vb.h"
#include "tests/support/Entorno.h"

#include <QDir>

class RutinasArchivo : public PruebaConCarpeta {};

TEST_F(RutinasArchivo, PruebasDeLectura) {
    texto1252::escribir(ruta("con blanco.txt"), "hola");
    QDir(carpeta.path()).mkdir("sub");
    // A quoted path fails ExisteArchivo, which takes the quotes literally, but passes
    // ArchivoAccesible, which ignores them. A folder is not a file for either, and an empty or
    // quoted empty path is false in both.
    const struct {
        QString ruta;
        bool existe, accesible;
    } casos[] = {
        {ruta("con blanco.txt"), true, true},
        {'"' + ruta("con blanco.txt") + '"', false, true},
        {ruta("sub"), false, false},
        {ruta("falta.txt"), false, false},
        {"", false, false},
        {"\"\"", false, false},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ExisteArchivo(c.ruta), c.existe) << c.ruta.toStdString();
        EXPECT_EQ(ArchivoAccesible(c.ruta), c.accesible) << c.ruta.toStdString();
    }
}

TEST_F(RutinasArchivo, AbrirDocumentoEntregaLaRutaSinComillas) {
    QStringList abiertos;
    bool abre = true;
    Sistema::fijarAbridor([&](const QString& r) {
        abiertos << r;
        return abre;
    });
    AbrirDocumento(ruta("Mis documentos/mapa.htm"), true);
    AbrirDocumento('"' + ruta("mapa.htm") + '"', true);
    EXPECT_EQ(abiertos, QStringList({ruta("Mis documentos/mapa.htm"), ruta("mapa.htm")}));
    // An opener that reports failure must surface as a vb::ErrorVB.
    abre = false;
    EXPECT_THROW(AbrirDocumento(ruta("mapa.htm"), true), vb::ErrorVB);
}
