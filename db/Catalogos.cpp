/*
 * Fills the lookup tables and the configuration table from constant arrays and literal rows, using
 * prepared inserts for most of them and plain scripts for the rest. Nothing here clears a table or
 * opens a transaction, so the functions expect a fresh schema, and a caller that wants all rows or
 * none wraps them in a Transaccion, as CrearVolumen does. User names, task codes and status codes
 * written here are repeated by hand in the demo agenda, so a change to one has to be made there
 * too.
 */
#include "db/Catalogos.h"

#include "db/BaseSqlite.h"
#include "db/Filas.h"

namespace orvdb {

namespace {

// Both strings are decoded as UTF-8, so the source has to stay in that encoding for the accents to
// survive.
struct Par {
    const char* codigo;
    const char* descripcion;
};

// Argentine provinces by their one-letter codes.
const Par kProvincias[] = {
    {"A", "Salta"},       {"B", "Buenos Aires"},        {"C", "Ciudad Autónoma de Buenos Aires"},
    {"D", "San Luis"},    {"E", "Entre Ríos"},          {"F", "La Rioja"},
    {"G", "Santiago del Estero"}, {"H", "Chaco"},       {"J", "San Juan"},
    {"K", "Catamarca"},   {"L", "La Pampa"},            {"M", "Mendoza"},
    {"N", "Misiones"},    {"P", "Formosa"},             {"Q", "Neuquén"},
    {"R", "Río Negro"},   {"S", "Santa Fe"},            {"T", "Tucumán"},
    {"U", "Chubut"},      {"V", "Tierra del Fuego"},    {"W", "Corrientes"},
    {"X", "Córdoba"},     {"Y", "Jujuy"},               {"Z", "Santa Cruz"},
};

const Par kAceites[] = {
    {"15W40", "Mineral 15W-40"},          {"SAE30", "Mineral SAE 30"},      {"10W30S", "Semisintético 10W-30"},
    {"5W30", "Sintético 5W-30"},          {"HID68", "Hidráulico ISO 68"},
};

// These codes are written out in full, zeros included, and do not pass through codigo4 like the
// task and status codes.
const Par kTipicos[] = {
    {"0012", "Service 250 hs autoelevador"},
    {"0015", "Service completo grupo electrógeno"},
    {"0020", "Reparación integral de motor"},
};

// Each value is text, numbers and SI/NO switches included. The group is stored as spelled here,
// the key in upper case, so two keys of one group that differ only in case would become the same
// key.
struct Clave {
    const char* grupo;
    const char* clave;
    const char* valor;
};

// Every key the program reads. The demo company address is the route origin of the
// map pages; every other value is the one that behaves as the missing key does.
const Clave kConfiguracion[] = {
    {"GENERAL", "CantidadDecimales", "2"},
    {"GENERAL", "UTILIZARFECHADIA", "NO"},
    {"GENERAL", "FECHAOPERHASTA", ""},
    {"EMPRESA", "CALLE", "Av. Belgrano"},
    {"EMPRESA", "numero", "1450"},
    {"EMPRESA", "LOCALIDAD", "Capital Federal"},
    {"EMPRESA", "PROVINCIA", "Buenos Aires"},
    {"DATOS", "Mapas_Arch", ""},
    {"DATOS", "Mapas_ccon", ""},
    {"DATOS", "Mapas_sqlprevia", ""},
    {"DATOS", "Mapas_sql", ""},
    {"DATOS", "Mapas_tabla", ""},
    {"DATOS", "Mapas_Nombre", ""},
    {"DATOS", "Mapas_Direccion", ""},
    {"DATOS", "Mapas_CodPostal", ""},
    {"DATOS", "Mapas_Localidad", ""},
    {"DATOS", "Mapas_Provincia", ""},
    {"DATOS", "Mapas_Pais", ""},
    {"DATOS", "Mapas_Mantenimiento", ""},
    {"GENERAL", "MostrarStockenConsultas", "NO"},
    {"GENERAL", "TituloClientes", ""},
    {"GENERAL", "TituloProveedores", ""},
    {"GENERAL", "EXIGECLAVECONSULTALIKEARTICULOS", "NO"},
    {"GENERAL", "UsaConsultaLike", "NO"},
    {"GENERAL", "SS_CONFIDENCIALIDAD", "NO"},
    {"GENERAL", "UsaMultilesMonedas", "NO"},
    {"GENERAL", "UsaFacturaProforma", "NO"},
    {"GENERAL", "USACCOSTO", "NO"},
    {"GENERAL", "USA_STK_STOCK_UDKG", "NO"},
    {"GENERAL", "UNIDADDEMEDIDA_M3", ""},
    {"GENERAL", "UNIDADDEMEDIDA_BL", ""},
    {"GENERAL", "UNIDADDEMEDIDA_KG", ""},
    {"GENERAL", "PERIODO", "0"},
    {"GENERAL", "RazonSocialPorUneg", "NO"},
    {"GENERAL", "VALIDACODIGOBARRA", "NO"},
    {"GENERAL", "CFondo", "0"},
    {"GENERAL", "CLetra", "0"},
    {"GENERAL", "ModuloOrdenDeTrabajo", "SI"},
    {"GENERAL", "V_ModificaCPrecio", "NO"},
    {"GENERAL", "C_ModificaCPrecio", "NO"},
    {"GENERAL", "MADERERA", "NO"},
    {"GENERAL", "MAD_TIRAS", ""},
    {"GENERAL", "MAD_P2", ""},
    {"GENERAL", "MAD_ML", ""},
    {"GENERAL", "MAD_M2", ""},
    {"GENERAL", "MAD_HOJAS", ""},
    {"GENERAL", "MAD_ML_P2", ""},
    {"GENERAL", "MAD_M2_P2", ""},
    {"GENERAL", "MAD_ML_M2", ""},
    {"GENERAL", "CuentaCtroDist", ""},
    {"GENERAL", "MaxDto", "0"},
    {"GENERAL", "MaxDtoProforma", "0"},
    {"GENERAL", "PideClave_StockNeg", "NO"},
    {"GENERAL", "PideClave_MarkUpBase", "NO"},
    {"GENERAL", "PideClave_LimiteCredito", "NO"},
    {"GENERAL", "SS_BloqueoActivo", "NO"},
    {"GENERAL", "AsignacionAutomaticaDeLoteING", "NO"},
    {"GENERAL", "AsignacionAutomaticaDeLoteINGOP", "NO"},
    {"GENERAL", "CONDIVAEMPRESA", "1"},
    {"GENERAL", "CONDIVA", "1"},
    {"GENERAL", "Top_Default", "1000"},
};

// Prepares the insert once and runs it for each pair. It must have exactly two placeholders, code
// first and then description: with fewer, the binding throws, and with more, the extra columns
// would be NULL. The count is passed separately because the arrays differ in length and arrive as
// bare pointers.
void cargarPares(BaseSqlite& base, const QString& insercion, const Par* pares, int cantidad) {
    Sentencia s(base.handle(), insercion);
    for (int i = 0; i < cantidad; ++i)
        s.ejecutar({QString::fromUtf8(pares[i].codigo), QString::fromUtf8(pares[i].descripcion)});
}

// The statement takes group, key and value in that order. Only the case is changed here, so the
// entries themselves must have no outer spaces: "numero" is stored as "NUMERO", while the group
// "BaseDeDatos" keeps its spelling.
void insertarClave(Sentencia& s, const char* grupo, const char* clave, const char* valor) {
    // Keys are stored as the configuration writers store them: trimmed, upper case.
    s.ejecutar({QString::fromUtf8(grupo), QString::fromUtf8(clave).toUpper(), QString::fromUtf8(valor)});
}

}  // namespace

// Each block writes its own table, and the first failing insert throws ErrorBase and skips the
// rest. In the PRG1 rules at the end, the columns that a rule does not use are NULL, not 0: rule 2
// has only CadaHs 250 and rule 3 only CadaMes 6. The two hour ranges, 0 to 500 and 1000 to 5000,
// leave a gap between them.
void cargarCatalogos(BaseSqlite& base) {
    sqlite3* db = base.handle();
    cargarPares(base, QStringLiteral("INSERT INTO TA_ESTADOS (Codigo, Descripcion) VALUES (?, ?)"), kProvincias,
                int(std::size(kProvincias)));
    cargarPares(base, QStringLiteral("INSERT INTO V_TA_TIPOACEITES (CODIGO, Descripcion) VALUES (?, ?)"), kAceites,
                int(std::size(kAceites)));
    cargarPares(base, QStringLiteral("INSERT INTO TA_TIPICOS (Codigo, Descripcion) VALUES (?, ?)"), kTipicos,
                int(std::size(kTipicos)));

    // Colour values are Windows colours: gold, silver, bronze; none for the last one.
    Sentencia clases(db, QStringLiteral("INSERT INTO TA_CLASIFICACIONES (CODIGO, Descripcion, Color) VALUES (?, ?, ?)"));
    // Windows colours keep red in the lowest byte, the reverse of web notation: 0x00D7FF is red
    // 255, green 215, blue 0. The bronze below, 0x327FCD, is red 205, green 127, blue 50.
    clases.ejecutar({QStringLiteral("0001"), QStringLiteral("ORO"), 0x00D7FF});
    clases.ejecutar({QStringLiteral("0002"), QStringLiteral("PLATA"), 0xC0C0C0});
    clases.ejecutar({QStringLiteral("0003"), QStringLiteral("BRONCE"), 0x327FCD});
    // The 0 is stored as a number, not as NULL, and as a colour it would be black.
    clases.ejecutar({QStringLiteral("0004"), QStringLiteral("SIN CLASIFICAR"), 0});

    // Task 3 is not offered to the agenda (no N in HABILITARPARA).
    Sentencia tareas(db, QStringLiteral("INSERT INTO V_TA_TAREAS (IDTAREA, Descripcion, HABILITARPARA) VALUES (?, ?, ?)"));
    // HABILITARPARA is a set of letters, so "NO" here means N and O together, not the word no:
    // this task is offered to the agenda.
    tareas.ejecutar({codigo4(1), QStringLiteral("VISITA PREVENTIVA"), QStringLiteral("NO")});
    tareas.ejecutar({codigo4(2), QStringLiteral("LLAMADO DE CLIENTE"), QStringLiteral("N")});
    tareas.ejecutar({codigo4(3), QStringLiteral("REPARACION EN TALLER"), QStringLiteral("O")});
    tareas.ejecutar({codigo4(4), QStringLiteral("CONTROL DE HORAS"), QStringLiteral("N")});
    tareas.ejecutar({codigo4(7), QStringLiteral("SEGUIMIENTO"), QStringLiteral("N")});

    Sentencia estados(db, QStringLiteral("INSERT INTO V_TA_STATUS (CODIGOESTADO, DESCRIPCION, Color, tipo) VALUES (?, ?, ?, ?)"));
    // Bytes again run blue, green, red: 0x80FFFF is a light yellow, and 0x00A5FF two rows below is
    // an orange. The type column is filled only for code 9.
    estados.ejecutar({codigo4(1), QStringLiteral("PENDIENTE"), 0x80FFFF, QString()});
    estados.ejecutar({codigo4(2), QStringLiteral("EN CURSO"), 0x90EE90, QString()});
    estados.ejecutar({codigo4(3), QStringLiteral("ESPERANDO REPUESTO"), 0x00A5FF, QString()});
    // The demo agenda gives events with code 9 a start, an end and a duration, so this code has to
    // stay the finished one.
    estados.ejecutar({codigo4(9), QStringLiteral("FINALIZADO"), 0xC0C0C0, QStringLiteral("F")});

    // DEMO is the user the run script logs in with. MARTA has no business unit; LUIS
    // works in unit 2; SERVICIO TECNICO is a group; EXTERNO belongs to another system.
    Sentencia usuarios(db, QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, UNegocio, verproforma, ESGRUPO, SISTEMA) "
                                          "VALUES (?, ?, 0, ?, ?)"));
    // Shared by all the users below except EXTERNO, whose different value sets it apart.
    const QString suite = QStringLiteral("TQ512HZ");
    // The values are name, unit, group flag and system; verproforma is a fixed 0 in the statement.
    usuarios.ejecutar({QStringLiteral("DEMO"), codigo4(1), 0, suite});
    usuarios.ejecutar({QStringLiteral("ANA"), codigo4(1), 0, suite});
    usuarios.ejecutar({QStringLiteral("JUAN"), codigo4(1), 0, suite});
    usuarios.ejecutar({QStringLiteral("LUIS"), codigo4(2), 0, suite});
    // The group flag is NULL here too, not 0, so a query that tests ESGRUPO = 0 does not return
    // MARTA.
    usuarios.ejecutar({QStringLiteral("MARTA"), QVariant(), QVariant(), suite});
    usuarios.ejecutar({QStringLiteral("SERVICIO TECNICO"), codigo4(1), 1, suite});
    usuarios.ejecutar({QStringLiteral("EXTERNO"), codigo4(1), 0, QStringLiteral("XX")});

    Sentencia tecnicos(db, QStringLiteral("INSERT INTO V_TA_TECNICOS (IdTecnico, NOMBRE, UsuarioAsociado) VALUES (?, ?, ?)"));
    // The last value must be a name inserted into TA_USUARIOS above. Nothing here checks it, so
    // renaming a user means changing it here as well.
    tecnicos.ejecutar({codigo4(1), QStringLiteral("PEREZ CARLOS"), QStringLiteral("JUAN")});
    tecnicos.ejecutar({codigo4(2), QStringLiteral("GOMEZ RAUL"), QStringLiteral("LUIS")});
    tecnicos.ejecutar({codigo4(3), QStringLiteral("DIAZ MARTIN"), QStringLiteral("DEMO")});

    // The TAREA values in TA_TAREAS are the Clave values of TA_MENU: DEMO and ANA get M101, JUAN
    // gets M102, and M103 is given to nobody. TA_TAREAS is a different table from the V_TA_TAREAS
    // filled above.
    base.ejecutar(QStringLiteral(
        "INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES "
        "('M101', 'orvalis', 'SEGUIMIENTO DE MANTENIMIENTOS'), "
        "('M102', 'v_ma_maquinas', 'EQUIPOS'), "
        "('M103', 'V_MV_ORDENES', 'ORDENES DE TRABAJO');"
        "INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('DEMO', 'M101'), ('ANA', 'M101'), ('JUAN', 'M102');"
        "INSERT INTO V_TA_CAJAS (IdCajas, Descripcion) VALUES ('   1', 'CAJA PRINCIPAL');"));

    // Program PRG1: hour-range and interval rules, one of them inactive.
    base.ejecutar(QStringLiteral(
        "INSERT INTO MA_PROGRAMACION_MANTENIMIENTO "
        "(Codigo, SECUENCIA, ACTIVO, Condicion, HsDesde, HsHasta, CadaHs, CadaMes, Mantenimiento) VALUES "
        "('PRG1', 1, 1, NULL, 0, 500, NULL, NULL, 'INICIAL 500 HS'), "
        "('PRG1', 2, 1, NULL, NULL, NULL, 250, NULL, 'SERVICE 250 HS'), "
        "('PRG1', 3, 1, NULL, NULL, NULL, NULL, 6, 'SERVICE SEMESTRAL'), "
        "('PRG1', 4, 0, NULL, NULL, NULL, 100, NULL, 'REGLA INACTIVA'), "
        "('PRG1', 5, 1, NULL, 1000, 5000, NULL, NULL, 'SERVICE MAYOR');"));
}

// Writes the entries in array order with PoliticaNegocio fixed at 0. A new key needs only a new
// entry in kConfiguracion.
void cargarConfiguracion(BaseSqlite& base) {
    Sentencia s(base.handle(),
                QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES (?, ?, ?, 0)"));
    for (const Clave& c : kConfiguracion) insertarClave(s, c.grupo, c.clave, c.valor);
}

// Takes a connection to the statistics file, not to the main one, though the table has the same
// name in both. CrearEstadisticasSiFalta is not the spelling to search for: the caller is
// crearEstadisticasSiFalta, which runs this only when it creates that file.
void cargarConfiguracionEstadisticas(BaseSqlite& base) {
    Sentencia s(base.handle(),
                QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES (?, ?, ?, 0)"));
    // Stored under the key "TIMEOUT", with 90 as text like the other values.
    insertarClave(s, "BaseDeDatos", "TimeOut", "90");
}

}  // namespace orvdb
