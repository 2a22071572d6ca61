#include "grid/MotorGrilla.h"

#include "core/Globales.h"
#include "core/MensajeError.h"
#include "grid/ConteoFilas.h"
#include "grid/DescubrirCampos.h"
#include "grid/SentenciasGrilla.h"
#include "platform/db/PalabrasSql.h"
#include "platform/Bombeo.h"
#include "platform/db/AccesoDatos.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ModeloFlexGrid.h"
#include "platform/vb.h"

#include <optional>

namespace {

// Runs the steps of a routine whose failures go to the error box: false when
// the user chose to leave the routine.
class Pasos {
public:
    explicit Pasos(const QString& rutina) : rutina_(rutina) {}
    bool operator()(const std::function<void()>& paso) const { return PasoVigilado(rutina_, paso) != FinPaso::Salir; }

private:
    QString rutina_;
};

// A state of the controls for as long as it lives, undone however the
// routine ends (unless the control went with it): the hourglass while rows
// are counted; the inner grid left unpainted while a page is put in (each
// step of the progress bar repaints the window, and the grid would be
// painted again at each one).
class Mientras {
public:
    Mientras(ControlesGrilla& controles, std::shared_ptr<bool> vivo, void (ControlesGrilla::*cambio)(bool), bool valor)
        : controles_(controles), vivo_(std::move(vivo)), cambio_(cambio), valor_(valor) {
        (controles_.*cambio_)(valor_);
    }
    ~Mientras() {
        if (*vivo_) (controles_.*cambio_)(!valor_);
    }
    Mientras(const Mientras&) = delete;
    Mientras& operator=(const Mientras&) = delete;

private:
    ControlesGrilla& controles_;
    std::shared_ptr<bool> vivo_;
    void (ControlesGrilla::*cambio_)(bool);
    bool valor_;
};

// Pages of a count: the list "1".."n". The rows of a page and the pages are
// counted in 16 bits: beyond 32767 the list ends with an overflow, keeping the
// pages listed until then.
QStringList listaDePaginas(qint32 total, qint32 tamano, bool& desborda) {
    desborda = false;
    if (total <= 0) return {};
    const bool paginaDesborda = (tamano <= 0 || tamano > 32767) && total > 32767;
    const qint64 paginas = tamano >= 1 ? (qint64(total) + tamano - 1) / tamano : 1;
    desborda = paginaDesborda || paginas > 32767;
    const qint64 listadas = paginaDesborda ? 0 : qMin<qint64>(paginas, 32767);
    QStringList lista;
    lista.reserve(int(listadas));
    for (qint64 p = 1; p <= listadas; ++p) lista << QString::number(p);
    return lista;
}

}  // namespace

MotorGrilla::MotorGrilla(ModeloFlexGrid& rejilla, ControlesGrilla& controles, const OpcionesGrilla& opciones)
    : rejilla_(rejilla), controles_(controles), opciones_(opciones), vivo_(std::make_shared<bool>(true)) {
    e_.Equivalencias = TablaAlias(opciones_.equiCampoSinBlancos);
}

MotorGrilla::~MotorGrilla() { *vivo_ = false; }

AccesoDatos& MotorGrilla::acceso() const { return gAccesoDatos(); }

void MotorGrilla::bombear() {
    const auto vivo = vivo_;
    platform::bombearMensajes();
    if (!*vivo) throw ControlDestruido{};
}

void MotorGrilla::LoadQvDBGrid() {
    if (textoSql::contiene(e_.SQL, QStringLiteral(" join ")) || textoSql::contiene(e_.SQL, QStringLiteral(" group by "))) {
        e_.Columnas = false;
        e_.OcultarOrdenar = true;
    }
    Equias();
    controles_.habilitar(true);
    controles_.columnasVisible(e_.Columnas);
    controles_.ordenVisible(!e_.OcultarOrdenar);
    e_.SQL += QStringLiteral(" ");
    e_.TablaOrigen = TablaOrigenDe(e_.SQL, opciones_.tablaOrigenHastaWhere);
    e_.TotalRegistros = 0;
    e_.PaginaActual = 1;
    e_.UltimaPagina = 0;
    e_.FiltroBusqueda.clear();
    e_.ColumnaActual = 0;
    e_.CondicionWhere.clear();
    e_.ColumnasFecha.clear();
    CargarCampos();
    e_.CancelarCarga = false;
    if (e_.Columnas) LeerCampos();
    CargarPaginas();
}

void MotorGrilla::Equias() {
    PasoVigilado(opciones_.rutinaEquias, [&] {
        e_.Equivalencias = TablaAlias(opciones_.equiCampoSinBlancos);
        e_.Equivalencias = TablaAlias::Equias(e_.SQL, opciones_.equiCampoSinBlancos);
    });
}

QString MotorGrilla::EquiCampo(const QString& campo, bool equivalencia) const {
    return e_.Equivalencias.EquiCampo(campo, equivalencia);
}

QString MotorGrilla::campoDeEncabezado(const QString& encabezado) const {
    const QString& sufijo = opciones_.sufijoAliasFecha;
    if (sufijo.isEmpty() || !encabezado.endsWith(sufijo, Qt::CaseInsensitive)) return encabezado;
    const QString campo = encabezado.chopped(sufijo.size());
    return e_.CamposFecha.contains(campo, Qt::CaseInsensitive) ? campo : encabezado;
}

void MotorGrilla::CargarCampos() {
    const Pasos paso{QString()};
    if (!paso([&] {
            e_.ListaCampos.clear();
            controles_.filtroVaciar();
            controles_.filtroAgregar(QStringLiteral("Todos"));
        }))
        return;
    const bool eleccion = !e_.CamposSel.trimmed().isEmpty();
    QString sonda;
    if (!paso([&] {
            e_.Campos.clear();
            sonda = TextoSonda(e_.SQL, eleccion);
        }))
        return;
    Recordset rs;
    if (!paso([&] { acceso().AbrirConsulta(sonda, rs, 0, 1); })) return;
    if (!paso([&] {
            const QVector<Columna> campos = rs.Abierto() ? rs.columnas() : QVector<Columna>();
            const ListasDeCampos l =
                eleccion ? ListasConEleccion(campos, e_.ListaCamposSel, e_.PrimaryKey, e_.FormatDate, opciones_)
                         : ListasSinEleccion(campos, sonda, e_.PrimaryKey, e_.FormatDate, opciones_);
            e_.Campos = l.Campos;
            e_.ListaCampos = l.ListaCampos;
            e_.ColumnasConsulta.clear();
            for (const Columna& c : campos) e_.ColumnasConsulta << c.nombre;
            e_.ColumnasFecha += l.ColumnasFecha;
            e_.CamposFecha = l.fechas;
            for (const QString& nombre : l.filtro) controles_.filtroAgregar(nombre);
        }))
        return;
    paso([&] { acceso().CerrarRecordset(rs); });
}

void MotorGrilla::CargarPaginas() {
    const Pasos paso{opciones_.rutinaCargarPaginas};
    if (!paso([&] {
            controles_.progreso(0);
            bombear();
            controles_.progreso(30);
            controles_.cancelarVisible(true);
        }))
        return;
    if (e_.CancelarCarga) return;

    bool cancelada = false;
    if (e_.TotalRegistros == 0 && !paso([&] {
            const QString sentencia = SentenciaConteo(e_, opciones_.listasConBarras);
            const Mientras reloj(controles_, vivo_, &ControlesGrilla::relojDeArena, true);
            const auto vivo = vivo_;
            bombear();
            if (opciones_.guardarSqlConsulta) e_.SqlConsulta = sentencia;
            const std::optional<long> filas =
                ContarFilasEsperando(acceso(), sentencia, [this, vivo] { return !*vivo || e_.CancelarCarga; });
            if (!*vivo) throw ControlDestruido{};
            if (!filas) {
                cancelada = true;
                return;
            }
            // A statement without rows leaves its search in place for the page
            // load, which shows the empty page and then drops the search.
            e_.TotalRegistros = qint32(*filas);
            bombear();
        }))
        return;
    if (cancelada) {
        controles_.progreso(0);
        controles_.cancelarVisible(false);
        return;
    }

    if (!paso([&] {
            controles_.progreso(70);
            controles_.paginasVaciar();
        }))
        return;
    qint16 paginas = 0;
    if (!paso([&] {
            bool desborda = false;
            const QStringList lista = listaDePaginas(e_.TotalRegistros, e_.PageSize, desborda);
            controles_.paginasVaciar();
            controles_.paginasAgregar(lista);
            paginas = qint16(lista.size());
            if (desborda) throw vb::ErrorVB(vb::ErrDesbordamiento, QStringLiteral("Desbordamiento"));
        }))
        return;
    if (!paso([&] {
            controles_.progreso(90);
            if (e_.PaginaActual > paginas) e_.PaginaActual = paginas;
            e_.UltimaPagina = paginas;
        }))
        return;
    if (!paso([&] {
            if (controles_.paginasCantidad() == 0) controles_.paginasAgregar({QStringLiteral("1")});
        }))
        return;
    paso([&] {
        bombear();
        controles_.progreso(100);
        MostrarPagina();
        bombear();
        controles_.cancelarVisible(false);
    });
}

void MotorGrilla::CargarPagina(qint16 cual) {
    if (cual > e_.UltimaPagina) return;
    e_.PaginaActual = cual;
    controles_.etiquetaPaginas(TextoEtiquetaPagina(e_.PaginaActual, e_.UltimaPagina));
    controles_.paginaSeleccionar(cual - 1);
    MostrarPagina();
}

void MotorGrilla::cboPagSelect_Click() {
    e_.PaginaActual = vb::CInt(vb::Val(controles_.paginaTexto()));
    MostrarPagina();
    if (!e_.CargandoCombo) CargarGrid();
}

void MotorGrilla::CargarGrid() {
    const Pasos paso{opciones_.rutinaCargarGrid};
    QString sentencia;
    if (!paso([&] { controles_.progreso(10); })) return;
    if (!paso([&] {
            ArmarOrden();
            controles_.progreso(20);
        }))
        return;
    if (!paso([&] {
            controles_.progreso(30);
            // The engine keeps what it proved of each key; the server's catalogue is asked each time.
            e_.Desempate = DesempateDeClave(
                e_, e_.ClaveFilas.isEmpty() && !SinPaginar(e_.SQL) &&
                        acceso().ClaveUnica(TablaPaginada(e_.SQL), ClaveDePagina(e_)));
            sentencia = SentenciaPagina(e_, controles_.paginaTexto(), acceso().Motor(), opciones_.listasConBarras);
            controles_.progreso(40);
        }))
        return;

    // From here a failing step is passed over, until the connection has
    // reported an error at the open: then a failure goes to the caller.
    bool alLlamador = false;
    const auto tramo = [&](const std::function<void()>& f) {
        try {
            f();
        } catch (const vb::ErrorVB&) {
            if (alLlamador) throw;
        }
    };
    Recordset rs;
    std::optional<vb::ErrorVB> falloApertura;
    tramo([&] { controles_.progreso(50); });
    tramo([&] {
        try {
            acceso().AbrirConsulta(sentencia, rs, 0, 1);
        } catch (const vb::ErrorVB& error) {
            falloApertura = error;
            throw;
        }
    });
    tramo([&] { controles_.progreso(60); });
    Errores& errores = acceso().Conex().Errors();
    if (errores.Count() > 0) {
        alLlamador = true;
        if (errores.Item(0).NativeError == 207) {
            // A column the server does not know: the whole statement, unpaged.
            errores.Clear();
            falloApertura.reset();
            acceso().AbrirConsulta(e_.SQL, rs, 0, 1);
        }
    }
    std::optional<Mientras> sinPintar(std::in_place, controles_, vivo_, &ControlesGrilla::pintarGrilla, false);
    tramo([&] {
        // A page that could not be opened fails at its first read: the grid
        // keeps what it showed and the caller hears of it.
        if (falloApertura) throw *falloApertura;
        if (rs.BOF()) mostrarSinFilas(rs);
        else rejilla_.setDataSource(rs);
    });
    tramo([&] {
        acceso().CerrarRecordset(rs);
        controles_.progreso(70);
    });
    tramo([&] {
        if (!e_.AnchoColFijo) AjustarColumnas();
        controles_.progreso(80);
    });
    tramo([&] {
        SincronizarBarras();
        controles_.progreso(90);
    });
    tramo([&] {
        AsignarOrdinal();
        controles_.progreso(100);
    });
    sinPintar.reset();
    tramo([&] {
        e_.CancelarCarga = false;
        const auto vivo = vivo_;
        controles_.paginaCargada(e_.PaginaActual);
        if (!*vivo) throw ControlDestruido{};  // a host's handler closed the window
        controles_.progreso(0);
    });
}

void MotorGrilla::mostrarSinFilas(const Recordset& rs) {
    e_.FiltroBusqueda.clear();
    e_.TotalRegistros = 0;
    // The field names head the columns after the fixed one, with one empty
    // column more, over one empty row.
    rejilla_.setCols(2);
    rejilla_.setFixedCols(1);
    rejilla_.setCols(rs.FieldCount() + 2);
    for (int i = 0; i < rs.FieldCount(); ++i) rejilla_.setTextMatrix(0, i + 1, rs.Fields(i).Name());
    rejilla_.setRows(2);
    for (int c = 0; c < rejilla_.Cols(); ++c) rejilla_.setTextMatrix(1, c, QString());
}
