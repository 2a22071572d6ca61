#include "tracking/FrmEquiposSinRep.h"

#include "core/Globales.h"
#include "core/MensajeError.h"
#include "platform/db/AccesoDatos.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/FlexGrid.h"
#include "tracking/LecturaClave.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <utility>
#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

constexpr int kTwips = 15;
int px(int twips) { return qRound(twips / double(kTwips)); }

constexpr long kNaranja = 33023;

// Large pages for a buffer about to be written from end to end, so that its
// first touch costs one fault per 2 MB instead of one per 4 KB. Asked over
// all its pages, not only the 2 MB ones inside it: a large block the C
// library maps on its own then stays one mapping, which realloc needs to
// grow it by moving its pages instead of copying them.
void paginasGrandes(const void* inicio, size_t bytes) {
#ifdef Q_OS_LINUX
    // A smaller one holds no large page.
    if (bytes < (size_t(2) << 20)) return;
    const quintptr pagina = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr desde = quintptr(inicio) & ~(pagina - 1);
    const quintptr hasta = (quintptr(inicio) + bytes + pagina - 1) & ~(pagina - 1);
    madvise(reinterpret_cast<void*>(desde), hasta - desde, MADV_HUGEPAGE);
#else
    Q_UNUSED(inicio);
    Q_UNUSED(bytes);
#endif
}

// Room for `cuantos` more elements at the end of a long buffer that grows as
// it fills, its length not known first (the new ones empty, to be assigned):
// QVector grows a buffer of values that move as bytes (texts, colours)
// through realloc, and the C library grows a large block by remapping its
// pages, not by copying them. A row's cells are made room for at once.
template <class T>
T* alFinal(QVector<T>& v, qsizetype cuantos) {
    const qsizetype antes = v.capacity(), desde = v.size();
    v.resize(desde + cuantos);
    if (v.capacity() != antes) paginasGrandes(v.constData(), size_t(v.capacity()) * sizeof(T));
    return v.data() + desde;
}

// Room for `cuantos` elements at once, when their number is known first.
template <class T>
void reservar(QVector<T>& v, qsizetype cuantos) {
    v.reserve(cuantos);
    paginasGrandes(v.constData(), size_t(v.capacity()) * sizeof(T));
}

const char* const kEncabezados[] = {"", "Equipo", "Descripción", "Cuenta", "HsActuales", "FhUltimoMantenimiento",
                                    "ProxMp1", "ProxMp2", "ProxMp3"};
constexpr int kAnchos[] = {10, 1400, 3500, 1300, 1000, 1900, 1500, 1500, 1500};

QPointer<FrmEquiposSinRep> instancia;

}  // namespace

FrmEquiposSinRep::FrmEquiposSinRep(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("FrmEquiposSinRep"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Equipos sin Reparación Integral"));
    Label1 = new QLabel(QStringLiteral("Equipos sin Reparación Integral"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont negrita = Label1->font();
    negrita.setBold(true);
    Label1->setFont(negrita);
    MSFlexGrid1 = new FlexGrid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setRows(2);
    MSFlexGrid1->setCols(2);
    CmdSalir = new QPushButton(QStringLiteral("Salir"), this);
    CmdSalir->setObjectName(QStringLiteral("CmdSalir"));
    connect(CmdSalir, &QPushButton::clicked, this, &FrmEquiposSinRep::CmdSalir_Click);
    resize(px(9075), px(5000));
}

void FrmEquiposSinRep::BorrarGrid() {
    MSFlexGrid1->Clear();
    MSFlexGrid1->setRows(2);
    MSFlexGrid1->setCols(1);
}

int FrmEquiposSinRep::filasNuevas(int columnas, int anchoVentana, int cuantas) {
    resize(px(anchoVentana), height());
    FlexGrid& g = *MSFlexGrid1;
    const bool disenada = columnas == 5 ? g.Cols() >= 5 : g.Cols() == columnas;
    if (!disenada) {
        g.setCols(columnas);
        for (int c = 0; c < columnas; ++c) {
            g.setTextMatrix(0, c, QString::fromUtf8(kEncabezados[c]));
            g.setColWidth(c, kAnchos[c]);
        }
    }
    const int primera = disenada ? g.Rows() : g.Rows() - 1;
    g.setRows(primera + cuantas);
    return primera;
}

std::optional<long> FrmEquiposSinRep::colorClasificacion(const QString& IdClas) {
    const QString clave = IdClas.trimmed();
    if (clave.isEmpty()) return std::nullopt;
    auto leido = colores_.constFind(clave);
    if (leido == colores_.constEnd()) {
        std::optional<long> propio;
        Recordset rs;
        if (ExisteLeido(QStringLiteral("TA_CLASIFICACIONES"), clave, QStringLiteral("Codigo"), rs)) {
            const QString color = gConversor().SinNulo(rs.valor("Color")).trimmed();
            if (!color.isEmpty() && gConversor().ANumero(color) != 0) propio = long(gConversor().ANumero(color));
        }
        leido = colores_.insert(clave, propio);
    }
    return *leido;
}

void FrmEquiposSinRep::CargaListEquipos(const QVector<FilaEquipo>& filas) {
    if (filas.isEmpty()) return;
    colores_.clear();
    const int primera = filasNuevas(5, 9075, int(filas.size()));
    ModeloFlexGrid& g = *MSFlexGrid1->modelo();
    std::optional<int> ultima;
    int fila = 0;
    const FilaEquipo* e = nullptr;
    const auto colorear = [&] {
        if (const auto color = colorClasificacion(e->IdClas)) {
            g.colorearFondo(fila, 1, fila, 1, *color);
            ultima = fila;
        }
    };
    for (int i = 0; i < filas.size(); ++i) {
        e = &filas[i];
        fila = primera + i;
        const QString* textos[] = {&e->Equipo, &e->Desc, &e->Cta, &e->Hs};
        for (int c = 1; c <= 4; ++c) g.setTextMatrix(fila, c, *textos[c - 1]);
        PasoMostrarError(QStringLiteral("CargaListEquipos"), std::cref(colorear));
    }
    if (ultima) g.moverA(*ultima, 1);
}

FrmEquiposSinRep::CargaAnual::CargaAnual(FrmEquiposSinRep& ventana, int filas)
    : ventana_(ventana), esperadas_(filas) {
    ventana_.colores_.clear();
    colorear_ = [this] {
        if (const auto color = ventana_.colorClasificacion(*clase_))
            *alFinal(colores_, 1) = Color{primera_ + escritas_, 1, *color};
    };
}

void FrmEquiposSinRep::CargaAnual::agregar(FilaEquipo& fila) {
    // The layout comes with the first row (a list without rows leaves the
    // grid and the window as they are); the rows the grid keeps above the
    // new ones are copied first.
    if (primera_ < 0) {
        primera_ = ventana_.filasNuevas(9, 15075, 0);
        if (esperadas_ > 0) reservar(textos_, (qsizetype(primera_) + esperadas_) * 9);
        const FlexGrid& g = *ventana_.MSFlexGrid1;
        for (int f = 0; f < primera_; ++f) {
            QString* celdas = alFinal(textos_, 9);
            for (int c = 0; c < 9; ++c) celdas[c] = g.TextMatrix(f, c);
        }
    }
    const int f = primera_ + escritas_;
    QString* celda = alFinal(textos_, 9);
    for (QString* texto : {&fila.Equipo, &fila.Desc, &fila.Cta, &fila.Hs, &fila.FhUltMant, &fila.Prox1, &fila.Prox2,
                           &fila.Prox3})
        *++celda = std::exchange(*texto, QString());
    for (int c = 5; c <= 8; ++c) {
        if (fila.enElAnio[c - 5]) *alFinal(colores_, 1) = Color{f, c, kNaranja};
    }
    // Only the first read of a classification's colour can fail: one this
    // load has read (found by its code as it comes, trimmed) needs no step,
    // nor does an empty code, which has none.
    const auto leido = ventana_.colores_.constFind(fila.IdClas);
    if (leido != ventana_.colores_.constEnd()) {
        if (*leido) *alFinal(colores_, 1) = Color{f, 1, **leido};
    } else if (!fila.IdClas.isEmpty()) {
        clase_ = &fila.IdClas;
        PasoMostrarError(QStringLiteral("CargarAnual"), colorear_);
    }
    ++escritas_;
}

FrmEquiposSinRep::CargaAnual::~CargaAnual() {
    if (primera_ < 0) return;
    ModeloFlexGrid& g = *ventana_.MSFlexGrid1->modelo();
    g.setTextos(std::move(textos_));
    // Coloured cell by cell without moving the current cell (a move per cell
    // costs its events); it is moved once, at the end.
    for (const Color& c : std::as_const(colores_)) g.colorearFondo(c.fila, c.columna, c.fila, c.columna, c.color);
    if (!colores_.isEmpty()) g.moverA(colores_.constLast().fila, colores_.constLast().columna);
}

void FrmEquiposSinRep::CargarAnual(const QVector<FilaEquipo>& filas) {
    CargaAnual carga(*this, int(filas.size()));
    for (FilaEquipo fila : filas) carga.agregar(fila);
}

void FrmEquiposSinRep::CmdSalir_Click() { close(); }

void FrmEquiposSinRep::Form_Resize() {
    const int margen = px(120);
    Label1->setGeometry(margen, margen, width() - 2 * margen, px(300));
    const int arribaGrilla = Label1->geometry().bottom() + margen;
    const int alto = height() - arribaGrilla - px(600);
    if (width() - px(100) >= 0) MSFlexGrid1->setGeometry(0, arribaGrilla, width() - px(100), qMax(alto, 0));
    CmdSalir->setGeometry(width() - px(1300), height() - px(480), px(1100), px(360));
}

void FrmEquiposSinRep::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    Form_Resize();
}

FrmEquiposSinRep& frmEquiposSinRep() {
    if (!instancia) instancia = new FrmEquiposSinRep();
    return *instancia;
}

void liberarFrmEquiposSinRep() { delete instancia.data(); }
