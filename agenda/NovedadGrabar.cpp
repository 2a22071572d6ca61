// The event editor's record: the event number, the save (event, memo to the
// assignee, equipment counters, follow-up event and its reminder) and the
// load of an existing event.

#include "agenda/ErrorConexion.h"
#include "agenda/FrmNovedades.h"
#include "agenda/Rt_Agenda.h"
#include "core/Globales.h"
#include "core/MensajeError.h"
#include "core/Sentencias.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/CajaMemo.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/Mensajes.h"
#include "platform/vb.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

const QString kTabla = QStringLiteral("MV_AGENDANOVEDADES");
const QString kFormatoHora = QStringLiteral("hh:mm:ss");

// The eight equipment columns, in the order the counters' UPDATE sets them,
// with their literal marker.
struct ColumnaEquipo {
    const char* nombre;
    const char* marcador;
};
const ColumnaEquipo kEquipo[] = {
    {"HsActuales", "@"},
    {"HsSemanales", "@"},
    {"HsMantenimiento", "@"},
    {"FhUltimoMantenimiento", "'"},
    {"FhProximoMantenimiento", "'"},
    {"FhProximoMantenimientoEsp", "'"},
    {"FhUltimoMantenimientoEsp", "'"},
    {"HsMantenimientoEsp", "@"},
};

bool esFecha(const char* marcador) { return marcador[0] == '\''; }

// A time typed as h:mm or h:mm:ss, written "hh:mm:ss"; a blank time is the
// start of the day; "" when the text is no time.
QString horaNormal(const QString& texto) {
    if (texto.trimmed().isEmpty()) return QStringLiteral("00:00:00");
    static const QRegularExpression hora(QStringLiteral(R"(^\s*(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*$)"));
    const QRegularExpressionMatch m = hora.match(texto);
    if (!m.hasMatch()) return QString();
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return t.isValid() ? t.toString(kFormatoHora) : QString();
}

// A stored time of day shown "hh:mm:ss"; any other text ("...") as it is.
QString horaMostrada(const QString& texto) {
    const QString h = texto.trimmed().isEmpty() ? QString() : horaNormal(texto);
    return h.isEmpty() ? texto : h;
}

QString memoTexto(const QString& texto) {
    return gAccesoDatos().ValorSQL(texto, QStringLiteral("'"));
}

}  // namespace

QString FrmNovedades::UltimoEvento() const {
    Recordset rs;
    gAccesoDatos().AbrirConsulta(
        QStringLiteral("Select max(numero) as ultimo from mv_agendanovedades with(nolock) where unegocio = ?"),
        {gUnidadNegocio}, rs);
    if (rs.EOF()) return QStringLiteral("0");
    const Conversor conversor;
    return QString::number(qint64(conversor.ANumero(conversor.SinNulo(rs.valor(QStringLiteral("ultimo"))))) + 1);
}

// ---- pieces of the save ----

FrmNovedades::Prioridad FrmNovedades::prioridadElegida() const {
    if (optPri[0]->isChecked()) return {1, QStringLiteral("Alta")};
    if (optPri[1]->isChecked()) return {2, QStringLiteral("Intermedia")};
    if (optPri[2]->isChecked()) return {3, QStringLiteral("Baja")};
    return {4, QStringLiteral("Finalizada")};
}

int FrmNovedades::prioridadGrabada(int elegida) const {
    const QString estado = Conversor().AjustarCodigo(texto(QStringLiteral("CodigoEstado")).trimmed(), 4);
    const QString tipo = gAccesoDatos().ObtenerCampo(QStringLiteral("v_ta_status"), estado, QStringLiteral("tipo"),
                                                     QStringLiteral("CodigoEstado"));
    LevantarErrorConexion();
    return tipo.trimmed().compare(QStringLiteral("F"), Qt::CaseInsensitive) == 0 ? 4 : elegida;
}

void FrmNovedades::camposEvento(const QString& fechaHora, const QString& detalle, const QString& numero, int prioridad) {
    const Conversor conversor;
    const QString t = QStringLiteral("'"), n = QStringLiteral("@");
    AgregarCampo(QStringLiteral("FECHAHORA"), fechaHora, t, true);
    AgregarCampo(QStringLiteral("USUARIO"), gUsuarioLogeado, t, false);
    AgregarCampo(QStringLiteral("IDTAREA"), conversor.AjustarCodigo(texto(QStringLiteral("IdTarea")), 4), t, false);
    AgregarCampo(QStringLiteral("CUENTA"), texto(QStringLiteral("Cuenta")), t, false);
    AgregarCampo(QStringLiteral("DETALLE"), detalle, t, false);
    AgregarCampo(QStringLiteral("ADJUNTO"), QString(), t, false);
    AgregarCampo(QStringLiteral("INICIO"), lblInicio->text(), t, false);
    AgregarCampo(QStringLiteral("FIN"), lblFin->text(), t, false);
    AgregarCampo(QStringLiteral("PRIORIDAD"), QString::number(prioridad), n, false);
    AgregarCampo(QStringLiteral("PARA"), cboUsuarios->currentText().trimmed(), t, false);
    AgregarCampo(QStringLiteral("TIEMPO"), lblTimer->text(), t, false);
    AgregarCampo(QStringLiteral("CodigoEstado"), conversor.AjustarCodigo(texto(QStringLiteral("CodigoEstado")).trimmed(), 4), t,
                 false);
    AgregarCampo(QStringLiteral("Numero"), numero.trimmed(), n, false);
    AgregarCampo(QStringLiteral("Unegocio"), gUnidadNegocio, t, false);
    AgregarCampo(QStringLiteral("CodigoMant"), conversor.AjustarCodigo(CodigoMant.trimmed(), 25), t, false);
}

QString FrmNovedades::llamadaMemo(const QString& textoPrioridad) const {
    const QString detalle = texto(QStringLiteral("Detalle"));
    const QString cuerpo = detalle.size() > 255 ? detalle.left(240) + QStringLiteral(" ...") : detalle;
    return QStringLiteral("EXEC QV_ENVIAR_MEMO_ADMIN ") + memoTexto(gUsuarioLogeado) + QLatin1Char(',') +
           memoTexto(cboUsuarios->currentText()) + QLatin1Char(',') +
           memoTexto(QStringLiteral("Nueva Novedad (Prioridad: ") + textoPrioridad + QLatin1Char(')')) +
           QLatin1Char(',') + memoTexto(cuerpo);
}

bool FrmNovedades::fechaHoraValida(const QString& campoFecha, const QString& campoHora, QString& fechaHora) {
    const QDateTime fecha = vb::LeerFecha(texto(campoFecha));
    const QString hora = horaNormal(texto(campoHora));
    const QString malo = !fecha.isValid() || fecha.time() != QTime(0, 0) ? campoFecha : hora.isEmpty() ? campoHora : QString();
    if (malo.isEmpty()) {
        fechaHora = fecha.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + hora;
        return true;
    }
    ErrorValidacion = true;
    Mensajes::MsgBox(QStringLiteral("Debe ingresar un formato de fecha válido!!!"), Estilo::vbCritical,
                     QStringLiteral("Atención"));
    txtfields(indice(malo))->setFocus();
    return false;
}

QString FrmNovedades::sentenciaEquipo() const {
    if (CodigoMant.trimmed().isEmpty()) return QString();
    AccesoDatos& ad = gAccesoDatos();
    QStringList asignaciones;
    for (const ColumnaEquipo& c : kEquipo) {
        const QString nombre = QString::fromLatin1(c.nombre);
        const QString valor = texto(nombre).trimmed();
        // An empty box leaves the stored value as it is.
        if (valor.isEmpty()) continue;
        try {
            const QVariant v = esFecha(c.marcador) ? QVariant(vb::CDate(valor)) : QVariant(valor);
            asignaciones << nombre + QStringLiteral(" = ") + ad.ValorSQL(v, QString::fromLatin1(c.marcador));
        } catch (const vb::ErrorVB&) {
            txtfields(indice(nombre))->setFocus();
            throw;
        }
    }
    if (asignaciones.isEmpty()) return QString();
    return QStringLiteral("UPDATE V_MA_MANTENIMIENTOS SET ") + asignaciones.join(QStringLiteral(", ")) +
           QStringLiteral(" WHERE CODIGO = ") +
           ad.ValorSQL(Conversor().AjustarCodigo(CodigoMant.trimmed(), 25), QStringLiteral("'"));
}

void FrmNovedades::copiarEquipoACampos() {
    QVariant* destinos[] = {&HsActuales,           &HsSemanales,          &HsMantenimiento,
                            &FhUltimoMantenimiento, &FhProximoMantenimiento, &FhProximoMantenimientoEsp,
                            &FhUltimoMantenimientoEsp, &HsMantenimientoEsp};
    for (int k = 0; k < 8; ++k) *destinos[k] = texto(QString::fromLatin1(kEquipo[k].nombre));
}

bool FrmNovedades::ejecutarLote(const QStringList& sentencias) {
    bool fallo = false;
    long nativo = 0;
    QString lote, mensaje;
    GActualizarDatoScript(sentencias, fallo, nativo, false, false, lote, mensaje, true);
    ErrorValidacion = fallo;
    if (fallo) return false;
    const Errores& errores = gAccesoDatos().Conex().Errors();
    if (errores.Count() > 0) {
        Mensajes::MsgBox(errores.Item(0).Description, Estilo::vbCritical, QStringLiteral("Atención"));
        return false;
    }
    return true;
}

// ---- the save ----

void FrmNovedades::GrabarNovedad() {
    const QString rutina = QStringLiteral("GrabarNovedad");
    QString equipo;
    // Everything that can stop the save runs before anything is written.
    try {
        if (ObligatorioMantenimiento) {
            const QString t = texto(QStringLiteral("CodigoMant")).trimmed();
            if (t.isEmpty()) {
                Mensajes::MsgBox(QStringLiteral("Debe informar el Codigo de Mantenimiento"), Estilo::vbOKOnly,
                                 QStringLiteral("Orvalis"));
                ErrorValidacion = true;
                return;
            }
            CodigoMant = t;
        }
        if (texto(QStringLiteral("Detalle")).trimmed().isEmpty()) {
            Mensajes::MsgBox(QStringLiteral("Debe completar el Detalle."), Estilo::vbInformation,
                             QStringLiteral("Aviso al Usuario"));
            return;
        }
        QString fechaHora, fechaNueva;
        if (!fechaHoraValida(QStringLiteral("Fecha"), QStringLiteral("Hora"), fechaHora)) return;
        if (conSeguimiento() && !fechaHoraValida(QStringLiteral("FechaNueva"), QStringLiteral("HoraNueva"), fechaNueva))
            return;
        equipo = sentenciaEquipo();

        const Prioridad prioridad = prioridadElegida();
        camposEvento(fechaHora, texto(QStringLiteral("Detalle")), texto(QStringLiteral("Numero")),
                     prioridadGrabada(prioridad.numero));
        QStringList sentencias;
        Recordset rs;
        const bool existente = gAccesoDatos().ExisteRegistro(kTabla, Id, QStringLiteral("ID"), &rs, 3);
        LevantarErrorConexion();
        if (existente)
            ArmarSentencia(gCamposValores, sentencias, kTabla, true,
                           QStringLiteral("ID = ") + gAccesoDatos().ValorSQL(Id, QStringLiteral("@")), false);
        else
            ArmarSentencia(gCamposValores, sentencias, kTabla, false, QString(), false);
        if (!cboUsuarios->currentText().trimmed().isEmpty()) sentencias << llamadaMemo(prioridad.texto);
        if (!ejecutarLote(sentencias)) return;
    } catch (const vb::ErrorVB& e) {
        gCamposValores.clear();
        ErrorValidacion = true;
        gConversor().MostrarError(e, rutina);
        return;
    }

    // The event is saved: from here on each write reports its own failure and
    // the editor still resets, so a second F2 never saves the event twice.
    if (!equipo.isEmpty()) {
        copiarEquipoACampos();
        AccesoDatos& ad = gAccesoDatos();
        ad.EjecutarComando(equipo);
        if (ad.Conex().Errors().Count() > 0)
            Mensajes::MsgBox(ad.Conex().Errors().Item(0).Description, Estilo::vbOKOnly, QStringLiteral("Orvalis"));
    }
    Id = QStringLiteral("0");
    try {
        GrabarNovedadAgendada();
    } catch (const vb::ErrorVB& e) {
        gCamposValores.clear();
        gConversor().MostrarError(e, QStringLiteral("GrabarNovedadAgendada"));
    }
    InicializaNovedad();
}

bool FrmNovedades::conSeguimiento() const {
    return !texto(QStringLiteral("ConceptoNuevo")).trimmed().isEmpty() &&
           !texto(QStringLiteral("FechaNueva")).trimmed().isEmpty();
}

void FrmNovedades::GrabarNovedadAgendada() {
    if (!conSeguimiento()) return;
    const Prioridad prioridad = prioridadElegida();
    const QString numero = UltimoEvento();
    const QString fechaHora = vb::LeerFecha(texto(QStringLiteral("FechaNueva"))).toString(QStringLiteral("dd/MM/yyyy")) +
                              QLatin1Char(' ') + horaNormal(texto(QStringLiteral("HoraNueva")));
    const QString concepto = texto(QStringLiteral("ConceptoNuevo"));
    camposEvento(fechaHora, concepto, numero, prioridadGrabada(prioridad.numero));
    QStringList sentencias;
    ArmarSentencia(gCamposValores, sentencias, kTabla, false, QString(), false);
    if (!cboUsuarios->currentText().trimmed().isEmpty()) sentencias << llamadaMemo(prioridad.texto);
    if (!ejecutarLote(sentencias)) return;
    QString sql;
    AgregarEventoAgenda(concepto, concepto, fechaHora, QStringLiteral("NVDD"), numero,
                        Conversor().AjustarCodigo(CodigoMant.trimmed(), 25), texto(QStringLiteral("Cuenta")).trimmed(),
                        false, sql);
}

// ---- the load ----

void FrmNovedades::CargarNovedad() {
    const QString rutina = QStringLiteral("CargarNovedad");
    Recordset rs;
    if (PasoMostrarError(rutina, [&] {
            gAccesoDatos().AbrirConsulta(QStringLiteral("SELECT * FROM MV_AGENDANOVEDADES WHERE ID = ?"), {Id}, rs);
        }) != FinPaso::Hecho)
        return;
    if (rs.EOF()) {
        gAccesoDatos().CerrarRecordset(rs);
        return;
    }
    const Conversor conversor;
    const auto valor = [&](const char* campo) { return conversor.SinNulo(rs.valor(QString::fromLatin1(campo))); };
    const auto conEnter = [&](const char* campo, const QString& v) {
        fijarTexto(QString::fromLatin1(campo), v);
        txtfields_KeyDown(indice(QString::fromLatin1(campo)), 13);
    };
    const std::function<void()> pasos[] = {
        [&] {
            const QVariant f = rs.valor(QStringLiteral("FECHAHORA"));
            const QDateTime fh = f.typeId() == QMetaType::QDateTime ? f.toDateTime() : vb::LeerFecha(conversor.SinNulo(f));
            fijarTexto(QStringLiteral("Fecha"), fh.toString(QStringLiteral("dd/MM/yyyy")));
            fijarTexto(QStringLiteral("Hora"), fh.toString(kFormatoHora));
        },
        [&] { conEnter("Cuenta", valor("CUENTA")); },
        [&] { conEnter("IdTarea", valor("IDTAREA").trimmed()); },
        [&] { fijarTexto(QStringLiteral("Numero"), valor("Numero").trimmed()); },
        [&] { conEnter("CodigoEstado", valor("CodigoEstado").trimmed()); },
        [&] { fijarTexto(QStringLiteral("Detalle"), valor("DETALLE")); },
        [&] {
            lblInicio->setText(horaMostrada(valor("INICIO")));
            lblFin->setText(horaMostrada(valor("FIN")));
            lblTimer->setText(horaMostrada(valor("TIEMPO")));
        },
        [&] {
            CodigoMant = valor("CodigoMant").trimmed();
            fijarTexto(QStringLiteral("CodigoMant"), CodigoMant);
        },
        [&] {
            const int i = cboUsuarios->findText(valor("PARA"), Qt::MatchFixedString);
            if (i >= 0) cboUsuarios->setCurrentIndex(i);
        },
        [&] {
            const QVariant p = rs.valor(QStringLiteral("PRIORIDAD"));
            const int n = p.isNull() ? 0 : p.toInt();
            optPri[n >= 1 && n <= 3 ? n - 1 : 3]->setChecked(true);
        },
        [&] {
            if (!CodigoMant.trimmed().isEmpty()) llenarEquipo(CodigoMant, false);
        },
    };
    for (const auto& paso : pasos) {
        if (PasoMostrarError(rutina, paso) == FinPaso::Salir) break;
    }
    gAccesoDatos().CerrarRecordset(rs);
}
