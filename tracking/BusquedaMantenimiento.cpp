#include "tracking/BusquedaMantenimiento.h"

#include "core/Globales.h"
#include "core/MensajeError.h"
#include "core/Transaccion.h"
#include "grid/QvDbGrid.h"
#include "platform/db/AccesoDatos.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Mensajes.h"
#include "tracking/AvisoProgreso.h"
#include "tracking/LecturaClave.h"
#include "tracking/V_MA_MANT.h"

#include <QElapsedTimer>
#include <QHash>
#include <QScopeGuard>
#include <utility>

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
// The log says what is stored: a batch's entries are written once it has
// committed, and a batch that is not stored leaves none. When the engine ends
// the transaction on its own (a trigger's rollback, a deadlock victim), the
// batch's equipment are calculated again one at a time, without a batch, so
// that each one's own error is logged and shown as it would be alone; a COMMIT
// that fails is logged and shown, and its equipment go the same way.
class Lote final : public LoteCalculo {
public:
    struct Equipo {
        QString codigo, tipo;
    };

    Lote() { FijarLoteCalculo(this); }
    ~Lote() override {
        FijarLoteCalculo(nullptr);
        // Only an error that leaves the recalculation altogether gets here
        // with a batch open: nothing of it is logged, so nothing of it stays.
        if (abierto_) gAccesoDatos().EjecutarComando(QStringLiteral("ROLLBACK TRANSACTION"));
    }
    Lote(const Lote&) = delete;
    Lote& operator=(const Lote&) = delete;

    // Calculates one equipment inside the open batch (opened when none is).
    void calcular(const Equipo& e) {
        if (!abierto_) {
            // No batch to be had: the equipment's writes report their own errors.
            if (!gAccesoDatos().EjecutarComando(QStringLiteral("BEGIN TRANSACTION"))) return calcularSolo(e);
            abierto_ = true;
            reloj_.start();
        }
        equipos_.append(e);
        try {
            CalcularProximoMantenimiento(e.codigo, e.tipo, true, QString(), QString(), QString());
        } catch (...) {
            confirmar();
            throw;
        }
        if (perdido_) abandonar();
    }
    // Calculates one equipment with no batch: each write is its own commit.
    void calcularSolo(const Equipo& e) {
        FijarLoteCalculo(nullptr);
        const auto devolver = qScopeGuard([this] { FijarLoteCalculo(this); });
        CalcularProximoMantenimiento(e.codigo, e.tipo, true, QString(), QString(), QString());
    }
    void equipoTerminado() {
        if (abierto_ && reloj_.elapsed() >= 1000) confirmar();
    }
    void confirmar() {
        if (!abierto_) return;
        abierto_ = false;
        AccesoDatos& ad = gAccesoDatos();
        if (ad.EjecutarComando(QStringLiteral("COMMIT TRANSACTION"))) {
            const QStringList entradas = std::exchange(entradas_, {});
            equipos_.clear();
            for (const QString& entrada : entradas) GrabarLogMantenimiento(entrada);
            return;
        }
        const QString error = ad.Conex().Errors().Count() > 0 ? ad.Conex().Errors().Item(0).Description : QString();
        if (TransaccionAbierta()) ad.EjecutarComando(QStringLiteral("ROLLBACK TRANSACTION"));
        abandonar();
        GrabarLogMantenimiento(QStringLiteral("ERROR : ") + error);
        Mensajes::MsgBox(error, Estilo::vbCritical, QStringLiteral("Error al Actualizar Ultimo MP"));
    }
    // The equipment of batches that were not stored, to calculate again one at a time.
    QVector<Equipo> tomarRepetidos() { return std::exchange(repetir_, {}); }

    void antesDeAviso() override { confirmar(); }
    void registrar(const QString& entrada) override { entradas_.append(entrada); }
    bool perdido() override {
        if (abierto_ && !perdido_ && !TransaccionAbierta()) perdido_ = true;
        return perdido_;
    }

private:
    // The batch is gone: its entries with it, its equipment to do again.
    void abandonar() {
        abierto_ = false;
        perdido_ = false;
        entradas_.clear();
        repetir_ += std::exchange(equipos_, {});
    }

    bool abierto_ = false;
    bool perdido_ = false;
    QElapsedTimer reloj_;
    QVector<Equipo> equipos_;  // of the open batch
    QStringList entradas_;     // the open batch's log entries
    QVector<Equipo> repetir_;
};

// Calculates again, one at a time, the equipment of the batches that were not
// stored. Returns Salir when the user left.
FinPaso repetirSinLote(Lote& lote, AvisoProgreso& aviso) {
    for (const Lote::Equipo& e : lote.tomarRepetidos()) {
        const FinPaso fin = aviso.paso(QString(), [&] { lote.calcularSolo(e); });
        if (fin == FinPaso::Salir) return fin;
    }
    return FinPaso::Hecho;
}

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
        const Lote::Equipo equipo{gConversor().SinNulo(rs.valor("CODIGO")).trimmed(),
                                  gConversor().SinNulo(rs.valor("TUltMantenimiento")).trimmed()};
        const FinPaso fin = aviso.paso(QString(), [&] {
            aviso.mostrarPronto(QStringLiteral("Cargando"), equipo.codigo, QString());
            if (!equipo.codigo.isEmpty()) lote.calcular(equipo);
        });
        if (fin == FinPaso::Salir || repetirSinLote(lote, aviso) == FinPaso::Salir) return FinPaso::Salir;
        lote.equipoTerminado();
    }
    const FinPaso fin = aviso.paso(QString(), [&] { lote.confirmar(); });
    if (fin == FinPaso::Salir) return fin;
    return repetirSinLote(lote, aviso);
}
