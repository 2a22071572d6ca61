#include "tracking/BusquedaMantenimiento.h"

#include "core/Globales.h"
#include "core/MensajeError.h"
#include "grid/QvDbGrid.h"
#include "platform/db/AccesoDatos.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/FlexGrid.h"
#include "tracking/AvisoProgreso.h"
#include "tracking/LecturaClave.h"
#include "tracking/V_MA_MANT.h"

#include <QElapsedTimer>
#include <QHash>

namespace {

// Windows colour values (red in the low byte), as the legend labels show them.
constexpr long kColorReparacion = 0x80FF;
constexpr long kColorKtr = 0xFF8080;
constexpr long kColorAbono = 0xFFFF00;

QString literal(const QString& valor) { return gAccesoDatos().ValorSQL(valor, QStringLiteral("'")); }

// The recalculation's writes, grouped: one transaction holds the equipment
// calculated in about a second instead of each write being its own commit (on
// a disk, one flush each). A commit writes every page its batch changed, and
// the next services' index spreads even a short batch over most of its pages,
// so fewer, longer batches write far less. A batch always ends between two
// equipment, and it is committed before any box shows (the calculation's own,
// or the error dialog), so no transaction waits on a user; what was calculated
// before a failure is kept, as it would be without the batches.
class Lote {
public:
    Lote() { FijarAntesDeAviso([this] { confirmar(); }); }
    ~Lote() {
        FijarAntesDeAviso({});
        confirmar();
    }
    Lote(const Lote&) = delete;
    Lote& operator=(const Lote&) = delete;

    void abrir() {
        if (abierto_) return;
        abierto_ = gAccesoDatos().EjecutarComando(QStringLiteral("BEGIN TRANSACTION"));
        reloj_.start();
    }
    void equipoTerminado() {
        if (reloj_.isValid() && reloj_.elapsed() >= 1000) confirmar();
    }
    void confirmar() {
        if (!abierto_) return;
        abierto_ = false;
        gAccesoDatos().EjecutarComando(QStringLiteral("COMMIT TRANSACTION"));
    }

private:
    bool abierto_ = false;
    QElapsedTimer reloj_;
};

}  // namespace

QString ClausulaMantenimientos(const FiltrosMantenimiento& f) {
    QString w = QStringLiteral(" WHERE FHSUSPENDIDO IS NULL AND UsoDiario>0 ");
    if (!f.cuenta.isEmpty()) w += QStringLiteral(" AND CUENTA = ") + literal(f.cuenta) + QStringLiteral(" ");
    if (!f.codigo.isEmpty())
        w += QStringLiteral(" AND CODIGO = ") + literal(gConversor().AjustarCodigo(f.codigo, 25)) + QStringLiteral(" ");
    if (!f.clasificacion.isEmpty())
        w += QStringLiteral(" AND IdClasificacion = ") + literal(gConversor().AjustarCodigo(f.clasificacion, 4)) +
             QStringLiteral(" ");
    if (!f.aceite.isEmpty()) w += QStringLiteral(" AND LTRIM(RTRIM(Aceite)) = ") + literal(f.aceite) + QStringLiteral(" ");
    // The to-date covers its whole day: a next service with a time on it is listed.
    w += QStringLiteral(" AND ( ProximoMp1>=") + literal(f.desde) + QStringLiteral(" AND Proximomp1<=") +
         literal(f.hasta + QStringLiteral(" 23:59:59")) + QStringLiteral(") ");
    if (!f.tipo.isEmpty()) w += QStringLiteral("AND TipoMP1=") + literal(f.tipo) + QStringLiteral(" ");
    return w;
}

QString SentenciaMantenimientos(const FiltrosMantenimiento& f) {
    return QStringLiteral("SELECT Clasificacion,NombreCuenta,Localidad,UsoDiario,Codigo as NroEquipo,Matricula,"
                          "Descripcion,Modelo,TipoAceite,HsActuales,FhUltimoMantenimiento,TUltMantenimiento,"
                          "ProximoMp1,TipoMP1,OTReparacion,Ubicacion,Localidad,Cuenta FROM VT_MANTENIMIENTOS_PRO ") +
           ClausulaMantenimientos(f) + QStringLiteral(" ORDER BY CODIGO");
}

void CargarEquipos(QvDbGrid& grilla, const QString& sql) {
    grilla.setConString(gAccesoDatos().CadenaConexion());
    grilla.setPrimaryKey(QStringLiteral("CODIGO"));
    grilla.setPageSize(5000);
    grilla.setSQL(sql);
    grilla.pColorIntercalado = true;
    grilla.setColumnas(true);
    grilla.LoadQvDBGrid();
}

int ColumnaPorEncabezado(const FlexGrid& grilla, const QString& campo) {
    const QString buscado = campo.trimmed();
    for (int c = 1; c < grilla.Cols(); ++c) {
        if (grilla.TextMatrix(0, c).trimmed().compare(buscado, Qt::CaseInsensitive) == 0) return c;
    }
    return 0;
}

FinPaso ColorearMantenimientos(FlexGrid& grilla, AvisoProgreso& aviso) {
    const int cClasificacion = ColumnaPorEncabezado(grilla, QStringLiteral("Clasificacion"));
    const int cReparacion = ColumnaPorEncabezado(grilla, QStringLiteral("OTReparacion"));
    const int cTipo = ColumnaPorEncabezado(grilla, QStringLiteral("TipoMP1"));
    const int cMatricula = ColumnaPorEncabezado(grilla, QStringLiteral("Matricula"));
    const int cDescripcion = ColumnaPorEncabezado(grilla, QStringLiteral("Descripcion"));
    // One read per classification of the page, not one per row.
    QHash<QString, long> colores;

    const auto pintar = [&grilla](int fila, int columna, long color) {
        grilla.setRow(fila);
        grilla.setCol(columna);
        grilla.setCellBackColor(color);
    };
    for (int fila = 1; fila < grilla.Rows(); ++fila) {
        const auto texto = [&](int columna) {
            return columna > 0 ? grilla.TextMatrix(fila, columna).trimmed() : QString();
        };
        const FinPaso fin = aviso.paso(QString(), [&] {
            const QString clase = texto(cClasificacion);
            if (!clase.isEmpty()) {
                aviso.mostrarPronto(QStringLiteral("Buscando en Clasificaciones"), QStringLiteral("Clasificacion"), clase);
                auto color = colores.constFind(clase);
                if (color == colores.constEnd()) {
                    const QString valor = CampoLeido(QStringLiteral("TA_CLASIFICACIONES"), clase,
                                                     QStringLiteral("Color"), QStringLiteral("Descripcion"));
                    color = colores.insert(clase, long(gConversor().ANumero(valor)));
                }
                if (*color > 0) pintar(fila, cClasificacion, *color);
            }
            if (!texto(cReparacion).isEmpty()) {
                aviso.mostrarPronto(QStringLiteral("Buscando en Reparacion"), QStringLiteral("Reparacion"), texto(cTipo));
                for (int c = 1; c < grilla.Cols(); ++c) {
                    if (c != cClasificacion) pintar(fila, c, kColorReparacion);
                }
            }
            const QString matricula = texto(cMatricula);
            if (matricula.contains(QLatin1String("KTR"), Qt::CaseInsensitive)) {
                aviso.mostrarPronto(QStringLiteral("Buscando Matricula KTR"), QStringLiteral("Matricula KTR"), matricula);
                pintar(fila, cMatricula, kColorKtr);
            }
            const QString descripcion = texto(cDescripcion);
            if (descripcion.contains(QLatin1String("ABONO"), Qt::CaseInsensitive)) {
                aviso.mostrarPronto(QStringLiteral("Buscando Abonos"), QStringLiteral("Abonos"), descripcion);
                pintar(fila, cDescripcion, kColorAbono);
            }
        });
        if (fin == FinPaso::Salir) return fin;
    }
    return FinPaso::Hecho;
}

FinPaso RecalcularMantenimientos(const QString& codigo) {
    AvisoProgreso aviso(QStringLiteral("Calculando Mantenimientos"));
    // Only the two columns the loop uses: the rows of every equipment, not
    // every column of them, stay in memory while it runs.
    QString sql = QStringLiteral("Select CODIGO, TUltMantenimiento from V_MA_MANTENIMIENTOS ");
    if (!codigo.isEmpty()) sql += QStringLiteral(" WHERE LTRIM(CODIGO)=") + literal(codigo);
    Recordset rs;
    const FinPaso lectura = aviso.paso(QString(), [&] {
        aviso.mostrar(QString(), QString(), QString());
        gAccesoDatos().AbrirConsulta(sql, rs, 0, 1);
    });
    if (lectura != FinPaso::Hecho) return lectura;
    Lote lote;
    for (; !rs.EOF(); rs.MoveNext()) {
        const QString equipo = gConversor().SinNulo(rs.valor("CODIGO")).trimmed();
        const QString tipo = gConversor().SinNulo(rs.valor("TUltMantenimiento")).trimmed();
        const FinPaso fin = aviso.paso(QString(), [&] {
            aviso.mostrarPronto(QStringLiteral("Cargando"), equipo, QString());
            if (equipo.isEmpty()) return;
            lote.abrir();
            try {
                CalcularProximoMantenimiento(equipo, tipo, true, QString(), QString(), QString());
            } catch (...) {
                lote.confirmar();
                throw;
            }
        });
        if (fin == FinPaso::Salir) return fin;
        lote.equipoTerminado();
    }
    return FinPaso::Hecho;
}
