// The map window's life: load and unload, the active address box, the account
// lookups and the Excel export of the list.

#include "maps/FrmMapa.h"

#include "core/BarraEstado.h"
#include "core/Configuracion.h"
#include "core/Globales.h"
#include "core/Inicio.h"
#include "core/InstanciaConsultas.h"
#include "core/MensajeError.h"
#include "core/PasoOpcional.h"
#include "core/RutinasArchivo.h"
#include "grid/ModExportarExcel.h"
#include "platform/ui/CajaTexto.h"
#include "maps/FrmPrincipalMapas.h"
#include "maps/VistaLista.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/Consultas.h"
#include "platform/ui/Conversor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>

// Loads the window on demand, unloads it when it finishes, and looks up accounts for its address
// boxes. The flag cargado_ ties the two ends together: showing the window or adding a row loads it
// once, and done clears the flag so that the next opening starts afresh. For a lookup, activarCaja
// remembers the box, CmdConsultar may let the user pick an account into it, and leerCuenta
// replaces the code with the address; from txtDetalle_ it also adds the list row.
void FrmMapa::AsegurarCargado() {
    if (!cargado_) Form_Load();
}

void FrmMapa::showEvent(QShowEvent* evento) {
    AsegurarCargado();
    QDialog::showEvent(evento);
    txtDetalle_->setFocus();
}

void FrmMapa::Form_Load() {
    // Set before the steps, so that AsegurarCargado called while they run does not start a second
    // load.
    cargado_ = true;
    // Controls start as a fresh opening shows them.
    for (QLineEdit* c : std::initializer_list<QLineEdit*>{txtDetalle_, TxtMensaje_, TxtDireccion_, TxtOrigen_, TxtDestino_})
        c->clear();
    for (QCheckBox* c : {ChkRecorrido_, Chkcm_, Chkce_, Chkcbc_, Chkctm_}) c->setChecked(false);
    CmbIcono_->setCurrentIndex(0);
    tmapa_->setCurrentIndex(0);
    for (QLabel* panel : sbStatusBar_->findChildren<QLabel*>()) panel->clear();
    // No lookup is possible until a box is activated, as CmdConsultar returns on a null box.
    ControlActivo_ = nullptr;
    lvwDB_->setColumnaOrden(colNombre);

    const QString rutina = QStringLiteral("Form_Load");
    // Choosing to leave at a step skips those after it; the list is laid out in the last one, so
    // it then stays as it was.
    if (PasoVigilado(rutina, [] { InicializarSistema(false, QString(), QString(), 3); }) == FinPaso::Salir) return;
    if (PasoVigilado(rutina, [&] { CargarBarraEstado(*sbStatusBar_, QString()); }) == FinPaso::Salir) return;
    if (PasoVigilado(rutina, [&] {
            QStringList grados;
            for (int g = -90; g <= 90; ++g) grados << QString::number(g);
            for (QComboBox* c : {lati1_, longi1_, lati2_, longi2_}) {
                c->clear();
                c->addItems(grados);
            }
        }) == FinPaso::Salir)
        return;
    if (PasoVigilado(rutina, [&] {
            const QRect pantalla = screen()->geometry();
            AltoPantalla = pantalla.height();
            AnchoPantalla = pantalla.width();
        }) == FinPaso::Salir)
        return;
    if (PasoVigilado(rutina, [&] {
            QString aux;
            const auto parte = [&](const char* clave) { return Cfg(QString::fromLatin1(clave), aux).trimmed(); };
            // Street "Mitre", number "250", town "Rosario" and province "Santa Fe" give "Mitre
            // 250,Rosario,Santa Fe". The separators are written even around empty settings.
            TxtOrigen_->setText(parte("CALLE") + QLatin1Char(' ') + parte("numero") + QLatin1Char(',') +
                                parte("LOCALIDAD") + QLatin1Char(',') + parte("PROVINCIA"));
        }) == FinPaso::Salir)
        return;
    if (PasoVigilado(rutina, [&] { TxtDireccion_->setText(TxtOrigen_->text()); }) == FinPaso::Salir) return;
    PasoVigilado(rutina, [&] { InicializaListView(); });
}

// QDialog passes through here on accept, on reject and on closing a visible window, so the unload
// has one place. The test keeps a window that was not loaded from being unloaded.
void FrmMapa::done(int resultado) {
    if (cargado_) Form_Unload();
    QDialog::done(resultado);
}

// ArchivoPagina names the page generated last, whichever button made it, so that is the one
// removed.
void FrmMapa::Form_Unload() {
    cargado_ = false;
    // A page still open in the browser may refuse to go; it stays.
    PasoOpcional([&] {
        if (ExisteArchivo(ArchivoPagina)) QFile::remove(ArchivoPagina);
    });
}

void FrmMapa::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        // Escape takes the way of the exit button, so both leave alike; with a modifier held it
        // goes on to QDialog.
        CmdSalir_->click();
        return;
    }
    // Enter belongs to the boxes (txtDetalle adds its line), never to a default button.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(evento);
}

void FrmMapa::CmdSalir_Click() { reject(); }

void FrmMapa::activarCaja(CajaTexto* caja, bool seleccionar) {
    // The length is that of the trimmed text, so trailing blanks stay outside the selection:
    // "Mitre" followed by two blanks selects 5 characters.
    if (seleccionar) caja->setSelection(0, int(caja->text().trimmed().size()));
    // Remembered because pressing the search button can take the focus away from the box.
    ControlActivo_ = caja;
}

void FrmMapa::CmdBuscar_Click() { CmdConsultar(); }

// The Tag property of the box decides: empty means no lookup, the two known values open a picker
// first, and any other goes straight to reading the code typed in the box.
void FrmMapa::CmdConsultar() {
    QLineEdit* caja = ControlActivo_;
    if (!caja) return;
    const QString tag = caja->property("Tag").toString();
    if (tag.isEmpty()) return;
    const QString rutina = QStringLiteral("CmdConsultar");
    FinPaso fin = FinPaso::Hecho;
    if (tag == QLatin1String("VT_CLIENTES")) {
        fin = PasoVigilado(rutina, [&] {
            Consultas& consultas = gConsultas();
            // The field to return is set before the query is shown, so that ValorElegido yields
            // the account code leerCuenta searches by.
            consultas.setCampoRetorno(QStringLiteral("CODIGO"));
            consultas.MostrarConsulta(QStringLiteral("MA_CUENTAS"), nullptr, QString(), QString(),
                                      QStringLiteral(" TIPOVISTA ='CL' OR TIPOVISTA = 'PR'"), QString(), 0, QString());
            caja->setText(consultas.ValorElegido());
        });
    } else if (tag == QLatin1String("VT_CLIENTES2")) {
        // The picker opens without waiting: the lookup goes on at once.
        fin = PasoVigilado(rutina, [&] { FrmPrincipalMapas::Abrir(*this); });
    }
    if (fin == FinPaso::Salir) return;
    leerCuenta(caja);
}

void FrmMapa::leerCuenta(QLineEdit* caja) {
    const QString rutina = QStringLiteral("CmdConsultar");
    // Copied because the box is overwritten with the address below, while the code is needed again
    // to look up the name.
    const QString s = caja->text();
    if (s.trimmed().isEmpty()) return;
    AccesoDatos& acceso = gAccesoDatos();
    const Conversor& conv = gConversor();
    Recordset rs;
    if (PasoVigilado(rutina, [&] {
            acceso.AbrirConsulta(QStringLiteral("select * from ma_cuentasadic where codigo = ?"),
                                 {conv.QuitarCaracteres(s, QStringLiteral("'"))}, rs);
        }) == FinPaso::Salir)
        return;
    if (rs.Abierto() && !rs.EOF()) {
        const auto campo = [&](const char* nombre) { return conv.SinNulo(rs.valor(QString::fromLatin1(nombre))); };
        if (PasoVigilado(rutina, [&] {
                // The account holds a province code; its description from ta_estados is what goes
                // into the address.
                const QString provincia = acceso.ObtenerCampo(QStringLiteral("ta_estados"), campo("Provincia"),
                                                               QStringLiteral("Descripcion"), QStringLiteral("Codigo"));
                caja->setText(campo("Calle") + QLatin1Char(' ') + campo("Numero") + QLatin1Char(',') +
                              campo("Localidad") + QLatin1Char(',') + provincia);
            }) == FinPaso::Salir)
            return;
        if (caja == txtDetalle_) {
            if (PasoVigilado(rutina, [&] {
                    TxtMensaje_->setText(acceso.ObtenerCampo(QStringLiteral("ma_cuentas"), s,
                                                             QStringLiteral("descripcion"), QStringLiteral("Codigo")));
                }) == FinPaso::Salir)
                return;
            // Must come after both boxes are filled: imgAgregar_Click reads the address from
            // txtDetalle_ and the name from TxtMensaje_.
            if (PasoVigilado(rutina, [&] { imgAgregar_Click(); }) == FinPaso::Salir) return;
        }
    }
    PasoVigilado(rutina, [&] { acceso.CerrarRecordset(rs); });
}

void FrmMapa::CmdExcel_Click() {
    PasoVigilado(QStringLiteral("CmdExcel_Click"),
                 [&] { ModExportarExcel::ExportarListViewExcel(*lvwDB_, true, false, -1, -1, -1); });
}
