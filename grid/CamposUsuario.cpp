// The per-user column row: the user's chosen select list, kept in one row of
// TA_CONFIG_FORM per program, launch parameters and database user.

#include "grid/CamposUsuario.h"
#include "grid/DescubrirCampos.h"

#include "core/Globales.h"
#include "core/Inicio.h"
#include "grid/MotorGrilla.h"
#include "platform/Sistema.h"
#include "platform/db/AccesoDatos.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Conversor.h"
#include "platform/vb.h"

#include <QRegularExpression>

namespace {

struct ClaveFila {
    QString formulario, usuario, nombre;
};

ClaveFila claveFila() {
    const Conversor& c = gConversor();
    return {FormularioDeLaFila(gSistema().NombrePrograma(), LineaDeComandos()),
            c.Recortar(gAccesoDatos().NombreUsuario(), 50), c.Recortar(QStringLiteral("@QVDBGRID"), 50)};
}

QString literal(const QString& texto) { return gAccesoDatos().ValorSQL(texto, QStringLiteral("'")); }

QString condicion(const ClaveFila& k) {
    return QStringLiteral(" WHERE FORMULARIO = ") + literal(k.formulario) + QStringLiteral(" AND USUARIO = ") +
           literal(k.usuario) + QStringLiteral(" AND NOMBRE = ") + literal(k.nombre);
}

}  // namespace

QString FormularioDeLaFila(const QString& programa, const QString& lineaDeComandos) {
    static const QRegularExpression clave(QStringLiteral("@Password[^;]*;?"), QRegularExpression::CaseInsensitiveOption);
    return gConversor().Recortar(programa + QString(lineaDeComandos).remove(clave), 100);
}

void MotorGrilla::LeerCampos() {
    Recordset rs;
    try {
        acceso().AbrirConsulta(QStringLiteral("SELECT * FROM TA_CONFIG_FORM") + condicion(claveFila()), rs, 0, 1);
        if (!rs.BOF()) {
            e_.CamposSel = gConversor().SinNulo(rs.valor(QStringLiteral("VALOR"))).replace('|', ',');
            // The row is shared by every grid of the run: a choice made in a grid
            // whose statement has other columns is no choice here (all columns).
            // Before any field discovery there is nothing to check it against.
            const QString clave = e_.PrimaryKey.isEmpty() ? QStringLiteral("ID") : e_.PrimaryKey;
            if (!e_.ColumnasConsulta.isEmpty() && !EleccionPosible(e_.CamposSel, e_.ColumnasConsulta + QStringList{clave}))
                e_.CamposSel.clear();
        }
    } catch (const vb::ErrorVB&) {
        // An unreadable row shows every column (or keeps the list, as the options say).
        if (opciones_.leerCamposFallidoVacia) e_.CamposSel.clear();
    }
    acceso().CerrarRecordset(rs);
}

void MotorGrilla::GrabaCampos() {
    const ClaveFila k = claveFila();
    const Conversor& c = gConversor();
    QString valor = e_.CamposSel;
    valor.replace(',', '|').remove(' ');
    // One transaction: a row that cannot be written leaves the previous one.
    // Errors stay in the connection's collection unreported.
    const bool grabada = acceso().EjecutarComando(
        QStringLiteral("BEGIN TRANSACTION\rDELETE FROM TA_CONFIG_FORM") + condicion(k) +
        QStringLiteral("\rINSERT INTO TA_CONFIG_FORM (FORMULARIO, USUARIO, TIPOOBJETO, NOMBRE, PROPIEDAD, DATAFIELD, VALOR) "
                       "VALUES (") +
        literal(k.formulario) + QStringLiteral(", ") + literal(k.usuario) + QStringLiteral(", ") +
        literal(c.Recortar(QStringLiteral("@QvDbGrid"), 50)) + QStringLiteral(", ") + literal(k.nombre) +
        QStringLiteral(", ") + literal(c.Recortar(QStringLiteral("CamposSel"), 50)) + QStringLiteral(", ") +
        literal(c.Recortar(QStringLiteral("@QvDbGrid"), 50)) + QStringLiteral(", ") + literal(valor) + QStringLiteral(")"));
    if (grabada) {
        acceso().EjecutarComando(QStringLiteral("COMMIT TRANSACTION"));
        return;
    }
    const Errores fallo = acceso().Conex().Errors();
    acceso().EjecutarComando(QStringLiteral("ROLLBACK TRANSACTION"));
    acceso().Conex().Errors() = fallo;
}
