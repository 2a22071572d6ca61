// The demo database, built for several days: on any of them every window of the
// system finds rows for its cases through the data-access component.

#include "db/BaseSqlite.h"
#include "db/CrearBase.h"
#include "platform/db/AccesoDatos.h"
#include "tests/support/Entorno.h"

#include <QMap>
#include <QSet>
#include <QTemporaryDir>

using namespace orvdb;

namespace {

// Runs the program's queries against demo databases built as if today were one of five days: the
// real current date, a leap day, and days at the edge of a month or a year. demoDelDia builds the
// file for a day the first time it is asked for and hands back the same path afterwards; SetUp
// connects ad to that file, and the tests read it through filas and contar. The tests send nothing
// but SELECTs, which is what lets them share one file per day. Expected dates are worked out from
// hoy, not from the clock.
const QDate kDias[] = {QDate::currentDate(), QDate(2024, 2, 29), QDate(2025, 1, 1), QDate(2025, 12, 31),
                       QDate(2026, 3, 31)};

// The demo of each day, built once for all the tests that need it (ctest runs each
// test alone), in a folder that outlives each test's own temporary folder.
QTemporaryDir* carpetaDemos() {
    // Being a function static, the folder is made on the first call and removed with its demos
    // when the process ends, not when a test does.
    static QTemporaryDir carpeta;
    return &carpeta;
}

// Returns the path of the demo for dia, building it on the first request in this process and
// taking it from hechas after that.
QString demoDelDia(const QDate& dia) {
    static QMap<QDate, QString> hechas;
    if (!hechas.contains(dia)) {
        // Each day gets a folder of its own, such as 2024-02-29/demo.db. CrearDemo refuses to
        // write over an existing file, and it keeps a statistics database already beside it, so
        // days sharing a folder would share that one too.
        const QString ruta =
            QDir(carpetaDemos()->path()).filePath(dia.toString(Qt::ISODate) + QStringLiteral("/demo.db"));
        // The folder has to exist first: CrearDemo throws when it is missing.
        QDir().mkpath(QFileInfo(ruta).path());
        CrearDemo(ruta, dia);
        // Recorded after CrearDemo returns, so a day whose creation threw is not remembered as
        // built.
        hechas.insert(dia, ruta);
    }
    return hechas.value(dia);
}

QString dmy(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Takes the date from a field that arrives either as a date-time or as ISO text; "2025-06-15
// 08:00:00" is cut to its first ten characters. A null value gives an invalid QDate, whose year()
// is 0 and which compares as earlier than a real date.
QDate comoFecha(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

class DemoPrueba : public PruebaConCarpeta, public ::testing::WithParamInterface<QDate> {
protected:
    // Makes the shared folder before the first test of the suite runs, so no test's own set-up or
    // tear-down decides its lifetime.
    static void SetUpTestSuite() { carpetaDemos(); }

    // Leaves ad connected to the demo of the day under test. The ASSERT makes a failed connection
    // end the test here, before its body sends queries; the message reads the first error after
    // checking that there is one.
    void SetUp() override {
        PruebaConCarpeta::SetUp();
        hoy = GetParam();
        const QString cadena = QStringLiteral("@server=sqlite;@dbname=%1;@usuario=DEMO;").arg(demoDelDia(hoy));
        ASSERT_TRUE(ad.Conectar(false, 3, cadena))
            << (ad.Conex().Errors().Count() ? ad.Conex().Errors().Item(0).Description.toStdString() : "");
    }

    // Every row of a query, each as its values by upper-case field name.
    QVector<QMap<QString, QVariant>> filas(const QString& sql) {
        Recordset rs;
        ad.AbrirConsulta(sql, rs);
        QVector<QMap<QString, QVariant>> resultado;
        for (; !rs.EOF(); rs.MoveNext()) {
            QMap<QString, QVariant> fila;
            // Keys are upper case because the queries spell the same field in different ways and
            // QMap keys are case-sensitive: look them up in upper case, since a wrong key gives an
            // empty value, not an error. A field selected twice, like Localidad in busqueda,
            // leaves one entry holding the later value.
            for (int i = 0; i < rs.FieldCount(); ++i) fila.insert(rs.Fields(i).Name().toUpper(), rs.Fields(i).Value());
            resultado.append(fila);
        }
        return resultado;
    }

    // Counts by opening the query and asking for RecordCount without moving through the rows, so
    // it depends on that count being complete right after opening.
    long contar(const QString& sql) {
        Recordset rs;
        ad.AbrirConsulta(sql, rs);
        return rs.RecordCount();
    }

    // The maintenance search as the main window builds it, for a range of next services.
    QString busqueda(const QString& desde, const QString& hasta, const QString& tipo = QString()) const {
        // Both limits are day-first text and both are included. Suspended equipment and equipment
        // with no daily use are left out, so a test that needs those rows cannot use this search.
        // Codigo comes back renamed, so its key in filas is NROEQUIPO.
        QString sql = QStringLiteral(
            "SELECT Clasificacion,NombreCuenta,Localidad,UsoDiario,Codigo as NroEquipo,Matricula,Descripcion,Modelo,"
            "TipoAceite,HsActuales,FhUltimoMantenimiento,TUltMantenimiento,ProximoMp1,TipoMP1,OTReparacion,Ubicacion,"
            "Localidad,Cuenta FROM VT_MANTENIMIENTOS_PRO  WHERE FHSUSPENDIDO IS NULL AND UsoDiario>0  AND ( "
            "ProximoMp1>='%1' AND Proximomp1<='%2') ");
        sql = sql.arg(desde, hasta);
        // An empty tipo leaves the service type unfiltered; otherwise it must equal TipoMP1, the
        // type of the next service, not of the last one.
        if (!tipo.isEmpty()) sql += QStringLiteral("AND TipoMP1='%1' ").arg(tipo);
        return sql + QStringLiteral(" ORDER BY CODIGO");
    }

    QDate primeroDelMes() const { return QDate(hoy.year(), hoy.month(), 1); }
    // The last day is the day before the first of the next month, which needs no table of month
    // lengths: 2024-02-29 gives 2024-02-01, then 2024-03-01, then 2024-02-29.
    QDate finDelMes() const { return primeroDelMes().addMonths(1).addDays(-1); }

    QDate hoy;
    AccesoDatos ad;
};

// The counts are minimums, so the demo may grow without touching this test; the views need only
// return some row.
TEST_P(DemoPrueba, TieneCuarentaClientesTrescientosEquiposYCadaVistaDevuelveFilas) {
    EXPECT_GE(contar(QStringLiteral("SELECT * FROM MA_CUENTAS WHERE TIPOVISTA = 'CL'")), 40);
    EXPECT_GE(contar(QStringLiteral("SELECT * FROM V_MA_MANTENIMIENTOS")), 300);
    for (const char* vista : {"VT_MANTENIMIENTOS_PRO", "VT_PARA_MAPAS", "V_MA_MAQUINAS"})
        EXPECT_GT(contar(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(vista))), 0) << vista;
}

TEST_P(DemoPrueba, LaBusquedaHallaCadaTipoVencidoDelMesYFuturo) {
    const auto encontrados = filas(busqueda(QStringLiteral("01/01/1990"), QStringLiteral("31/12/2220")));
    QMap<QString, QSet<QString>> casos;  // by last service type: "vencido", "mes", "futuro"
    for (const auto& f : encontrados) {
        const QDate proximo = comoFecha(f.value(QStringLiteral("PROXIMOMP1")));
        // Groups by the type of the last service while the cases come from the date of the next
        // one. operator[] starts an empty set for a type seen for the first time.
        QSet<QString>& tipo = casos[f.value(QStringLiteral("TULTMANTENIMIENTO")).toString()];
        // The cases overlap. With hoy at 2025-01-01, a service due on 2025-01-20 is both "mes" and
        // "futuro"; with hoy at 2025-12-31, one due on 2025-12-10 is both "vencido" and "mes". One
        // due on hoy itself counts as "mes" alone.
        if (proximo < hoy) tipo.insert(QStringLiteral("vencido"));
        if (proximo >= primeroDelMes() && proximo <= finDelMes()) tipo.insert(QStringLiteral("mes"));
        if (proximo > hoy) tipo.insert(QStringLiteral("futuro"));
    }
    for (const char* tipo : {"PEM", "INICIAL", "1 SERVICIO", "2 SERVICIO", "COMPLETO", "COMUN", "E12", "E24"}) {
        const QSet<QString> vistos = casos.value(QLatin1String(tipo));
        // Only these three labels can be inserted, so equality means that none is missing. A type
        // absent from the results reads as an empty set and fails under its own name.
        EXPECT_EQ(vistos, (QSet<QString>{"vencido", "mes", "futuro"})) << tipo;
    }
}

TEST_P(DemoPrueba, LaBusquedaDelMesYPorTipoDeServicioDevuelveFilas) {
    EXPECT_GT(contar(busqueda(dmy(primeroDelMes()), dmy(finDelMes()))), 0);
    // The year starts at hoy, so overdue services do not count here. From 2024-02-29, addYears
    // gives 2025-02-28.
    EXPECT_GT(contar(busqueda(dmy(hoy), dmy(hoy.addYears(1)), QStringLiteral("Mp Comun"))), 0);
    EXPECT_GT(contar(busqueda(dmy(hoy), dmy(hoy.addYears(1)), QStringLiteral("Mp Completo"))), 0);
}

TEST_P(DemoPrueba, LaBusquedaTieneCadaCasoDeColor) {
    QMap<QString, long> colores;
    for (const auto& f : filas(QStringLiteral("SELECT Descripcion, Color FROM TA_CLASIFICACIONES")))
        colores.insert(f.value(QStringLiteral("DESCRIPCION")).toString(), f.value(QStringLiteral("COLOR")).toLongLong());
    bool conColor = false, sinColor = false, reparacion = false, ktr = false, abono = false;
    for (const auto& f : filas(busqueda(QStringLiteral("01/01/1990"), QStringLiteral("31/12/2220")))) {
        const QString clase = f.value(QStringLiteral("CLASIFICACION")).toString().trimmed();
        // The conditional picks which flag to set: a class with a colour above zero sets conColor,
        // while one with colour 0 or absent from the table sets sinColor. A blank class sets
        // neither.
        if (!clase.isEmpty()) (colores.value(clase) > 0 ? conColor : sinColor) = true;
        const QString ot = f.value(QStringLiteral("OTREPARACION")).toString().trimmed();
        if (!ot.isEmpty()) {
            reparacion = true;
            // A repair order named on a piece of equipment must match exactly one unfinished OT: 0
            // would be a dangling reference and 2 an ambiguous one.
            EXPECT_EQ(contar(QStringLiteral("SELECT * FROM V_MV_CPTE WHERE TC = 'OT' AND IDCOMPROBANTE = '%1' "
                                            "AND FINALIZADA = 0").arg(ot)), 1) << ot.toStdString();
        }
        ktr |= f.value(QStringLiteral("MATRICULA")).toString().contains(QLatin1String("KTR"), Qt::CaseInsensitive);
        abono |= f.value(QStringLiteral("DESCRIPCION")).toString().contains(QLatin1String("ABONO"), Qt::CaseInsensitive);
    }
    EXPECT_TRUE(conColor);
    EXPECT_TRUE(sinColor);
    EXPECT_TRUE(reparacion);
    EXPECT_TRUE(ktr);
    EXPECT_TRUE(abono);
}

TEST_P(DemoPrueba, LaAgendaDeHoyTieneCadaPrioridadYCadaEstado) {
    const QString hoyTexto = dmy(hoy);
    // The single arg fills both %1 markers, so the range is the whole of hoy, from its first
    // second to its last. The outer join keeps an event whose equipment code has no match.
    const auto eventos = filas(
        QStringLiteral("SELECT MV_AGENDANOVEDADES.*, V_MA_MANTENIMIENTOS.Descripcion FROM MV_AGENDANOVEDADES "
                       "LEFT OUTER JOIN V_MA_MANTENIMIENTOS ON CodigoMant = CODIGO "
                       "WHERE (PARA = 'DEMO' OR USUARIO = 'DEMO') AND CodigoMant IS NOT NULL AND CodigoMant <> '' "
                       "AND FECHAHORA >= '%1 00:00:00' AND FECHAHORA <= '%1 23:59:59' ORDER BY FECHAHORA")
            .arg(hoyTexto));
    QSet<int> prioridades;
    QSet<QString> estados;
    for (const auto& e : eventos) {
        prioridades.insert(e.value(QStringLiteral("PRIORIDAD")).toInt());
        estados.insert(e.value(QStringLiteral("CODIGOESTADO")).toString());
        EXPECT_EQ(comoFecha(e.value(QStringLiteral("FECHAHORA"))), hoy);
    }
    // Equality also rejects a priority outside 1 to 4, not just a missing one.
    EXPECT_EQ(prioridades, (QSet<int>{1, 2, 3, 4}));
    QSet<QString> catalogo;
    for (const auto& s : filas(QStringLiteral("SELECT CODIGOESTADO FROM V_TA_STATUS")))
        catalogo.insert(s.value(QStringLiteral("CODIGOESTADO")).toString());
    // Checked in both directions: a status without an event today fails, and so does an event
    // whose status is not in the catalogue. Codes are compared untrimmed, so their padding must
    // agree.
    EXPECT_EQ(estados, catalogo);
}

TEST_P(DemoPrueba, OtrosUsuariosCompartenSuAgendaConElUsuarioDeLaDemo) {
    const auto duenos = filas(QStringLiteral("SELECT USUARIO FROM MV_AGENDASCOMPARTIDAS WHERE USUARIOCOMPARTIDO = 'DEMO'"));
    // Required before the loop, which would otherwise pass with no owners to look at.
    ASSERT_GE(duenos.size(), 2);
    for (const auto& d : duenos) {
        EXPECT_GT(contar(QStringLiteral("SELECT * FROM MV_AGENDANOVEDADES WHERE (PARA = '%1' OR USUARIO = '%1') "
                                        "AND CodigoMant IS NOT NULL").arg(d.value(QStringLiteral("USUARIO")).toString())),
                  0);
    }
}

TEST_P(DemoPrueba, HayUsuariosConYSinUnidadDeNegocioYUnGrupo) {
    EXPECT_EQ(contar(QStringLiteral("SELECT * FROM ta_usuarios WHERE Nombre = 'DEMO' AND UNegocio = '   1'")), 1);
    EXPECT_GT(contar(QStringLiteral("SELECT * FROM TA_USUARIOS WHERE (ESGRUPO = 0 OR ESGRUPO IS NULL) "
                                    "AND (UNegocio IS NULL OR UNegocio = '')")), 0);
    // A NULL unit does not satisfy <>, so users with NULL are not counted here, though an empty
    // unit is. The business unit code is padded to four characters, hence the blanks before the 1.
    EXPECT_GT(contar(QStringLiteral("SELECT * FROM TA_USUARIOS WHERE ESGRUPO = 0 AND UNegocio <> '   1'")), 0);
    EXPECT_GT(contar(QStringLiteral("SELECT * FROM TA_USUARIOS WHERE ESGRUPO <> 0")), 0);
    EXPECT_GT(contar(QStringLiteral("SELECT NOMBRE,SISTEMA  FROM TA_USUARIOS WHERE SISTEMA = 'TQ512HZ' ORDER BY NOMBRE ")), 2);
}

TEST_P(DemoPrueba, HayOrdenesAbiertasYFinalizadasYEquiposEnReparacion) {
    const QString ordenes = QStringLiteral("SELECT * FROM V_MV_CPTE WHERE TC = 'OT' AND NOT CODIGOMANT IS NULL AND ");
    EXPECT_GT(contar(ordenes + QStringLiteral("FINALIZADA = 0 AND ANULADA = 0")), 0);
    EXPECT_GT(contar(ordenes + QStringLiteral("FINALIZADA = 1")), 0);
    // The join asks for an open order that also has a recurrence, matched by the order's
    // identifier.
    EXPECT_GT(contar(QStringLiteral("SELECT * FROM V_MV_CPTE c JOIN v_qz_recurrencias r ON r.IdComprobante = "
                                    "c.IDCOMPROBANTE WHERE c.TC = 'OT' AND c.FINALIZADA = 0")), 0);
    const auto reparacion = filas(QStringLiteral("SELECT NombreCuenta, Localidad, Codigo AS NroEquipo, Modelo, "
                                                 "TipoAceite, HsActuales, FhUltimoMantenimiento, OTReparacion "
                                                 "FROM VT_MANTENIMIENTOS_PRO WHERE Reparacion = 1"));
    // An empty result would make the loop below pass without checking that equipment in repair
    // names its order.
    ASSERT_FALSE(reparacion.isEmpty());
    for (const auto& f : reparacion) EXPECT_FALSE(f.value(QStringLiteral("OTREPARACION")).toString().isEmpty());
}

TEST_P(DemoPrueba, HayAlertasActivasDeClientes) {
    const auto alertas = filas(QStringLiteral("SELECT CUENTA FROM MV_ALERTA WHERE ACTIVO = 1"));
    QMap<QString, int> porCuenta;
    // operator[] starts a new account at 0, so this counts alerts per account; the check below
    // needs one account with at least two.
    for (const auto& a : alertas) ++porCuenta[a.value(QStringLiteral("CUENTA")).toString()];
    EXPECT_GE(porCuenta.size(), 1);
    EXPECT_TRUE(std::any_of(porCuenta.begin(), porCuenta.end(), [](int n) { return n >= 2; }));
}

TEST_P(DemoPrueba, LasDireccionesParaMapasEstanCompletas) {
    const auto direcciones = filas(QStringLiteral("Select * from VT_PARA_MAPAS "));
    ASSERT_GE(direcciones.size(), 40);
    QMap<QString, int> sucursales;
    for (const auto& d : direcciones) {
        for (const char* campo : {"RAZONSOCIAL", "CALLE", "LOCALIDAD", "PROVINCIA", "PAIS"})
            EXPECT_FALSE(d.value(QLatin1String(campo)).toString().trimmed().isEmpty()) << campo;
        // The view gives a row per branch, so a code seen twice is a customer with several
        // addresses.
        ++sucursales[d.value(QStringLiteral("CODIGO")).toString()];
    }
    EXPECT_TRUE(std::any_of(sucursales.begin(), sucursales.end(), [](int n) { return n >= 2; }));
    // The province is its name, as the map pages send it to the geocoder.
    EXPECT_EQ(contar(QStringLiteral("SELECT * FROM VT_PARA_MAPAS WHERE Provincia = 'Santa Fe'")) > 0, true);
}

TEST_P(DemoPrueba, CadaClaveDeConfiguracionQueLeeElProgramaEsta) {
    const char* const claves[] = {
        "CantidadDecimales", "UTILIZARFECHADIA", "FECHAOPERHASTA", "CALLE", "numero", "LOCALIDAD", "PROVINCIA",
        "Mapas_Arch", "Mapas_ccon", "Mapas_sqlprevia", "Mapas_sql", "Mapas_tabla", "Mapas_Nombre", "Mapas_Direccion",
        "Mapas_CodPostal", "Mapas_Localidad", "Mapas_Provincia", "Mapas_Pais", "Mapas_Mantenimiento",
        "MostrarStockenConsultas", "TituloClientes", "TituloProveedores", "EXIGECLAVECONSULTALIKEARTICULOS",
        "UsaConsultaLike", "SS_CONFIDENCIALIDAD", "UsaMultilesMonedas", "UsaFacturaProforma", "USACCOSTO",
        "USA_STK_STOCK_UDKG", "UNIDADDEMEDIDA_M3", "UNIDADDEMEDIDA_BL", "UNIDADDEMEDIDA_KG", "PERIODO",
        "RazonSocialPorUneg", "VALIDACODIGOBARRA", "CFondo", "CLetra", "ModuloOrdenDeTrabajo", "V_ModificaCPrecio",
        "C_ModificaCPrecio", "MADERERA", "MAD_TIRAS", "MAD_P2", "MAD_ML", "MAD_M2", "MAD_HOJAS", "MAD_ML_P2",
        "MAD_M2_P2", "MAD_ML_M2", "CuentaCtroDist", "MaxDto", "MaxDtoProforma", "PideClave_StockNeg",
        "PideClave_MarkUpBase", "PideClave_LimiteCredito", "SS_BloqueoActivo", "AsignacionAutomaticaDeLoteING",
        "AsignacionAutomaticaDeLoteINGOP", "CONDIVAEMPRESA", "CONDIVA", "Top_Default",
    };
    for (const char* clave : claves) {
        // The NOLOCK hint is SQL Server syntax that SQLite does not have, so this also exercises
        // the component's handling of it. Exactly one row is required: 0 means the key is missing,
        // 2 that it is repeated.
        EXPECT_EQ(contar(QStringLiteral("SELECT VALOR, valoraux FROM ta_configuracion with(nolock)  WHERE CLAVE = '%1'")
                             .arg(QLatin1String(clave))),
                  1)
            << clave;
    }
    AccesoDatos estadisticas;
    // Here @dbname is a bare name without folder or extension, unlike the full path used in SetUp,
    // so the component must find the file by itself.
    ASSERT_TRUE(estadisticas.Conectar(false, 3, QStringLiteral("@server=sqlite;@dbname=QV_ESTADISTICAS;")));
    Recordset rs;
    estadisticas.AbrirConsulta(QStringLiteral("SELECT VALOR, valoraux FROM TA_CONFIGURACION WHERE CLAVE = 'TimeOut'"), rs);
    ASSERT_FALSE(rs.EOF());
    EXPECT_EQ(rs.valor(QStringLiteral("VALOR")).toString(), QStringLiteral("90"));
}

TEST_P(DemoPrueba, HayEquiposParaElAvisoDeInicioYParaLaListaAnual) {
    QStringList sinIntegral;
    for (const auto& f : filas(QStringLiteral("SELECT * FROM VT_MANTENIMIENTOS_PRO WHERE (REPARACION=0 OR REPARACION IS "
                                              "NULL) AND HsActuales>=120000"))) {
        const QString codigo = f.value(QStringLiteral("CODIGO")).toString().trimmed();
        // SUBSTRING counts from 1, so this looks for orders whose identifier starts with 0005 and
        // has E as its 13th character. Codes may be padded on the left, hence LTRIM against the
        // trimmed codigo. Equipment with no such order is collected.
        if (contar(QStringLiteral("SELECT * FROM V_MV_CPTE WHERE TC = 'OT' AND SUBSTRING(IDCOMPROBANTE, 1, 4) = "
                                  "'0005' AND SUBSTRING(IDCOMPROBANTE, 13, 1) = 'E' AND LTRIM(CODIGOMANT) = '%1'")
                       .arg(codigo)) == 0)
            sinIntegral << codigo;
    }
    EXPECT_FALSE(sinIntegral.isEmpty());

    int conUnaFecha = 0;
    for (const auto& f : filas(QStringLiteral("SELECT * FROM VT_MANTENIMIENTOS_PRO"))) {
        // Counts how many of the four dates fall in the year of hoy; a null date has year 0 and
        // adds nothing. With hoy in 2025, dates in 2024, 2025, 2026 and 2026 give 1, and the
        // equipment is counted.
        int enElAnio = 0;
        for (const char* campo : {"FHULTIMOMANTENIMIENTO", "PROXIMOMP1", "PROXIMOMP2", "PROXIMOMP3"})
            enElAnio += comoFecha(f.value(QLatin1String(campo))).year() == hoy.year();
        conUnaFecha += enElAnio == 1;
    }
    EXPECT_GT(conUnaFecha, 0);
}

TEST_P(DemoPrueba, NingunServicioUltimoEsPosteriorAHoy) {
    for (const auto& f : filas(QStringLiteral("SELECT CODIGO, FhUltimoMantenimiento FROM V_MA_MANTENIMIENTOS "
                                              "WHERE FhUltimoMantenimiento IS NOT NULL")))
        EXPECT_LE(comoFecha(f.value(QStringLiteral("FHULTIMOMANTENIMIENTO"))), hoy)
            << f.value(QStringLiteral("CODIGO")).toString().toStdString();
}

// What SQL Server would hold: no decimal with more decimals than its column,
// and every date stored in the one ISO form.
TEST_P(DemoPrueba, CadaDecimalYCadaFechaComoLosGuardaElServidor) {
    Recordset columnas;
    ad.AbrirConsulta(QStringLiteral("SELECT m.name, p.name, p.type FROM sqlite_master m, pragma_table_info(m.name) p "
                                    "WHERE m.type = 'table' AND (p.type LIKE 'DECIMAL(%' OR p.type LIKE '%DATETIME%')"),
                     columnas);
    int decimales = 0, fechas = 0;
    for (; !columnas.EOF(); columnas.MoveNext()) {
        const QString tabla = columnas.valor(0).toString(), columna = columnas.valor(1).toString();
        const QString tipo = columnas.valor(2).toString().toUpper();
        QString fuera;
        if (tipo.startsWith(u"DECIMAL")) {
            ++decimales;
            // Reads the scale out of the declared type: "DECIMAL(18, 4)" gives " 4)" after the
            // comma, then " 4", then 4. A type without a comma gives 0, a column of whole numbers.
            const int escala = tipo.section(u',', 1).section(u')', 0, 0).toInt();
            // Selects values that rounding to the scale would change: 12.345 with scale 2 is
            // reported, 12.5 is not. arg fills the lowest marker left, so %2 takes the column and
            // %3 the scale.
            fuera = QStringLiteral("CAST([%2] AS REAL) <> round([%2], %3)").arg(columna).arg(escala);
        } else {
            ++fechas;
            // A date stored as a number fails on typeof, and text without its time, such as
            // 2025-06-15, fails on the pattern.
            fuera = QStringLiteral("typeof([%1]) <> 'text' OR [%1] NOT GLOB "
                                   "'[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]'")
                        .arg(columna);
        }
        EXPECT_EQ(contar(QStringLiteral("SELECT 1 FROM [%1] WHERE [%2] IS NOT NULL AND (%3)").arg(tabla, columna, fuera)), 0)
            << tabla.toStdString() << "." << columna.toStdString();
    }
    // Guards against a passing loop that found few or no columns to check.
    EXPECT_GE(decimales, 7);
    EXPECT_GE(fechas, 15);
}

INSTANTIATE_TEST_SUITE_P(Dias, DemoPrueba,
                         ::testing::ValuesIn(kDias),
                         [](const ::testing::TestParamInfo<QDate>& info) {
                             // Test names admit letters, digits and underscores, so dates are
                             // written without hyphens, as 20240229. The current date is called
                             // "hoy" so that its test keeps the same name from one day to the
                             // next.
                             return info.param == QDate::currentDate()
                                        ? std::string("hoy")
                                        : info.param.toString(QStringLiteral("yyyyMMdd")).toStdString();
                         });

}  // namespace
