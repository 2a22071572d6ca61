// The address list of the map window: adding, numbering, moving, removing and
// sorting its rows.

#include "maps/FrmMapa.h"

#include "core/Globales.h"
#include "core/MensajeError.h"
#include "core/PasoOpcional.h"
#include "maps/CajaTexto.h"
#include "maps/VistaLista.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/Mensajes.h"
#include "platform/vb.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
struct DefColumna {
    const char* titulo;
    int letras;
};
constexpr DefColumna kColumnasLista[FrmMapa::kColumnas] = {
    {"Nombre", 30},   {"Direccion", 50}, {"C Postal", 10},      {"Localidad", 30}, {"Provincia", 30},
    {"Pais", 30},     {"Contacto", 30},  {"Telefono", 20},      {"Observaciones", 30}, {"Zona", 12},
    {"Codigo", 10},   {"Sucursal", 6},   {"Marcador", 5},       {"Orden", 5},
};

const QString kRutina = QStringLiteral("AgregaCuenta");
}  // namespace

QString FrmMapa::nuevaClave() {
    if (lvwDB_->Filas() == 0) ultimaClave_ = 0;
    return QStringLiteral("A") + QString::number(++ultimaClave_);
}

void FrmMapa::InicializaListView() {
    lvwDB_->QuitarColumnas();
    for (const DefColumna& c : kColumnasLista) lvwDB_->AgregarColumna(QString::fromUtf8(c.titulo), c.letras);
    lvwDB_->QuitarFilas();
}

int FrmMapa::ColumnaPorTitulo(const QString& titulo) const {
    const QString buscado = titulo.trimmed();
    for (int c = 0; c < lvwDB_->columnCount(); ++c) {
        if (lvwDB_->TituloColumna(c).trimmed() == buscado) return c;
    }
    return 0;
}

void FrmMapa::AgregaCuenta(const QString& Cta, const QString& Suc, const QString& marcador,
                           const QString& Direccion, const QString& Nombre, const QString& CodPostal,
                           const QString& Localidad, const QString& Provincia, const QString& Pais) {
    AsegurarCargado();
    const QString marca = marcador.isEmpty() ? QStringLiteral("Marcador") : marcador;
    QTreeWidgetItem* fila = nullptr;
    // Each column is its own step; with no row added they write nothing.
    const auto columna = [&](int c, const std::function<QString()>& valor) {
        return PasoVigilado(kRutina, [&] {
            if (fila) lvwDB_->FijarTexto(fila, c, valor());
        }) != FinPaso::Salir;
    };

    if (Cta.isEmpty()) {
        if (PasoVigilado(kRutina, [&] { fila = lvwDB_->AgregarFila(nuevaClave(), Nombre); }) == FinPaso::Salir)
            return;
        const QList<QPair<int, QString>> valores = {
            {colDireccion, Direccion}, {colCPostal, CodPostal}, {colLocalidad, Localidad},
            {colProvincia, Provincia}, {colPais, Pais},         {colContacto, QString()},
            {colTelefono, QString()},  {colObservaciones, QString()}, {colZona, QString()},
            {colCodigo, QString()},    {colSucursal, QString()}, {colMarcador, marca},
            {colOrden, QString()},
        };
        for (const auto& [c, v] : valores) {
            if (!columna(c, [&] { return v; })) return;
        }
    } else {
        AccesoDatos& acceso = gAccesoDatos();
        const Conversor& conv = gConversor();
        Recordset rs;
        const auto sinComillas = [&](const QString& t) { return conv.QuitarCaracteres(t, QStringLiteral("'")); };
        if (PasoVigilado(kRutina, [&] {
                acceso.AbrirConsulta(
                    QStringLiteral("select * from VT_PARA_MAPAS where codigo=? and Sucursal = ?"),
                    {sinComillas(Cta), sinComillas(Suc)}, rs);
            }) == FinPaso::Salir)
            return;
        if (rs.Abierto() && !rs.EOF()) {
            const auto campo = [&](const char* nombre) { return conv.SinNulo(rs.valor(nombre)).trimmed(); };
            if (PasoVigilado(kRutina, [&] {
                    fila = lvwDB_->AgregarFila(nuevaClave(), rs.valor(QStringLiteral("RazonSocial")).toString());
                }) == FinPaso::Salir)
                return;
            const QList<QPair<int, std::function<QString()>>> valores = {
                {colDireccion, [&] { return campo("Calle") + QLatin1Char(' ') + campo("Numero"); }},
                {colCPostal, [&] { return campo("CodPostal"); }},
                {colLocalidad, [&] { return campo("Localidad"); }},
                {colProvincia, [&] { return campo("Provincia"); }},
                {colPais, [&] { return campo("Pais"); }},
                {colContacto, [&] { return campo("Contacto"); }},
                {colTelefono, [&] { return campo("Telefono"); }},
                {colObservaciones, [&] { return campo("Observaciones"); }},
                {colZona, [&] { return campo("Zona"); }},
                {colCodigo, [&] { return campo("Codigo"); }},
                {colSucursal, [&] { return campo("Sucursal"); }},
                {colMarcador, [&] { return marca; }},
                {colOrden, [] { return QString(); }},
            };
            for (const auto& [c, v] : valores) {
                if (!columna(c, v)) return;
            }
        }
        if (PasoVigilado(kRutina, [&] { acceso.CerrarRecordset(rs); }) == FinPaso::Salir) return;
    }
    if (!noAsignaOrdinal) AsignarOrdinal();
}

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
            PasoVigilado(QString(), [] { throw vb::ErrorVB(6, QStringLiteral("Desbordamiento")); });
            return;
        }
        const QString numero = QString::number(i);
        if (PasoVigilado(QString(), [&] {
                lvwDB_->Fila(i)->setText(orden, conv.AjustarCodigo(numero, 4));
            }) == FinPaso::Salir)
            return;
        if (PasoVigilado(QString(), [&] { lvwDB_->Fila(i)->setText(marcador, numero); }) == FinPaso::Salir)
            return;
    }
}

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
    PasoOpcional([&] { lvwDB_->Seleccionar(lvwDB_->Fila(vecina)); });
}

void FrmMapa::cmdSubir_Click() { MoverItem(38); }
void FrmMapa::cmdBajar_Click() { MoverItem(40); }

void FrmMapa::CmdQuita_Click() {
    QTreeWidgetItem* fila = lvwDB_->Seleccionada();
    if (lvwDB_->Filas() == 0 || !fila || fila->text(colNombre).trimmed().isEmpty()) return;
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

void FrmMapa::lvwDB_ColumnClick(int columna) {
    lvwDB_->setColumnaOrden(columna);
    lvwDB_->Ordenar();
    if (!noAsignaOrdinal) AsignarOrdinal();
}

void FrmMapa::imgAgregar_Click() {
    AgregaCuenta(QString(), QString(), CmbIcono_->currentText().trimmed(), txtDetalle_->text().trimmed(),
                 TxtMensaje_->text().trimmed(), QString(), QString(), QString(), QString());
}
