/*
 * Maps a lookup table's name to its description, key and extra columns, and can run the lookup
 * dialog with them. columnasDe tries exact names first, some with a key derived from the table
 * name, then a list of fixed entries and last the name prefixes. ColumnasConsulta copies the
 * answer out only when the name is known. DefinirConsulta builds its SELECT from those columns and
 * replaces the key column's name with the value chosen.
 */
#include "core/DefinirConsulta.h"

#include "core/InstanciaConsultas.h"
#include "platform/ui/Consultas.h"

#include <QStringList>

namespace {
bool igual(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
bool empieza(const QString& a, const QString& prefijo) { return a.startsWith(prefijo, Qt::CaseInsensitive); }

bool enLista(const QString& tabla, const QStringList& nombres) {
    for (const QString& n : nombres) {
        if (igual(tabla, n)) return true;
    }
    return false;
}

// "ID" and the name from `desde` on, in the caller's letter case; the final
// S (or s) dropped unless told to keep it.
QString claveDerivada(const QString& tabla, int desde, bool quitarS = true) {
    // "V_TA_Bancos" from 5 gives "IDBancos" and then "IDBanco"; "v_ta_bancos" gives "IDbanco". The
    // offset is the length of the prefix, 5 for "V_TA_" or "P_TA_" and 3 for "TA_".
    QString clave = QStringLiteral("ID") + tabla.mid(desde);
    if (quitarS && clave.endsWith('S', Qt::CaseInsensitive)) clave.chop(1);
    return clave;
}

struct Columnas {
    QString descripcion, clave, extra;
};

// Returns false without touching `c` when no rule fits. The exact-name branches must stay ahead of
// the prefixes, since "TA_Rubros" would otherwise match "TA_" and get CODIGO instead of IDRubro.
bool columnasDe(const QString& t, Columnas& c) {
    static const QStringList tablasVTa = {"V_TA_Bancos",       "V_TA_MotivoVta", "V_TA_MotivoCpra", "V_TA_Deposito",
                                          "V_TA_Tecnicos",     "V_TA_Tareas",    "V_TA_Unidad",     "V_TA_TipoArticulo",
                                          "V_TA_Rubros",       "V_TA_MotivoStock", "V_TA_CPRA_VTA", "V_TA_CATEGORIA",
                                          "V_TA_DESTINO",      "V_TA_ORIGEN"};
    static const QStringList tablasP = {"P_TA_NIVELESTUDIO",   "P_TA_CONOCIMIENTOS", "P_TA_Categorizacion",
                                        "P_TA_CentroMedico",   "P_TA_FormasDePago",  "P_MA_Empresas",
                                        "P_TA_ZONARESIDENCIA", "P_TA_ObraSocial",    "P_TA_MotivoEgreso",
                                        "P_TA_Grupos",         "P_TA_EstadoBusqueda", "P_TA_Areas",
                                        "P_TA_IDIOMAS",        "P_TA_TITULOs",       "P_TA_ESTADOPOSTULANTE",
                                        "P_TA_Parentesco",     "P_TA_EstadoCivil"};
    static const QStringList tablasTa = {"TA_Categoria", "TA_Deposito", "TA_MotivoStock", "TA_TipoArticulo",
                                         "TA_Rubros"};
    struct Fija {
        const char* tabla;
        const char* descripcion;
        const char* clave;
        const char* extra;
    };
    // Names whose columns follow no pattern. MA_ARTICULOS, for one, is keyed by IDARTICULO here,
    // while the "MA_" prefix further down would give it Codigo.
    static const Fija fijas[] = {
        {"P_MA_Clientes", "RAZON_SOCIAL", "IDCLIENTE", ""},
        {"TA_Cpte", "DESCRIPCION", "CODIGO", "DESCRIPCION"},
        {"V_MA_PRODUCTOS", "DESCRIPCION", "IDARTICULO", "DESCRIPCION"},
        {"MA_ARTICULOS", "DESCRIPCION", "IDARTICULO", "DESCRIPCION"},
        {"MA_MODELOS", "NOMBRE", "NOMBRE", "NOMBRE"},
        {"MA_CHOFERES", "APELLIDO", "CODIGO", "NOMBRES"},
        {"MA_DESTINATARIOS", "NOMBRE", "CODIGO", "NOMBRE"},
        {"MA_VEHICULOS", "PATENTE", "PATENTE", "MODELO"},
        {"MV_EJERCICIOS", "DESCRIPCION", "PERIODO", "DESCRIPCION"},
        {"V_MV_REPARTO", "IDCOMPLEMENTO", "IDREPARTO", "FECHA"},
        {"TA_USUARIOS", "NOMBRE", "NOMBRE", ""},
        {"V_MA_TARIFASCAB", "NOMBRE", "IDLISTA", ""},
    };
    struct PorPrefijo {
        QStringList prefijos;
        const char* descripcion;
        const char* clave;
        const char* extra;
    };
    // Tried from top to bottom, so the longer prefixes have to precede the bare "MA_".
    // "MA_PROVEEDORES" gets Razon_Social from the second entry, and "MA_CUENTAS" falls through to
    // Descripcion from the fourth.
    static const PorPrefijo prefijos[] = {
        {{"TA_"}, "DESCRIPCION", "CODIGO", "DESCRIPCION"},
        {{"MA_PRO", "MA_VEN", "MA_TRA", "MA_CON", "MA_AGE"}, "Razon_Social", "Codigo", "Razon_Social"},
        {{"MA_CLI"}, "Razon_Social", "Codigo", "Codigo_sucursal"},
        {{"MA_"}, "Descripcion", "Codigo", "Descripcion"},
        {{"[MA_CA"}, "nombre", "Codigo", "nombre"},
        {{"MV_PRO"}, "ASUNTO", "ID", "ASUNTO"},
    };

    // Needs its own branch because dropping the final S would give "IDRETENCIONE", not
    // "IdRetencion".
    if (igual(t, "V_TA_RETENCIONES")) {
        c = {"Descripcion", "IdRetencion", ""};
    } else if (igual(t, "V_TA_Cpte")) {
        // Its twin TA_Cpte is keyed by CODIGO; nothing names another key column.
        c = {"Descripcion", "CODIGO", ""};
    } else if (enLista(t, tablasVTa)) {
        QString clave = claveDerivada(t, 5);
        // These two keys cannot be derived: the rule would give "IDCPRA_VTA" and "IDTipoArticulo".
        if (igual(t, "V_TA_CPRA_VTA")) clave = "IDCOND_CPRA_VTA";
        if (igual(t, "V_TA_TipoArticulo")) clave = "IDTIPO";
        c = {igual(t, "V_TA_Tecnicos") ? "NOMBRE" : "DESCRIPCION", clave, ""};
    } else if (enLista(t, tablasP)) {
        // P_TA_Areas keeps its S and becomes "IDAreas", while "P_TA_Grupos" becomes "IDGrupo".
        c = {igual(t, "P_MA_Empresas") ? "NombreEmpresa" : "Descripcion", claveDerivada(t, 5, !igual(t, "P_TA_Areas")),
             ""};
    } else if (igual(t, "P_SINDICATOS")) {
        c = {"Descripcion", "IdSindicato", ""};
    } else if (igual(t, "P_TA_Funciones")) {
        // Keeps the S as well, giving "IDFunciones".
        c = {"DESCRIPCION", claveDerivada(t, 5, false), ""};
    } else if (enLista(t, tablasTa)) {
        // These names have no "V_" in front, so the derived part starts at 3: "TA_Rubros" gives
        // "IDRubro".
        c = {"DESCRIPCION", igual(t, "TA_TipoArticulo") ? QStringLiteral("IDTIPO") : claveDerivada(t, 3), ""};
    } else {
        for (const Fija& f : fijas) {
            if (igual(t, QLatin1String(f.tabla))) {
                c = {f.descripcion, f.clave, f.extra};
                return true;
            }
        }
        for (const PorPrefijo& p : prefijos) {
            for (const QString& prefijo : p.prefijos) {
                if (empieza(t, prefijo)) {
                    c = {p.descripcion, p.clave, p.extra};
                    return true;
                }
            }
        }
        return false;
    }
    return true;
}
}  // namespace

bool ColumnasConsulta(const QString& tabla, QString& descripcion, QString& clave, QString& extra) {
    // Works on a local copy, so an unknown name cannot leave the caller with half-changed outputs.
    Columnas c;
    if (!columnasDe(tabla, c)) return false;
    descripcion = c.descripcion;
    clave = c.clave;
    extra = c.extra;
    return true;
}

void DefinirConsulta(const QString& tabla, QString& descripcion, QString& clave, QString& extra, bool mostrar,
                     const QString& condicion) {
    // The result is ignored on purpose of the flow below: for an unknown table the query uses the
    // column names the caller passed in.
    ColumnasConsulta(tabla, descripcion, clave, extra);
    if (!mostrar) return;
    Consultas& consultas = gConsultas();
    // Set before the dialog opens and while `clave` still holds the column name.
    consultas.setCampoRetorno(clave);
    // `condicion` is appended as it stands, so it must bring its own WHERE or ORDER BY; an empty
    // one leaves only a trailing blank.
    consultas.MostrarConsulta(QStringLiteral("select ") + descripcion + u',' + clave + QStringLiteral(" from ") +
                                  tabla + u' ' + condicion,
                              nullptr, QString(), QString(), QString(), QString(), 0, QString());
    // From here on `clave` is a value, no longer a column name. A caller that looks up again must
    // not pass it back as the key column of an unknown table.
    clave = consultas.ValorElegido();
}
