// Test main: one QApplication on the offscreen platform for the whole run, in
// the program's letter, the message boxes in scripted mode, the program end
// unwinding instead of exiting.

#include "platform/ui/Letra.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/Programa.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The settings file of each test process is its own: tests that change a
    // setting run side by side with tests that read its default.
    const QTemporaryDir casa;
    if (casa.isValid()) qputenv("HOME", casa.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName("orvalis-pruebas");
    FijarLetraDelPrograma();
    ::testing::InitGoogleTest(&argc, argv);
    Mensajes::activarPrueba([](const Mensajes::Registro& r) {
        ADD_FAILURE() << "ventana sin respuesta prevista: " << r.tipo.toStdString() << " «"
                      << r.titulo.toStdString() << "» «" << r.texto.toStdString() << "»";
    });
    Programa::activarPrueba();
    return RUN_ALL_TESTS();
}
