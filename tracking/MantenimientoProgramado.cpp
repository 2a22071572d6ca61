// The programmed-maintenance rule analysis of the main window: one equipment
// against the rules of one maintenance program, for a window of dates.
// Hours and intervals compare as numbers and dates as dates.

#include "core/Globales.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/Mensajes.h"
#include "platform/vb.h"
#include "tracking/FrmSeguimiento.h"

#include <QDate>

namespace {

double numero(const QString& texto) { return gConversor().ANumero(texto); }

// One equipment's row as trimmed texts, with Null as "". An empty hsActuales also stands for an
// equipment that was not found, and the analysis stops on it.
struct DatosEquipo {
    QString hsActuales, ultimo, descripcion, cuenta, nombreCuenta, modelo, aceite, clasificacion, localidad;
};

DatosEquipo leerEquipo(const QString& codigo) {
    Recordset rs;
    gAccesoDatos().AbrirConsulta(
        QStringLiteral("SELECT HsActuales, FhUltimoMantenimiento, Descripcion, cuenta, NombreCuenta, Modelo, Aceite, "
                       "Clasificacion, Localidad FROM VT_MANTENIMIENTOS_PRO WHERE CODIGO = ?"),
        {gConversor().AjustarCodigo(codigo, 25)}, rs);
    DatosEquipo d;
    if (rs.EOF()) return d;
    // The pointers follow the order of the SELECT's columns, since values are taken by position. A
    // column added or moved there must be added or moved here, and the loop's 9 with it.
    QString* campos[] = {&d.hsActuales, &d.ultimo, &d.descripcion, &d.cuenta, &d.nombreCuenta,
                         &d.modelo,     &d.aceite, &d.clasificacion, &d.localidad};
    for (int i = 0; i < 9; ++i) *campos[i] = gConversor().SinNulo(rs.valor(i)).trimmed();
    return d;
}

// The last service plus the hour counter as days, as text.
QString proyectar(const DatosEquipo& d) {
    // With 240 hours and a last service on 01/03/2024, HorasaDias gives 10 and the result is
    // 11/03/2024. The last service must not be empty: both calls are reached only after that has
    // been checked.
    return vb::TextoFecha(vb::DateAdd(QStringLiteral("d"), numero(FrmSeguimiento::HorasaDias(d.hsActuales)),
                                      vb::CDate(d.ultimo)));
}

}  // namespace

void FrmSeguimiento::AnalizarMantenimientoProgramado(const QString& Equipo, const QString& idMantenimiento,
                                                     const QString& FhDesde, const QString& FhHasta) {
    if (idMantenimiento.isEmpty()) return;
    const DatosEquipo d = leerEquipo(Equipo);
    if (d.hsActuales.isEmpty()) return;

    Recordset reglas;
    gAccesoDatos().AbrirConsulta(QStringLiteral("SELECT HsDesde, HsHasta, CadaHs, CadaMes, Mantenimiento FROM "
                                                "MA_PROGRAMACION_MANTENIMIENTO WHERE LTRIM(RTRIM(Codigo)) = ? AND "
                                                "ACTIVO = 1 ORDER BY SECUENCIA"),
                                 {idMantenimiento.trimmed()}, reglas);
    bool aplica = false;
    QString proximo, mantenimiento;
    // Rules are tried in SECUENCIA order and the first that applies ends the search. MoveNext
    // still runs after the match, so the rule's Mantenimiento has to be copied inside the loop.
    for (; !aplica && !reglas.EOF(); reglas.MoveNext()) {
        const auto valor = [&](const char* campo) { return gConversor().SinNulo(reglas.valor(campo)); };
        const QString desde = valor("HsDesde"), hasta = valor("HsHasta"), cadaHs = valor("CadaHs"),
                      cadaMes = valor("CadaMes");
        bool porHoras = false;
        // A rule with both hour limits is judged by that range alone, and its intervals are not
        // looked at. With one limit or none it is judged by its intervals, and a rule that has
        // neither never applies.
        if (!desde.isEmpty() && !hasta.isEmpty()) {
            if (!EntraEnRangoHoras(desde, hasta, d.hsActuales)) continue;
            // Without a last service there is nothing to project from: the hour range is enough,
            // the date window is not tested and proximo stays empty in the inserted row.
            if (d.ultimo.isEmpty()) {
                aplica = true;
            } else {
                proximo = proyectar(d);
                aplica = EntraEnRangoFecha(FhDesde, FhHasta, proximo);
            }
        } else if (!cadaHs.isEmpty() || !cadaMes.isEmpty()) {
            // Gives false for an empty last service, which is what lets proyectar convert it on
            // the next line.
            if (!EntraEnRangoCada(d.hsActuales, d.ultimo, cadaHs, cadaMes, porHoras)) continue;
            proximo = proyectar(d);
            aplica = EntraEnRangoFecha(FhDesde, FhHasta, proximo);
        }
        if (aplica) mantenimiento = valor("Mantenimiento");
    }
    if (!aplica) return;

    AccesoDatos& ad = gAccesoDatos();
    // These 17 values match the INSERT's column list one by one. The empty ones hold the places of
    // PROXIMOMP2, PROXIMOMP3, ANTEULTIMO_MP and ULTIMO_MP, so removing one would shift the rest
    // into wrong columns.
    const QStringList valores = {d.cuenta,        d.nombreCuenta, d.localidad,        d.modelo,     Equipo.trimmed(),
                                 d.hsActuales,    proximo,        QString(),          QString(),    d.aceite,
                                 d.clasificacion, d.ultimo,       QString(),          QString(),    d.descripcion,
                                 gUsuarioLogeado, mantenimiento};
    QStringList literales;
    for (const QString& v : valores) literales << ad.ValorSQL(v, QStringLiteral("'"));
    ad.EjecutarComando(
        QStringLiteral("INSERT INTO AUX_RECURRENCIAS_MANTENIMIENTO (CLIENTE, RAZON_SOCIAL, ZONA, MODELO_EQUIPO, "
                       "CODIGO_EQUIPO, HsACTUALES, PROXIMOMP1, PROXIMOMP2, PROXIMOMP3, ACEITE, CLASIFICACION, "
                       "FHULTIMOMP, ANTEULTIMO_MP, ULTIMO_MP, Descripcion_Equipo, Usuario, MantenimientoEjecutar) "
                       "VALUES (") +
        literales.join(QStringLiteral(", ")) + QStringLiteral(")"));
    if (ad.Conex().Errors().Count() > 0)
        Mensajes::MsgBox(ad.Conex().Errors().Item(0).Description, Estilo::vbOKOnly, QStringLiteral("Orvalis"));
}

// Both limits belong to the range: from 250 to 500, a counter of 500 enters and 501 does not. Any
// empty text gives false.
bool FrmSeguimiento::EntraEnRangoHoras(const QString& HsDesde, const QString& HsHasta, const QString& HsActuales) {
    if (HsDesde.isEmpty() || HsHasta.isEmpty() || HsActuales.isEmpty()) return false;
    const double horas = numero(HsActuales);
    return horas >= numero(HsDesde) && horas <= numero(HsHasta);
}

// The time measured is what has passed on the calendar since the last service, up to today at
// midnight. HsActuales only has to be present; its number is not compared. When the result is
// false, CumpleHoras keeps the value it came with.
bool FrmSeguimiento::EntraEnRangoCada(const QString& HsActuales, const QString& FhUltMp, const QString& CadaHs,
                                      const QString& CadaMes, bool& CumpleHoras) {
    if ((CadaHs.isEmpty() && CadaMes.isEmpty()) || FhUltMp.isEmpty() || HsActuales.isEmpty()) return false;
    const QDateTime ultimo = vb::CDate(FhUltMp);
    const QDateTime hoy(QDate::currentDate(), QTime(0, 0));
    // From 01/03 at 00:00 to 11/03 there are 240 hours, so a CadaHs of 200 is met. Hours are
    // tested before months, so CumpleHoras is true when both intervals are met.
    if (!CadaHs.isEmpty() && vb::DateDiff(QStringLiteral("h"), ultimo, hoy) >= numero(CadaHs)) {
        CumpleHoras = true;
        return true;
    }
    if (!CadaMes.isEmpty() && vb::DateDiff(QStringLiteral("m"), ultimo, hoy) >= numero(CadaMes)) {
        CumpleHoras = false;
        return true;
    }
    return false;
}

// Takes 24 counter hours as one day and rounds to a whole number: 12000 gives "500" and 100 gives
// "4".
QString FrmSeguimiento::HorasaDias(const QString& Horas) {
    return QString::number(qint64(vb::Round(numero(Horas) / 24.0)));
}

// Both ends of the window count as inside, and an empty text in any of the three gives false.
bool FrmSeguimiento::EntraEnRangoFecha(const QString& FhDesde, const QString& FhHasta, const QString& FhActual) {
    if (FhDesde.isEmpty() || FhHasta.isEmpty() || FhActual.isEmpty()) return false;
    // Only three dates compare as dates; anything else as texts, without failing.
    if (!vb::IsDate(FhDesde) || !vb::IsDate(FhHasta) || !vb::IsDate(FhActual)) {
        return FhActual.compare(FhDesde, Qt::CaseInsensitive) >= 0 &&
               FhActual.compare(FhHasta, Qt::CaseInsensitive) <= 0;
    }
    const QDateTime fecha = vb::CDate(FhActual);
    // A to-date without a time covers its whole day.
    QDateTime hasta = vb::CDate(FhHasta);
    // A to-date of 31/03/2024 becomes 31/03/2024 23:59:59.999, so a date at 15:30 on that day
    // still enters.
    if (hasta.time() == QTime(0, 0)) hasta = hasta.addDays(1).addMSecs(-1);
    return fecha >= vb::CDate(FhDesde) && fecha <= hasta;
}
