/*
 * Builds a period list and two date boxes, and keeps the chosen range as text in Fh_Desde and
 * Fh_Hasta. Data flows both ways: picking a period computes the two texts and MostrarFechas writes
 * them to the boxes, while typed dates return through copiarCajas on leaving a box or pressing
 * Enter. The event filter on the boxes drives the typing side, from key filtering to the checks
 * made on Enter. Leaving a box copies it unchecked, so the host may read text that is not a date.
 */
#include "core/FhOcx.h"

#include "platform/ui/Mensajes.h"
#include "platform/vb.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// 15 twips make one pixel at 96 dpi: the control's 4695 by 345 becomes 313 by 23.
constexpr int px(int twips) { return twips / 15; }

constexpr quint32 kColorBoton = 0x8000000F;  // the button-face system colour
constexpr quint32 kColorSistema = 0x80000000;

// One clock for the whole program, so replacing it affects every FhOcx, those already created
// included.
FhOcx::Reloj& relojCompartido() {
    static FhOcx::Reloj reloj;
    return reloj;
}

QString texto(const QDate& dia) { return vb::TextoFecha(QDateTime(dia, QTime(0, 0))); }

// An OLE colour: &H00BBGGRR, or with the high bit set one of the system colours
// (those a control's background is given in practice; any other reads as the
// window colour).
QColor colorOle(quint32 color) {
    // Red is the low byte: 0x000000FF is pure red and 0x00FF0000 pure blue.
    if (!(color & kColorSistema)) return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    QPalette::ColorRole papel = QPalette::Window;
    switch (color & 0xFF) {
    case 0x05: papel = QPalette::Base; break;
    case 0x08: papel = QPalette::Text; break;
    case 0x0D: papel = QPalette::Highlight; break;
    case 0x0E: papel = QPalette::HighlightedText; break;
    case 0x0F: papel = QPalette::Button; break;
    case 0x10: papel = QPalette::Mid; break;
    case 0x12: papel = QPalette::ButtonText; break;
    case 0x14: papel = QPalette::Light; break;
    case 0x17: papel = QPalette::ToolTipText; break;
    case 0x18: papel = QPalette::ToolTipBase; break;
    }
    return QApplication::palette().color(papel);
}

}  // namespace

FhOcx::FhOcx(QWidget* parent) : QWidget(parent) {
    setObjectName("FhOcx");
    setFixedSize(px(4695), px(345));
    setFont(QFont("Calibri", 8.25));

    fondo_ = new QWidget(this);
    fondo_->setObjectName("PicFondo");
    fondo_->setGeometry(rect());
    fondo_->setAutoFillBackground(true);
    // A variable is needed because DefineColorFondo takes its colour by reference and may write to
    // it.
    quint32 colorInicial = kColorBoton;
    DefineColorFondo(colorInicial);

    periodos_ = new QComboBox(fondo_);
    periodos_->setObjectName("CmbComboFH");
    periodos_->setGeometry(0, 0, px(1935), px(345));
    // The activated signal comes from a choice by the user and not from setCurrentIndex, which is
    // why ComboText can change the list without recomputing the dates.
    connect(periodos_, &QComboBox::activated, this, &FhOcx::CmbComboFH_Click);

    // Made before the to-box, which is drawn over the part of it that does not fit.
    hasta_ = new QLabel("Hasta", fondo_);
    hasta_->setObjectName("Label2");
    hasta_->adjustSize();
    hasta_->setGeometry(px(3045), 0, hasta_->width(), px(330));
    hasta_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    const int izquierdas[2] = {1920, 3240};
    for (int i = 0; i < 2; ++i) {
        fechas_[i] = new QLineEdit(fondo_);
        fechas_[i]->setObjectName(QString("txtFechas_%1").arg(i));
        fechas_[i]->setGeometry(px(izquierdas[i]), 0, px(1095), px(330));
        fechas_[i]->installEventFilter(this);
    }

    // Goes last, because it fills the list and reads both boxes, which must exist by now.
    UserControl_Initialize();
}

void FhOcx::UserControl_Initialize() {
    periodos_->clear();
    periodos_->addItems({"Fecha", "Semana Actual", "Semana Proxima", "Semana Pasada", "Mes Actual", "Año Actual",
                         "Mes Pasado", "Año pasado", "Todo"});
    ComboText("Fecha");
    fechas_[0]->clear();
    fechas_[1]->clear();
    copiarCajas();
}

QComboBox* FhOcx::CmbComboFH() const { return periodos_; }
QLineEdit* FhOcx::txtFechas(int Index) const { return fechas_[Index]; }
QLabel* FhOcx::Label2() const { return hasta_; }
QWidget* FhOcx::PicFondo() const { return fondo_; }

void FhOcx::fijarReloj(Reloj reloj) { relojCompartido() = std::move(reloj); }

QDate FhOcx::hoy() {
    const Reloj& reloj = relojCompartido();
    return reloj ? reloj() : QDate::currentDate();
}

void FhOcx::ComboText(const QString& Periodo) {
    // MatchFixedString compares the whole text ignoring case, so "Año Pasado" finds the entry "Año
    // pasado".
    const int indice = periodos_->findText(Periodo.trimmed(), Qt::MatchFixedString);
    if (indice >= 0) periodos_->setCurrentIndex(indice);
}

void FhOcx::MostrarFechas() {
    fechas_[0]->setText(Fh_Desde);
    fechas_[1]->setText(Fh_Hasta);
}

QString FhOcx::fDiaSem(const QString& fecha) {
    if (!vb::IsDate(fecha)) return QString();
    return QString::number(vb::Weekday(vb::CDate(fecha).date()));
}

// Takes the first of the month, adds a month and steps back a day: for "02" and "2024", 01/02/2024
// becomes 01/03/2024, then 29/02/2024, giving 29.
qint16 FhOcx::fUltimoDiaDelMes(const QString& Mes, const QString& Anio) {
    const QDateTime primero = vb::CDate("01/" + Mes + "/" + Anio);
    return static_cast<qint16>(vb::DateAdd("d", -1, vb::DateAdd("m", 1, primero)).date().day());
}

// The month is padded to two digits to keep the "dd/mm/yyyy" form: any day in March 2024 gives
// 01/03/2024 to 31/03/2024.
void FhOcx::periodoMes(const QDate& dia) {
    const QString mm = QString::number(dia.month()).rightJustified(2, '0');
    const QString y = QString::number(dia.year());
    Fh_Desde = "01/" + mm + "/" + y;
    Fh_Hasta = QString::number(fUltimoDiaDelMes(mm, y)) + "/" + mm + "/" + y;
}

// Compares names ignoring case, since the list's "Año pasado" and the "Año Pasado" tested here
// differ in it. The range is computed from today's date alone; what the boxes held before plays no
// part.
void FhOcx::CmbComboFH_Click() {
    const QString p = periodos_->currentText().trimmed();
    const auto es = [&p](const QString& nombre) { return p.compare(nombre, Qt::CaseInsensitive) == 0; };
    const QDate dia = hoy();
    const QString anio = QString::number(dia.year());
    // Weeks run Sunday to Saturday.
    const QDate domingo = dia.addDays(1 - fDiaSem(texto(dia)).toInt());

    if (es("Mes Actual")) {
        periodoMes(dia);
    } else if (es("Año Actual")) {
        Fh_Desde = "01/01/" + anio;
        Fh_Hasta = "31/12/" + anio;
    } else if (es("Año Pasado")) {
        const QString pasado = QString::number(dia.year() - 1);
        Fh_Desde = "01/01/" + pasado;
        Fh_Hasta = "31/12/" + pasado;
    } else if (es("Mes Pasado")) {
        // The month and year of the result are what periodoMes uses, so the day does not matter;
        // in January this gives December of the year before.
        periodoMes(vb::DateAdd("m", -1, QDateTime(dia, QTime(0, 0))).date());
    } else if (es("Semana Actual")) {
        // On Wednesday 15/05/2024 the weekday is 4, so `domingo` is three days back, 12/05. This
        // week is then 12/05 to 18/05, the next 19/05 to 25/05 and the last 05/05 to 11/05.
        Fh_Desde = texto(domingo);
        Fh_Hasta = texto(domingo.addDays(6));
    } else if (es("Semana Proxima")) {
        Fh_Desde = texto(domingo.addDays(7));
        Fh_Hasta = texto(domingo.addDays(13));
    } else if (es("Semana Pasada")) {
        Fh_Desde = texto(domingo.addDays(-7));
        Fh_Hasta = texto(domingo.addDays(-1));
    } else if (es("Fecha")) {
        Fh_Desde = texto(dia);
        Fh_Hasta = Fh_Desde;
    } else if (es("Todo")) {
        // Fixed far-off limits stand for "no limit", so the host still gets two real dates.
        Fh_Desde = "01/01/1980";
        Fh_Hasta = "31/12/2220";
    }
    // Runs for any text: a name that matches no branch keeps the previous range, which is shown
    // again.
    MostrarFechas();
    PeriodoSeleccionado = p;
}

// A date that is empty or invalid leaves its box as it was. The period is not computed, so the
// range handed over is what the boxes show, and PeriodoSeleccionado does not change.
void FhOcx::CargarPeriodo(const QString& Periodo, const QString& FechaD, const QString& FechaH) {
    if (!Periodo.isEmpty()) ComboText(Periodo);
    if (vb::IsDate(FechaD)) fechas_[0]->setText(FechaD);
    if (vb::IsDate(FechaH)) fechas_[1]->setText(FechaH);
    copiarCajas();
}

void FhOcx::DefineColorFondo(quint32& Color) {
    if (Color == 0) Color = kColorBoton;
    QPalette paleta = fondo_->palette();
    paleta.setColor(QPalette::Window, colorOle(Color));
    fondo_->setPalette(paleta);
}

void FhOcx::copiarCajas() {
    Fh_Desde = fechas_[0]->text();
    Fh_Hasta = fechas_[1]->text();
}

void FhOcx::txtFechas_LostFocus(int) { copiarCajas(); }

void FhOcx::txtFechas_GotFocus(int Index) { fechas_[Index]->selectAll(); }

// Date boxes take digits and the "/" separator; editing keys pass untouched.
void FhOcx::FiltrarTecla(int& KeyAscii) const {
    const bool control = KeyAscii < 32;
    const bool fecha = (KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == '/';
    // Zero is the mark of a refused key: eventFilter sees it and drops the event.
    if (!control && !fecha) KeyAscii = 0;
}

void FhOcx::txtFechas_KeyPress(int, int& KeyAscii) { FiltrarTecla(KeyAscii); }

// Enter moves on as Tab would.
void FhOcx::NavegarCampos() { focusNextChild(); }

// The focus is set after the message box has returned, so the user is back in the box to correct.
void FhOcx::aviso(int Index, const QString& texto) {
    Mensajes::MsgBox(texto, Estilo::vbCritical, "Aviso al Operador");
    fechas_[Index]->setFocus();
}

// Enter in a date box: checks the box (and, in the to-box, the order of the two
// dates) before moving on and handing the range to the host.
void FhOcx::txtFechas_KeyDown(int Index) {
    // Each failed check warns and returns before the focus moves or the range is copied. Blanks
    // around the date are ignored for the checks but stay in the box.
    const QString escrito = fechas_[Index]->text().trimmed();
    if (escrito.isEmpty()) return aviso(Index, "Debe ingresar una fecha!!!");
    if (!vb::IsDate(escrito)) return aviso(Index, "Debe ingresar un formato de fecha válido!!!");
    if (Index == 1) {
        // Without a valid from-date there is no order to check; Enter in the
        // from-box reports that one.
        const QDateTime desde = vb::LeerFecha(fechas_[0]->text().trimmed());
        // Equal dates pass: from 10/05/2024 to 10/05/2024 is a one-day range, while a to-date of
        // 09/05/2024 is refused.
        if (desde.isValid() && desde > vb::CDate(escrito))
            return aviso(Index, "La fecha hasta no puede ser menor a la fecha desde");
    }
    // Moving the focus normally copies the boxes through the focus-out event; the explicit copy
    // that follows also covers a move that raises none.
    NavegarCampos();
    copiarCajas();
}

bool FhOcx::eventFilter(QObject* objeto, QEvent* evento) {
    // Objects other than the two date boxes get -1 and go straight to the base class.
    const int indice = objeto == fechas_[0] ? 0 : objeto == fechas_[1] ? 1 : -1;
    if (indice < 0) return QWidget::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::FocusIn:
        txtFechas_GotFocus(indice);
        break;
    case QEvent::FocusOut: {
        // A message box or a context menu taking the focus for a while is not
        // the user leaving the box.
        const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
        if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason) txtFechas_LostFocus(indice);
        break;
    }
    case QEvent::KeyPress: {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            txtFechas_KeyDown(indice);
            // The event ends here, so Enter does not also reach the line edit or a default button
            // of the host window.
            return true;
        }
        // Keys that carry no text, such as the arrows, skip the filter. For the rest, the first
        // character decides whether the key goes on to the box.
        if (!tecla->text().isEmpty()) {
            int ascii = tecla->text().at(0).unicode();
            txtFechas_KeyPress(indice, ascii);
            if (ascii == 0) return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(objeto, evento);
}
