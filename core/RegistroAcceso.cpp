/*
 * Keeps the access log: it writes a row when a program starts and stamps the exit time on that row
 * later. The entry resolves the program's name through the alias table, looks up the user's menu
 * task, builds an INSERT through the shared field list and runs it as a batch. The new row's id
 * goes to gIdAcceso, which the exit update uses to find the row, so the entry must be registered
 * first.
 */
#include "core/RegistroAcceso.h"

#include "core/Globales.h"
#include "core/PasoOpcional.h"
#include "core/Recorte.h"
#include "core/Sellos.h"
#include "core/Sentencias.h"
#include "platform/Sistema.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/Mensajes.h"
#include "platform/vb.h"

#include <QGuiApplication>

namespace {
bool igual(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The name of the user's first menu task whose program holds `proceso`; ""
// when there is none or the lookup fails.
QString tareaDelMenu(const QString& proceso) {
    AccesoDatos& acceso = gAccesoDatos();
    const QString sql =
        QStringLiteral("SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave, TA_MENU.Nombre "
                       "FROM TA_TAREAS with(nolock) INNER JOIN TA_MENU ON TA_TAREAS.TAREA = TA_MENU.Clave "
                       "WHERE TA_TAREAS.USUARIO = ") +
        acceso.ValorSQL(gUsuarioLogeado, QStringLiteral("'")) + QStringLiteral(" AND TA_MENU.Proceso LIKE ") +
        acceso.ValorSQL(u'%' + proceso + u'%', QStringLiteral("'"));
    Recordset rs;
    try {
        acceso.AbrirConsulta(sql, rs, 0, 1);
    } catch (const vb::ErrorVB&) {
        return QString();
    }
    // The name is read before the recordset is closed. A row with a null Nombre still counts as
    // found and skips the fallback names below.
    const QString tarea = rs.EOF() ? QString() : gConversor().SinNulo(rs.valor(QStringLiteral("Nombre")));
    const bool hallada = !rs.EOF();
    acceso.CerrarRecordset(rs);
    if (hallada) return tarea;
    // No task row: the suite's main menu, and its supervisors, still get a name.
    const QString programa = gSistema().NombrePrograma();
    if (igual(programa, QStringLiteral("TQ512HZ"))) return QStringLiteral("Menu Principal");
    if (igual(acceso.NombreUsuario(), acceso.NombreBase()) ||
        igual(acceso.NombreUsuario(), QStringLiteral("SUPERVISOR QUORVEL MC")))
        return programa;
    return QString();
}
}  // namespace

const QVector<AliasAcceso>& AliasAccesoSuite() {
    // Built once, on the first call, and shared by later ones; callers get a reference to it.
    static const QVector<AliasAcceso> alias = {
        {QStringLiteral("CFGConsQVX"), AliasAcceso::Tipo::SinConsulta, QString()},
    };
    return alias;
}

void RegistrarAcceso(const QString& proceso, const QVector<AliasAcceso>& alias) {
    QString nombre = proceso.isEmpty() ? gSistema().NombrePrograma() : proceso;
    // If the user's name cannot be read, gUsuarioLogeado keeps its earlier value and the entry
    // goes on with it.
    PasoOpcional([] { gUsuarioLogeado = gAccesoDatos().NombreUsuario(); });
    bool consultar = true;
    for (const AliasAcceso& a : alias) {
        if (!igual(a.programa, nombre)) continue;
        if (a.tipo == AliasAcceso::Tipo::SinFila) return;
        if (a.tipo == AliasAcceso::Tipo::Renombrar) nombre = a.nombreMenu;
        // Only a renamed program still looks up its task, now under the menu's name; SinConsulta
        // leaves the task empty. The loop stops at the first match, so a new name is not compared
        // with the table again.
        consultar = a.tipo == AliasAcceso::Tipo::Renombrar;
        break;
    }
    const QString tarea = consultar ? tareaDelMenu(nombre) : QString();

    // The blank element adds nothing to the batch, because GActualizarDatoScript skips blank
    // sentences.
    QStringList sentencias{QStringLiteral(" ")};
    PasoOpcional([&] {
        const QString q = QStringLiteral("'");
        // The true here empties the shared field list, so this call must come first; the later
        // ones append to it.
        AgregarCampo(QStringLiteral("Maquina"), SinBlancos(gSistema().NombrePC()).toUpper(), q, true);
        AgregarCampo(QStringLiteral("Usuario"), SinBlancos(gUsuarioLogeado).toUpper(), q, false);
        AgregarCampo(QStringLiteral("Formulario"), SinBlancos(nombre).toUpper(), q, false);
        AgregarCampo(QStringLiteral("Tarea"), SinBlancos(tarea).toUpper(), q, false);
        AgregarCampo(QStringLiteral("Ingreso"), SelloAhora(), q, false);
        AgregarCampo(QStringLiteral("NombreUsuario"), QString(gUsuarioLogeado), q, false);
        // Passing false for conservarCampos empties the shared list once the INSERT is built.
        ArmarSentencia(gCamposValores, sentencias, QStringLiteral("Control_Acceso"), false, QString(), false);
    });
    bool fallo = true;
    PasoOpcional([&] {
        long nativo = 0;
        QString script, mensaje;
        GActualizarDatoScript(sentencias, fallo, nativo, false, false, script, mensaje, true);
    });
    if (fallo) return;
    PasoOpcional([] {
        Recordset rs;
        // The identity the insert just took on this connection.
        gAccesoDatos().AbrirConsulta(QStringLiteral("SELECT SCOPE_IDENTITY() AS Id"), rs, 0, 1);
        // An empty result or a null identity leaves gIdAcceso unchanged.
        if (!rs.EOF() && !rs.Fields(0).EsNulo()) gIdAcceso = vb::CLng(rs.valor(0).toDouble());
    });
}

void RegistrarEgreso() {
    // The EGRESO IS NULL condition keeps the first exit time: a second call finds no matching row
    // and changes nothing. The stamp has the same shape as the entry's, such as "05/03/24 14:07".
    const QString sql = QStringLiteral("UPDATE CONTROL_ACCESO ") + QStringLiteral(" SET EGRESO = '") +
                        FormatearSello(QDateTime::currentDateTime(), FmtFecha() + u' ' + FmtHora()) + u'\'' +
                        QStringLiteral(" WHERE EGRESO IS NULL AND ") + QStringLiteral(" ID = ") +
                        QString::number(gIdAcceso);
    AccesoDatos& acceso = gAccesoDatos();
    if (acceso.EjecutarComando(sql)) return;
    const Errores& errores = acceso.Conex().Errors();
    Mensajes::MsgBox(errores.Count() ? errores.Item(0).Description : QString(), Estilo::vbOKOnly,
                     QGuiApplication::applicationDisplayName());
}
