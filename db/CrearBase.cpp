#include "db/CrearBase.h"

#include "db/Catalogos.h"
#include "db/DatosDemo.h"
#include "db/Filas.h"
#include "db/ReglasMantenimiento.h"
#include "db/Volumen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

static void iniciarRecursos() { Q_INIT_RESOURCE(esquemas); }

namespace orvdb {

namespace {

constexpr std::uint64_t kSemillaVolumen = 1000003;
// Tables of up to this many rows are analysed whole: a few hundred milliseconds.
constexpr qint64 kFilasAnalisisCompleto = 250'000;

void exigirNuevo(const QString& ruta) {
    if (QFileInfo::exists(ruta)) throw ErrorBase(QStringLiteral("El archivo ya existe: ") + ruta);
}

// Creates the file at `ruta` with the schema and lets `llenar` fill it; on any failure
// the new file (and its journal) is removed and the error passed on.
template <class Llenar>
void crearArchivo(const QString& ruta, Esquema esquema, Llenar&& llenar) {
    exigirNuevo(ruta);
    const QString texto = textoEsquema(esquema);
    try {
        BaseSqlite base(ruta, BaseSqlite::Modo::Crear);
        base.ejecutar(texto);
        llenar(base);
    } catch (const ErrorBase&) {
        for (const char* sufijo : {"", "-journal", "-wal", "-shm"}) QFile::remove(ruta + QLatin1String(sufijo));
        throw;
    }
}

// Drops every index and trigger that has a definition and returns the definitions:
// a bulk load builds each index once afterwards instead of keeping it row by row.
// The rows of a bulk load carry what the triggers would have computed.
QStringList apartarIndicesYDisparadores(BaseSqlite& base) {
    QStringList definiciones, borrados;
    Sentencia s(base.handle(), QStringLiteral("SELECT type, name, sql FROM sqlite_master "
                                              "WHERE type IN ('index', 'trigger') AND sql IS NOT NULL ORDER BY type"));
    s.enlazar({});
    while (s.siguiente()) {
        definiciones.append(s.columna(2).toString());
        borrados.append(QStringLiteral("DROP %1 %2;").arg(s.columna(0).toString(), s.columna(1).toString()));
    }
    base.ejecutar(borrados.join(QLatin1Char('\n')));
    return definiciones;
}

// The planner's statistics of a bulk-loaded file. A sample of a thousand rows
// of an index cannot tell a column holding one value (every account a
// customer) from one of a thousand values; the planner then walks the
// accounts' type index and sorts the whole contact view for an order by its
// code. The sample stays for the large tables, whose full analysis would take
// minutes; every other table is analysed whole.
void analizar(BaseSqlite& base) {
    base.ejecutar(QStringLiteral("PRAGMA analysis_limit = 1000; ANALYZE;"));
    QStringList tablas;
    {
        Sentencia s(base.handle(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                                  "'sqlite\\_%' ESCAPE '\\'"));
        s.enlazar({});
        while (s.siguiente()) tablas.append(s.columna(0).toString());
    }
    QStringList completas{QStringLiteral("PRAGMA analysis_limit = 0;")};
    for (const QString& tabla : tablas) {
        const QString nombre = u'"' + QString(tabla).replace(u'"', QStringLiteral("\"\"")) + u'"';
        Sentencia filas(base.handle(), QStringLiteral("SELECT COUNT(*) FROM ") + nombre);
        filas.enlazar({});
        if (filas.siguiente() && filas.columna(0).toLongLong() <= kFilasAnalisisCompleto)
            completas.append(QStringLiteral("ANALYZE %1;").arg(nombre));
    }
    base.ejecutar(completas.join(u'\n'));
}

void crearEstadisticasSiFalta(const QString& rutaPrincipal) {
    const QString ruta = rutaEstadisticas(rutaPrincipal);
    if (QFileInfo::exists(ruta)) return;
    crearArchivo(ruta, Esquema::Estadisticas, [](BaseSqlite& base) { cargarConfiguracionEstadisticas(base); });
}

}  // namespace

QString textoEsquema(Esquema esquema) {
    iniciarRecursos();
    static const char* const kArchivos[] = {"schema-sqlite.sql", "schema-estadisticas-sqlite.sql",
                                            "schema-sqlserver.sql", "schema-estadisticas-sqlserver.sql"};
    QFile archivo(QStringLiteral(":/esquemas/") + QLatin1String(kArchivos[int(esquema)]));
    if (!archivo.open(QIODevice::ReadOnly)) throw ErrorBase(QStringLiteral("Falta el recurso ") + archivo.fileName());
    return QString::fromUtf8(archivo.readAll());
}

QString rutaEstadisticas(const QString& rutaPrincipal) {
    return QFileInfo(rutaPrincipal).absoluteDir().filePath(QStringLiteral("QV_ESTADISTICAS.db"));
}

void CrearBase(const QString& ruta) {
    crearArchivo(ruta, Esquema::Principal, [](BaseSqlite&) {});
}

void CrearBaseEstadisticas(const QString& ruta) {
    crearArchivo(ruta, Esquema::Estadisticas, [](BaseSqlite&) {});
}

void CrearDemo(const QString& ruta, const QDate& hoy) {
    crearArchivo(ruta, Esquema::Principal, [&](BaseSqlite& base) {
        Transaccion t(base);
        cargarDemo(base, hoy);
        t.confirmar();
        // The planner starts from statistics of the data it will read.
        base.ejecutar(QStringLiteral("ANALYZE;"));
    });
    crearEstadisticasSiFalta(ruta);
}

void CrearVolumen(const QString& ruta, int equipos, const QDate& hoy, bool sucursales) {
    if (equipos < 1) throw ErrorBase(QStringLiteral("La cantidad de equipos debe ser mayor que cero."));
    crearArchivo(ruta, Esquema::Principal, [&](BaseSqlite& base) {
        // One pass of inserts into a file nobody else has open yet: no journal needed.
        base.ejecutar(QStringLiteral("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; "
                                     "PRAGMA cache_size = -262144; PRAGMA temp_store = MEMORY;"));
        Transaccion t(base);
        const QStringList diferidos = apartarIndicesYDisparadores(base);
        cargarCatalogos(base);
        cargarConfiguracion(base);
        const ReglasMantenimiento reglas(base);
        Insercion insercion(base);
        GeneradorVolumen generador(insercion, reglas, hoy, kSemillaVolumen);
        const QStringList cuentas = generador.agregarCuentas(100001, std::max(1, equipos / 10));
        generador.agregarEquipos(1, equipos, cuentas);
        if (sucursales) {
            // After every random draw, so that the other rows stay those of a file without them.
            for (const auto& [sucursal, resto] : {std::pair{"1", "<> 0"}, std::pair{"2", "= 2"}})
                base.ejecutar(QStringLiteral("INSERT INTO MA_CUENTASADIC (Codigo, Sucursal, Calle, Numero, CodPostal, "
                                             "Localidad, Provincia, Pais, Contacto, Telefono, Observaciones, Zona) "
                                             "SELECT Codigo, '") +
                              QLatin1String(sucursal) +
                              QStringLiteral("', Calle, Numero, CodPostal, Localidad, Provincia, Pais, Contacto, "
                                             "Telefono, Observaciones, Zona FROM MA_CUENTASADIC "
                                             "WHERE Sucursal = '0' AND CAST(Codigo AS INTEGER) % 3 ") +
                              QLatin1String(resto));
        }
        for (const QString& definicion : diferidos) base.ejecutar(definicion);
        t.confirmar();
        base.ejecutar(QStringLiteral("PRAGMA journal_mode = DELETE;"));
        analizar(base);
    });
    crearEstadisticasSiFalta(ruta);
}

}  // namespace orvdb
