// The event editor's boxes: focus, Enter, validation and the F5 lookups.

#include "agenda/ErrorConexion.h"
#include "agenda/FrmNovedades.h"
#include "core/Alertas.h"
#include "core/ExisteCuenta.h"
#include "core/FechaElegida.h"
#include "core/Globales.h"
#include "core/InstanciaConsultas.h"
#include "core/PasoOpcional.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/CajaMemo.h"
#include "platform/ui/Consultas.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/Mensajes.h"
#include "platform/vb.h"

#include <QAction>
#include <QLabel>

namespace {

// The key code of Enter, also passed by ConsultarCampo to act as if the user had pressed it.
constexpr int kEnter = 13;
// The detail memo's index: it is reached through detalle_ rather than txtfields_, so each use of
// an index has to set it apart first.
constexpr int kDetalle = 3;

// Case is ignored, so a box whose Tag is "Fecha" matches "fecha" in ConsultarCampo.
bool es(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// Typed text goes through here before it is joined to a SQL condition, so that it arrives as a
// quoted value.
QString literal(const QString& texto) { return gAccesoDatos().ValorSQL(texto, QStringLiteral("'")); }

// ExisteRegistro that raises a database failure instead of reporting "not found".
bool existe(const QString& tabla, const QString& clave, const QString& campoClave, Recordset& rs,
            const QString& condicion = QString()) {
    const bool hay = gAccesoDatos().ExisteRegistro(tabla, clave, campoClave, &rs, 8, condicion);
    if (!hay) LevantarErrorConexion();
    return hay;
}

}  // namespace

// The focused box is kept in CampoActual because ConsultarCampo later takes from it both the kind
// of lookup and the box to fill. Consultar is enabled only for a box with a Tag, since without one
// there is nothing to look up.
void FrmNovedades::txtfields_GotFocus(int i) {
    PasoOpcional([&] { CampoActual = txtfields(i); });
    PasoOpcional([&] { boton(QStringLiteral("Consultar"))->setEnabled(!CampoActual->property("Tag").toString().isEmpty()); });
    PasoOpcional([&] {
        if (i == kDetalle)
            detalle_->selectAll();
        else
            txtfields_[i]->selectAll();
    });
}

void FrmNovedades::txtfields_KeyDown(int i, int KeyCode) {
    // Enter in the detail memo neither validates nor moves on.
    if (KeyCode != kEnter || i == kDetalle) return;
    ValidaCampoNovedad(i);
    // ValidaCampoNovedad leaves its verdict in ErrorValidacion; a refused value keeps the user in
    // the same box.
    if (!ErrorValidacion) gCamposForm().NavegarCampos(KeyCode, txtfields(i));
}

void FrmNovedades::rechazar(int i, const QString& mensaje) {
    // Set first and outside the optional steps, so the refusal stands even if the message or the
    // focus change fails.
    ErrorValidacion = true;
    PasoOpcional([&] { Mensajes::MsgBox(mensaje, Estilo::vbCritical, QStringLiteral("Atención")); });
    PasoOpcional([&] { txtfields(i)->setFocus(); });
}

// Picks the check by the box's DataField, not its index. A box with no branch here passes
// unchecked.
void FrmNovedades::ValidaCampoNovedad(int i) {
    if (i == kDetalle || i < 0 || i >= txtfields_.size()) return;
    CajaTexto* c = txtfields_[i];
    const QString campo = c->DataField();
    const QString valor = c->text();
    // Cleared on each run, or an earlier refusal would go on blocking Enter after the value was
    // corrected.
    ErrorValidacion = false;
    const Conversor conversor;
    Recordset rs;

    if (es(campo, "Fecha")) {
        if (valor.trimmed().isEmpty())
            rechazar(i, QStringLiteral("Debe ingresar una fecha!!!"));
        else if (!vb::IsDate(valor))
            rechazar(i, QStringLiteral("Debe ingresar un formato de fecha válido!!!"));
    } else if (es(campo, "Cuenta")) {
        validarCuenta(i);
    } else if (es(campo, "IdTarea")) {
        // The old description goes before the lookup, so a blank or refused code never keeps the
        // previous task's name beside it.
        lblTarea->setText(QStringLiteral("..."));
        if (valor.trimmed().isEmpty()) return;
        // CHARINDEX gives 0 when the letter is absent, so a task without an N in HABILITARPARA is
        // refused as nonexistent even though its code is in the table.
        const QString condicion = QStringLiteral("IDTAREA = ") + literal(conversor.AjustarCodigo(valor, 4)) +
                                  QStringLiteral(" AND CHARINDEX('N',HABILITARPARA)>0");
        if (existe(QStringLiteral("V_TA_TAREAS"), QString(), QStringLiteral("IDTAREA"), rs, condicion))
            lblTarea->setText(conversor.SinNulo(rs.valor(QStringLiteral("Descripcion"))));
        else
            rechazar(i, QStringLiteral("La tarea ingresada es inexistente."));
    } else if (es(campo, "CodigoEstado")) {
        lblEstado->setText(QStringLiteral("..."));
        if (valor.trimmed().isEmpty()) return;
        if (existe(QStringLiteral("V_TA_STATUS"), conversor.AjustarCodigo(valor.trimmed(), 4), QStringLiteral("CodigoEstado"), rs))
            lblEstado->setText(conversor.SinNulo(rs.valor(QStringLiteral("Descripcion"))));
        else
            rechazar(i, QStringLiteral("El codigo de estado ingresado es inexistente."));
    } else if (es(campo, "CodigoMant")) {
        validarMantenimiento(i);
    }
}

// A blank account is accepted and resets the label and title; an unknown one resets them too, but
// is refused and returns before the alerts.
void FrmNovedades::validarCuenta(int i) {
    CajaTexto* c = txtfields_[i];
    if (!c->text().trimmed().isEmpty()) {
        QString codigo = c->text();
        Recordset rs;
        bool porOpcional = false;
        if (!ExisteCuenta(codigo, rs, true, porOpcional)) {
            LblCuenta->setText(QStringLiteral("..."));
            setWindowTitle(QStringLiteral("Novedades"));
            rechazar(i, QStringLiteral("La cuenta ingresada es inexistente."));
            return;
        }
        const QString nombre = Conversor().SinNulo(rs.valor(QStringLiteral("Descripcion")));
        LblCuenta->setText(nombre);
        // The box takes the code as it stands after the lookup, and the alerts below read it from
        // there.
        c->setText(codigo);
        setWindowTitle(nombre + QStringLiteral(" (Novedades)"));
        CajaTexto* equipo = caja(QStringLiteral("CodigoMant"));
        // Only an empty equipment box is filled from the account, so a code already typed is kept.
        if (ObligatorioMantenimiento && equipo->text().trimmed().isEmpty()) {
            const QString primero = gAccesoDatos().ObtenerCampo(QStringLiteral("v_ma_mantenimientos"), QString(),
                                                                QStringLiteral("codigo"), QStringLiteral("cuenta"), 8,
                                                                QStringLiteral("cuenta = ") + literal(codigo));
            // A failed query is raised here, before its result can reach the equipment box.
            LevantarErrorConexion();
            equipo->setText(primero.trimmed());
        }
    } else {
        LblCuenta->setText(QStringLiteral("..."));
        setWindowTitle(QStringLiteral("Novedades"));
    }
    MostrarAlertasCliente(c->text());
}

void FrmNovedades::validarMantenimiento(int i) {
    const QString codigo = txtfields_[i]->text();
    if (codigo.trimmed().isEmpty()) {
        // Blank equipment is an error only when ObligatorioMantenimiento is set; otherwise it
        // passes and the counters on screen are left alone.
        if (ObligatorioMantenimiento) rechazar(i, QStringLiteral("Debe ingresar el codigo de mantenimiento."));
        return;
    }
    Recordset rs;
    if (!existe(QStringLiteral("v_ma_mantenimientos"), codigo, QStringLiteral("Codigo"), rs)) {
        rechazar(i, QStringLiteral("El codigo de mantenimiento ingresado es inexistente."));
        return;
    }
    const QVariant suya = rs.valor(QStringLiteral("cuenta"));
    const QString cuentaEquipo = Conversor().SinNulo(suya);
    // Equipment with a null account goes with any customer. Otherwise the two codes must agree
    // apart from case and outer blanks: "ab1 " matches "AB1".
    if (!suya.isNull() &&
        cuentaEquipo.trimmed().compare(texto(QStringLiteral("Cuenta")).trimmed(), Qt::CaseInsensitive) != 0) {
        rechazar(i, QStringLiteral("El codigo de cliente asociado (") + cuentaEquipo +
                        QStringLiteral(") al mantenimiento es distinto al codigo de cliente ingresado!"));
        return;
    }
    // The counters shown must be this equipment's, or a save would write
    // another equipment's (or blank) values over them.
    if (equipoMostrado_.compare(codigo.trimmed(), Qt::CaseInsensitive) != 0) llenarEquipo(codigo, false);
}

// Opens the lookup named by the current box's Tag, writes the choice into that box and then
// validates it as if typed.
void FrmNovedades::ConsultarCampo() {
    auto* c = CampoActual;
    if (!c) return;
    const QString tag = c->property("Tag").toString().trimmed();
    if (tag.isEmpty()) return;
    // The memo is tested first because it is not a CajaTexto; a control that is not in the list
    // gives -1, and enlazada then stays null.
    const int i = c == detalle_ ? kDetalle : txtfields_.indexOf(static_cast<CajaTexto*>(c));
    auto* enlazada = i >= 0 && i != kDetalle ? txtfields_[i] : nullptr;
    Consultas& consultas = gConsultas();
    if (es(tag, "fecha")) {
        ElegirFecha();
        if (enlazada) enlazada->setText(gFechaElegida);
    } else if (es(tag, "Cuentas")) {
        consultas.setCampoRetorno(QStringLiteral("CODIGO"));
        consultas.MostrarConsulta(QStringLiteral("MA_CUENTAS"), nullptr, QString(), QString(),
                                  QStringLiteral(" TIPOVISTA ='CL' OR TIPOVISTA = 'PR'"));
        if (enlazada) enlazada->setText(consultas.ValorElegido());
    } else if (es(tag, "Tareas")) {
        consultas.setCampoRetorno(QStringLiteral("IDTAREA"));
        // The same N filter as in ValidaCampoNovedad, so the list offers only tasks that the check
        // will accept.
        consultas.MostrarConsulta(QStringLiteral("V_TA_TAREAS"), nullptr, QString(), QString(),
                                  QStringLiteral(" CHARINDEX('N',HABILITARPARA) > 0"));
        if (enlazada) enlazada->setText(consultas.ValorElegido().trimmed());
    } else if (es(tag, "Mantenimiento")) {
        QString sql = QStringLiteral("SELECT descripcion, codigo, matricula, serie, modelo FROM v_ma_mantenimientos");
        const QString cuentaElegida = texto(QStringLiteral("Cuenta")).trimmed();
        // With an account typed, only its equipment is listed, which avoids choosing one that
        // validarMantenimiento would refuse; with none, all equipment is listed.
        if (!cuentaElegida.isEmpty()) sql += QStringLiteral(" WHERE cuenta = ") + literal(cuentaElegida);
        sql += QStringLiteral(" ORDER BY descripcion");
        consultas.setCampoRetorno(QStringLiteral("Codigo"));
        consultas.MostrarConsulta(sql);
        if (enlazada) enlazada->setText(consultas.ValorElegido().trimmed());
    }
    // Setting the text does not itself run the checks here, so Enter is replayed to refresh
    // descriptions and move to the next box.
    txtfields_KeyDown(i, kEnter);
}
