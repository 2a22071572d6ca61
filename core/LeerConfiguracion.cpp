/*
 * Loads the program's settings from the configuration store into gBanderas and a few run values.
 * LeerConfiguracion fetches each key as text through leer and turns it into a flag, number or text
 * with the small helpers, which differ in how they treat missing or unusual answers. The current
 * user's row is read midway, because it refines one flag already loaded and supplies the business
 * unit. A later load overwrites the same shared structure, and numbers that cannot be converted
 * keep what they held before.
 */
#include "core/LeerConfiguracion.h"

#include "core/Configuracion.h"
#include "core/Globales.h"
#include "core/Recorte.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/Conversor.h"
#include "platform/vb.h"

#include <functional>

BanderasConfiguracion gBanderas;

namespace {
constexpr qint32 kFondoPorDefecto = 0xFFFF00;  // red 0, green 255, blue 255

QString leer(const QString& clave) {
    QString aux;
    // Cfg also wants a string by reference; only its return value is used here.
    return Cfg(clave, aux);
}

// Ignores letter case but not blanks: "si" counts as yes and "SI " does not. A missing or blank
// setting therefore means no.
bool esSi(const QString& texto) { return texto.compare(QStringLiteral("SI"), Qt::CaseInsensitive) == 0; }

// The same test after trimming, so "SI " counts as yes here.
bool siRecortado(const QString& texto) { return esSi(SinBlancos(texto)); }

// The setting is on unless it says NO, so a missing or blank one turns the option on.
bool salvoNo(const QString& texto) {
    return SinBlancos(texto).compare(QStringLiteral("NO"), Qt::CaseInsensitive) != 0;
}

bool puestoYNoNo(const QString& texto) {
    // A missing or blank setting counts as off, the opposite of salvoNo; with "1" both give true.
    if (SinBlancos(texto).isEmpty()) return false;
    return texto.compare(QStringLiteral("NO"), Qt::CaseInsensitive) != 0;
}

// A conversion that does not fit its type leaves the value as it was.
void siCabe(const std::function<void()>& asignar) {
    try {
        asignar();
    } catch (const vb::ErrorVB&) {
    }
}

// Takes the number at the start of the text, so "12abc" gives 12 and text without one gives 0. A
// number above 32767 does not fit and raises an error for siCabe to absorb.
qint16 enteroInicial(const QString& texto) { return vb::CInt(vb::Val(texto)); }

void leerUsuario() {
    try {
        Recordset rs;
        gAccesoDatos().AbrirConsulta(QStringLiteral("SELECT * FROM ta_usuarios with(nolock) WHERE Nombre = ") +
                                         gAccesoDatos().ValorSQL(gUsuarioLogeado, "'"),
                                     rs);
        // BOF on a freshly opened set means that no such user exists; the business unit then stays
        // as it was.
        if (!rs.BOF()) {
            gUnidadNegocio = gConversor().SinNulo(rs.valor(QStringLiteral("UNegocio")));
            const int proforma = rs.IndiceCampo(QStringLiteral("verproforma"));
            // The user's column can only switch the flag off, never on: it is looked at when the
            // general setting is already yes. A table without the column, or a null in it, leaves
            // the general setting in force.
            if (gBanderas.usaFacturaProforma && proforma >= 0 && !rs.Fields(proforma).EsNulo()) {
                gBanderas.usaFacturaProforma = rs.valor(proforma).toBool();
            }
        }
        gAccesoDatos().CerrarRecordset(rs);
    } catch (const vb::ErrorVB&) {
    }
}
}  // namespace

void LeerConfiguracion(const QString& carpeta) {
    BanderasConfiguracion& b = gBanderas;
    // Set ahead of the first read, as it names the table of the configuration store.
    gTablaConfiguracion = QStringLiteral("ta_configuracion");

    b.mostrarStockEnConsultas = esSi(leer(QStringLiteral("MostrarStockenConsultas")));
    b.tituloClientes = SinBlancos(leer(QStringLiteral("TituloClientes")));
    b.tituloProveedores = SinBlancos(leer(QStringLiteral("TituloProveedores")));
    // The name is appended directly, so `carpeta` must end in a separator, as the one passed by
    // start-up does.
    b.rutaDocTareas = carpeta + QStringLiteral("QVDOCTareas.qvx");
    b.exigeClaveConsultaLikeArticulos = esSi(leer(QStringLiteral("EXIGECLAVECONSULTALIKEARTICULOS")));
    b.usaConsultaLike = esSi(leer(QStringLiteral("UsaConsultaLike")));
    gCantidadDecimales = leer(QStringLiteral("CantidadDecimales"));
    b.ssConfidencialidad = esSi(leer(QStringLiteral("SS_CONFIDENCIALIDAD")));
    b.usaMultilesMonedas = esSi(leer(QStringLiteral("UsaMultilesMonedas")));
    b.usaFacturaProforma = esSi(leer(QStringLiteral("UsaFacturaProforma")));
    b.usaCCosto = esSi(leer(QStringLiteral("USACCOSTO")));
    b.usaStkStockUdkg = esSi(leer(QStringLiteral("USA_STK_STOCK_UDKG")));

    // Must come after usaFacturaProforma is read above; the other way round, the general setting
    // would overwrite the user's own.
    leerUsuario();
    // Covers a missing user, an empty column and a failed query, unless an earlier load left a
    // value. The default is four characters wide, with the 1 at the right.
    if (gUnidadNegocio.isEmpty()) gUnidadNegocio = QStringLiteral("   1");

    b.unidadMedidaM3 = SinBlancos(leer(QStringLiteral("UNIDADDEMEDIDA_M3")));
    b.unidadMedidaBL = SinBlancos(leer(QStringLiteral("UNIDADDEMEDIDA_BL")));
    b.unidadMedidaKG = SinBlancos(leer(QStringLiteral("UNIDADDEMEDIDA_KG")));
    // Read outside siCabe, so a failure of the read itself still reaches the caller; only a failed
    // conversion is passed over.
    const QString periodo = leer(QStringLiteral("PERIODO"));
    siCabe([&] { b.periodo = enteroInicial(periodo); });
    b.razonSocialPorUneg = siRecortado(leer(QStringLiteral("RazonSocialPorUneg")));
    b.validaCodigoBarra = siRecortado(leer(QStringLiteral("VALIDACODIGOBARRA")));

    const QString fondo = leer(QStringLiteral("CFondo"));
    siCabe([&] { b.colorFondo = vb::CLng(gConversor().ANumero(fondo)); });
    const QString letra = leer(QStringLiteral("CLetra"));
    siCabe([&] { b.colorLetra = vb::CLng(gConversor().ANumero(letra)); });
    // Zero stands for "not set", so black cannot be chosen as background. The letter colour has no
    // such default, and 0 stays black there.
    if (b.colorFondo == 0) b.colorFondo = kFondoPorDefecto;

    b.moduloOrdenDeTrabajo = salvoNo(leer(QStringLiteral("ModuloOrdenDeTrabajo")));
    b.vModificaCPrecio = puestoYNoNo(leer(QStringLiteral("V_ModificaCPrecio")));
    b.cModificaCPrecio = puestoYNoNo(leer(QStringLiteral("C_ModificaCPrecio")));
    b.maderera = puestoYNoNo(leer(QStringLiteral("MADERERA")));

    b.madTiras = SinBlancos(leer(QStringLiteral("MAD_TIRAS")));
    b.madP2 = SinBlancos(leer(QStringLiteral("MAD_P2")));
    b.madMl = SinBlancos(leer(QStringLiteral("MAD_ML")));
    b.madM2 = SinBlancos(leer(QStringLiteral("MAD_M2")));
    b.madHojas = SinBlancos(leer(QStringLiteral("MAD_HOJAS")));
    b.madMlP2 = SinBlancos(leer(QStringLiteral("MAD_ML_P2")));
    b.madM2P2 = SinBlancos(leer(QStringLiteral("MAD_M2_P2")));
    b.madMlM2 = SinBlancos(leer(QStringLiteral("MAD_ML_M2")));
    b.cuentaCtroDist = SinBlancos(leer(QStringLiteral("CuentaCtroDist")));

    b.maxDto = gConversor().ANumero(SinBlancos(leer(QStringLiteral("MaxDto"))));
    b.maxDtoProforma = gConversor().ANumero(SinBlancos(leer(QStringLiteral("MaxDtoProforma"))));

    b.pideClaveStockNeg = puestoYNoNo(leer(QStringLiteral("PideClave_StockNeg")));
    b.pideClaveMarkUpBase = puestoYNoNo(leer(QStringLiteral("PideClave_MarkUpBase")));
    b.pideClaveLimiteCredito = puestoYNoNo(leer(QStringLiteral("PideClave_LimiteCredito")));

    b.ssBloqueoActivo = esSi(leer(QStringLiteral("SS_BloqueoActivo")));
    gUtilizarFechaDia = esSi(leer(QStringLiteral("UTILIZARFECHADIA")));
    b.asignacionAutomaticaDeLoteING = esSi(leer(QStringLiteral("AsignacionAutomaticaDeLoteING")));
    b.asignacionAutomaticaDeLoteINGOP = esSi(leer(QStringLiteral("AsignacionAutomaticaDeLoteINGOP")));

    const QString condIvaEmpresa = leer(QStringLiteral("CONDIVAEMPRESA"));
    siCabe([&] {
        qint16 cond = enteroInicial(condIvaEmpresa);
        // "CONDIVA" is consulted only when the first key gives 0. With the first blank and
        // "CONDIVA" holding "3" the result is 3, and with both blank it is 1. A number too large
        // in either key leaves the previous value.
        if (cond == 0) cond = enteroInicial(leer(QStringLiteral("CONDIVA")));
        b.condIvaEmpresa = cond == 0 ? 1 : cond;
    });

    b.topDefault = leer(QStringLiteral("Top_Default"));
    // The blank test trims, but a value that is present is kept exactly as read, as text.
    if (SinBlancos(b.topDefault).isEmpty()) b.topDefault = QStringLiteral("1000");
}
