// The filter boxes of both tabs of the main window: their validation on
// Enter and their F5 lookups.

#include "core/Alertas.h"
#include "core/ExisteCuenta.h"
#include "core/FechaElegida.h"
#include "core/Globales.h"
#include "core/InstanciaConsultas.h"
#include "core/MensajeError.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/CamposForm.h"
#include "platform/ui/Consultas.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/Mensajes.h"
#include "platform/vb.h"
#include "tracking/FrmSeguimiento.h"
#include "tracking/LecturaClave.h"

#include <QDate>
#include <QLabel>

namespace {

const QString kTitulo = QStringLiteral("Aviso al operador!!!");
constexpr int kEnter = 13;

// The swatch's colour from a Windows colour value (red in the low byte);
// white for an empty value.
void pintar(QLabel* muestra, const QString& valor) {
    // White is also what an empty or blank value leaves, so painting with QString() resets the
    // swatch.
    QColor color(Qt::white);
    if (!valor.trimmed().isEmpty()) {
        // Each component is one byte of the number. For example 33023 is 0x0080FF: the low byte
        // gives red 255, the next green 128 and the third blue 0, an orange.
        const quint32 v = quint32(gConversor().ANumero(valor));
        color = QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
    }
    QPalette p = muestra->palette();
    p.setColor(QPalette::Window, color);
    muestra->setPalette(p);
}

}  // namespace

// Boxes are matched by pointer, not by name. A widget that is not in txtFieldsNov gives -1, which
// callers must check before using it as an index.
int FrmSeguimiento::indiceCaja(const QWidget* caja) const {
    for (int i = 0; i < txtFieldsNov.size(); ++i) {
        if (txtFieldsNov[i] == caja) return i;
    }
    return -1;
}

// CampoActual is what ConsultarCampoSeguimiento reads to know which box F5 applies to, so it has
// to be set before any lookup.
void FrmSeguimiento::txtFieldsNov_GotFocus(int Index) {
    CampoActual = txtFieldsNov[Index];
    txtFieldsNov[Index]->selectAll();
}

void FrmSeguimiento::txtFieldsNov_KeyPress(int Index, int& KeyAscii) {
    gCamposForm().FiltrarTecla(txtFieldsNov[Index], KeyAscii);
}

void FrmSeguimiento::txtFieldsNov_KeyDown(int Index, int KeyCode, int) {
    if (KeyCode != kEnter) return;
    // Validation finishes before the flag is read: a rejected value leaves ErrorValidacion true
    // and the focus stays where it is.
    Campo_Valida(txtFieldsNov[Index]);
    if (!ErrorValidacion) gCamposForm().NavegarCampos(KeyCode, txtFieldsNov[Index]);
}

void FrmSeguimiento::Campo_Valida(QWidget* control) {
    // A control that is not a filter box returns before ErrorValidacion is cleared, so the flag
    // keeps the result of the last box validated.
    if (!control || !control->objectName().startsWith(QLatin1String("txtFieldsNov"), Qt::CaseInsensitive)) return;
    const int indice = indiceCaja(control);
    if (indice < 0) return;
    CajaTexto* caja = txtFieldsNov[indice];
    // Cleared first because validar only reports bad values, through rechazar; a value that passes
    // leaves the flag untouched.
    ErrorValidacion = false;
    // A failure of the database shows the error dialog; the box then counts as
    // not validated, so the focus stays in it.
    if (PasoMostrarError(QStringLiteral("Campo_Valida"), [&] { validar(caja); }) != FinPaso::Hecho)
        ErrorValidacion = true;
}

// Returns nothing, so validar can reject and leave in one statement. A rejection still ends the
// step normally, and the flag alone tells Campo_Valida's callers that the value was refused.
void FrmSeguimiento::rechazar(const QString& mensaje) {
    Mensajes::MsgBox(mensaje, Estilo::vbCritical, kTitulo);
    ErrorValidacion = true;
}

// Picks the check by the box's DataField, lower-cased once so the literals below must be in lower
// case. A field with no branch here is accepted as it is. Database errors are not caught here:
// they reach the step in Campo_Valida.
void FrmSeguimiento::validar(CajaTexto* caja) {
    const QString texto = caja->text().trimmed();
    const QString campo = caja->DataField().toLower();
    const QString hoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    Recordset rs;

    if (campo == QLatin1String("fechadesde") || campo == QLatin1String("fechahasta")) {
        // An empty date, from or to, becomes today's and is accepted at once; the format and order
        // checks below apply to typed dates.
        if (texto.isEmpty()) {
            caja->setText(hoy);
            return;
        }
        if (!vb::IsDate(texto)) return rechazar(QStringLiteral("Debe Ingresar un formato de fecha válido"));
        if (campo == QLatin1String("fechahasta")) {
            // The order can only be checked against a from-date that is a date.
            const int i = gCamposForm().BuscarIndiceCampo(QStringLiteral("FechaDesde"), txtFieldsNov);
            // The index is negative when there is no from-date box; the empty text then stands in
            // for it instead of indexing the list. Equal dates pass, since only a strictly later
            // from-date is refused.
            const QString desde = i < 0 ? QString() : txtFieldsNov[i]->text().trimmed();
            if (vb::IsDate(desde) && vb::CDate(desde) > vb::CDate(texto))
                return rechazar(QStringLiteral("La fecha hasta no puede ser menor a la fecha desde"));
        }
    } else if (campo == QLatin1String("cuenta") || campo == QLatin1String("cuentasn")) {
        // Both account boxes follow the same steps and differ only in the label that shows the
        // description.
        QLabel* etiqueta = campo == QLatin1String("cuenta") ? LblCuenta : Label11;
        // The lookup works on this copy, and the copy, not the typed text, goes back to the box
        // and on to the alerts.
        QString codigo = texto;
        if (!texto.isEmpty()) {
            bool porOpcional = false;
            if (!ExisteCuenta(codigo, rs, true, porOpcional)) {
                etiqueta->setText(QStringLiteral("..."));
                return rechazar(QStringLiteral("La cuenta ingresada es inexistente."));
            }
            etiqueta->setText(rs.valor("Descripcion").toString());
            caja->setText(codigo);
        } else {
            etiqueta->setText(QStringLiteral("..."));
        }
        // Reached with a found account or with an empty box, when the code is empty; a rejected
        // account has already returned.
        MostrarAlertasCliente(codigo);
    } else if (campo == QLatin1String("idtarea")) {
        // Reset before the lookup, so that an empty, unknown or unreadable code does not leave the
        // previous task's description on show. The branches below do the same with their labels.
        lblTarea->setText(QStringLiteral("..."));
        if (texto.isEmpty()) return;
        const QString tarea = gConversor().AjustarCodigo(texto, 4);
        // CHARINDEX gives the position of the N, or 0 without one: "AN" gives 2 and passes, "AB"
        // gives 0 and does not. The F5 list of tasks has the same filter, so a task it leaves out
        // is also refused when typed. Both must change together.
        const QString condicion = QStringLiteral(" IDTAREA = ") + gAccesoDatos().ValorSQL(tarea, QStringLiteral("'")) +
                                  QStringLiteral(" AND CHARINDEX('N',HABILITARPARA)>0");
        if (!ExisteLeido(QStringLiteral("V_TA_TAREAS"), tarea, QStringLiteral("IDTAREA"), rs, condicion))
            return rechazar(QStringLiteral("La tarea ingresada es inexistente."));
        lblTarea->setText(rs.valor("Descripcion").toString());
    } else if (campo == QLatin1String("mantenimienton")) {
        Label10->setText(QStringLiteral("..."));
        if (texto.isEmpty()) return;
        if (!ExisteLeido(QStringLiteral("V_MA_MANTENIMIENTOS"), gConversor().AjustarCodigo(texto, 25),
                    QStringLiteral("Codigo"), rs))
            return rechazar(QStringLiteral("El codigo ingresado es inexistente."));
        Label10->setText(gConversor().SinNulo(rs.valor("Descripcion")));
    } else if (campo == QLatin1String("idclasificacion")) {
        Label15->setText(QStringLiteral("..."));
        // The swatch goes back to white along with the label, so no colour outlives its
        // classification.
        pintar(LblColorCla, QString());
        if (texto.isEmpty()) return;
        if (!ExisteLeido(QStringLiteral("TA_CLASIFICACIONES"), texto, QStringLiteral("CODIGO"), rs))
            return rechazar(QStringLiteral("La clasificacion ingresada es inexistente."));
        pintar(LblColorCla, gConversor().SinNulo(rs.valor("Color")));
        Label15->setText(gConversor().SinNulo(rs.valor("Descripcion")));
    } else if (campo == QLatin1String("idaceite")) {
        Label16->setText(QStringLiteral("..."));
        if (texto.isEmpty()) return;
        if (!ExisteLeido(QStringLiteral("V_TA_TIPOACEITES"), texto, QStringLiteral("CODIGO"), rs))
            return rechazar(QStringLiteral("El Codigo ingresado es inexistente."));
        Label16->setText(gConversor().SinNulo(rs.valor("Descripcion")));
    }
}

// Opens the list that the current box's tag names, puts the chosen value in the box and then
// treats it as if Enter had been pressed, so a picked value passes the same checks as a typed one.
// A box without a tag has no lookup.
void FrmSeguimiento::ConsultarCampoSeguimiento() {
    CajaTexto* caja = CampoActual;
    if (!caja || caja->Tag().trimmed().isEmpty()) return;
    const int indice = indiceCaja(caja);
    const QString tag = caja->Tag().trimmed().toLower();
    // Each list: its source, its filter, the column it returns, and whether
    // the value is trimmed before it goes into the box.
    struct Lista {
        const char* tag;
        const char* origen;
        const char* filtro;
        const char* retorno;
        bool recortar;
    };
    // The box's tag is lower-cased before the comparison, so the tags here must be in lower case
    // to match. They must also differ from each other, as the loop below does not stop at the
    // first match.
    static const Lista listas[] = {
        {"v_ta_tipoaceites", "select Descripcion,  codigo FROM  V_TA_TIPOACEITES order by codigo", "", "Codigo", true},
        {"cuentas", "MA_CUENTAS", " TIPOVISTA ='CL' OR TIPOVISTA = 'PR'", "CODIGO", false},
        {"tareas", "V_TA_TAREAS", " CHARINDEX('N',HABILITARPARA) > 0", "IDTAREA", true},
        {"v_ma_mantenimientos", "v_ma_mantenimientos", "", "Codigo", true},
        {"ta_clasificaciones", "select Descripcion,  codigo FROM  TA_CLASIFICACIONES order by codigo", "", "Codigo",
         true},
    };
    const FinPaso fin = PasoMostrarError(QStringLiteral("ConsultarCampoSeguimiento"), [&] {
        if (tag == QLatin1String("fecha")) {
            const QString elegida = ElegirFecha();
            // A choice that is not a date empties the box; in a from or to box the validation that
            // follows then fills in today's date.
            caja->setText(vb::IsDate(elegida) ? vb::CDate(elegida).toString(QStringLiteral("dd/MM/yyyy")) : QString());
            return;
        }
        for (const Lista& l : listas) {
            if (tag != QLatin1String(l.tag)) continue;
            Consultas& consultas = gConsultas();
            // The return column is set before the list opens and the value is read right after it,
            // because the Consultas object is shared and other lookups set it up anew.
            consultas.setCampoRetorno(QString::fromLatin1(l.retorno));
            consultas.MostrarConsulta(QString::fromLatin1(l.origen), nullptr, QString(), QString(),
                                      QString::fromLatin1(l.filtro));
            const QString valor = consultas.ValorElegido();
            caja->setText(l.recortar ? valor.trimmed() : valor);
        }
    });
    // Any ending but Salir validates the box, also when the tag matched no list and nothing was
    // chosen.
    if (fin != FinPaso::Salir) txtFieldsNov_KeyDown(indice, kEnter, 0);
}
