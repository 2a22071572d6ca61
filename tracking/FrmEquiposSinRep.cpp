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

namespace {

constexpr int kTwips = 15;
int px(int twips) { return qRound(twips / double(kTwips)); }

constexpr long kNaranja = 33023;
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

bool FrmEquiposSinRep::colorClasificacion(int fila, const QString& IdClas) {
    const QString clave = IdClas.trimmed();
    if (clave.isEmpty()) return false;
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
    if (!leido->has_value()) return false;
    MSFlexGrid1->modelo()->colorearFondo(fila, 1, fila, 1, **leido);
    return true;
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
        if (colorClasificacion(fila, e->IdClas)) ultima = fila;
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

void FrmEquiposSinRep::CargarAnual(const QVector<FilaEquipo>& filas) {
    if (filas.isEmpty()) return;
    colores_.clear();
    const int primera = filasNuevas(9, 15075, int(filas.size()));
    ModeloFlexGrid& g = *MSFlexGrid1->modelo();
    // Coloured cell by cell without moving the current cell (a move per cell
    // costs its events); it is moved once, at the end.
    std::optional<std::pair<int, int>> ultima;
    int fila = 0;
    const FilaEquipo* e = nullptr;
    const auto colorear = [&] {
        if (colorClasificacion(fila, e->IdClas)) ultima = {fila, 1};
    };
    for (int i = 0; i < filas.size(); ++i) {
        e = &filas[i];
        fila = primera + i;
        const QString* textos[] = {&e->Equipo, &e->Desc, &e->Cta, &e->Hs, &e->FhUltMant, &e->Prox1, &e->Prox2, &e->Prox3};
        for (int c = 1; c <= 8; ++c) g.setTextMatrix(fila, c, *textos[c - 1]);
        for (int c = 5; c <= 8; ++c) {
            if (!e->enElAnio[c - 5]) continue;
            g.colorearFondo(fila, c, fila, c, kNaranja);
            ultima = {fila, c};
        }
        PasoMostrarError(QStringLiteral("CargarAnual"), std::cref(colorear));
    }
    if (ultima) g.moverA(ultima->first, ultima->second);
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
