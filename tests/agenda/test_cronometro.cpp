// The editor's stopwatch, tick by tick, and its next-visit estimate.

#include "tests/agenda/BaseNovedades.h"

#include <QPushButton>
#include <QTime>
#include <QTimer>

namespace {

bool activos(FrmNovedades& f, const char* const* claves) {
    for (; *claves; ++claves) {
        const QString c = QString::fromLatin1(*claves);
        QAction* a = c == "Guardar" ? f.boton(c) : f.botonTimer(c);
        if (!a->isEnabled()) return false;
    }
    return true;
}

}  // namespace

TEST_F(PruebaNovedades, CronometroPorSusEstados) {
    FrmNovedades& f = abrir("0", true, "00123");
    const char* detenido[] = {"Play", "Guardar", nullptr};
    const char* corriendo[] = {"Stop", "Pausa", nullptr};
    const auto tic = [&f](int veces = 1) {
        for (int k = 0; k < veces; ++k) f.Timer1_Timer();
    };
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_EQ(f.Timer1->interval(), 1000);
    EXPECT_TRUE(activos(f, detenido));
    EXPECT_FALSE(f.botonTimer("Stop")->isEnabled());
    EXPECT_FALSE(f.botonTimer("Pausa")->isEnabled());
    tic(3);
    EXPECT_EQ(f.lblTimer->text(), "00:00:00");

    f.botonTimer("Play")->trigger();
    EXPECT_TRUE(f.TimerActivo);
    EXPECT_LE(qAbs(QTime::fromString(f.lblInicio->text(), "hh:mm:ss").secsTo(QTime::currentTime())), 2);
    EXPECT_EQ(f.lblFin->text(), "...");
    EXPECT_TRUE(activos(f, corriendo));
    EXPECT_FALSE(f.botonTimer("Play")->isEnabled());
    EXPECT_FALSE(f.boton("Guardar")->isEnabled());
    tic(3);
    EXPECT_EQ(f.lblTimer->text(), "00:00:03");

    // Paused: the display blinks between the held time and blank, and holds.
    f.botonTimer("Pausa")->trigger();
    QStringList vistos;
    for (int k = 0; k < 3; ++k) {
        tic();
        vistos << f.lblTimer->text();
    }
    EXPECT_EQ(vistos, QStringList({"", "00:00:03", ""}));
    // Resumed in the blank phase: the held time comes back and counts on.
    f.botonTimer("Pausa")->trigger();
    tic();
    EXPECT_EQ(f.lblTimer->text(), "00:00:04");

    // Stopped in the blank phase of a pause: the held time shows again.
    f.botonTimer("Pausa")->trigger();
    tic();
    EXPECT_EQ(f.lblTimer->text(), "");
    f.botonTimer("Stop")->trigger();
    EXPECT_EQ(f.lblTimer->text(), "00:00:04");
    EXPECT_FALSE(f.TimerActivo);
    EXPECT_FALSE(f.TimerPausado);
    EXPECT_EQ(QTime::fromString(f.lblFin->text(), "hh:mm:ss").isValid(), true);
    EXPECT_TRUE(activos(f, detenido));
    EXPECT_FALSE(f.botonTimer("Stop")->isEnabled());
    EXPECT_FALSE(f.botonTimer("Pausa")->isEnabled());
    tic(2);
    EXPECT_EQ(f.lblTimer->text(), "00:00:04");

    // A new run starts from zero with a new start and no stop time.
    f.botonTimer("Play")->trigger();
    EXPECT_EQ(f.lblTimer->text(), "00:00:00");
    EXPECT_EQ(f.lblFin->text(), "...");
    // Held as a time of day: past 24 hours it wraps.
    f.lblTimer->setText("23:59:59");
    tic();
    EXPECT_EQ(f.lblTimer->text(), "00:00:00");

    // The reset stops it, every label back to zero, "Play" and "Guardar" usable.
    f.InicializaNovedad();
    EXPECT_FALSE(f.TimerActivo);
    for (QLabel* l : {f.lblTimer, f.lblInicio, f.lblFin}) EXPECT_EQ(l->text(), "00:00:00");
    EXPECT_TRUE(activos(f, detenido));
    EXPECT_FALSE(f.botonTimer("Stop")->isEnabled());
}

TEST_F(PruebaNovedades, EstimacionDeLaProximaVisita) {
    struct Caso {
        const char* semanales;
        const char* horas;
        const char* ultima;
        const char* proxima;  // expected in the next-visit box
    };
    const Caso casos[] = {
        {"40", "250", "01/03/2026", "14/04/2026"},
        {"28", "10", "01/03/2026", "03/03/2026"},
        {"28", "30", "01/03/2026", "09/03/2026"},
        {"28", "0", "01/03/2026", "01/03/2026"},
    };
    FrmNovedades& f = abrir("0", true, "00123");
    caja("FhUltimoMantenimientoEsp")->clear();
    for (const Caso& c : casos) {
        caja("HsSemanales")->setText(c.semanales);
        caja("HsMantenimiento")->setText(c.horas);
        caja("FhUltimoMantenimiento")->setText(c.ultima);
        caja("FhProximoMantenimiento")->setText("sin dato");
        QTest::mouseClick(f.CmdCalcularVisita, Qt::LeftButton);
        EXPECT_EQ(texto("FhProximoMantenimiento"), c.proxima) << c.semanales << " " << c.horas;
    }
    EXPECT_TRUE(Mensajes::registro().isEmpty());

    // No last visit: the message, the box as it was, and the special pair still computed.
    caja("HsSemanales")->setText("40");
    caja("HsMantenimiento")->setText("250");
    caja("FhUltimoMantenimiento")->clear();
    caja("FhProximoMantenimiento")->setText("sin dato");
    caja("FhUltimoMantenimientoEsp")->setText("10/01/2026");
    caja("HsMantenimientoEsp")->setText("500");
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    f.CmdCalcularVisita->click();
    EXPECT_EQ(ultimoMensaje(), "Atencion|debe informar la fecha de la ultima visita, o fecha inicial|64");
    EXPECT_EQ(texto("FhProximoMantenimiento"), "sin dato");
    EXPECT_EQ(texto("FhProximoMantenimientoEsp"), "08/04/2026");  // 87.5 days → 88

    // No weekly use: the division fails; Retry fails again, Ignore leaves the
    // box and goes on (the special pair fails too), Abort ends.
    caja("HsSemanales")->setText("0");
    caja("FhUltimoMantenimiento")->setText("01/03/2026");
    caja("FhUltimoMantenimientoEsp")->clear();
    Mensajes::limpiar();
    Mensajes::encolarRespuesta(Respuesta::vbRetry);
    Mensajes::encolarRespuesta(Respuesta::vbIgnore);
    f.CmdCalcularVisita->click();
    ASSERT_EQ(Mensajes::registro().size(), 2);
    EXPECT_EQ(Mensajes::registro().first().titulo, "Error");
    EXPECT_EQ(texto("FhProximoMantenimiento"), "sin dato");
    caja("FhUltimoMantenimientoEsp")->setText("10/01/2026");
    caja("FhProximoMantenimientoEsp")->setText("esp");
    Mensajes::limpiar();
    Mensajes::encolarRespuesta(Respuesta::vbAbort);
    f.CmdCalcularVisita->click();
    EXPECT_EQ(Mensajes::registro().size(), 1);
    EXPECT_EQ(texto("FhProximoMantenimientoEsp"), "esp");
}
