// The equipment lists of the main window: equipment with a high hour counter
// and no integral repair (also the start-up warning), and equipment with one
// maintenance date in the current year.

#include "core/Globales.h"
#include "platform/db/AccesoDatos.h"
#include "platform/db/Recordset.h"
#include "platform/db/TextoSql.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/Mensajes.h"
#include "platform/vb.h"
#include "tracking/AvisoProgreso.h"
#include "tracking/FrmEquiposSinRep.h"
#include "tracking/FrmSeguimiento.h"

#include <QDate>
#include <QLabel>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

const QString kSinRepIntegral = QStringLiteral("Equipos sin Reparación Integral");

QString texto(const Recordset& rs, const char* campo) { return gConversor().SinNulo(rs.valor(campo)).trimmed(); }

// The date part of a date text, or a null date.
QDate dia(const QString& fecha) {
    return fecha.isEmpty() || !vb::IsDate(fecha) ? QDate() : vb::CDate(fecha).date();
}

bool antes(const QByteArray& a, const QByteArray& b) {
    return textosql::comparar(std::string_view(a.constData(), size_t(a.size())),
                              std::string_view(b.constData(), size_t(b.size()))) < 0;
}

// The equipment codes (leading blanks dropped) of the work orders of an
// integral repair (branch 0005, letter E), read once for the whole list and
// sorted as the database compares texts: no case, no trailing blanks.
std::vector<QByteArray> reparacionesIntegrales() {
    Recordset rs;
    gAccesoDatos().AbrirConsulta(QStringLiteral("SELECT DISTINCT LTRIM(CODIGOMANT) AS Codigo FROM V_MV_CPTE WHERE "
                                                "TC='OT' AND SUBSTRING(IDCOMPROBANTE,1,4)='0005' AND "
                                                "SUBSTRING(IDCOMPROBANTE,13,1)='E' AND CODIGOMANT IS NOT NULL"),
                                 rs, 0, 1);
    std::vector<QByteArray> codigos;
    for (; !rs.EOF(); rs.MoveNext()) codigos.push_back(rs.valor("Codigo").toString().toUtf8());
    std::sort(codigos.begin(), codigos.end(), antes);
    return codigos;
}

bool contiene(const std::vector<QByteArray>& codigos, const QString& codigo) {
    const QByteArray buscado = codigo.toUtf8();
    const auto hallado = std::lower_bound(codigos.begin(), codigos.end(), buscado, antes);
    return hallado != codigos.end() && !antes(buscado, *hallado);
}

}  // namespace

void FrmSeguimiento::EquiposSinRepInt(QString& mensaje) {
    AvisoProgreso aviso(QStringLiteral("Cargando"));
    QString lista;
    Recordset rs;
    if (aviso.paso(QString(), [&] {
            aviso.mostrar(QString(), QString(), QString());
            gAccesoDatos().AbrirConsulta(QStringLiteral("SELECT * FROM VT_MANTENIMIENTOS_PRO WHERE (REPARACION=0 OR "
                                                        "REPARACION IS NULL) AND HsActuales>=120000"),
                                         rs, 0, 1);
        }) == FinPaso::Salir)
        return;
    // Read by the first candidate's step, so that a failing read is answered
    // for that candidate and tried again for the next one.
    std::optional<std::vector<QByteArray>> integrales;
    QVector<FrmEquiposSinRep::FilaEquipo> filas;
    for (; !rs.EOF(); rs.MoveNext()) {
        const QString codigo = texto(rs, "Codigo");
        const FinPaso fin = aviso.paso(QString(), [&] {
            aviso.mostrarPronto(QStringLiteral("Cargando"), codigo, QString());
            if (!integrales) integrales = reparacionesIntegrales();
            if (contiene(*integrales, codigo)) return;
            lista += (lista.isEmpty() ? QString() : QStringLiteral(",")) + codigo;
            filas.append({codigo, texto(rs, "Descripcion"), texto(rs, "cuenta"), texto(rs, "HsActuales"),
                          texto(rs, "idclasificacion")});
        });
        if (fin == FinPaso::Salir) {
            // The rows found before leaving stay in the window.
            frmEquiposSinRep().CargaListEquipos(filas);
            return;
        }
    }
    frmEquiposSinRep().CargaListEquipos(filas);
    aviso.cerrar();
    mensaje = lista;
}

void FrmSeguimiento::mostrarSinRepIntegral() {
    FrmEquiposSinRep& lista = frmEquiposSinRep();
    lista.Label1->setText(kSinRepIntegral);
    lista.setWindowTitle(kSinRepIntegral);
    lista.show();
}

void FrmSeguimiento::AvisoInicial() {
    QString lista;
    EquiposSinRepInt(lista);
    if (lista.isEmpty()) return;
    if (Mensajes::MsgBox(QStringLiteral("Hay equipos con más de 12000Hs o más de 24000Hs sin haber realizado ninguna "
                                        "reparación integral.\r\n¿Desea verlos ahora?"),
                         Estilo::vbYesNo + Estilo::vbInformation,
                         QStringLiteral("Equipos sin reparación")) == Respuesta::vbYes)
        mostrarSinRepIntegral();
}

void FrmSeguimiento::VerEquiposAnual() {
    FrmEquiposSinRep& ventana = frmEquiposSinRep();
    ventana.BorrarGrid();
    AvisoProgreso aviso(QStringLiteral("Cargando"));
    const int anio = QDate::currentDate().year();
    const QString desde = QStringLiteral("01/01/%1").arg(anio);
    // The year's last day counts whole, a service with a time on it included.
    const QString hasta = QStringLiteral("31/12/%1 23:59:59").arg(anio);
    QString sql = QStringLiteral("SELECT * FROM VT_MANTENIMIENTOS_PRO WHERE ");
    const char* columnas[] = {"ProximoMP1", "ProximoMP2", "ProximoMP3", "FhUltimoMantenimiento"};
    for (int i = 0; i < 4; ++i) {
        sql += QStringLiteral("%1(%2>='%3' AND %2<='%4')")
                   .arg(i == 0 ? QString() : QStringLiteral(" OR "), QString::fromLatin1(columnas[i]), desde, hasta);
    }
    Recordset rs;
    if (aviso.paso(QString(), [&] {
            aviso.mostrar(QString(), QString(), QString());
            gAccesoDatos().AbrirConsulta(sql, rs, 0, 1);
        }) == FinPaso::Salir)
        return;
    QVector<FrmEquiposSinRep::FilaEquipo> filas;
    for (; !rs.EOF(); rs.MoveNext()) {
        const QString codigo = texto(rs, "Codigo");
        const FinPaso fin = aviso.paso(QString(), [&] {
            aviso.mostrarPronto(QStringLiteral("Cargando"), codigo, QString());
            const QString fechas[] = {texto(rs, "FhUltimoMantenimiento"), texto(rs, "ProximoMP1"),
                                      texto(rs, "ProximoMP2"), texto(rs, "ProximoMP3")};
            int enElAnio = 0;
            for (const QString& f : fechas) enElAnio += dia(f).year() == anio ? 1 : 0;
            if (enElAnio >= 2) return;
            filas.append({codigo, texto(rs, "Descripcion"), texto(rs, "cuenta"), texto(rs, "HsActuales"),
                          texto(rs, "idclasificacion"), fechas[0], fechas[1], fechas[2], fechas[3]});
        });
        if (fin == FinPaso::Salir) {
            ventana.CargarAnual(filas);
            return;
        }
    }
    ventana.CargarAnual(filas);
    aviso.cerrar();
    if (filas.isEmpty()) return;
    ventana.Label1->setText(QStringLiteral("Equipos actualmente con un mantenimiento anual"));
    ventana.setWindowTitle(QStringLiteral("Equipos Actualmente con un mantenimiento anual"));
    ventana.show();
}
