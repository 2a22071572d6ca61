// The equipment lists of the main window: equipment with a high hour counter
// and no integral repair (also the start-up warning), and equipment with one
// maintenance date in the current year.

#include "tracking/ListasEquipos.h"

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
#include "tracking/TextosCompartidos.h"

#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

const QString kSinRepIntegral = QStringLiteral("Equipos sin Reparación Integral");

// A list's row from the first columns both lists read: code (already read),
// description, account, hours and classification.
FrmEquiposSinRep::FilaEquipo filaDe(const Recordset& rs, const QString& codigo) {
    FrmEquiposSinRep::FilaEquipo fila;
    fila.Equipo = codigo;
    fila.Desc = TextoDeCampo(rs, 1);
    fila.Cta = TextoDeCampo(rs, 2);
    fila.Hs = TextoDeCampo(rs, 3);
    fila.IdClas = TextoDeCampo(rs, 4);
    return fila;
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
            // Only the columns the list shows: the view's other joins are not read.
            // Read as the rows are taken: each value made only when it is used.
            gAccesoDatos().AbrirConsultaAdelante(QStringLiteral("SELECT Codigo, Descripcion, Cuenta, HsActuales, "
                                                                "IdClasificacion FROM VT_MANTENIMIENTOS_PRO WHERE "
                                                                "(REPARACION=0 OR REPARACION IS NULL) AND "
                                                                "HsActuales>=120000"),
                                                 rs);
        }) == FinPaso::Salir)
        return;
    // Read by the first candidate's step, so that a failing read is answered
    // for that candidate and tried again for the next one.
    std::optional<std::vector<QByteArray>> integrales;
    QVector<FrmEquiposSinRep::FilaEquipo> filas;
    // The rows found before leaving stay in the window.
    const auto dejar = [&] { frmEquiposSinRep().CargaListEquipos(filas); };
    // A row that cannot be read ends the list there: the rows before it stay.
    const auto siguiente = [&] { rs.MoveNext(); };
    while (!rs.EOF()) {
        const QString codigo = TextoDeCampo(rs, 0);
        const FinPaso fin = aviso.paso(QString(), [&] {
            aviso.mostrarPronto(QStringLiteral("Cargando"), codigo, QString());
            if (!integrales) integrales = reparacionesIntegrales();
            if (contiene(*integrales, codigo)) return;
            lista += (lista.isEmpty() ? QString() : QStringLiteral(",")) + codigo;
            filas.append(filaDe(rs, codigo));
        });
        if (fin == FinPaso::Salir || aviso.paso(QString(), std::cref(siguiente)) == FinPaso::Salir) return dejar();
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

bool DeTexto(const Columna& columna) {
    using namespace TipoAdo;
    for (int tipo : {adChar, adWChar, adVarChar, adVarWChar, adLongVarChar, adLongVarWChar}) {
        if (columna.tipo == tipo) return true;
    }
    return false;
}

QString TextoDeCampo(const QVariant& valor) { return gConversor().SinNulo(valor).trimmed(); }

QString TextoDeCampo(const Recordset& rs, int columna) {
    const std::optional<QByteArrayView> bytes = rs.textoFuente(columna);
    if (!bytes || !DeTexto(rs.columnas().at(columna))) return TextoDeCampo(rs.valor(columna));
    // Only ASCII blanks are trimmed from the bytes; a text that then begins
    // or ends outside ASCII (a blank of another kind, maybe) goes the long way.
    const auto blanco = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    QByteArrayView t = *bytes;
    while (!t.isEmpty() && blanco(t.front())) t = t.sliced(1);
    while (!t.isEmpty() && blanco(t.back())) t.chop(1);
    if (!t.isEmpty() && (uchar(t.front()) >= 0x80 || uchar(t.back()) >= 0x80)) return TextoDeCampo(rs.valor(columna));
    return QString::fromUtf8(t);
}

QDate DiaDeCampo(const QVariant& valor) {
    switch (valor.typeId()) {
    case QMetaType::QDateTime: return valor.toDateTime().date();
    case QMetaType::QDate: return valor.toDate();
    default: {
        const QString fecha = TextoDeCampo(valor);
        return fecha.isEmpty() ? QDate() : vb::LeerFecha(fecha).date();
    }
    }
}

void FrmSeguimiento::VerEquiposAnual() {
    FrmEquiposSinRep& ventana = frmEquiposSinRep();
    ventana.BorrarGrid();
    AvisoProgreso aviso(QStringLiteral("Cargando"));
    const int anio = QDate::currentDate().year();
    const QString desde = QStringLiteral("01/01/%1").arg(anio);
    // The year's last day counts whole, a service with a time on it included.
    const QString hasta = QStringLiteral("31/12/%1 23:59:59").arg(anio);
    // Only the columns the list shows: the view's other joins are not read.
    QString sql = QStringLiteral("SELECT Codigo, Descripcion, Cuenta, HsActuales, IdClasificacion, "
                                 "FhUltimoMantenimiento, ProximoMP1, ProximoMP2, ProximoMP3 FROM "
                                 "VT_MANTENIMIENTOS_PRO WHERE ");
    const char* columnas[] = {"ProximoMP1", "ProximoMP2", "ProximoMP3", "FhUltimoMantenimiento"};
    for (int i = 0; i < 4; ++i) {
        sql += QStringLiteral("%1(%2>='%3' AND %2<='%4')")
                   .arg(i == 0 ? QString() : QStringLiteral(" OR "), QString::fromLatin1(columnas[i]), desde, hasta);
    }
    Recordset rs;
    if (aviso.paso(QString(), [&] {
            aviso.mostrar(QString(), QString(), QString());
            // Read as the rows go into the grid: the list's rows are never
            // all held twice.
            gAccesoDatos().AbrirConsultaAdelante(sql, rs);
        }) == FinPaso::Salir)
        return;
    int escritas = 0;
    {
        // Not counted first: the load grows as the rows come.
        FrmEquiposSinRep::CargaAnual carga(ventana);
        // Column 5 on: the last service, then the three next ones, as the list shows them.
        const int fechaPrimera = 5;
        // Kinds of equipment, classifications and dates repeat; accounts and
        // hours repeat too little for a table of them to cost less than a
        // text per row. A table for each column.
        TextosCompartidos descripciones, clases, fechas[4];
        QString codigo;
        FrmEquiposSinRep::FilaEquipo fila;
        // The steps, made once: a step of its own for every row, without
        // building the step's closure again each time.
        const auto leerFila = [&] {
            aviso.mostrarPronto(QStringLiteral("Cargando"), codigo, QString());
            // Each column's own table: the four answers stay valid together.
            const TextosCompartidos::Fecha* dias[4];
            std::array<bool, 4> enElAnio{};
            for (int i = 0; i < 4; ++i) {
                dias[i] = &fechas[i].fecha(rs, fechaPrimera + i);
                enElAnio[i] = dias[i]->anio == anio;
            }
            if (std::count(enElAnio.begin(), enElAnio.end(), true) >= 2) return;
            fila.Equipo = codigo;
            fila.Desc = descripciones.texto(rs, 1);
            fila.Cta = TextoDeCampo(rs, 2);
            fila.Hs = TextoDeCampo(rs, 3);
            fila.IdClas = clases.texto(rs, 4);
            fila.FhUltMant = dias[0]->texto;
            fila.Prox1 = dias[1]->texto;
            fila.Prox2 = dias[2]->texto;
            fila.Prox3 = dias[3]->texto;
            fila.enElAnio = enElAnio;
            carga.agregar(fila);
        };
        // A row that cannot be read ends the list there: the rows before it stay.
        const auto siguiente = [&] { rs.MoveNext(); };
        while (!rs.EOF()) {
            codigo = TextoDeCampo(rs, 0);
            if (aviso.paso(QString(), std::cref(leerFila)) == FinPaso::Salir) return;
            if (aviso.paso(QString(), std::cref(siguiente)) == FinPaso::Salir) return;
        }
        escritas = carga.escritas();
    }
    aviso.cerrar();
    if (escritas == 0) return;
    ventana.Label1->setText(QStringLiteral("Equipos actualmente con un mantenimiento anual"));
    ventana.setWindowTitle(QStringLiteral("Equipos Actualmente con un mantenimiento anual"));
    ventana.show();
}
