/*
 * Gives each test its own temporary folder and an empty queue of message-box answers, and finds
 * files of the source tree. TearDown counts the pending answers before limpiar, which would
 * otherwise hide them.
 */
#include "tests/support/Entorno.h"

#include "platform/Sistema.h"
#include "platform/ui/Mensajes.h"

#include <QDir>

void PruebaConCarpeta::SetUp() {
    ASSERT_TRUE(carpeta.isValid());
    qputenv("TMPDIR", carpeta.path().toLocal8Bit());
    Sistema::fijarCarpetaPrograma(carpeta.path());
    Mensajes::limpiar();
}

void PruebaConCarpeta::TearDown() {
    EXPECT_EQ(Mensajes::pendientes(), 0) << "respuestas encoladas que nadie usó";
    Mensajes::limpiar();
    Sistema::restaurar();
}

QString PruebaConCarpeta::ruta(const QString& nombre) const { return QDir(carpeta.path()).filePath(nombre); }

QString rutaFuente(const QString& relativa) {
    return QDir(QStringLiteral(ORV_SOURCE_DIR_DEFAULT)).filePath(relativa);
}
