// The contact picker's pages over accounts with several branches: its key
// (the account's code) repeats once per branch, and every page, in every
// order and with a search, still shows each branch once; "Agregar al Mapa"
// sends exactly the branches of the page shown.

#include "grid/SentenciasGrilla.h"
#include "gridext/QvDbGridM.h"
#include "maps/FrmPrincipalMapas.h"
#include "platform/db/AccesoDatos.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Mensajes.h"
#include "tests/maps/BaseMapa.h"

#include <QAction>
#include <QRandomGenerator>
#include <QSet>

namespace {

const char* const kColumnas[] = {"Codigo",   "Sucursal", "RazonSocial", "Calle",    "Numero",
                                 "CodPostal", "Localidad", "Provincia",  "Pais",     "Contacto",
                                 "Telefono",  "Observaciones", "Zona",   "FechaAlta"};

class SelectorPaginas : public PruebaMapa {
protected:
    void SetUp() override {
        PruebaMapa::SetUp();
        // 60 accounts of 1 to 4 branches (150 in all), each stored in a
        // shuffled order, with ties in every column but the pair.
        QList<int> orden;
        for (int i = 1; i <= 60; ++i) orden << i;
        QRandomGenerator azar(51);
        for (int i = orden.size() - 1; i > 0; --i) orden.swapItemsAt(i, int(azar.bounded(i + 1)));
        for (const int i : orden) {
            const QString codigo = QStringLiteral("K%1").arg(i, 4, 10, QLatin1Char('0'));
            ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, TIPOVISTA, FechaAlta) VALUES "
                                    "('%1', 'Cuenta %2', 'CL', '2026-0%3-01 00:00:00')")
                         .arg(codigo)
                         .arg(i % 9)
                         .arg(1 + i % 3));
            const int sucursales = 1 + (i * 7) % 4;
            for (int s = sucursales - 1; s >= 0; --s) {
                ejecutar(QStringLiteral("INSERT INTO MA_CUENTASADIC (Codigo, Sucursal, Calle, Localidad, Provincia, "
                                        "Pais, Zona) VALUES ('%1', '%2', 'Calle %3', '%4', '%5', 'Argentina', %6)")
                             .arg(codigo)
                             .arg(s)
                             .arg(i % 5)
                             .arg(s % 2 ? QStringLiteral("Adrogué") : QStringLiteral("La Plata"))
                             .arg(i % 2 ? QStringLiteral("B") : QStringLiteral("C"))
                             .arg(s == 1 ? QStringLiteral("NULL") : QStringLiteral("'Z%1'").arg(i % 3)));
            }
        }
    }

    // The grid's state as the picker sets it.
    static EstadoGrilla picker() {
        EstadoGrilla e;
        e.SQL = QStringLiteral("Select * from VT_PARA_MAPAS  ");
        e.PrimaryKey = QStringLiteral("Codigo");
        e.ClaveFilas = {QStringLiteral("Codigo"), QStringLiteral("Sucursal")};
        e.Desempate = DesempateDeClave(e, true);
        e.Campos = QStringLiteral("*");
        return e;
    }

    // Each row of a statement as "code|branch", in the order read; with
    // `numero`, "number|code|branch" (a grid page's number of the row).
    static QStringList pares(const QString& sql, bool numero = false) {
        Recordset rs;
        gAccesoDatos().AbrirConsulta(sql, rs, 0, 1);
        QStringList r;
        for (; !rs.EOF(); rs.MoveNext())
            r << (numero ? rs.Fields(QStringLiteral("qv_fila")).Value().toString() + u'|' : QString()) +
                     rs.Fields(QStringLiteral("Codigo")).Value().toString() + u'|' +
                     rs.Fields(QStringLiteral("Sucursal")).Value().toString();
        gAccesoDatos().CerrarRecordset(rs);
        return r;
    }
};

TEST_F(SelectorPaginas, CadaSucursalUnaVezEnCadaOrdenYTamano) {
    QStringList ordenes = {QString()};
    for (const char* c : kColumnas)
        for (const char* sentido : {" Asc ", " Desc "})
            ordenes << QStringLiteral(" Order by [") + QString::fromLatin1(c) + u']' + QString::fromLatin1(sentido);
    const QString busqueda = QStringLiteral(" CONVERT(NVARCHAR(MAX),[Localidad]) LIKE '%la%'");
    const QStringList todasLasFilas = pares(QStringLiteral("SELECT Codigo, Sucursal FROM VT_PARA_MAPAS"));
    const QStringList lasBuscadas =
        pares(QStringLiteral("SELECT Codigo, Sucursal FROM VT_PARA_MAPAS WHERE Localidad LIKE '%la%'"));
    ASSERT_EQ(todasLasFilas.size(), 155);
    ASSERT_GT(lasBuscadas.size(), 50);
    for (const int tamano : {3, 7, 15, 25, 4000}) {
        for (const QString& orden : ordenes) {
            for (const QString& filtro : {QString(), busqueda}) {
                if (!filtro.isEmpty() && !orden.isEmpty() && !orden.contains(u"Localidad")) continue;
                EstadoGrilla e = picker();
                e.PageSize = tamano;
                e.OrderBy = orden;
                e.FiltroBusqueda = filtro;
                const long filas = gAccesoDatos().ContarFilas(SentenciaConteo(e, false));
                QStringList todas;
                for (long pagina = 1; pagina <= (filas + tamano - 1) / tamano; ++pagina) {
                    const QStringList leidas =
                        pares(SentenciaPagina(e, QString::number(pagina), QStringLiteral("SQLITE"), false), true);
                    EXPECT_EQ(leidas.size(), std::min<long>(tamano, filas - (pagina - 1) * tamano))
                        << tamano << qPrintable(orden) << qPrintable(filtro) << " página " << pagina;
                    todas += leidas;
                }
                // The pages, the last (read from the list's end) included, are
                // the whole list's one page, in its order and numbering.
                e.PageSize = int(filas);
                EXPECT_EQ(todas, pares(SentenciaPagina(e, QStringLiteral("1"), QStringLiteral("SQLITE"), false), true))
                    << tamano << qPrintable(orden) << qPrintable(filtro);
                for (QString& fila : todas) fila = fila.section(u'|', 1);
                const QStringList& esperadas = filtro.isEmpty() ? todasLasFilas : lasBuscadas;
                EXPECT_EQ(filas, esperadas.size());
                EXPECT_EQ(todas.size(), esperadas.size()) << tamano << qPrintable(orden) << qPrintable(filtro);
                EXPECT_EQ(QSet<QString>(todas.begin(), todas.end()), QSet<QString>(esperadas.begin(), esperadas.end()))
                    << tamano << qPrintable(orden) << qPrintable(filtro);
            }
        }
    }
}

TEST_F(SelectorPaginas, UnaFilaNuevaDespuesDeLaCuentaLlegaALaUltimaPagina) {
    // The count the grid made no longer holds: the last page is not read
    // from the end by it (the rows it would give back would be one short).
    EstadoGrilla e = picker();
    e.PageSize = 7;
    ASSERT_EQ(gAccesoDatos().ContarFilas(SentenciaConteo(e, false)), 155);
    ejecutar("INSERT INTO MA_CUENTAS (Codigo, Descripcion, TIPOVISTA) VALUES ('K0099', 'Nueva', 'CL')");
    ejecutar("INSERT INTO MA_CUENTASADIC (Codigo, Sucursal, Pais) VALUES ('K0099', '0', 'Argentina')");
    EXPECT_EQ(pares(SentenciaPagina(e, QStringLiteral("23"), QStringLiteral("SQLITE"), false), true),
              QStringList({QStringLiteral("155|K0060|0"), QStringLiteral("156|K0099|0")}));
}

TEST_F(SelectorPaginas, AgregarAlMapaEnviaLasSucursalesDeLaPaginaMostrada) {
    FrmPrincipalMapas::Abrir(*mapa);
    auto* s = mapa->findChild<FrmPrincipalMapas*>();
    ASSERT_TRUE(s);
    QvDbGridM& grilla = s->QvDbGridM1();
    FlexGrid& rejilla = *grilla.MsFlexGrid;
    QSet<QString> enviadas;
    for (int pagina = 1;; ++pagina) {
        SCOPED_TRACE(pagina);
        // The picker reloads its first page after each action: the page size
        // and the page are set again, as a user would choose them.
        grilla.setPageSize(15);
        grilla.LoadQvDBGrid();
        const int paginas = grilla.motor().estado().UltimaPagina;
        if (pagina > paginas) break;
        grilla.motor().CargarPagina(qint16(pagina));
        QStringList mostradas;
        const int codigo = s->IndexCol(QStringLiteral("Codigo"), rejilla);
        const int sucursal = s->IndexCol(QStringLiteral("Sucursal"), rejilla);
        for (int f = 1; f < rejilla.Rows(); ++f) mostradas << rejilla.TextMatrix(f, codigo) + u'|' + rejilla.TextMatrix(f, sucursal);

        mapa->lvwDB().QuitarFilas();
        Mensajes::limpiar();
        Mensajes::encolarRespuesta(Respuesta::vbOK);
        QAction tecla(QStringLiteral("MAPA"));
        tecla.setObjectName(QStringLiteral("MAPA"));
        emit grilla.Toolbar3Click(&tecla);

        QStringList enLista;
        for (int i = 1; i <= lista().Filas(); ++i)
            enLista << lista().Fila(i)->text(FrmMapa::colCodigo) + u'|' + lista().Fila(i)->text(FrmMapa::colSucursal);
        std::sort(enLista.begin(), enLista.end());
        std::sort(mostradas.begin(), mostradas.end());
        EXPECT_EQ(enLista, mostradas);
        for (const QString& par : mostradas) EXPECT_FALSE(enviadas.contains(par)) << qPrintable(par);
        enviadas.unite(QSet<QString>(mostradas.begin(), mostradas.end()));
    }
    EXPECT_EQ(enviadas.size(), 155);
}

}  // namespace
