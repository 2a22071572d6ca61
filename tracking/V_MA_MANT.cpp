#include "tracking/V_MA_MANT.h"

#include "core/FechaServidor.h"
#include "core/Globales.h"
#include "platform/Sistema.h"
#include "platform/Texto1252.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/Mensajes.h"
#include "platform/vb.h"

#include <array>
#include <optional>

QString SqlUpdatePendiente;
QString SqlWherePendiente;

namespace {

constexpr int kAnchoCodigo = 25;
const QString kLineaFin = QStringLiteral("\r\n");
const QString kHorasCero = QStringLiteral("El equipo no puede calcularse ya que las horas de uso son 0!");
const QString kHorasFuera =
    QStringLiteral("El equipo no puede calcularse ya que las horas actuales no son correctas!");

// Interval added to the base date: DateAdd's unit and amount.
struct Intervalo {
    const char* unidad;
    int cantidad;
};

// One row of the rule table: the interval of each band (1-8, 9-12, 13-18,
// 19-24 hours a day) and the next type under 9 hours and from 9 hours on.
struct Regla {
    const char* ultimo;
    std::array<Intervalo, 4> intervalos;
    const char* proximoBajo;
    const char* proximoAlto;
};

constexpr Intervalo d(int n) { return {"d", n}; }
constexpr Intervalo m(int n) { return {"m", n}; }
constexpr Intervalo a(int n) { return {"yyyy", n}; }

// Services after the second one are complete ones once a year under 9 hours a
// day; from 9 hours on they alternate between "COMUN" and "COMPLETO".
constexpr std::array<Regla, 8> kReglas = {{
    {"PEM", {d(21), d(21), d(14), d(7)}, "INICIAL", "INICIAL"},
    {"INICIAL", {m(5), m(5), d(105), d(75)}, "1 SERVICIO", "1 SERVICIO"},
    {"1 SERVICIO", {m(5), m(5), d(105), d(75)}, "2 SERVICIO", "2 SERVICIO"},
    {"2 SERVICIO", {a(1), m(6), m(4), m(3)}, "COMPLETO", "COMUN"},
    {"COMPLETO", {a(1), m(6), m(4), m(3)}, "COMPLETO", "COMUN"},
    {"E12", {a(1), m(6), m(4), m(3)}, "COMPLETO", "COMUN"},
    {"E24", {a(1), m(6), m(4), m(3)}, "COMPLETO", "COMUN"},
    {"COMUN", {a(1), m(6), m(4), m(3)}, "COMPLETO", "COMPLETO"},
}};

// The band of the hours a day, bounds included; none between two bands.
std::optional<int> banda(double horas) {
    constexpr std::array<std::pair<int, int>, 4> limites = {{{1, 8}, {9, 12}, {13, 18}, {19, 24}}};
    for (int i = 0; i < int(limites.size()); ++i) {
        if (horas >= limites[i].first && horas <= limites[i].second) return i;
    }
    return std::nullopt;
}

// Types are whole texts compared without case; accents count ("Común" is not "COMUN").
const Regla* reglaDe(const QString& tipo) {
    for (const Regla& r : kReglas) {
        if (tipo.compare(QLatin1String(r.ultimo), Qt::CaseInsensitive) == 0) return &r;
    }
    return nullptr;
}

}  // namespace

double LeerHorasDeUso(const QString& texto) {
    int i = 0;
    const int n = int(texto.size());
    while (i < n && texto[i] == ' ') ++i;
    const int inicio = i;
    if (i < n && (texto[i] == '+' || texto[i] == '-')) ++i;
    bool punto = false;
    for (; i < n; ++i) {
        const QChar c = texto[i];
        if (c == '.' && !punto) punto = true;
        else if (c < '0' || c > '9') break;
    }
    bool ok = false;
    const double v = texto.mid(inicio, i - inicio).toDouble(&ok);
    return ok ? v : 0.0;
}

ProximoServicio ProximoSegunReglas(double horas, const QString& base, const QString& tipo,
                                   const std::function<QDateTime()>& ahora) {
    ProximoServicio r;
    if (horas == 0) {
        r.estado = ProximoServicio::HorasCero;
        return r;
    }
    const std::optional<int> b = banda(horas);
    if (!b) {
        r.estado = ProximoServicio::FueraDeBanda;
        return r;
    }
    if (const Regla* regla = reglaDe(tipo)) {
        // "PEM" without a last service counts from now, time of day included.
        const QDateTime desde = (qstrcmp(regla->ultimo, "PEM") == 0 && base.isEmpty()) ? ahora() : vb::CDate(base);
        const Intervalo& intervalo = regla->intervalos[*b];
        r.fecha = vb::TextoFecha(vb::DateAdd(QLatin1String(intervalo.unidad), intervalo.cantidad, desde));
        r.tipo = QLatin1String(*b == 0 ? regla->proximoBajo : regla->proximoAlto);
    }
    return r;
}

void AgregarCampoUpdate(const QString& NombreCampo, const QVariant& ValorCampo, const QString& Comilla,
                        bool Reiniciar, const QString& Codigo) {
    if (Reiniciar) {
        SqlUpdatePendiente = QStringLiteral("UPDATE V_MA_MANTENIMIENTOS SET ");
        SqlWherePendiente =
            QStringLiteral(" WHERE CODIGO=") +
                            gAccesoDatos().ValorSQL(gConversor().AjustarCodigo(Codigo, kAnchoCodigo), QStringLiteral("'"));
    }
    if (NombreCampo.trimmed().isEmpty()) return;
    const bool sinSeparador =
        SqlUpdatePendiente.right(4).trimmed() == QLatin1String("SET") || SqlUpdatePendiente.endsWith(',');
    SqlUpdatePendiente += (sinSeparador ? QString() : QStringLiteral(", ")) + NombreCampo + '=' +
                          gAccesoDatos().ValorSQL(ValorCampo, Comilla);
}

QString RutaLogMantenimiento() {
    return gConversor().ConBarra(gSistema().CarpetaPrograma()) + QStringLiteral("MantenimientosLog.log");
}

void GrabarLogMantenimiento(const QString& texto) {
    const QString ruta = RutaLogMantenimiento();
    if (!texto1252::agregarLinea(ruta, texto)) {
        throw vb::ErrorVB(75, QStringLiteral("No se pudo escribir el registro de mantenimientos «%1».").arg(ruta),
                          QStringLiteral("GrabarLogMantenimiento"));
    }
}

namespace {
LoteCalculo* loteActual = nullptr;

void anotar(const QString& texto) {
    if (loteActual) loteActual->registrar(texto);
    else GrabarLogMantenimiento(texto);
}

// After a write: whether it failed by losing the batch's transaction.
bool lotePerdido(AccesoDatos& datos) {
    return loteActual && datos.Conex().Errors().Count() > 0 && loteActual->perdido();
}

// Runs the logged UPDATE. The embedded engine prepares every different text
// anew, and this one differs for each equipment by its literals; the
// table's triggers make that prepare cost several times the update itself.
// There it runs as the same assignment with the literals' values bound, one
// statement prepared once: a text becomes a bound text, NULL a Null, and the
// date goes through the same conversion to the stored form as its literal
// would. SQL Server receives the text as logged.
void ejecutarActualizacion(AccesoDatos& datos, const QString& sentencia, const QVariant& fecha, const QString& tipo,
                           const QString& codigo) {
    if (datos.MotorActual() != QLatin1String("SQLITE")) {
        datos.EjecutarComando(sentencia);
        return;
    }
    datos.EjecutarComando(QStringLiteral("UPDATE V_MA_MANTENIMIENTOS SET FhProximoMantenimiento=?, "
                                         "TProxMantenimiento1=? WHERE CODIGO=?"),
                          {fecha, tipo, codigo});
}

void avisar(const QString& texto, const QString& titulo) {
    if (loteActual) loteActual->antesDeAviso();
    Mensajes::MsgBox(texto, Estilo::vbCritical, titulo);
}
}  // namespace

void FijarLoteCalculo(LoteCalculo* lote) { loteActual = lote; }

// SoloRecalcular, Fecha and Extra have no role in the calculation: every caller
// recomputes from the stored last service.
void CalcularProximoMantenimiento(const QString& Codigo, const QString& Tipo, bool, const QString&,
                                  const QString&, const QString& Horas) {
    AccesoDatos& datos = gAccesoDatos();

    const QString codigo = gConversor().AjustarCodigo(Codigo, kAnchoCodigo);

    // The reads bind the code: only the statement that is logged carries it as a literal.
    Recordset rs;
    datos.AbrirConsulta(
        QStringLiteral("SELECT HsDiario, FhUltimoMantenimiento FROM V_MA_MANTENIMIENTOS WHERE CODIGO=?"), {codigo}, rs);
    if (rs.EOF()) {
        avisar(QStringLiteral("El codigo ingresado es incorrecto!"), QStringLiteral("Aviso al Operador"));
        return;
    }
    AgregarCampoUpdate(QString(), QVariant(), QString(), true, Codigo);

    QString textoHoras = Horas;
    if (LeerHorasDeUso(textoHoras) == 0) textoHoras = gConversor().SinNulo(rs.valor("HsDiario"));
    const double horas = LeerHorasDeUso(textoHoras);
    const QString base = gConversor().SinNulo(rs.valor("FhUltimoMantenimiento"));
    rs.Close();

    const ProximoServicio proximo = ProximoSegunReglas(horas, base, Tipo, FechaServidor);
    if (proximo.estado == ProximoServicio::HorasCero) {
        anotar(kHorasCero + kLineaFin + QStringLiteral("Horas : ") + textoHoras);
        return;
    }
    if (proximo.estado == ProximoServicio::FueraDeBanda) {
        anotar(kHorasFuera + kLineaFin + QStringLiteral("Horas : ") + textoHoras);
        avisar(kHorasFuera, QStringLiteral("ERROR"));
        return;
    }
    // An empty next date is stored as no value: the empty text literal would be
    // read by SQL Server as 01/01/1900.
    const QVariant fecha = proximo.fecha.isEmpty() ? QVariant() : QVariant(proximo.fecha);
    AgregarCampoUpdate(QStringLiteral("FhProximoMantenimiento"), fecha, QStringLiteral("'"), false, Codigo);
    AgregarCampoUpdate(QStringLiteral("TProxMantenimiento1"), proximo.tipo, QStringLiteral("'"), false, Codigo);
    const QString sentencia = SqlUpdatePendiente + SqlWherePendiente;

    anotar(sentencia);
    ejecutarActualizacion(datos, sentencia, fecha, proximo.tipo, codigo);
    const Errores& errores = datos.Conex().Errors();
    if (errores.Count() > 0) {
        const QString descripcion = errores.Item(0).Description;
        if (lotePerdido(datos)) return;
        anotar(QStringLiteral("ERROR : ") + descripcion);
        avisar(descripcion, QStringLiteral("Error al Actualizar Ultimo MP"));
    } else {
        anotar(QStringLiteral("OK"));
    }

    datos.AbrirConsulta(QStringLiteral("SELECT CODIGO FROM V_MA_MANTENIMIENTOS_AUX WHERE CODIGO=?"), {codigo}, rs);
    if (rs.EOF()) {
        datos.EjecutarComando(QStringLiteral("INSERT INTO V_MA_MANTENIMIENTOS_AUX (CODIGO,matricula,modelo,serie,"
                                             "descripcion) SELECT CODIGO,matricula,modelo,serie,descripcion FROM "
                                             "V_MA_MANTENIMIENTOS WHERE CODIGO=?"),
                              {codigo});
        if (lotePerdido(datos)) return;
    }
    rs.Close();
    datos.EjecutarComando(QStringLiteral("UPDATE V_MA_MANTENIMIENTOS_AUX SET FhProximoMantenimiento=?, "
                                         "TProxMantenimiento1=? WHERE CODIGO=?"),
                          {proximo.fecha.isEmpty() ? QVariant(QString()) : QVariant(vb::CDate(proximo.fecha)),
                           proximo.tipo, codigo});
    // Nothing follows, but the batch must still learn of a loss here.
    lotePerdido(datos);
}
