#pragma once
// The configuration of a run: some forty keys of the configuration store and the
// logged user's row of "ta_usuarios", loaded into run values. Four of them are
// read elsewhere (gTablaConfiguracion, gCantidadDecimales, gUtilizarFechaDia,
// gUnidadNegocio, in core/Globales.h); the others are kept here so that every
// load reads the same keys with the same rules.

#include <QString>

// Values of a run that no window consults. They start empty, False and 0.
struct BanderasConfiguracion {
    // "SI" flags: True when the text equals "SI" in any case, untrimmed.
    bool mostrarStockEnConsultas = false;        // "MostrarStockenConsultas"
    bool exigeClaveConsultaLikeArticulos = false;  // "EXIGECLAVECONSULTALIKEARTICULOS"
    bool usaConsultaLike = false;                // "UsaConsultaLike"
    bool ssConfidencialidad = false;             // "SS_CONFIDENCIALIDAD"
    bool usaMultilesMonedas = false;             // "UsaMultilesMonedas"
    bool usaFacturaProforma = false;             // "UsaFacturaProforma", then the user's `verproforma`
    bool usaCCosto = false;                      // "USACCOSTO"
    bool usaStkStockUdkg = false;                // "USA_STK_STOCK_UDKG"
    bool ssBloqueoActivo = false;                // "SS_BloqueoActivo"
    bool asignacionAutomaticaDeLoteING = false;    // "AsignacionAutomaticaDeLoteING"
    bool asignacionAutomaticaDeLoteINGOP = false;  // "AsignacionAutomaticaDeLoteINGOP"
    // Trimmed "SI" flags.
    bool razonSocialPorUneg = false;             // "RazonSocialPorUneg"
    bool validaCodigoBarra = false;              // "VALIDACODIGOBARRA"
    // False only for a trimmed "NO".
    bool moduloOrdenDeTrabajo = false;           // "ModuloOrdenDeTrabajo"
    // False when blank or exactly "NO" (any case); True otherwise.
    bool vModificaCPrecio = false;               // "V_ModificaCPrecio"
    bool cModificaCPrecio = false;               // "C_ModificaCPrecio"
    bool maderera = false;                       // "MADERERA"
    bool pideClaveStockNeg = false;              // "PideClave_StockNeg"
    bool pideClaveMarkUpBase = false;            // "PideClave_MarkUpBase"
    bool pideClaveLimiteCredito = false;         // "PideClave_LimiteCredito"
    // Trimmed texts.
    QString tituloClientes, tituloProveedores;   // "TituloClientes", "TituloProveedores"
    QString unidadMedidaM3, unidadMedidaBL, unidadMedidaKG;  // "UNIDADDEMEDIDA_M3", "_BL", "_KG"
    QString madTiras, madP2, madMl, madM2, madHojas, madMlP2, madM2P2, madMlM2;  // "MAD_…"
    QString cuentaCtroDist;                      // "CuentaCtroDist"
    qint16 periodo = 0;                          // "PERIODO", leading number
    double maxDto = 0, maxDtoProforma = 0;       // "MaxDto", "MaxDtoProforma", amounts of four decimals
    qint32 colorFondo = 0;                       // "CFondo", red in the lowest byte; 0 becomes &HFFFF00
    qint32 colorLetra = 0;                       // "CLetra"; 0 stays black
    qint16 condIvaEmpresa = 0;                   // "CONDIVAEMPRESA", else "CONDIVA", else 1
    QString topDefault;                          // "Top_Default"; "1000" when blank
    QString rutaDocTareas;                       // the folder followed by "QVDOCTareas.qvx"
};

extern BanderasConfiguracion gBanderas;

// Loads every run value of the configuration through Cfg on the main connection.
// `carpeta` is the application folder with its trailing separator. A failing
// step keeps the value it would have set; the load never raises.
void LeerConfiguracion(const QString& carpeta);
