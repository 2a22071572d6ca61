// The address list of the map window: adding, numbering, moving, removing and
// sorting its rows.

#include "maps/FrmMapa.h"

#include "core/Globales.h"
#include "core/MensajeError.h"
#include "core/PasoOpcional.h"
#include "platform/ui/CajaTexto.h"
#include "maps/LecturaAnticipada.h"
#include "maps/VistaLista.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/Mensajes.h"
#include "platform/vb.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
// Fills, numbers, reorders and empties the address list. New rows come in through AgregaCuenta:
// given an account it takes the fields from VT_PARA_MAPAS, or from the read ahead that a
// CuentasAnticipadas object has lent it, and without an account it uses its own arguments; both
// ways end in agregarFila. AsignarOrdinal then writes the running number into Orden and Marcador,
// and removing a row or clicking a header numbers again, unless noAsignaOrdinal is set. Moving a
// row only swaps two Orden texts and sorts on them, so those texts must follow the order on
// screen.
struct DefColumna {
    const char* titulo;
    int letras;
};
// The position of an entry must agree with the col constants, because agregarFila writes texto(c)
// into column c. The titles are lookup keys too: AsignarOrdinal and filasMarcador find their
// columns by them, so a title changed here has to change there.
constexpr DefColumna kColumnasLista[FrmMapa::kColumnas] = {
    {"Nombre", 30},   {"Direccion", 50}, {"C Postal", 10},      {"Localidad", 30}, {"Provincia", 30},
    {"Pais", 30},     {"Contacto", 30},  {"Telefono", 20},      {"Observaciones", 30}, {"Zona", 12},
    {"Codigo", 10},   {"Sucursal", 6},   {"Marcador", 5},       {"Orden", 5},
};

const QString kRutina = QStringLiteral("AgregaCuenta");

// The columns of the view that AgregaCuenta reads.
enum CampoCuenta {
    // Each value is an index into kNombresCampo and into the vector camposCuenta returns, so a
    // field added here needs its name at the same place there. kCamposCuenta stays last, as it is
    // the size of the array.
    kRazonSocial, kCalle, kNumero, kCodPostal, kLocalidad, kProvincia, kPais, kContacto, kTelefono,
    kObservaciones, kZona, kCodigo, kSucursal, kCamposCuenta
};
const char* const kNombresCampo[kCamposCuenta] = {
    "RazonSocial", "Calle", "Numero", "CodPostal", "Localidad", "Provincia", "Pais", "Contacto", "Telefono",
    "Observaciones", "Zona", "Codigo", "Sucursal",
};

// The first test is the cheap one: camposCuenta keeps an implicitly shared copy, so an unchanged
// layout can still point at the same data. Otherwise the names are compared in order, and lists of
// different length are unequal.
bool mismosNombres(const QVector<::Columna>& a, const QVector<::Columna>& b) {
    if (a.constData() == b.constData() && a.size() == b.size()) return true;
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                      [](const ::Columna& x, const ::Columna& y) { return x.nombre == y.nombre; });
}
}  // namespace

// Resolves the names to column indices once per layout, so that a run of accounts does not search
// by name for each field. A name that is not found leaves a negative index, which AgregaCuenta
// handles. The reference is to a member and its contents change when a recordset with another
// layout comes in.
const QVector<int>& FrmMapa::camposCuenta(const Recordset& rs) {
    const QVector<::Columna>& columnas = rs.columnas();
    if (indicesCuenta_.isEmpty() || !mismosNombres(columnas, columnasCuenta_)) {
        columnasCuenta_ = columnas;
        indicesCuenta_.clear();
        for (const char* nombre : kNombresCampo) indicesCuenta_.append(rs.IndiceCampo(QLatin1String(nombre)));
    }
    return indicesCuenta_;
}

// Keys restart only when the list is empty and are otherwise not reused. With A1, A2 and A3 loaded
// and A2 removed, the next key is A4; deriving it from the row count would give A3 a second time.
QString FrmMapa::nuevaClave() {
    if (lvwDB_->Filas() == 0) ultimaClave_ = 0;
    return QStringLiteral("A") + QString::number(++ultimaClave_);
}

void FrmMapa::InicializaListView() {
    lvwDB_->QuitarColumnas();
    for (const DefColumna& c : kColumnasLista) lvwDB_->AgregarColumna(QString::fromUtf8(c.titulo), c.letras);
    lvwDB_->QuitarFilas();
}

// Compares trimmed titles, with case. An unknown title gives 0, which is also the index of Nombre,
// so callers must pass a title that kColumnasLista holds.
int FrmMapa::ColumnaPorTitulo(const QString& titulo) const {
    const QString buscado = titulo.trimmed();
    for (int c = 0; c < lvwDB_->columnCount(); ++c) {
        if (lvwDB_->TituloColumna(c).trimmed() == buscado) return c;
    }
    return 0;
}

// The texto function gives the text of a column and may throw. It can be called twice for one
// column, first in the quick pass and again in the guarded one, so it must have no side effects.
// The result is false only when a guarded step ended in Salir.
template <class Texto>
bool FrmMapa::agregarFila(const Texto& texto) {
    // Usually every text reads: the row then goes in whole, at the place the
    // column-by-column writes below would have left it, with the same texts.
    QStringList& textos = textosFila_;
    textos.clear();
    bool leidos = true;
    try {
        for (int c = 0; c < kColumnas; ++c) textos.append(texto(c));
    } catch (...) {
        // The error is dropped here because the guarded pass calls texto again, and a text that
        // still fails then reports it in the step of its own column.
        leidos = false;
    }
    if (leidos) {
        // The key is drawn only after all the texts were read, so a failed quick pass uses up no
        // number.
        lvwDB_->AgregarFila(nuevaClave(), textos);
        return true;
    }
    // Otherwise each column is its own step, as the failure rules ask; with
    // no row added they write nothing.
    QTreeWidgetItem* fila = nullptr;
    if (PasoVigilado(kRutina, [&] { fila = lvwDB_->AgregarFila(nuevaClave(), texto(colNombre)); }) == FinPaso::Salir)
        return false;
    for (int c = colNombre + 1; c < kColumnas; ++c) {
        if (PasoVigilado(kRutina, [&] {
                if (fila) lvwDB_->FijarTexto(fila, c, texto(c));
            }) == FinPaso::Salir)
            return false;
    }
    return true;
}

// With an account, only the marker is taken from the remaining arguments and the address comes
// from the view; with an empty Cta, the arguments are the row and the database is not touched.
void FrmMapa::AgregaCuenta(const QString& Cta, const QString& Suc, const QString& marcador,
                           const QString& Direccion, const QString& Nombre, const QString& CodPostal,
                           const QString& Localidad, const QString& Provincia, const QString& Pais) {
    // Rows may be added before the window is first shown. Loading lays the list out afresh and
    // drops its rows, so it has to happen before the row goes in, not at the later showEvent.
    AsegurarCargado();
    const QString marca = marcador.isEmpty() ? QStringLiteral("Marcador") : marcador;
    if (Cta.isEmpty()) {
        const bool seguir = agregarFila([&](int c) {
            switch (c) {
            case colNombre: return Nombre;
            case colDireccion: return Direccion;
            case colCPostal: return CodPostal;
            case colLocalidad: return Localidad;
            case colProvincia: return Provincia;
            case colPais: return Pais;
            case colMarcador: return marca;
            default: return QString();
            }
        });
        if (!seguir) return;
    } else {
        AccesoDatos& acceso = gAccesoDatos();
        const Conversor& conv = gConversor();
        Recordset rs;
        const auto sinComillas = [&](const QString& t) { return conv.QuitarCaracteres(t, QStringLiteral("'")); };
        if (PasoVigilado(kRutina, [&] {
                const QString cuenta = sinComillas(Cta), sucursal = sinComillas(Suc);
                // An account found in the read ahead fills rs and saves the query; any other is
                // read singly. Both use the key without apostrophes, as CuentasAnticipadas stores
                // it.
                if (anticipadas_ && anticipadas_->Buscar({cuenta, sucursal}, rs)) return;
                acceso.AbrirConsulta(
                    QStringLiteral("select * from VT_PARA_MAPAS where codigo=? and Sucursal = ?"),
                    {cuenta, sucursal}, rs);
            }) == FinPaso::Salir)
            return;
        // An account the view does not hold adds no row, yet the recordset is still closed and the
        // list numbered.
        if (rs.Abierto() && !rs.EOF()) {
            // By the index of each name in this layout; a missing column
            // raises as reading it by name does.
            const QVector<int>& indices = camposCuenta(rs);
            const auto valor = [&](CampoCuenta k) {
                const int i = indices.at(k);
                return i >= 0 ? rs.valor(i) : rs.valor(QLatin1String(kNombresCampo[k]));
            };
            const auto campo = [&](CampoCuenta k) { return conv.SinNulo(valor(k)).trimmed(); };
            const bool seguir = agregarFila([&](int c) {
                switch (c) {
                case colNombre: return valor(kRazonSocial).toString();
                // Street "Mitre" and number "250" give "Mitre 250"; the space is written even when
                // one of them is empty.
                case colDireccion: return campo(kCalle) + QLatin1Char(' ') + campo(kNumero);
                case colCPostal: return campo(kCodPostal);
                case colLocalidad: return campo(kLocalidad);
                case colProvincia: return campo(kProvincia);
                case colPais: return campo(kPais);
                case colContacto: return campo(kContacto);
                case colTelefono: return campo(kTelefono);
                case colObservaciones: return campo(kObservaciones);
                case colZona: return campo(kZona);
                case colCodigo: return campo(kCodigo);
                case colSucursal: return campo(kSucursal);
                case colMarcador: return marca;
                default: return QString();
                }
            });
            if (!seguir) return;
        }
        if (PasoVigilado(kRutina, [&] { acceso.CerrarRecordset(rs); }) == FinPaso::Salir) return;
    }
    if (!noAsignaOrdinal) AsignarOrdinal();
}

namespace {
// Only the columns AgregaCuenta reads: the view's others (a date among them)
// would be read and converted for nothing. A view without one of them fails
// the read ahead, and each account reads itself and fails as it always did.
QString seleccionAnticipada() {
    QStringList columnas;
    for (const char* nombre : kNombresCampo) columnas << QLatin1String(nombre);
    return QStringLiteral("select ") + columnas.join(QStringLiteral(", ")) + QStringLiteral(" from VT_PARA_MAPAS");
}
}  // namespace

// Reads the accounts in advance and lends the result to the map for as long as this object lives.
// It owns the reading while the map holds a bare pointer, so it must be destroyed before the map
// and must not overlap another one on the same map.
FrmMapa::CuentasAnticipadas::CuentasAnticipadas(FrmMapa& mapa, const QVector<QPair<QString, QString>>& cuentas)
    : mapa_(mapa),
      lectura_(std::make_unique<LecturaAnticipada>(seleccionAnticipada(),
                                                   QStringList{QStringLiteral("codigo"), QStringLiteral("Sucursal")})) {
    const Conversor& conv = gConversor();
    QVector<QStringList> claves;
    claves.reserve(cuentas.size());
    for (const auto& [cuenta, sucursal] : cuentas) {
        // Bound as AgregaCuenta binds them.
        claves.append({conv.QuitarCaracteres(cuenta, QStringLiteral("'")), conv.QuitarCaracteres(sucursal, QStringLiteral("'"))});
    }
    lectura_->Leer(claves);
    // Lent only once Leer has returned: if it throws, the destructor does not run and nothing
    // would take the pointer back.
    mapa_.anticipadas_ = lectura_.get();
}

// The body runs before the members are destroyed, so the map lets go of the reading while it still
// exists.
FrmMapa::CuentasAnticipadas::~CuentasAnticipadas() { mapa_.anticipadas_ = nullptr; }

// Numbers the rows from 1 in their present order. Marcador receives the plain number, replacing
// the marker the row was added with, so a marker letter lasts only while noAsignaOrdinal is set.
void FrmMapa::AsignarOrdinal() {
    const int orden = ColumnaPorTitulo(QStringLiteral("Orden"));
    const int marcador = ColumnaPorTitulo(QStringLiteral("Marcador"));
    const Conversor& conv = gConversor();
    VistaLista::Lote lote(*lvwDB_);
    int n = 0;
    if (PasoVigilado(QString(), [&] { n = lvwDB_->Filas(); }) == FinPaso::Salir) return;
    for (int i = 1; i <= n; ++i) {
        // The counter is 16 bits wide: a longer list overflows it and the numbering ends there.
        if (i > 32767) {
            // Thrown inside a step so that the overflow reaches the user like other errors;
            // whatever the answer, row 32768 and those after it keep their texts.
            PasoVigilado(QString(), [] { throw vb::ErrorVB(6, QStringLiteral("Desbordamiento")); });
            return;
        }
        const QString numero = QString::number(i);
        if (PasoVigilado(QString(), [&] {
                lote.FijarTexto(*lvwDB_->Fila(i), orden, conv.AjustarCodigo(numero, 4));
            }) == FinPaso::Salir)
            return;
        if (PasoVigilado(QString(), [&] { lote.FijarTexto(*lvwDB_->Fila(i), marcador, numero); }) == FinPaso::Salir)
            return;
    }
}

// KeyCode 38 moves the selected row up, any other value down. Moving row 3 up makes vecina 2: rows
// 2 and 3 swap their Orden texts, the sort on Orden exchanges them, and position 2 is selected.
void FrmMapa::MoverItem(int KeyCode) {
    const int orden = ColumnaPorTitulo(QStringLiteral("Orden"));
    const int p = lvwDB_->Posicion(lvwDB_->Seleccionada());
    const int n = lvwDB_->Filas();
    const int vecina = KeyCode == 38 ? p - 1 : p + 1;
    if (KeyCode == 38 ? p <= 1 : p >= n) return;
    PasoOpcional([&] {
        QTreeWidgetItem* a = lvwDB_->Fila(KeyCode == 38 ? vecina : p);
        QTreeWidgetItem* b = lvwDB_->Fila(KeyCode == 38 ? p : vecina);
        const QString textoA = a->text(orden);
        a->setText(orden, b->text(orden));
        b->setText(orden, textoA);
    });
    PasoOpcional([&] { lvwDB_->setFocus(); });
    PasoOpcional([&] {
        lvwDB_->setColumnaOrden(orden);
        lvwDB_->Ordenar();
    });
    // Fila goes by position, so this must follow the sort: the neighbour's place now holds the
    // moved row, and repeated presses keep carrying the same one.
    PasoOpcional([&] { lvwDB_->Seleccionar(lvwDB_->Fila(vecina)); });
}

void FrmMapa::cmdSubir_Click() { MoverItem(38); }
void FrmMapa::cmdBajar_Click() { MoverItem(40); }

void FrmMapa::CmdQuita_Click() {
    QTreeWidgetItem* fila = lvwDB_->Seleccionada();
    if (lvwDB_->Filas() == 0 || !fila || fila->text(colNombre).trimmed().isEmpty()) return;
    // Deleting a QTreeWidgetItem also takes it out of its tree, so no separate removal is needed.
    PasoOpcional([&] { delete fila; });
    PasoOpcional([&] {
        if (!noAsignaOrdinal) AsignarOrdinal();
    });
}

void FrmMapa::CmdLimpiar_Click() {
    const int r = Mensajes::MsgBox(QStringLiteral("Esta seguro de quitar todas las direcciones cargadas en pantalla ?"),
                                   Estilo::vbYesNo, QStringLiteral("Atencion"));
    if (r == Respuesta::vbYes) InicializaListView();
}

// Numbering after the sort makes Orden record the clicked order, which a later MoverItem then
// starts from.
void FrmMapa::lvwDB_ColumnClick(int columna) {
    lvwDB_->setColumnaOrden(columna);
    lvwDB_->Ordenar();
    if (!noAsignaOrdinal) AsignarOrdinal();
}

void FrmMapa::imgAgregar_Click() {
    AgregaCuenta(QString(), QString(), CmbIcono_->currentText().trimmed(), txtDetalle_->text().trimmed(),
                 TxtMensaje_->text().trimmed(), QString(), QString(), QString(), QString());
}
