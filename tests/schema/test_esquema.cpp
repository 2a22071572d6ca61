// The schema scripts: every object and column the program uses exists in the
// SQLite schema, views keep their columns' declared types, and the SQL Server
// script declares the same objects with the same columns and types.

#include "db/BaseSqlite.h"
#include "db/CrearBase.h"
#include "platform/db/AccesoDatos.h"
#include "tests/support/Entorno.h"

#include <QDateTime>
#include <QMap>
#include <QRegularExpression>
#include <sqlite3.h>

using namespace orvdb;

namespace {

// Checks the schema from three sides: against the list of names the program uses, against the
// T-SQL scripts, and through the data-access component. CrearBase writes a new file in the test's
// folder, objetosSqlite reads its catalogue, and tablasSqlServer and vistasSqlServer pick the same
// facts out of the script text with regular expressions. Both sides are keyed by upper-case object
// name and hold columns in declaration order, so the tests can compare them directly. The scripts
// are read as text and no server is contacted.
struct Objeto {
    const char* nombre;  // as the program spells it
    std::initializer_list<const char*> columnas;
};

// What the program reads and writes, object by object, as the program spells it.
const Objeto kPrincipal[] = {
    {"Control_Acceso", {"Id", "Maquina", "Usuario", "Formulario", "Tarea", "Ingreso", "NombreUsuario", "EGRESO"}},
    {"TA_TAREAS", {"USUARIO", "TAREA"}},
    {"TA_MENU", {"Clave", "Proceso", "Nombre"}},
    {"ta_usuarios", {"NOMBRE", "UNegocio", "verproforma", "ESGRUPO", "SISTEMA"}},
    {"ta_configuracion", {"Grupo", "Clave", "Valor", "ValorAux", "PoliticaNegocio"}},
    {"TA_CONFIG_FORM", {"id", "FORMULARIO", "USUARIO", "TIPOOBJETO", "NOMBRE", "PROPIEDAD", "DATAFIELD", "VALOR"}},
    {"AUX_ERR", {"Proceso", "fecha", "Error", "Descripcion", "SQL", "PC", "Usuario"}},
    {"MA_CUENTAS", {"Codigo", "CodigoOpcional", "Descripcion", "TIPOVISTA"}},
    {"MV_ALERTA", {"CUENTA", "ACTIVO", "mensaje"}},
    {"V_TA_Cajas", {"IdCajas", "Descripcion"}},
    {"V_MA_MANTENIMIENTOS",
     {"CODIGO", "Descripcion", "CUENTA", "matricula", "modelo", "serie", "Caracteristicas", "Ubicacion", "Imagen",
      "HsActuales", "HsDiario", "HsSemanales", "HsMantenimiento", "HsMantenimientoEsp", "fecha_inicio",
      "FhUltimoMantenimiento", "TUltMantenimiento", "FhProximoMantenimiento", "TProxMantenimiento1",
      "FhUltimoMantenimientoEsp", "FhProximoMantenimientoEsp", "UltimaSecuencia", "Reparacion", "OTReparacion",
      "fhsuspendido"}},
    {"V_MA_MANTENIMIENTOS_AUX",
     {"CODIGO", "matricula", "modelo", "serie", "descripcion", "FhProximoMantenimiento", "TProxMantenimiento1"}},
    {"VT_MANTENIMIENTOS_PRO",
     {"Codigo", "Clasificacion", "IdClasificacion", "NombreCuenta", "Cuenta", "Localidad", "UsoDiario", "Matricula",
      "Descripcion", "Modelo", "TipoAceite", "Aceite", "HsActuales", "FhUltimoMantenimiento", "TUltMantenimiento",
      "ProximoMP1", "ProximoMP2", "ProximoMP3", "TipoMP1", "OTReparacion", "REPARACION", "Ubicacion",
      "FHSUSPENDIDO"}},
    {"TA_CLASIFICACIONES", {"CODIGO", "Descripcion", "Color"}},
    {"V_TA_TIPOACEITES", {"CODIGO", "Descripcion"}},
    {"V_TA_TAREAS", {"IDTAREA", "Descripcion", "HABILITARPARA"}},
    {"v_ta_status", {"CODIGOESTADO", "DESCRIPCION", "Color", "tipo"}},
    {"V_TA_TECNICOS", {"IdTecnico", "UsuarioAsociado", "NOMBRE"}},
    {"TA_TIPICOS", {"Codigo", "Descripcion"}},
    {"V_MV_CPTE",
     {"TC", "IDCOMPROBANTE", "SUCURSAL", "NUMERO", "LETRA", "CUENTA", "Nombre", "CODIGOMANT", "FINALIZADA", "ANULADA",
      "FECHAESTINICIO", "Fecha", "Comentarios", "FechaFinalizacion"}},
    {"v_qz_recurrencias",
     {"cuenta", "CodigoMant", "IdComprobante", "Medidas", "frecuencia", "cada", "fecha_inicio", "km_inicial",
      "solodiaslaborables", "repeticiones", "total_repeticiones", "total_kilometros", "finalizado", "actualizado",
      "usuarios_no_fin", "usuarios_si_fin"}},
    {"v_ma_maquinas", {"Codigo", "Matricula", "Serie"}},
    {"mv_agendanovedades",
     {"ID", "FECHAHORA", "USUARIO", "IDTAREA", "CUENTA", "DETALLE", "ADJUNTO", "INICIO", "FIN", "PRIORIDAD", "PARA",
      "TIEMPO", "CodigoEstado", "Numero", "Unegocio", "CodigoMant"}},
    {"MV_AGENDASCOMPARTIDAS", {"USUARIO", "USUARIOCOMPARTIDO"}},
    {"CalendarEvents",
     {"NombreAgenda", "Subject", "Body", "StartDateTime", "EndDateTime", "IsReminder", "ReminderMinutesBeforeStart",
      "RecurrenceState", "BusyStatus", "location", "ImportanceLevel", "LabelID", "ScheduleID", "RecurrencePatternID",
      "IsRecurrenceExceptionDeleted", "IsAllDayEvent", "IsMeeting", "IsPrivate", "RemainderSoundFile",
      "CustomPropertiesXMLData", "CustomIconsIDs", "tc", "IdComprobante", "Mantenimiento", "Cuenta"}},
    {"MA_PROGRAMACION_MANTENIMIENTO",
     {"Codigo", "ACTIVO", "SECUENCIA", "Condicion", "HsDesde", "HsHasta", "CadaHs", "CadaMes", "Mantenimiento"}},
    {"AUX_RECURRENCIAS_MANTENIMIENTO",
     {"CLIENTE", "RAZON_SOCIAL", "ZONA", "MODELO_EQUIPO", "CODIGO_EQUIPO", "HsACTUALES", "PROXIMOMP1", "PROXIMOMP2",
      "PROXIMOMP3", "ACEITE", "CLASIFICACION", "FHULTIMOMP", "ANTEULTIMO_MP", "ULTIMO_MP", "Descripcion_Equipo",
      "Usuario", "MantenimientoEjecutar"}},
    {"VT_PARA_MAPAS",
     {"Codigo", "Sucursal", "RazonSocial", "Calle", "Numero", "CodPostal", "Localidad", "Provincia", "Pais",
      "Contacto", "Telefono", "Observaciones", "Zona"}},
    {"ma_cuentasadic", {"codigo", "Calle", "Numero", "Localidad", "Provincia"}},
    {"ta_estados", {"Codigo", "Descripcion"}},
    // The memo the stand-in of QV_ENVIAR_MEMO_ADMIN delivers: one column per argument.
    {"AUX_MEMOS_ADMIN", {"ID", "FECHA", "USUARIO_DESDE", "USUARIO_PARA", "ASUNTO", "TEXTO"}},
};

// A column as either reader reports it. The tests compare tipo as plain text, so objetosSqlite and
// tablasSqlServer must normalise it alike: "decimal(18, 4)" becomes "DECIMAL(18,4)" in both.
// nombre keeps its declared spelling.
struct ColumnaDeclarada {
    QString nombre;
    QString tipo;  // declared type, upper case, without blanks
};

using Objetos = QMap<QString, QVector<ColumnaDeclarada>>;  // by upper-case name

// Tables and views of a SQLite file, with their columns and declared types.
Objetos objetosSqlite(BaseSqlite& base, const QString& tipo) {
    Objetos objetos;
    // The name filter drops the tables SQLite keeps for itself, such as sqlite_sequence and
    // sqlite_stat1, which have no counterpart in the SQL Server script.
    Sentencia lista(base.handle(),
                    QStringLiteral("SELECT name FROM sqlite_master WHERE type = ? AND name NOT LIKE 'sqlite_%'"));
    lista.enlazar({tipo});
    while (lista.siguiente()) {
        const QString nombre = lista.columna(0).toString();
        Sentencia columnas(base.handle(), QStringLiteral("SELECT name, type FROM pragma_table_info(?)"));
        columnas.enlazar({nombre});
        // Creates the entry before reading any column, so an object is listed even if no columns
        // come back.
        QVector<ColumnaDeclarada>& destino = objetos[nombre.toUpper()];
        while (columnas.siguiente())
            destino.append({columnas.columna(0).toString(),
                            columnas.columna(1).toString().toUpper().remove(QLatin1Char(' '))});
    }
    return objetos;
}

// The T-SQL names of SQLite's declared types where they differ.
QString tipoSqlServer(const QString& tipoSqlite) {
    // Expects a type already in upper case and without blanks. Types not named here, such as
    // DECIMAL(18,4), pass through unchanged and must be written the same in both schemas.
    if (tipoSqlite == QLatin1String("NTEXT")) return QStringLiteral("NVARCHAR(MAX)");
    if (tipoSqlite == QLatin1String("IMAGE")) return QStringLiteral("VARBINARY(MAX)");
    if (tipoSqlite == QLatin1String("INTEGER")) return QStringLiteral("INT");
    return tipoSqlite;
}

// Tables of a T-SQL script: each "CREATE TABLE dbo.X (" with one column per line.
Objetos tablasSqlServer(const QString& script) {
    Objetos objetos;
    // The body ends at the first line that starts with four spaces and ");", so the script's
    // layout matters: a table closed with another indentation would not be recognised as ending
    // there.
    static const QRegularExpression tabla(QStringLiteral(R"(CREATE TABLE dbo\.(\w+) \((.*?)\n    \);)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    // Takes the name, with or without brackets, and the type with its optional size: "[Valor]
    // NVARCHAR(150) NULL" gives Valor and NVARCHAR(150). What follows, such as NULL or a default,
    // is ignored.
    static const QRegularExpression columna(QStringLiteral(R"(^\s+\[?(\w+)\]?\s+(\w+(?:\([\w, ]+\))?))"));
    for (auto m = tabla.globalMatch(script); m.hasNext();) {
        const auto t = m.next();
        QVector<ColumnaDeclarada>& destino = objetos[t.captured(1).toUpper()];
        for (const QString& linea : t.captured(2).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const auto c = columna.match(linea);
            // Constraint lines have the shape of a column: "PRIMARY KEY (ID)" would otherwise be
            // read as a column PRIMARY of type KEY.
            if (!c.hasMatch() || c.captured(1) == QLatin1String("CONSTRAINT") || c.captured(1) == QLatin1String("PRIMARY"))
                continue;
            destino.append({c.captured(1), c.captured(2).toUpper().remove(QLatin1Char(' '))});
        }
    }
    return objetos;
}

// Views of a T-SQL script with the alias of each selected column.
QMap<QString, QStringList> vistasSqlServer(const QString& script) {
    QMap<QString, QStringList> vistas;
    // The select list ends at the first line starting with FROM, so a view needs its main FROM at
    // the left margin.
    static const QRegularExpression vista(QStringLiteral(R"(CREATE VIEW dbo\.(\w+) AS\s+SELECT (.*?)\nFROM )"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression alias(QStringLiteral(R"(\bAS (\w+))"));
    for (auto m = vista.globalMatch(script); m.hasNext();) {
        const auto v = m.next();
        QStringList& columnas = vistas[v.captured(1).toUpper()];
        // Only the alias is collected, so a column in the script's views needs an explicit AS even
        // when it is a plain reference; without it the comparison with SQLite comes out one short.
        for (auto a = alias.globalMatch(v.captured(2)); a.hasNext();) columnas.append(a.next().captured(1));
    }
    return vistas;
}

class EsquemaPrueba : public PruebaConCarpeta {
protected:
    // Creates the file with crear and returns its objects of one kind, "table" or "view" despite
    // the method's name. CrearBase throws on an existing file, so a test that calls this twice
    // needs two file names. The connection closes on return and the result does not depend on it.
    Objetos tablas(const QString& archivo, void (*crear)(const QString&), const char* tipo) {
        crear(ruta(archivo));
        BaseSqlite base(ruta(archivo), BaseSqlite::Modo::Abrir);
        return objetosSqlite(base, QString::fromLatin1(tipo));
    }
};

TEST_F(EsquemaPrueba, CadaObjetoYColumnaQueUsaElProgramaExiste) {
    CrearBase(ruta(QStringLiteral("principal.db")));
    BaseSqlite base(ruta(QStringLiteral("principal.db")), BaseSqlite::Modo::Abrir);
    Objetos todos = objetosSqlite(base, QStringLiteral("table"));
    // Tables and views go into one map because the program does not distinguish them. SQLite keeps
    // both in one namespace, so neither can replace the other here.
    todos.insert(objetosSqlite(base, QStringLiteral("view")));
    for (const Objeto& o : kPrincipal) {
        const QString nombre = QString::fromLatin1(o.nombre);
        // Stops at a missing object; going on would report each of its columns as missing too.
        ASSERT_TRUE(todos.contains(nombre.toUpper())) << o.nombre;
        for (const char* c : o.columnas) {
            const auto& columnas = todos.value(nombre.toUpper());
            EXPECT_TRUE(std::any_of(columnas.begin(), columnas.end(),
                                    [&](const ColumnaDeclarada& d) {
                                        // Column names are compared without case, as SQLite and
                                        // the program's queries treat them; the list has
                                        // "ta_usuarios" with NOMBRE, for instance, in whatever
                                        // case each query uses.
                                        return d.nombre.compare(QLatin1String(c), Qt::CaseInsensitive) == 0;
                                    }))
                << o.nombre << "." << c;
        }
    }
}

TEST_F(EsquemaPrueba, LaBaseDeEstadisticasGuardaLaConfiguracion) {
    const Objetos estadisticas = tablas(QStringLiteral("QV_ESTADISTICAS.db"), CrearBaseEstadisticas, "table");
    // Exactly one table is allowed in the statistics database, so adding another means changing
    // this line.
    ASSERT_EQ(estadisticas.keys(), QStringList{QStringLiteral("TA_CONFIGURACION")});
    const Objetos principal = tablas(QStringLiteral("principal.db"), CrearBase, "table");
    QStringList a, b;
    // Joins name and type so that one list comparison covers names, types and order against the
    // same table of the main database.
    for (const auto& c : estadisticas.value(QStringLiteral("TA_CONFIGURACION"))) a << c.nombre + c.tipo;
    for (const auto& c : principal.value(QStringLiteral("TA_CONFIGURACION"))) b << c.nombre + c.tipo;
    EXPECT_EQ(a, b);
}

// A view column keeps a declared type only when it is a plain column reference; the
// engine reports field types from it.
TEST_F(EsquemaPrueba, CadaColumnaDeVistaConservaSuTipoDeclarado) {
    CrearBase(ruta(QStringLiteral("principal.db")));
    BaseSqlite base(ruta(QStringLiteral("principal.db")), BaseSqlite::Modo::Abrir);
    const Objetos vistas = objetosSqlite(base, QStringLiteral("view"));
    // The exact count keeps the loop from passing on an empty list, and it must be updated when a
    // view is added.
    ASSERT_EQ(vistas.size(), 3);
    for (auto v = vistas.begin(); v != vistas.end(); ++v) {
        sqlite3_stmt* st = nullptr;
        // Preparing is enough, since declared types are known before any row is read. The
        // upper-case key works as a view name because SQLite ignores case in names. If this fails,
        // st stays null and returning early leaks nothing.
        ASSERT_EQ(sqlite3_prepare_v2(base.handle(), ("SELECT * FROM " + v.key().toStdString()).c_str(), -1, &st,
                                     nullptr),
                  SQLITE_OK);
        // sqlite3_column_decltype returns null for an expression, so a view column built with a
        // function or a concatenation is reported here by name.
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            EXPECT_NE(sqlite3_column_decltype(st, i), nullptr) << v.key().toStdString() << "." << sqlite3_column_name(st, i);
        // Must come before base closes, because an unfinalised statement keeps a SQLite connection
        // from closing. The check in the loop is an EXPECT, so a failure still reaches this line.
        sqlite3_finalize(st);
    }
}

TEST_F(EsquemaPrueba, LosCamposLleganConLosTiposAdoQueEsperaElPrograma) {
    CrearBase(ruta(QStringLiteral("principal.db")));
    AccesoDatos ad;
    ASSERT_TRUE(ad.Conectar(false, 3, QStringLiteral("@server=sqlite;@dbname=%1;").arg(ruta(QStringLiteral("principal.db")))));
    struct Caso {
        const char* tabla;
        const char* campo;
        int tipo;
        int tamano;  // -1: not checked
    };
    // The database has just been created without demo rows, so these types and sizes have to come
    // from the declarations and not from stored values. Views are included because they reach the
    // program through the same recordsets.
    const Caso casos[] = {
        {"VT_MANTENIMIENTOS_PRO", "Codigo", TipoAdo::adVarWChar, 25},
        {"VT_MANTENIMIENTOS_PRO", "ProximoMP1", TipoAdo::adDBTimeStamp, -1},
        {"VT_MANTENIMIENTOS_PRO", "UsoDiario", TipoAdo::adNumeric, -1},
        {"VT_MANTENIMIENTOS_PRO", "HsActuales", TipoAdo::adNumeric, -1},
        {"VT_MANTENIMIENTOS_PRO", "REPARACION", TipoAdo::adInteger, -1},
        {"VT_MANTENIMIENTOS_PRO", "TipoMP1", TipoAdo::adVarWChar, 20},
        {"VT_MANTENIMIENTOS_PRO", "Localidad", TipoAdo::adVarWChar, 60},
        {"V_MA_MANTENIMIENTOS", "Imagen", TipoAdo::adLongVarBinary, -1},
        {"V_MA_MANTENIMIENTOS", "Caracteristicas", TipoAdo::adLongVarWChar, -1},
        {"MV_AGENDANOVEDADES", "DETALLE", TipoAdo::adLongVarWChar, -1},
        {"MV_AGENDANOVEDADES", "PRIORIDAD", TipoAdo::adInteger, -1},
        {"MV_AGENDANOVEDADES", "FECHAHORA", TipoAdo::adDBTimeStamp, -1},
        {"VT_PARA_MAPAS", "FechaAlta", TipoAdo::adDBTimeStamp, -1},
        {"VT_PARA_MAPAS", "Provincia", TipoAdo::adVarWChar, 60},
        {"TA_USUARIOS", "verproforma", TipoAdo::adBoolean, -1},
        {"V_QZ_RECURRENCIAS", "solodiaslaborables", TipoAdo::adBoolean, -1},
        {"TA_CONFIG_FORM", "VALOR", TipoAdo::adLongVarWChar, -1},
    };
    for (const Caso& c : casos) {
        Recordset rs;
        ad.AbrirConsulta(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(c.campo), QLatin1String(c.tabla)), rs);
        // Ends the test if the query did not give its one field, since the lines below read
        // position 0.
        ASSERT_EQ(rs.FieldCount(), 1);
        EXPECT_EQ(rs.columnas().at(0).tipo, c.tipo) << c.tabla << "." << c.campo;
        if (c.tamano >= 0) {
            EXPECT_EQ(rs.columnas().at(0).tamano, c.tamano) << c.tabla << "." << c.campo;
        }
    }
}

// The event editor's save, as the program sends it: the event and the memo to its
// assignee in one batch, dates day-first.
TEST_F(EsquemaPrueba, ElGuardadoDeUnaNovedadConSuMemoEntraEnLasTablas) {
    CrearBase(ruta(QStringLiteral("principal.db")));
    AccesoDatos ad;
    ASSERT_TRUE(ad.Conectar(false, 3, QStringLiteral("@server=sqlite;@dbname=%1;").arg(ruta(QStringLiteral("principal.db")))));
    // The batch goes out as one command, with the transaction and the EXEC inside it, so the
    // component has to handle all four statements together. In 17/03/2025 the 17 cannot be a
    // month, which makes a month-first reading show up as an error instead of a swapped date.
    const bool correcto = ad.EjecutarComando(QStringLiteral(
        "BEGIN TRANSACTION\r\n"
        "INSERT INTO MV_AGENDANOVEDADES (FECHAHORA,USUARIO,IDTAREA,CUENTA,DETALLE,ADJUNTO,INICIO,FIN,PRIORIDAD,PARA,"
        "TIEMPO,CodigoEstado,Numero,Unegocio,CodigoMant) VALUES ('17/03/2025 09:30:00','DEMO','   1','10002',"
        "'Cambio de filtros','','00:00:00','00:00:00',1,'JUAN','00:00:00','   1',8,'   1','                    00245')\r\n"
        "EXEC QV_ENVIAR_MEMO_ADMIN 'DEMO','JUAN','Nueva Novedad (Prioridad: Alta)','Cambio de filtros'\r\n"
        "COMMIT TRANSACTION"));
    // The error text is read only when the assertion fails, so Item(0) is not touched after a
    // successful save.
    ASSERT_TRUE(correcto) << ad.Conex().Errors().Item(0).Description.toStdString();
    Recordset evento;
    ad.AbrirConsulta(QStringLiteral("SELECT FECHAHORA, PRIORIDAD FROM MV_AGENDANOVEDADES"), evento);
    ASSERT_EQ(evento.RecordCount(), 1);
    EXPECT_EQ(evento.valor(0).toDateTime(), QDateTime(QDate(2025, 3, 17), QTime(9, 30)));
    Recordset memo;
    ad.AbrirConsulta(QStringLiteral("SELECT USUARIO_DESDE, USUARIO_PARA, ASUNTO, TEXTO, FECHA FROM AUX_MEMOS_ADMIN"), memo);
    ASSERT_EQ(memo.RecordCount(), 1);
    // The four texts must land in the order of the EXEC's arguments, sender before recipient.
    EXPECT_EQ(memo.valor(0).toString(), QStringLiteral("DEMO"));
    EXPECT_EQ(memo.valor(1).toString(), QStringLiteral("JUAN"));
    EXPECT_EQ(memo.valor(2).toString(), QStringLiteral("Nueva Novedad (Prioridad: Alta)"));
    EXPECT_EQ(memo.valor(3).toString(), QStringLiteral("Cambio de filtros"));
    // FECHA is not among the arguments of the EXEC, so whatever stands in for the procedure has to
    // fill it in.
    EXPECT_FALSE(memo.Fields(4).EsNulo());
}

TEST_F(EsquemaPrueba, ElGuionDeSqlServerDeclaraLasMismasTablasColumnasYTipos) {
    const Objetos sqlite = tablas(QStringLiteral("principal.db"), CrearBase, "table");
    const Objetos sqlServer = tablasSqlServer(textoEsquema(Esquema::PrincipalSqlServer));
    // QMap returns its keys sorted, so the order of the tables in the script does not matter, but
    // a table present on one side alone fails.
    ASSERT_EQ(sqlServer.keys(), sqlite.keys());
    for (auto t = sqlite.begin(); t != sqlite.end(); ++t) {
        const auto& otra = sqlServer.value(t.key());
        // Equal sizes are required before the loop because it indexes both lists with the same i.
        ASSERT_EQ(otra.size(), t->size()) << t.key().toStdString();
        for (int i = 0; i < t->size(); ++i) {
            // Names are compared by position and with case, so reordering or respelling a column
            // in one schema has to be done in the other.
            EXPECT_EQ(otra[i].nombre, t->at(i).nombre) << t.key().toStdString();
            // The translation goes from SQLite to SQL Server: an NTEXT column here must be
            // NVARCHAR(MAX) in the script.
            EXPECT_EQ(otra[i].tipo, tipoSqlServer(t->at(i).tipo))
                << t.key().toStdString() << "." << otra[i].nombre.toStdString();
        }
    }
    const Objetos estadisticas = tablas(QStringLiteral("QV_ESTADISTICAS.db"), CrearBaseEstadisticas, "table");
    const Objetos estadisticasServer = tablasSqlServer(textoEsquema(Esquema::EstadisticasSqlServer));
    ASSERT_EQ(estadisticasServer.keys(), estadisticas.keys());
    // For the statistics script the comparison covers the table name and the number of columns,
    // not their names or types.
    EXPECT_EQ(estadisticasServer.first().size(), estadisticas.first().size());
}

TEST_F(EsquemaPrueba, ElGuionDeSqlServerDeclaraLasMismasVistas) {
    const Objetos sqlite = tablas(QStringLiteral("principal.db"), CrearBase, "view");
    const auto sqlServer = vistasSqlServer(textoEsquema(Esquema::PrincipalSqlServer));
    ASSERT_EQ(sqlServer.keys(), sqlite.keys());
    for (auto v = sqlite.begin(); v != sqlite.end(); ++v) {
        QStringList columnas;
        // Views are compared by column name and order alone, because the script's reader yields
        // aliases without types.
        for (const auto& c : *v) columnas << c.nombre;
        EXPECT_EQ(sqlServer.value(v.key()), columnas) << v.key().toStdString();
    }
}

TEST_F(EsquemaPrueba, ElProcedimientoDeMemosRecibeUnaColumnaPorArgumento) {
    const QString script = textoEsquema(Esquema::PrincipalSqlServer);
    // The parameter list runs from the procedure's name to an AS alone on its line, so that layout
    // has to be kept in the script.
    static const QRegularExpression procedimiento(
        QStringLiteral(R"(CREATE PROCEDURE dbo\.QV_ENVIAR_MEMO_ADMIN\s+(.*?)\nAS\n)"),
        QRegularExpression::DotMatchesEverythingOption);
    const auto m = procedimiento.match(script);
    ASSERT_TRUE(m.hasMatch());
    QStringList argumentos;
    // A parameter is an @ name followed by a blank, which leaves its type out: "@ASUNTO
    // NVARCHAR(200)" gives ASUNTO.
    static const QRegularExpression argumento(QStringLiteral(R"(@(\w+) )"));
    for (auto a = argumento.globalMatch(m.captured(1)); a.hasNext();) argumentos << a.next().captured(1);
    // Order counts as much as names, since the program passes these arguments by position.
    EXPECT_EQ(argumentos, (QStringList{"USUARIO_DESDE", "USUARIO_PARA", "ASUNTO", "TEXTO"}));
    EXPECT_TRUE(script.contains(QStringLiteral(
        "INSERT INTO dbo.AUX_MEMOS_ADMIN (FECHA, USUARIO_DESDE, USUARIO_PARA, ASUNTO, TEXTO)")));
}

// What can be checked without a server: each batch has balanced parentheses and
// quotes (also inside the EXEC texts), and nothing of SQLite's own dialect.
TEST_F(EsquemaPrueba, ElGuionDeSqlServerEsTsqlBienFormado) {
    for (const Esquema e : {Esquema::PrincipalSqlServer, Esquema::EstadisticasSqlServer}) {
        const QString script = textoEsquema(e);
        // The search is case-sensitive, so the column Imagen does not trip over " IMAGE".
        for (const char* ajeno : {"COLLATE QV", "typeof(", "datetime(", "AUTOINCREMENT", "INTEGER PRIMARY KEY",
                                  "NTEXT", " IMAGE", "CREATE INDEX IF", "CREATE TABLE IF"})
            EXPECT_FALSE(script.contains(QLatin1String(ajeno))) << ajeno;
        // GO is a batch separator for the client tools, not a T-SQL statement, so it splits the
        // script where it stands alone on a line.
        const QStringList lotes = script.split(QRegularExpression(QStringLiteral("\\nGO\\n")));
        EXPECT_GT(lotes.size(), 2);
        EXPECT_TRUE(script.trimmed().endsWith(QLatin1String("\nGO")));
        for (const QString& lote : lotes) {
            int parentesis = 0;
            bool enTexto = false;
            // A doubled quote inside a text flips enTexto twice and leaves it as it was, so
            // escaped quotes need no case of their own. The index is signed because indexOf may
            // return -1.
            for (qsizetype i = 0; i < lote.size(); ++i) {
                const QChar c = lote.at(i);
                // A comment outside a text is skipped up to its line end, so an apostrophe or
                // parenthesis in it is not counted. With no line end left, the comment closes the
                // batch.
                if (!enTexto && lote.mid(i, 2) == QLatin1String("--")) {
                    i = lote.indexOf(QLatin1Char('\n'), i);
                    if (i < 0) break;
                } else if (c == QLatin1Char('\'')) enTexto = !enTexto;
                else if (!enTexto && c == QLatin1Char('(')) ++parentesis;
                else if (!enTexto && c == QLatin1Char(')')) --parentesis;
                // Checked at each character because the final total alone would accept ")(", which
                // also adds up to 0.
                ASSERT_GE(parentesis, 0) << lote.toStdString();
            }
            EXPECT_FALSE(enTexto) << lote.toStdString();
            EXPECT_EQ(parentesis, 0) << lote.toStdString();
            // The capture is greedy and runs to the last closing of this form in the batch, so it
            // expects one EXEC per batch.
            static const QRegularExpression exec(QStringLiteral(R"(EXEC \(N'(.*)'\);)"),
                                                 QRegularExpression::DotMatchesEverythingOption);
            if (const auto m = exec.match(lote); m.hasMatch()) {
                // The scan above treats the EXEC text as one literal and ignores its parentheses,
                // so it is checked again here. Halving the doubled quotes gives the statement as
                // the server would run it: N'x = ''a''' becomes x = 'a'.
                const QString interior = m.captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
                EXPECT_EQ(interior.count(QLatin1Char('(')), interior.count(QLatin1Char(')'))) << lote.toStdString();
                EXPECT_EQ(interior.count(QLatin1Char('\'')) % 2, 0) << lote.toStdString();
            }
        }
    }
}

}  // namespace
