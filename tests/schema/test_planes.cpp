// The plans SQLite makes for the main search of the shipped schema: the count
// and the keys of a page read the equipment table alone (the view's joined
// tables, which no condition needs, are left out), and the count through the
// component gives the same number as counting the whole statement, failing
// as before on a column the database does not know.

#include "db/CrearBase.h"
#include "platform/db/AccesoDatos.h"
#include "platform/db/ClavesSqlite.h"
#include "platform/db/ConteoSql.h"
#include "platform/db/ExtensionesSqlite.h"
#include "platform/db/ReescrituraTsql.h"
#include "platform/vb.h"
#include "tests/support/Entorno.h"

#include <QSet>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Dates are day first, as '31/03/2026' can only be 31 March, and the range is the month holding
// the 10 March 2026 that SetUp gives CrearDemo. NombreCuenta is selected but not used in a
// condition, so a count can do without the table it comes from.
const QString kBusqueda = QStringLiteral(
    "SELECT Clasificacion,NombreCuenta,Localidad,UsoDiario,Codigo as NroEquipo,Matricula,Descripcion,Modelo,TipoAceite,"
    "HsActuales,ProximoMp1,TipoMP1,Cuenta FROM VT_MANTENIMIENTOS_PRO  WHERE FHSUSPENDIDO IS NULL AND UsoDiario>0 AND "
    "( ProximoMp1>='01/03/2026' AND Proximomp1<='31/03/2026') ORDER BY CODIGO");

// Third page of 50: the innermost SELECT names the first 100 codes, NOT IN skips them, and TOP 50
// takes rows 101 to 150. The skipping and the taking SELECT must share the same filter and order,
// or pages would overlap or leave gaps.
const QString kPagina = QStringLiteral(
    "SELECT  [Clasificacion], [NombreCuenta], CODIGO  FROM (SELECT TOP 50 *  FROM VT_MANTENIMIENTOS_PRO WHERE CODIGO "
    "NOT IN (SELECT TOP 100 CODIGO FROM VT_MANTENIMIENTOS_PRO WHERE FHSUSPENDIDO IS NULL AND UsoDiario>0 AND "
    "( ProximoMp1>='01/03/2026' AND Proximomp1<='31/03/2026')  ORDER BY CODIGO )  and FHSUSPENDIDO IS NULL AND "
    "UsoDiario>0 AND ( ProximoMp1>='01/03/2026' AND Proximomp1<='31/03/2026')  ORDER BY CODIGO ) AS Paginacion WHERE "
    "FHSUSPENDIDO IS NULL AND UsoDiario>0 AND ( ProximoMp1>='01/03/2026' AND Proximomp1<='31/03/2026')  ORDER BY CODIGO");

class Planes : public PruebaConCarpeta {
protected:
    void SetUp() override {
        PruebaConCarpeta::SetUp();
        archivo_ = ruta(QStringLiteral("planes.db"));
        orvdb::CrearDemo(archivo_, QDate(2026, 3, 10));
        ASSERT_EQ(sqlite3_open(archivo_.toUtf8().constData(), &db_), SQLITE_OK);
        // SQLite keeps functions and collations per connection, so this must come before any
        // statement is prepared on db_.
        registrarExtensiones(db_);
    }
    void TearDown() override {
        // Each helper finalizes its statement first, because sqlite3_close refuses to close a
        // connection that still has one. A null db_, left when SetUp stops early, is a harmless
        // no-op.
        sqlite3_close(db_);
        PruebaConCarpeta::TearDown();
    }

    // The tables (by their alias) each step of the plan reads.
    QSet<QString> tablasLeidas(const QString& tsql, const QString& coRutina = {}) {
        // The rewriter asks this callback for a table's unique key, answered from the test
        // database itself. pasosDelPlan gives no callback, so the two helpers may see different
        // SQL for the same query.
        const Reescrita r = reescribirTsql(tsql, {}, [this](const QString& t, const QString& c) {
            return claveUnicaSqlite(db_, t, c);
        });
        const QByteArray texto = ("EXPLAIN QUERY PLAN " + r.sql).toUtf8();
        sqlite3_stmt* st = nullptr;
        // EXPECT and not ASSERT, since ASSERT can't be used in a function that returns a value.
        // After a failed prepare st stays null, the step loop ends at once and the result is an
        // empty set.
        EXPECT_EQ(sqlite3_prepare_v2(db_, texto.constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        // Text of each step by its id, so that a later row can look up its parent; this relies on
        // a parent being listed before its children.
        QHash<int, QString> pasos;
        QSet<QString> tablas;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const int id = sqlite3_column_int(st, 0), padre = sqlite3_column_int(st, 1);
            const QString detalle = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
            pasos.insert(id, detalle);
            const QStringList palabras = detalle.split(u' ');
            // With a name given, just the direct children of a step whose text contains it count.
            // A top-level step has parent 0, which is not in the map, so its empty text never
            // matches.
            const bool dentro = coRutina.isEmpty() || pasos.value(padre).contains(coRutina);
            // "SEARCH m USING INDEX ..." splits into SEARCH, m and so on, and adds "m". A second
            // word opening with a parenthesis is a subquery and not a table, so it is skipped. A
            // table read twice appears once in the set.
            if (dentro && (palabras.first() == u"SCAN" || palabras.first() == u"SEARCH") && !palabras.at(1).startsWith(u'('))
                tablas.insert(palabras.at(1));
        }
        sqlite3_finalize(st);
        return tablas;
    }

    // Each step's text of the plan, in order.
    QStringList pasosDelPlan(const QString& tsql) {
        const QByteArray texto = ("EXPLAIN QUERY PLAN " + reescribirTsql(tsql, {}).sql).toUtf8();
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, texto.constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        QStringList pasos;
        while (sqlite3_step(st) == SQLITE_ROW)
            pasos << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        sqlite3_finalize(st);
        return pasos;
    }

    QString archivo_;
    sqlite3* db_ = nullptr;
};

TEST_F(Planes, ElConteoDeLaBusquedaLeeSoloLosEquipos) {
    const auto directa = sentenciaDeConteoDirecta(kBusqueda);
    ASSERT_TRUE(directa);
    // The set must be exactly {m}: an extra alias means a join survived, and an empty set means
    // that no step was found under "Cuenta".
    EXPECT_EQ(tablasLeidas(*directa, QStringLiteral("Cuenta")), QSet<QString>{QStringLiteral("m")});
    // The statement as written reads every joined table.
    EXPECT_EQ(tablasLeidas(sentenciaDeConteo(kBusqueda)).size(), 6);
}

TEST_F(Planes, LasClavesDeUnaPaginaSeLeenSoloDeLosEquipos) {
    // The check covers the steps directly under qv_pagina, where the keys are picked; tables read
    // elsewhere in the plan to fill the page's columns are ignored.
    EXPECT_EQ(tablasLeidas(kPagina, QStringLiteral("qv_pagina")), QSet<QString>{QStringLiteral("m")});
}

TEST_F(Planes, LosEquiposEnReparacionSeCuentanYPaginanPorSuIndice) {
    const QString enReparacion = QStringLiteral("SELECT NombreCuenta, Codigo AS NroEquipo, OTReparacion FROM "
                                                "VT_MANTENIMIENTOS_PRO WHERE Reparacion = 1");
    const auto directa = sentenciaDeConteoDirecta(enReparacion);
    ASSERT_TRUE(directa);
    const QString pagina = QStringLiteral("SELECT  [NombreCuenta], CODIGO  FROM (SELECT TOP 50 *  FROM "
                                          "VT_MANTENIMIENTOS_PRO WHERE CODIGO NOT IN (SELECT TOP 100 CODIGO FROM "
                                          "VT_MANTENIMIENTOS_PRO WHERE Reparacion = 1 )  and Reparacion = 1 ) AS "
                                          "Paginacion WHERE Reparacion = 1");
    for (const QString& sql : {*directa, pagina}) {
        const QStringList pasos = pasosDelPlan(sql);
        // One step naming the index is enough, as filter matches substrings. The joined plan is
        // printed on failure.
        EXPECT_TRUE(pasos.filter(QStringLiteral("IX_V_MA_MANTENIMIENTOS_Reparacion")).size() > 0)
            << pasos.join(u'|').toStdString();
        // This also rejects "SCAN m USING INDEX ...", so walking a whole index fails just as
        // walking the table does.
        EXPECT_TRUE(pasos.filter(QStringLiteral("SCAN m")).isEmpty()) << pasos.join(u'|').toStdString();
    }
}

// What the engine learns of a list's table before it counts it or sorts its
// keys itself: the table with as many rows, and the key's collation.
TEST_F(Planes, LaTablaDeUnaVistaYLaColacionDeSuClave) {
    // The two answers are independent: for NombreCuenta the view still has its table of equal
    // rows, yet the collation is empty. An unknown table gives empty strings and no error.
    const struct {
        const char* tabla;
        const char* columna;
        const char* filas;     // the table with as many rows, or "" when none is proven
        const char* colacion;  // "" when the column is not a base column of a proven view
    } casos[] = {
        {"VT_MANTENIMIENTOS_PRO", "Codigo", "V_MA_MANTENIMIENTOS", "QVTEXTO"},
        {"VT_MANTENIMIENTOS_PRO", "UsoDiario", "V_MA_MANTENIMIENTOS", "BINARY"},
        {"VT_MANTENIMIENTOS_PRO", "NombreCuenta", "V_MA_MANTENIMIENTOS", ""},
        {"V_MA_MANTENIMIENTOS", "CODIGO", "V_MA_MANTENIMIENTOS", "QVTEXTO"},
        {"VT_PARA_MAPAS", "Codigo", "", ""},
        {"NO_EXISTE", "Codigo", "", ""},
    };
    for (const auto& c : casos) {
        const QString filas = tablaConSusFilas(db_, QString::fromUtf8(c.tabla));
        EXPECT_EQ(filas.toStdString(), c.filas) << c.tabla;
        EXPECT_EQ(colacionDeClave(db_, QString::fromUtf8(c.tabla), QString::fromUtf8(c.columna)).toStdString(), c.colacion)
            << c.tabla << "." << c.columna;
        // Nothing to compare without a table, and NO_EXISTE could not be counted at all.
        if (filas.isEmpty()) continue;
        const auto contar = [this](const QString& t) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db_, ("SELECT COUNT(*) FROM " + t).toUtf8().constData(), -1, &st, nullptr);
            sqlite3_step(st);
            const qint64 n = sqlite3_column_int64(st, 0);
            sqlite3_finalize(st);
            return n;
        };
        // Checks the claimed equality against the demo data, so a join that dropped or repeated
        // equipment would show here.
        EXPECT_EQ(contar(filas), contar(QString::fromUtf8(c.tabla))) << c.tabla;
    }
}

TEST_F(Planes, ElConteoDaElMismoNumeroYFallaComoAntes) {
    AccesoDatos ad;
    ad.setNombreServidor(QStringLiteral("SQLite"));
    ad.setNombreBase(archivo_);
    ASSERT_TRUE(ad.Conectar());
    // The last two guard against counting the view's rows by mistake: DISTINCT merges repeated
    // accounts, and SELECT COUNT(*) returns a single row, so its count must be 1 whatever number
    // that row holds.
    for (const QString& sql : {kBusqueda, QStringLiteral("SELECT Codigo FROM VT_MANTENIMIENTOS_PRO"),
                               QStringLiteral("SELECT DISTINCT Cuenta FROM VT_MANTENIMIENTOS_PRO"),
                               QStringLiteral("SELECT COUNT(*) AS N FROM VT_MANTENIMIENTOS_PRO")}) {
        Recordset rs;
        ad.AbrirConsulta(sql, rs);
        EXPECT_EQ(ad.ContarFilas(sql), rs.RecordCount()) << sql.toStdString();
    }
    // NoExiste stands only in the column list while the condition is valid, so a count that simply
    // dropped the list would succeed and hide the error.
    try {
        ad.ContarFilas(QStringLiteral("SELECT Codigo, NoExiste FROM VT_MANTENIMIENTOS_PRO WHERE UsoDiario>0"));
        ADD_FAILURE() << "sin error";
    } catch (const vb::ErrorVB& e) {
        EXPECT_EQ(e.Number, 207);
    }
}

}  // namespace
