// The event editor's stopwatch and its next-visit estimate.

#include "agenda/EstimacionVisita.h"
#include "agenda/FrmNovedades.h"
#include "core/MensajeError.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/Mensajes.h"
#include "platform/vb.h"

#include <QAction>
#include <QLabel>
#include <QTime>
#include <optional>

namespace {

const QString kFormatoHora = QStringLiteral("hh:mm:ss");

QString horaActual() { return QTime::currentTime().toString(kFormatoHora); }

}  // namespace

void FrmNovedades::habilitarCronometro(bool corriendo) {
    botonTimer(QStringLiteral("Play"))->setEnabled(!corriendo);
    boton(QStringLiteral("Guardar"))->setEnabled(!corriendo);
    botonTimer(QStringLiteral("Stop"))->setEnabled(corriendo);
    botonTimer(QStringLiteral("Pausa"))->setEnabled(corriendo);
}

void FrmNovedades::TbarTimer_ButtonClick(const QString& clave) {
    if (clave.compare(QStringLiteral("Play"), Qt::CaseInsensitive) == 0) {
        lblInicio->setText(horaActual());
        lblFin->setText(QStringLiteral("..."));
        habilitarCronometro(true);
        TimerActivo = true;
        lblTimer->setText(QStringLiteral("00:00:00"));
    } else if (clave.compare(QStringLiteral("Stop"), Qt::CaseInsensitive) == 0) {
        lblFin->setText(horaActual());
        habilitarCronometro(false);
        TimerActivo = false;
        TimerPausado = false;
        // Stopped in the blank phase of a pause: the held time, not a blank, is
        // what the save stores.
        if (lblTimer->text().isEmpty()) lblTimer->setText(TiempoEnPausa);
    } else if (clave.compare(QStringLiteral("Pausa"), Qt::CaseInsensitive) == 0) {
        TimerPausado = !TimerPausado;
    }
}

void FrmNovedades::Timer1_Timer() {
    if (TimerPausado) {
        if (!lblTimer->text().isEmpty()) {
            TiempoEnPausa = lblTimer->text();
            lblTimer->clear();
        } else {
            lblTimer->setText(TiempoEnPausa);
        }
    } else if (TimerActivo) {
        if (lblTimer->text().isEmpty()) lblTimer->setText(TiempoEnPausa);
        QTime t = QTime::fromString(lblTimer->text(), kFormatoHora);
        if (!t.isValid()) t = QTime(0, 0);
        // Held as a time of day: a run over 24 hours starts again from 00:00:00.
        lblTimer->setText(t.addSecs(1).toString(kFormatoHora));
    }
}

void FrmNovedades::CmdCalcularVisita_Click() {
    const QString rutina = QStringLiteral("CmdCalcularVisita_Click");
    const Conversor conversor;
    float semanales = 0, horas = 0;
    // A step the user ends through the error dialog ends the estimate.
    auto paso = [&rutina](const std::function<void()>& accion) {
        return PasoMostrarError(rutina, accion) != FinPaso::Salir;
    };
    // One pair: the next date from the last one, unless a step fails and the
    // user goes on past it (no sound number of days then: the box stays).
    auto par = [&](const QString& campoUltima, float horasPar, const QString& campoProxima) {
        const QDateTime ultima = vb::LeerFecha(texto(campoUltima));
        std::optional<float> cociente;
        std::optional<int> dias;
        if (!paso([&] { cociente = CocienteVisita(semanales, horasPar); })) return false;
        if (!cociente) return true;
        if (!paso([&] { dias = DiasVisita(*cociente); })) return false;
        if (!dias) return true;
        return paso([&] { fijarTexto(campoProxima, ultima.date().addDays(*dias).toString(QStringLiteral("dd/MM/yyyy"))); });
    };

    if (!paso([&] { semanales = float(conversor.ANumero(texto(QStringLiteral("HsSemanales")))); })) return;
    if (!paso([&] { horas = float(conversor.ANumero(texto(QStringLiteral("HsMantenimiento")))); })) return;
    if (vb::IsDate(texto(QStringLiteral("FhUltimoMantenimiento")))) {
        if (!par(QStringLiteral("FhUltimoMantenimiento"), horas, QStringLiteral("FhProximoMantenimiento"))) return;
    } else {
        Mensajes::MsgBox(QStringLiteral("debe informar la fecha de la ultima visita, o fecha inicial"),
                         Estilo::vbInformation, QStringLiteral("Atencion"));
    }
    if (!vb::IsDate(texto(QStringLiteral("FhUltimoMantenimientoEsp")))) return;
    float horasEsp = 0;
    if (!paso([&] { horasEsp = float(conversor.ANumero(texto(QStringLiteral("HsMantenimientoEsp")))); })) return;
    par(QStringLiteral("FhUltimoMantenimientoEsp"), horasEsp, QStringLiteral("FhProximoMantenimientoEsp"));
}
