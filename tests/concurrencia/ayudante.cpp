// Another copy of the program on the same database file, for the tests that
// need two processes: it connects to the file as the program does, then saves
// events through the event editor (F2, as a user saves them) or recalculates
// the next service of every equipment. Every message box the run shows is
// written to the standard output as "CAJA|title|text", one line each.
//
//   concurrencia_ayudante <file> novedades <count> <label>
//   concurrencia_ayudante <file> recalcular <passes>
//
// The maintenance log goes to the file's folder. Exit code 0 when the work
// was done, whatever boxes it showed.

#include "agenda/FrmNovedades.h"
#include "core/Globales.h"
#include "platform/Sistema.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/CajaMemo.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/Programa.h"
#include "tracking/BusquedaMantenimiento.h"

#include <QApplication>
#include <QFileInfo>
#include <QTest>
#include <cstdio>

namespace {

void teclear(CajaTexto* caja, const QString& valor) {
    caja->setFocus();
    caja->selectAll();
    caja->del();
    QTest::keyClicks(caja, valor);
    QTest::keyClick(caja, Qt::Key_Return);
}

// `cantidad` new events of account 10001, task 7, detail "<label> <n>".
void guardarNovedades(int cantidad, const QString& etiqueta) {
    FrmNovedades f;
    f.Id = QStringLiteral("0");
    f.ObligatorioMantenimiento = false;
    f.Form_Load();
    f.show();
    QApplication::setActiveWindow(&f);
    for (int i = 1; i <= cantidad; ++i) {
        teclear(f.caja(QStringLiteral("Cuenta")), QStringLiteral("10001"));
        teclear(f.caja(QStringLiteral("IdTarea")), QStringLiteral("7"));
        f.Detalle()->setText(etiqueta + QLatin1Char(' ') + QString::number(i));
        QTest::keyClick(f.caja(QStringLiteral("Fecha")), Qt::Key_F2);
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    if (a.size() != 5 && a.size() != 4) {
        std::fprintf(stderr, "Uso: concurrencia_ayudante <archivo> novedades <cantidad> <etiqueta> | "
                             "<archivo> recalcular <vueltas>\n");
        return 2;
    }
    Mensajes::activarPrueba([](const Mensajes::Registro& r) {
        std::printf("CAJA|%s|%s\n", qPrintable(r.titulo), qPrintable(r.texto));
        std::fflush(stdout);
    });
    Programa::activarPrueba();
    const QString archivo = QFileInfo(a.at(1)).absoluteFilePath();
    Sistema::fijarCarpetaPrograma(QFileInfo(archivo).absolutePath());
    AccesoDatos& acceso = gAccesoDatos();
    acceso.setNombreServidor(QStringLiteral("sqlite"));
    acceso.setNombreBase(archivo);
    acceso.setNombreUsuario(QStringLiteral("demo"));
    if (!acceso.Conectar()) {
        std::fprintf(stderr, "No se pudo conectar con %s\n", qPrintable(archivo));
        return 1;
    }
    gUsuarioLogeado = QStringLiteral("DEMO");
    gUnidadNegocio = QStringLiteral("   1");
    const int cantidad = a.at(3).toInt();
    if (a.at(2) == QLatin1String("novedades") && a.size() == 5) {
        guardarNovedades(cantidad, a.at(4));
    } else if (a.at(2) == QLatin1String("recalcular")) {
        for (int i = 0; i < cantidad; ++i) RecalcularMantenimientos(QString());
    } else {
        return 2;
    }
    return 0;
}
