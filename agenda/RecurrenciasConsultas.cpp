// The schedule window's lookups: the work-order list, the date dialog and the
// users to notify, by the Tag of the box; and the list of a recordset's custom fields.

#include "agenda/FrmQz_Recurrencias.h"
#include "agenda/IdComprobante.h"

#include "core/Globales.h"
#include "core/InstanciaConsultas.h"
#include "core/MensajeError.h"
#include "core/PasoOpcional.h"
#include "platform/Sistema.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/Consultas.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/FlexGrid.h"

// Works on the box in IndiceCampo, which txtfields_GotFocus and txtfields_MouseDown keep up to
// date. The Tag is compared trimmed and in upper case, so " fecha " selects the date dialog. An
// empty Tag does nothing, and a Tag that matches no branch only sets the two options on the
// Consultas object.
void FrmQz_Recurrencias::ConsultarCampoOT() {
    CajaTexto* c = txtfields_[IndiceCampo];
    const QString tag = c->Tag().trimmed().toUpper();
    if (tag.isEmpty()) return;
    Consultas& consultas = gConsultas();
    consultas.setOpcionConsultas(true);
    consultas.setArchivoConsultas(gConversor().ConBarra(gSistema().CarpetaPrograma()) + QStringLiteral("CONSULTAS.QVX"));
    // Copied before a dialog opens: a focus change runs txtfields_GotFocus, which rewrites
    // IndiceCampo, and the Enter sent afterwards must reach the box the lookup began on.
    const int indice = IndiceCampo;
    if (tag == QLatin1String("FECHA")) {
        c->setText(gConversor().ElegirFecha());
        // 13 is Enter, so the chosen date is validated and the cursor moves on just as if the user
        // had typed it.
        txtfields_KeyDown(indice, 13, 0);
    } else if (tag == QLatin1String("TA_USUARIOS")) {
        PasoOpcional([&] { consultas.setSeleccionMultiple(true); });
        PasoOpcional([&] { consultas.setCampoRetorno(QStringLiteral("NOMBRE")); });
        QStringList coleccion;
        PasoOpcional([&] {
            consultas.MostrarConsulta(QStringLiteral("SELECT NOMBRE,SISTEMA  FROM TA_USUARIOS WHERE SISTEMA = '") +
                                          QStringLiteral("TQ512HZ") + QStringLiteral("' ORDER BY NOMBRE "),
                                      &coleccion, QString(), QString(), QString(), QString(), 0);
        });
        PasoOpcional([&] {
            for (const QString& nombre : consultas.FilasElegidas()) {
                // Chosen names are added to what the box already holds, with the separator only
                // between names: "ANA" plus the picks LUIS and EVA gives "ANA;LUIS;EVA", and an
                // empty box gets no leading semicolon.
                if (!c->text().isEmpty()) c->setText(c->text() + QLatin1Char(';'));
                c->setText(c->text() + nombre);
            }
        });
        PasoOpcional([&] { txtfields_KeyDown(indice, 13, 0); });
    } else if (tag == QLatin1String("COMPROBANTES")) {
        consultas.setCampoRetorno(QStringLiteral("Idcomprobante"));
        consultas.MostrarConsulta(QStringLiteral("select Fecha,idcomprobante,Nombre,comentarios,CodigoMant from v_mv_cpte "
                                                 "where not codigomant  is null and anulada = 0 "),
                                  nullptr, QString(), QString(), QString(), QString(), 0);
        const QString elegido = consultas.ValorElegido().trimmed();
        // With nothing chosen the three boxes keep their contents.
        if (!elegido.isEmpty()) {
            const PartesComprobante p = PartirIdComprobante(elegido);
            caja(QStringLiteral("SUCURSAL"))->setText(p.sucursal);
            caja(QStringLiteral("NUMERO"))->setText(p.numero);
            caja(QStringLiteral("LETRA"))->setText(p.letra);
        }
        // The Enter goes to the LETRA box, found by name, whichever box started the lookup. It
        // comes after all three parts are set, so the validation sees the whole number.
        txtfields_KeyDown(gCamposForm().BuscarIndiceCampo(QStringLiteral("LETRA"), txtfields_), 13, 0);
    }
}

// Lists the fields whose names begin with P_, in either case, one grid row each. Every grid step
// runs through paso, and a Salir answer ends the method there with the rows filled so far left in
// place.
void FrmQz_Recurrencias::AsignarPersonalizados(FlexGrid* MSFlexGrid1, const Recordset& Lrcs) {
    const QString rutina = QStringLiteral("AsignarPersonalizados");
    // True means carry on: whatever PasoMostrarError answers other than Salir lets the next step
    // run.
    const auto paso = [&](const std::function<void()>& accion) { return PasoMostrarError(rutina, accion) != FinPaso::Salir; };
    if (!paso([&] {
            // Going down to one row drops the rows of an earlier call and leaves row 0 for the
            // headings.
            MSFlexGrid1->setRows(1);
            MSFlexGrid1->setTextMatrix(0, 0, QStringLiteral("Campo"));
            MSFlexGrid1->setTextMatrix(0, 1, QStringLiteral("Valor"));
        }))
        return;
    // Without a current record the field names are still listed, but no value is read and the
    // second column stays blank.
    const bool enRegistro = !Lrcs.BOF() && !Lrcs.EOF();
    for (int i = 0; i < Lrcs.FieldCount(); ++i) {
        const Campo campo = Lrcs.Fields(i);
        if (!campo.Name().startsWith(QLatin1String("P_"), Qt::CaseInsensitive)) continue;
        if (!paso([&] {
                const int fila = MSFlexGrid1->Rows();
                MSFlexGrid1->setRows(fila + 1);
                // mid(2) cuts the prefix, so P_Color is shown as Color.
                MSFlexGrid1->setTextMatrix(fila, 0, campo.Name().mid(2).trimmed());
                if (enRegistro) MSFlexGrid1->setTextMatrix(fila, 1, gConversor().SinNulo(campo.Value()).trimmed());
            }))
            return;
    }
    if (!paso([&] {
            MSFlexGrid1->setColWidth(0, 2000);
            MSFlexGrid1->setColWidth(1, 4000);
        }))
        return;
    paso([&] {
        // The heading can be fixed only when a row follows it, because the grid needs at least one
        // row that is not fixed. That is why this waits until the rows have been added.
        if (MSFlexGrid1->Rows() > 1) MSFlexGrid1->setFixedRows(1);
    });
}
