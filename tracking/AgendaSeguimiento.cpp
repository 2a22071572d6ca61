// The agenda tab of the main window: the event and due-service lists, their
// columns and sorting, the agenda selector and its sharing, and the openings
// of the event editor.

#include "agenda/FrmNovedades.h"
#include "core/ColumnasLista.h"
#include "core/Globales.h"
#include "core/InstanciaConsultas.h"
#include "core/MensajeError.h"
#include "grid/QvDbGrid.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/Consultas.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Mensajes.h"
#include "platform/vb.h"
#include "tracking/ConsultasAgenda.h"
#include "tracking/FilaAgenda.h"
#include "tracking/FilaConsulta.h"
#include "tracking/FrmSeguimiento.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

namespace {

constexpr int kTwips = 15;
int px(long twips) { return int(qRound(twips / double(kTwips))); }

// Columns 2 to 10: header (also the settings name), default width in twips
// (0 for the first: the list's own), default position (0: none).
struct ColumnaAgenda {
    const char* titulo;
    long ancho;
    long posicion;
};
const ColumnaAgenda kColumnas[] = {{nullptr, 0, 1},    {"Mantenimiento", 1500, 2}, {"Cuenta", 2000, 3},
                                   {"Tarea", 2000, 4}, {"Detalle", 3500, 5},       {"De", 1500, 0},
                                   {"Numero", 1000, 6}, {"CodigoEstado", 1000, 6}, {"ID", 0, 7}};

// A date as "dd/MM/yyyy hh:mm:ss", or its day alone as "dd/MM/yyyy", through
// the shared writer of date texts (which leaves the time out at midnight).
// The lists come ordered by their date, so the text of a run of equal dates
// is made once.
class TextosDeFecha {
public:
    explicit TextosDeFecha(bool conHora) : conHora_(conHora) {}

    // The field of the row: a run of equal dates comes as the same bytes,
    // and its text is found again without the value being made.
    const QString& texto(const FilaConsulta& fila, int campo) {
        const std::optional<QByteArrayView> bytes = fila.bytes(campo);
        if (bytes && deBytes_ && *bytes == QByteArrayView(bytes_)) return texto_;
        const QString& t = texto(fila.valor(campo));
        deBytes_ = bytes.has_value();
        if (deBytes_) {
            bytes_.resize(0);
            bytes_.append(bytes->data(), bytes->size());
        }
        return t;
    }

    const QString& texto(const QVariant& valor) {
        const QDateTime f =
            valor.typeId() == QMetaType::QDateTime ? valor.toDateTime() : vb::LeerFecha(gConversor().SinNulo(valor));
        // The text shows the day and the time alone; the first one kept is
        // that of no date (no day, no time), an empty one.
        if (f.date() != dia_ || f.time() != hora_) {
            dia_ = f.date();
            hora_ = f.time();
            texto_ = escribir(f);
        }
        return texto_;
    }

private:
    QString escribir(const QDateTime& f) const {
        if (!f.isValid()) return QString();
        const bool medianoche = f.time() == QTime(0, 0);
        if (conHora_) return medianoche ? vb::TextoFecha(f) + QStringLiteral(" 00:00:00") : vb::TextoFecha(f);
        if (medianoche) return vb::TextoFecha(f);
        return f.date().year() >= 1 && f.date().year() <= 9999 ? vb::TextoFecha(f).left(10)
                                                               : f.date().toString(QStringLiteral("dd/MM/yyyy"));
    }

    const bool conHora_;
    bool deBytes_ = false;  // whether the text is that of bytes_
    QByteArray bytes_;
    QDate dia_;
    QTime hora_;
    QString texto_;
};

// The rows a list had before it was emptied, kept (as the list's child) for
// its next filling: the lists are refilled at every refresh, mostly with the
// same rows, and a kept row whose texts do not change costs only a compare.
// They hold nothing but texts and the priority's picture, all set again.
class FilasGuardadas : public QObject {
public:
    explicit FilasGuardadas(QTreeWidget* lista) : QObject(lista) {}
    ~FilasGuardadas() override { qDeleteAll(filas); }
    QList<FilaAgenda*> filas;

    static FilasGuardadas& de(QTreeWidget* lista) {
        for (QObject* hijo : lista->children())
            if (auto* g = dynamic_cast<FilasGuardadas*>(hijo)) return *g;
        return *new FilasGuardadas(lista);
    }
};

// Empties the list, its rows kept for the next filling (a row of another
// kind, which these lists never make, goes).
void vaciarLista(QTreeWidget* lista) {
    QList<FilaAgenda*>& guardadas = FilasGuardadas::de(lista).filas;
    for (QTreeWidgetItem* fila : lista->invisibleRootItem()->takeChildren()) {
        if (fila->type() == FilaAgenda::Tipo) guardadas << static_cast<FilaAgenda*>(fila);
        else delete fila;
    }
}

// The list emptied, then one row of `columnas` per record of the query, in its order. The
// query is read forward, a record at a time, each field made as its cell
// reads it. A record that cannot be read fails the list as a query that
// cannot be opened does: the list stays empty, and the rows made for it go.
void llenarLista(QTreeWidget* lista, int columnas, const ConsultaAgenda& consulta,
                 std::initializer_list<const char*> campos,
                 const std::function<void(FilaAgenda*, FilaConsulta&)>& celdas) {
    vaciarLista(lista);
    QList<FilaAgenda*>& guardadas = FilasGuardadas::de(lista).filas;
    Recordset rs;
    gAccesoDatos().AbrirConsultaAdelante(consulta.sql, consulta.parametros, rs);
    QList<QTreeWidgetItem*> filas;
    qsizetype usadas = 0;
    auto fallida = qScopeGuard([&] { qDeleteAll(filas.begin() + usadas, filas.end()); });
    if (!rs.EOF()) {
        FilaConsulta campo(rs, campos);
        for (; !rs.EOF(); rs.MoveNext()) {
            FilaAgenda* fila = usadas < guardadas.size() ? guardadas.at(usadas++) : new FilaAgenda(columnas);
            filas << fila;
            celdas(fila, campo);
        }
    }
    fallida.dismiss();
    qDeleteAll(guardadas.begin() + usadas, guardadas.end());
    guardadas.clear();
    lista->addTopLevelItems(filas);
}

}  // namespace

void FrmSeguimiento::conectarAgenda() {
    for (QTreeWidget* l : {LvwNov, LvwNov2}) {
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setIconSize(QSize(16, 16));
        l->header()->setMinimumSectionSize(0);
        l->header()->setStretchLastSection(false);
        l->header()->setSectionsMovable(true);
    }
    LvwNov->header()->setSectionsClickable(true);
    connect(LvwNov->header(), &QHeaderView::sectionClicked, this, &FrmSeguimiento::LvwNov_ColumnClick);
    connect(LvwNov, &QTreeWidget::itemDoubleClicked, this, [this] { LvwNov_DblClick(); });
    connect(cmdEjecutarNov, &QPushButton::clicked, this, &FrmSeguimiento::cmdEjecutarNov_Click);
    connect(cmdCompartir, &QPushButton::clicked, this, &FrmSeguimiento::cmdCompartir_Click);
    connect(Toolbar3, &QToolBar::actionTriggered, this, [this](QAction* a) { Toolbar3_ButtonClick(a->objectName()); });
}

void FrmSeguimiento::inicializarLista(QTreeWidget* lista, const QString& primera, long anchoPrimera) {
    vaciarLista(lista);
    lista->setColumnCount(0);
    QStringList titulos = {QString()};
    for (const ColumnaAgenda& c : kColumnas) titulos << (c.titulo ? QString::fromLatin1(c.titulo) : primera);
    lista->setHeaderLabels(titulos);
    lista->setColumnWidth(0, px(300));
    // The list's saved settings, read once for all its columns.
    const AjustesColumnas ajustes(*this, lista->objectName(), titulos.mid(1));
    for (int i = 1; i < titulos.size(); ++i) {
        const ColumnaAgenda& c = kColumnas[i - 1];
        const long defecto = c.titulo ? c.ancho : anchoPrimera;
        lista->setColumnWidth(i, px(ajustes.ancho(titulos[i], defecto)));
    }
    // Display positions count from 1 at the left; a later one may move a column placed before.
    for (int i = 1; i < titulos.size(); ++i) {
        const ColumnaAgenda& c = kColumnas[i - 1];
        if (c.posicion == 0) continue;
        const int columna = IndiceColumna(titulos[i], *lista) - 1;
        const long posicion = ajustes.posicion(titulos[i], c.posicion);
        if (columna >= lista->columnCount() || posicion < 1) continue;
        lista->header()->moveSection(lista->header()->visualIndex(columna),
                                     int(qMin<long>(posicion, lista->columnCount())) - 1);
    }
}

void FrmSeguimiento::InicializaListNov() { inicializarLista(LvwNov, QStringLiteral("Hora"), 1200); }

void FrmSeguimiento::InicializaListNov2() { inicializarLista(LvwNov2, QStringLiteral("Fecha"), 1600); }

QStringList FrmSeguimiento::personasDeLaAgenda() {
    const QString usuario = gUsuarioLogeado;
    const QString agenda = cboAgendas->currentText().trimmed();
    // The owners loaded from the shares follow the three fixed entries.
    if (cboAgendas->currentIndex() >= 3) return {agenda};
    if (agenda.compare(QStringLiteral("Todos"), Qt::CaseInsensitive) != 0) return {usuario};
    QStringList personas;
    Recordset rs;
    gAccesoDatos().AbrirConsulta(
        QStringLiteral("SELECT USUARIO FROM MV_AGENDASCOMPARTIDAS WHERE USUARIOCOMPARTIDO = ?"), {usuario}, rs);
    for (; !rs.EOF(); rs.MoveNext()) personas << gConversor().SinNulo(rs.valor(0));
    return personas << usuario;
}

void FrmSeguimiento::cmdEjecutarNov_Click() {
    FiltrosAgenda f;
    const QDate hoy = QDate::currentDate();
    const auto caja = [this](const char* campo) {
        const int i = gCamposForm().BuscarIndiceCampo(QString::fromLatin1(campo), txtFieldsNov);
        return i < 0 ? QString() : txtFieldsNov[i]->text().trimmed();
    };
    const std::function<void()> pasos[] = {
        [&] { InicializaListNov(); },
        [&] { InicializaListNov2(); },
        [&] {
            f.desde = caja("FECHADESDE");
            f.hasta = caja("FECHAHASTA");
            f.cuenta = caja("CUENTA");
            f.tarea = caja("IDTAREA");
            f.equipo = caja("Mantenimiento");
            f.prioridades.clear();
            for (int i = 0; i < 4; ++i) {
                if (chkPri[i]->isChecked()) f.prioridades << i + 1;
            }
        },
        [&] { f.personas = personasDeLaAgenda(); },
        [&] {
            TextosDeFecha fechas(true);
            llenarLista(LvwNov, 10, ConsultaNovedades(f, hoy),
                        {"CodigoEstado", "PRIORIDAD", "FECHAHORA", "CodigoMant", "Descripcion", "NombreCuenta",
                         "NombreTarea", "DETALLE", "USUARIO", "Numero", "NombreEstado", "ID"},
                        [&fechas](FilaAgenda* fila, FilaConsulta& rs) {
                            const QVariant prioridad = rs.valor(1);
                            fila->ponerPrioridad(prioridad.typeId() == QMetaType::LongLong
                                                     ? int(prioridad.toLongLong())
                                                     : int(gConversor().ANumero(gConversor().SinNulo(prioridad))));
                            fila->ponerTexto(1, fechas.texto(rs, 2));
                            fila->ponerTexto(2, rs.unidos(3, 4, true));
                            fila->ponerTexto(3, rs.texto(5));
                            fila->ponerTexto(4, rs.texto(6));
                            fila->ponerTexto(5, rs.enUnaLinea(7));
                            fila->ponerTexto(6, rs.texto(8));
                            fila->ponerTexto(7, rs.texto(9));
                            fila->ponerTexto(8, rs.unidos(0, 10, false));
                            fila->ponerTexto(9, rs.texto(11));
                        });
            if (claveNov_ >= 0) LvwNov->sortItems(claveNov_, ordenNov_);
        },
        [&] {
            TextosDeFecha dias(false);
            llenarLista(LvwNov2, 6, ConsultaVencimientos(f, hoy),
                        {"Descripcion", "FhProximoMantenimiento", "CODIGO", "NombreCuenta"},
                        [&dias](FilaAgenda* fila, FilaConsulta& rs) {
                            fila->ponerPrioridad(1);
                            fila->ponerTexto(1, dias.texto(rs, 1));
                            fila->ponerTexto(2, rs.unidos(2, 0, true));
                            fila->ponerTexto(3, rs.texto(3));
                            fila->ponerTexto(4, QStringLiteral("Realizar Mantenimiento"));
                            fila->ponerTexto(5, rs.enUnaLinea(0));
                        });
        },
    };
    for (const auto& paso : pasos) {
        if (PasoMostrarError(QString(), paso) == FinPaso::Salir) return;
    }
}

void FrmSeguimiento::LvwNov_ColumnClick(int Columna) {
    // One direction for the list, reversed at every click, whichever column.
    ordenNov_ = ordenNov_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    claveNov_ = Columna;
    LvwNov->header()->setSortIndicatorShown(true);
    LvwNov->header()->setSortIndicator(Columna, ordenNov_);
    LvwNov->sortItems(Columna, ordenNov_);
}

void FrmSeguimiento::LvwNov_DblClick() {
    if (!LvwNov->currentItem() || !LvwNov->currentItem()->isSelected()) return;
    try {
        ModificaNov();
    } catch (...) {
        // A double click that fails does nothing more.
    }
}

void FrmSeguimiento::CargarAgendas() {
    cboAgendas->clear();
    cboAgendas->addItems({QStringLiteral("Agenda Grupal"), QStringLiteral("Agenda Personal"), QStringLiteral("Todos")});
    Recordset rs;
    gAccesoDatos().AbrirConsulta(
        QStringLiteral("SELECT USUARIO FROM MV_AGENDASCOMPARTIDAS WHERE USUARIOCOMPARTIDO = ?"), {gUsuarioLogeado}, rs);
    for (; !rs.EOF(); rs.MoveNext()) cboAgendas->addItem(gConversor().SinNulo(rs.valor(0)));
    cboAgendas->setCurrentIndex(1);
}

void FrmSeguimiento::cmdCompartir_Click() {
    AccesoDatos& ad = gAccesoDatos();
    const QString usuario = gUsuarioLogeado;
    const auto literal = [&ad](const QString& v) { return ad.ValorSQL(v, QStringLiteral("'")); };
    bool abierta = false;
    try {
        QString actual;
        Recordset rs;
        ad.AbrirConsulta(QStringLiteral("SELECT USUARIOCOMPARTIDO FROM MV_AGENDASCOMPARTIDAS WHERE USUARIO = ?"),
                         {usuario}, rs);
        for (; !rs.EOF(); rs.MoveNext()) actual += gConversor().SinNulo(rs.valor(0)) + ';';

        Consultas& consultas = gConsultas();
        consultas.setCampoSeleccion(QStringLiteral("NOMBRE"));
        consultas.setSeleccionMultiple(true);
        // The shared lookup goes back to single choice for the other lookups of the window.
        const auto unaSola = qScopeGuard([&consultas] { consultas.setSeleccionMultiple(false); });
        consultas.MostrarConsulta(QStringLiteral("SELECT NOMBRE FROM TA_USUARIOS WHERE ESGRUPO = 0 AND NOMBRE <> ") +
                                      literal(usuario) + QStringLiteral(" ORDER BY NOMBRE"),
                                  nullptr, QString(), QString(), QString(), QString(), 0, actual);
        // A cancelled lookup gives back the choice it was given: the same rows are written again.
        QString lista;
        for (const QString& nombre : consultas.FilasElegidas()) lista += nombre + ';';

        QStringList script = {QStringLiteral("Begin Transaction"),
                              QStringLiteral("DELETE FROM MV_AGENDASCOMPARTIDAS WHERE USUARIO = ") + literal(usuario)};
        while (!lista.trimmed().isEmpty()) {
            const qsizetype corte = lista.indexOf(';');
            const QString nombre = corte < 0 ? lista : lista.left(corte);
            lista = corte < 0 ? QString() : lista.mid(corte + 1);
            script << QStringLiteral("INSERT INTO MV_AGENDASCOMPARTIDAS (USUARIO, USUARIOCOMPARTIDO) VALUES (") +
                          literal(usuario) + QStringLiteral(", ") + literal(nombre) + QStringLiteral(")");
        }
        abierta = true;
        if (ad.EjecutarComando(script.join(QStringLiteral("\r\n"))) &&
            ad.EjecutarComando(QStringLiteral("Commit Transaction"))) {
            abierta = false;
            return;
        }
        const QString error = ad.Conex().Errors().Count() > 0 ? ad.Conex().Errors().Item(0).Description : QString();
        ad.EjecutarComando(QStringLiteral("Rollback Transaction"));
        abierta = false;
        Mensajes::MsgBox(error, Estilo::vbCritical, QStringLiteral("Atención"));
    } catch (...) {
        // Any other failure ends the operation quietly, with nothing left half-written.
        if (abierta) ad.EjecutarComando(QStringLiteral("Rollback Transaction"));
    }
}

void FrmSeguimiento::NuevaNov() {
    QString codigo;
    try {
        // The code is read by its header, so a column choice never ties the
        // event to another column's text; without it the event has none.
        if (SSTab1->currentIndex() == 1) {
            const FlexGrid& grilla = *QvDbGrid1->MsFlexGrid;
            const int columna = BuscarColumnaGrilla(QStringLiteral("NroEquipo"));
            const int fila = grilla.Row();
            if (columna > 0 && fila >= 1 && fila < grilla.Rows()) codigo = grilla.TextMatrix(fila, columna).trimmed();
        }
    } catch (...) {
        codigo.clear();
    }
    try {
        FrmNovedades::Abrir(QStringLiteral("0"), true, codigo);
    } catch (...) {
        // Each step that fails is passed over; the lists are refreshed all the same.
    }
    cmdEjecutarNov_Click();
}

void FrmSeguimiento::ModificaNov() {
    QTreeWidgetItem* fila = LvwNov->currentItem();
    if (LvwNov->topLevelItemCount() == 0 || !fila || !fila->isSelected()) return;
    FrmNovedades::Abrir(fila->text(fila->columnCount() - 1), true);
    cmdEjecutarNov_Click();
}

void FrmSeguimiento::Toolbar3_ButtonClick(const QString& clave) {
    if (clave.compare(QStringLiteral("Nuevo"), Qt::CaseInsensitive) == 0) {
        NuevaNov();
    } else if (clave.compare(QStringLiteral("Edit"), Qt::CaseInsensitive) == 0 && LvwNov->topLevelItemCount() > 0) {
        // An editor that cannot be opened shows its error in the dialog; the window goes on.
        PasoMostrarError(QStringLiteral("ModificaNov"), [this] { ModificaNov(); });
    }
}
