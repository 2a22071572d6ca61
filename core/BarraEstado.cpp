/*
 * Fills the labels of a status bar from the connection, the cash-box table and the program
 * version. The message is replaced on every call, while the rest is loaded only as long as the
 * SERVER label has no text. That label therefore doubles as the "already loaded" mark, and the
 * first load may also set gCaja and add a cash-box row.
 */
#include "core/BarraEstado.h"

#include "core/Globales.h"
#include "core/PasoOpcional.h"
#include "core/Recorte.h"
#include "platform/Sistema.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/Conversor.h"
#include "platform/vb.h"

#include <QLabel>
#include <QStatusBar>

namespace {
QLabel* panel(QStatusBar& barra, const QString& clave) {
    for (QLabel* l : barra.findChildren<QLabel*>()) {
        if (l->objectName().compare(clave, Qt::CaseInsensitive) == 0) return l;
    }
    return nullptr;
}

void mostrar(QStatusBar& barra, const QString& clave, const QString& texto, bool conTip) {
    if (QLabel* l = panel(barra, clave)) {
        l->setText(texto);
        if (conTip) l->setToolTip(texto);
    }
}

}  // namespace

void CargarBarraEstado(QStatusBar& barra, const QString& mensaje) {
    mostrar(barra, QStringLiteral("MENSAJE"), mensaje, false);
    // Once SERVER has text, a later change of cash box or connection is not shown. A bar without
    // that label goes through the whole load each time.
    if (QLabel* servidor = panel(barra, QStringLiteral("SERVER")); servidor && !servidor->text().isEmpty()) return;

    AccesoDatos& acceso = gAccesoDatos();
    mostrar(barra, QStringLiteral("SERVER"), QStringLiteral("Srv: ") + acceso.NombreServidor(), true);
    mostrar(barra, QStringLiteral("USUARIO"), QStringLiteral("Uid: ") + acceso.NombreUsuario(), true);
    mostrar(barra, QStringLiteral("BASEDEDATOS"), QStringLiteral("Db: ") + acceso.NombreBase(), true);

    if (gCaja.isEmpty()) gCaja = QStringLiteral("1");
    // Cash-box codes are stored right-aligned in four characters ("   1").
    const QString codigo = gConversor().AjustarCodigo(SinBlancos(gCaja), 4);
    PasoOpcional([&] {
        const QString descripcion = acceso.ObtenerCampo(QStringLiteral("@Admin_V_TA_Cajas"), codigo,
                                                        QStringLiteral("Descripcion"), QStringLiteral("IdCajas"));
        // A description that is not blank ends the step. Otherwise box "1" is inserted with the
        // code "   1" and the description "CAJA 1".
        if (!SinBlancos(descripcion).isEmpty()) return;
        acceso.EjecutarComando(QStringLiteral("INSERT INTO @Admin_V_TA_Cajas (IDCAJAS, DESCRIPCION) VALUES (") +
                               acceso.ValorSQL(codigo, QStringLiteral("'")) + QStringLiteral(", ") +
                               acceso.ValorSQL(QStringLiteral("CAJA ") + SinBlancos(gCaja), QStringLiteral("'")) +
                               u')');
    });
    PasoOpcional([&] {
        // Runs after the step that may add the row. The query is evaluated before the label is
        // touched, so an error in it leaves the old text standing.
        mostrar(barra, QStringLiteral("CAJA"),
                gCaja + u' ' +
                    acceso.ObtenerCampo(QStringLiteral("V_TA_Cajas"), codigo, QStringLiteral("Descripcion"),
                                        QStringLiteral("IdCajas")),
                true);
    });
    mostrar(barra, QStringLiteral("VERSION"), QStringLiteral("V.") + gSistema().Version(), false);
}
