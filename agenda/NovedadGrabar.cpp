// The event editor's record: the event number, the save (event, memo to the
// assignee, equipment counters, follow-up event and its reminder) and the
// load of an existing event.

#include "agenda/ErrorConexion.h"
#include "agenda/FrmNovedades.h"
#include "agenda/Rt_Agenda.h"
#include "core/Globales.h"
#include "core/MensajeError.h"
#include "core/Sentencias.h"
#include "core/Transaccion.h"
#include "platform/db/AccesoDatos.h"
#include "platform/db/TextoSql.h"
#include "platform/ui/CajaMemo.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/Mensajes.h"
#include "platform/vb.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <functional>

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

// Saves of a new event that meet a number taken all the same (by a program
// that does not lock it) before the last one reports the duplicate.
constexpr int kIntentosNumero = 5;
// The native number of a duplicate key, the unique index's refusal included.
constexpr long kClaveDuplicada = 2627;

// The business unit as the save stores it: AgregarCampo drops its apostrophes.
QString unidadGrabada() { return QString(gUnidadNegocio).remove(QLatin1Char('\'')); }

// Whether a stored unit is the one the save stores, compared as the column
// compares texts (trailing blanks and case aside).
bool enUnidadGrabada(const QVariant& unidad) {
    const QByteArray a = Conversor().SinNulo(unidad).toUtf8(), b = unidadGrabada().toUtf8();
    return textosql::comparar({a.constData(), size_t(a.size())}, {b.constData(), size_t(b.size())}) == 0;
}

// The next number of the business unit as the save stores it, read with the
// table hint given.
QString numeroSiguiente(const QString& sugerencia) {
    Recordset rs;
    gAccesoDatos().AbrirConsulta(QStringLiteral("Select max(numero) as ultimo from mv_agendanovedades ") + sugerencia +
                                     QStringLiteral(" where unegocio = ?"),
                                 {unidadGrabada()}, rs);
    if (rs.EOF()) return QStringLiteral("0");
    const Conversor conversor;
    return QString::number(qint64(conversor.ANumero(conversor.SinNulo(rs.valor(QStringLiteral("ultimo"))))) + 1);
}

}  // namespace

QString FrmNovedades::UltimoEvento() const { return numeroSiguiente(QStringLiteral("with(nolock)")); }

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

bool FrmNovedades::ejecutarLote(const QStringList& sentencias, bool duplicadoCallado, long* nativo) {
    bool fallo = false;
    long numero = 0;
    QString lote, mensaje;
    GActualizarDatoScript(sentencias, fallo, numero, duplicadoCallado, false, lote, mensaje, true);
    if (nativo) *nativo = numero;
    ErrorValidacion = fallo;
    if (fallo) return false;
    const Errores& errores = gAccesoDatos().Conex().Errors();
    if (errores.Count() > 0) {
        Mensajes::MsgBox(errores.Item(0).Description, Estilo::vbCritical, QStringLiteral("Atención"));
        return false;
    }
    return true;
}

// A new event's number is read inside the transaction that writes the event:
// on the embedded engine the transaction holds the file's write lock from its
// start, on SQL Server the read locks the unit's numbers to its end, so two
// editors saving at once never take the same number. A number that another
// program took all the same (the unique index refuses it) gives way to the
// next one. The batch runs inside this transaction, which ends with it.
QString FrmNovedades::grabarNueva(const std::function<QStringList(const QString& numero)>& armar) {
    AccesoDatos& ad = gAccesoDatos();
    const auto fallar = [&](const QString& error) {
        if (TransaccionAbierta()) ad.EjecutarComando(QStringLiteral("ROLLBACK TRANSACTION"));
        ErrorValidacion = true;
        if (!error.isEmpty()) Mensajes::MsgBox(error, Estilo::vbCritical, QStringLiteral("Atención"));
        return QString();
    };
    const auto primerError = [&] {
        const Errores& errores = ad.Conex().Errors();
        return errores.Count() > 0 ? errores.Item(0).Description : QString();
    };
    for (int intento = 1;; ++intento) {
        if (!ad.EjecutarComando(QStringLiteral("BEGIN TRANSACTION"))) return fallar(primerError());
        QString numero;
        QStringList sentencias;
        try {
            numero = numeroSiguiente(QStringLiteral("WITH (UPDLOCK, HOLDLOCK)"));
            sentencias = armar(numero);
        } catch (...) {
            ad.EjecutarComando(QStringLiteral("ROLLBACK TRANSACTION"));
            throw;
        }
        const bool otroIntento = intento < kIntentosNumero;
        long nativo = 0;
        if (!ejecutarLote(sentencias, otroIntento, &nativo)) {
            if (otroIntento && nativo == kClaveDuplicada) continue;
            return fallar(QString());  // the batch showed its own box
        }
        if (!ad.EjecutarComando(QStringLiteral("COMMIT TRANSACTION"))) return fallar(primerError());
        return numero;
    }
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
        const int grabada = prioridadGrabada(prioridad.numero);
        Recordset rs;
        const bool existente = gAccesoDatos().ExisteRegistro(kTabla, Id, QStringLiteral("ID"), &rs, 3);
        LevantarErrorConexion();
        const auto sentencias = [&](const QString& numero) {
            camposEvento(fechaHora, texto(QStringLiteral("Detalle")), numero, grabada);
            QStringList lista;
            if (existente)
                ArmarSentencia(gCamposValores, lista, kTabla, true,
                               QStringLiteral("ID = ") + gAccesoDatos().ValorSQL(Id, QStringLiteral("@")), false);
            else
                ArmarSentencia(gCamposValores, lista, kTabla, false, QString(), false);
            if (!cboUsuarios->currentText().trimmed().isEmpty()) lista << llamadaMemo(prioridad.texto);
            return lista;
        };
        // An edited event keeps its number within its unit; a new one, or one
        // that moves to the editor's unit, takes the next number there.
        if (existente && enUnidadGrabada(rs.valor(QStringLiteral("Unegocio")))) {
            if (!ejecutarLote(sentencias(texto(QStringLiteral("Numero"))))) return;
        } else if (grabarNueva(sentencias).isEmpty()) {
            return;
        }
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
    const QString fechaHora = vb::LeerFecha(texto(QStringLiteral("FechaNueva"))).toString(QStringLiteral("dd/MM/yyyy")) +
                              QLatin1Char(' ') + horaNormal(texto(QStringLiteral("HoraNueva")));
    const QString concepto = texto(QStringLiteral("ConceptoNuevo"));
    const int grabada = prioridadGrabada(prioridad.numero);
    const QString numero = grabarNueva([&](const QString& n) {
        camposEvento(fechaHora, concepto, n, grabada);
        QStringList sentencias;
        ArmarSentencia(gCamposValores, sentencias, kTabla, false, QString(), false);
        if (!cboUsuarios->currentText().trimmed().isEmpty()) sentencias << llamadaMemo(prioridad.texto);
        return sentencias;
    });
    if (numero.isEmpty()) return;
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
