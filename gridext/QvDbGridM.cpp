#include "gridext/QvDbGridM.h"

#include "core/Inicio.h"
#include "grid/HijosGrilla.h"
#include "grid/ModExportarExcel.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Programa.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>

namespace {

constexpr int kF3 = 114, kF9 = 120, kEsc = 27, kEnter = 13;
constexpr double kPuntosMinimos = 5;
constexpr long kAmarillo = 0x0000FFFFL;
constexpr long kBlanco = 0x00FFFFFFL;
constexpr long kNegro = 0;
constexpr long kTextoMarca = 2;  // the placeholder's colour number
const QString kMarcaBusqueda = QStringLiteral("Ingrese el texto a buscar...");

// Where the extended grid differs from the paged grid: an alias lookup in
// which blanks count; decimals shown as they are; converted dates headed
// "name_"; the source table up to the next blank; no count statement kept;
// select lists and statements passed as they are ("|" included); a saved
// choice that cannot be read leaves the chosen list; the chosen list's date
// item in capitals and "Todos" alone before any choice; search quotes
// removed; a property bag without default values; no routine names in the
// error box.
OpcionesGrilla opcionesExtendida() {
    OpcionesGrilla o;
    o.equiCampoSinBlancos = false;
    o.convertirDecimales = false;
    o.sufijoAliasFecha = QStringLiteral("_");
    o.tablaOrigenHastaWhere = false;
    o.guardarSqlConsulta = false;
    o.listasConBarras = false;
    o.leerCamposFallidoVacia = false;
    o.fechaElegidaMayusculas = true;
    o.filtroSoloTodosSinEleccion = true;
    o.comillasQuitadas = true;
    o.bolsaSinDefectos = true;
    o.rutinaEquias.clear();
    o.rutinaCargarGrid.clear();
    o.rutinaCargarPaginas.clear();
    return o;
}

}  // namespace

QvDbGridM::QvDbGridM(QWidget* padre) : QvDbGridM(nullptr, padre) {}

QvDbGridM::QvDbGridM(const BolsaPropiedades& bolsa, QWidget* padre) : QvDbGridM(&bolsa, padre) {}

QvDbGridM::QvDbGridM(const BolsaPropiedades* bolsa, QWidget* padre)
    : FrenteGrilla(opcionesExtendida(), padre),
      pCamposTotalizar(totales_.pCamposTotalizar),
      gCamposSum(totales_.gCamposSum),
      gOperacion(totales_.gOperacion),
      gColumnaTotalF(totales_.gColumnaTotalF),
      gLeyendaTot(totales_.gLeyendaTot),
      gTotalFinal(totales_.gTotalFinal),
      gColorTot(totales_.gColorTot),
      gPintarFila(totales_.gPintarFila) {
    iniciar();
    if (bolsa) UserControl_ReadProperties(*bolsa);
    else UserControl_InitProperties();
}

void QvDbGridM::TotalizadorFinal() { ::TotalizadorFinal(*MsFlexGrid->modelo(), totales_); }
void QvDbGridM::AjustarGrid() { ::AjustarGrid(*MsFlexGrid->modelo(), MsFlexGrid->width() * hijosGrilla::kTwips); }

qint16 QvDbGridM::IndexColGrid(const QString& Titulo, const FlexGrid& Grid) const {
    return ::IndexColGrid(Titulo, *Grid.modelo());
}

void QvDbGridM::trasNumerarFilas() { SumarTotales(*MsFlexGrid->modelo(), totales_); }

void QvDbGridM::trasAjustarColumnas() {
    OcultarIdYAjustar(*MsFlexGrid->modelo(), MsFlexGrid->width() * hijosGrilla::kTwips);
}

bool QvDbGridM::celdasObservadas() const {
    return isSignalConnected(QMetaMethod::fromSignal(&QvDbGridM::MsFlexGridSelChange)) || FrenteGrilla::celdasObservadas();
}

void QvDbGridM::iniciar() {
    setObjectName(QStringLiteral("QvDbGridM"));
    crearBarraFiltros();
    crearBarraComandos();
    crearResto();
    // Relayed before the shared steps, which count the control's own
    // connections to the inner grid.
    connect(MsFlexGrid, &FlexGrid::SelChange, this, &QvDbGridM::MsFlexGridSelChange);
    iniciarFrente();
    connect(Toolbar1, &QToolBar::actionTriggered, this, &QvDbGridM::Toolbar1_ButtonClick);
    connect(Toolbar3, &QToolBar::actionTriggered, this, &QvDbGridM::Toolbar3_ButtonClick);
    connect(txtBuscar, &QLineEdit::textChanged, this, &QvDbGridM::txtBuscar_Change);
    // The key preview: every key pressed inside the control passes here first.
    for (QWidget* hijo : findChildren<QWidget*>()) hijo->installEventFilter(this);

    // UserControl_Initialize, after the shared steps: the search box's placeholder.
    txtBuscar->setText(kMarcaBusqueda);
    colorearBusqueda(QPalette::Text, kTextoMarca);
}

void QvDbGridM::colorearBusqueda(QPalette::ColorRole parte, long color) {
    QPalette paleta = txtBuscar->palette();
    paleta.setColor(parte, ModeloFlexGrid::colorQt(color));
    txtBuscar->setPalette(paleta);
}

// ---- properties ----

void QvDbGridM::UserControl_ReadProperties(const BolsaPropiedades& bolsa) {
    FrenteGrilla::UserControl_ReadProperties(bolsa);
    const char* nombres[Salir] = {"NuevoEnabled", "MapaEnabled", "MailEnabled", "GuiaEnabled", "SobreEnabled", "ConfigEnabled"};
    for (int b = 0; b < Salir; ++b) banderas_[b] = bolsa.ReadProperty(QString::fromLatin1(nombres[b]), true).toBool();
}

bool QvDbGridM::botonVisible(Boton boton) {
    botones_[boton]->setVisible(banderas_[boton]);
    return banderas_[boton];
}

void QvDbGridM::fijarBoton(Boton boton, bool valor, const char* propiedad) {
    banderas_[boton] = valor;
    emit PropertyChanged(QString::fromLatin1(propiedad));
    botones_[boton]->setVisible(valor);
}

bool QvDbGridM::NuevoEnabled() { return botonVisible(Nuevo); }
void QvDbGridM::setNuevoEnabled(bool valor) { fijarBoton(Nuevo, valor, "NuevoEnabled"); }
bool QvDbGridM::MapaEnabled() { return botonVisible(Mapa); }
void QvDbGridM::setMapaEnabled(bool valor) { fijarBoton(Mapa, valor, "MapaEnabled"); }
bool QvDbGridM::MailEnabled() { return botonVisible(Mail); }
void QvDbGridM::setMailEnabled(bool valor) { fijarBoton(Mail, valor, "MailEnabled"); }
bool QvDbGridM::GuiaEnabled() { return botonVisible(Guia); }
void QvDbGridM::setGuiaEnabled(bool valor) { fijarBoton(Guia, valor, "GuiaEnabled"); }
bool QvDbGridM::SobreEnabled() { return botonVisible(Sobre); }
void QvDbGridM::setSobreEnabled(bool valor) { fijarBoton(Sobre, valor, "SobreEnabled"); }
bool QvDbGridM::ConfigEnabled() { return botonVisible(Config); }
void QvDbGridM::setConfigEnabled(bool valor) { fijarBoton(Config, valor, "ConfigEnabled"); }

// ---- keys ----

bool QvDbGridM::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = teclasVB::codigo(static_cast<QKeyEvent*>(evento));
        if (UserControl_KeyDown(tecla)) return true;
        if (objeto == txtBuscar && txtBuscar_KeyDown(tecla)) return true;
    }
    if (imagenMovimiento(objeto, evento)) return true;
    if (objeto == txtBuscar && evento->type() == QEvent::FocusIn) txtBuscar_GotFocus();
    if (objeto == txtBuscar && evento->type() == QEvent::FocusOut) txtBuscar_LostFocus();
    return FrenteGrilla::eventFilter(objeto, evento);
}

bool QvDbGridM::UserControl_KeyDown(int KeyCode) {
    switch (KeyCode) {
    case kF9: Toolbar1->findChild<QAction*>(QStringLiteral("ACTUALIZAR"))->trigger(); return true;
    case kF3: emit Toolbar3Click(botones_[Nuevo]); return true;
    case kEsc:
        // The whole program ends here, as every end of it does: exit time
        // written and the shared components released, no window asked.
        FinalizarSistema();
        Programa::terminar();
    default: return false;
    }
}

void QvDbGridM::MSFlexGrid1_KeyDown(int& KeyCode, int& Shift) {
    emit MSFlexGridKeyDown(KeyCode, Shift);
    teclaDePagina(KeyCode);
    // A letter or a digit of the main keyboard starts a search with it.
    if ((KeyCode >= 'A' && KeyCode <= 'Z') || (KeyCode >= '0' && KeyCode <= '9')) {
        colorearBusqueda(QPalette::Base, kAmarillo);
        txtBuscar->setText(QString(QChar(KeyCode)));
        txtBuscar->setCursorPosition(int(txtBuscar->text().trimmed().size()));
        txtBuscar->setFocus(Qt::OtherFocusReason);
    }
}

// ---- toolbars ----

void QvDbGridM::Toolbar1_ButtonClick(QAction* boton) {
    const QString clave = boton->objectName().toUpper();
    if (clave == QLatin1String("BUSCAR")) {
        BuscarEnGrilla();
    } else if (clave == QLatin1String("ACTUALIZAR")) {
        Actualizar();
    } else if (clave == QLatin1String("AJUSTACOL")) {
        delUsuario([&] { AjustarColumnas(); });
        emit ColumnasAjustadas();
    } else if (clave == QLatin1String("EXCEL")) {
        // The page on screen, not the whole query; showing the workbook is its preview.
        delUsuario([&] { ModExportarExcel::ExportaExcelHFlexGrid(*MsFlexGrid, QString(), QString(), -1, -1, -1); });
    } else if (clave == QLatin1String("VISTAPREVIA")) {
        VistaPreviaGrid(*MsFlexGrid);
    }
}

// ---- search box ----

bool QvDbGridM::esMarca() const { return txtBuscar->text().compare(kMarcaBusqueda, Qt::CaseInsensitive) == 0; }

void QvDbGridM::BuscarEnGrilla() {
    const QPointer<QvDbGridM> vivo(this);
    const QString texto = esMarca() ? QString() : txtBuscar->text();
    bool hecha = false;
    delUsuario([&] { hecha = motor_.BuscarEnGrilla(texto, CboFiltroCampo->currentText()); });
    if (!vivo || !hecha) return;  // the window may have closed during the count
    txtBuscar->setText(kMarcaBusqueda);
    colorearBusqueda(QPalette::Text, kTextoMarca);
}

void QvDbGridM::txtBuscar_Change() {
    colorearBusqueda(QPalette::Text, txtBuscar->text().isEmpty() || esMarca() ? kTextoMarca : kNegro);
}

void QvDbGridM::txtBuscar_GotFocus() {
    if (esMarca()) txtBuscar->clear();
    colorearBusqueda(QPalette::Base, kAmarillo);
    colorearBusqueda(QPalette::Text, kNegro);
}

bool QvDbGridM::txtBuscar_KeyDown(int KeyCode) {
    if (KeyCode != kEnter) return false;
    const QPointer<QvDbGridM> vivo(this);
    BuscarEnGrilla();
    if (vivo) MsFlexGrid->SetFocus();
    return true;
}

void QvDbGridM::txtBuscar_LostFocus() { colorearBusqueda(QPalette::Base, kBlanco); }

void QvDbGridM::Toolbar3_ButtonClick(QAction* boton) { emit Toolbar3Click(boton); }

void QvDbGridM::etiquetaPaginas(const QString& texto) {
    FrenteGrilla::etiquetaPaginas(texto);
    // The label keeps its place: a long page count takes a smaller type.
    QFont letra = font();
    while (letra.pointSizeF() > kPuntosMinimos && QFontMetricsF(letra).horizontalAdvance(texto) > lblPaginas->width()) {
        letra.setPointSizeF(letra.pointSizeF() - 0.5);
    }
    lblPaginas->setFont(letra);
}

void QvDbGridM::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    UserControl_Resize();
}
