// Accounts read ahead for many AgregaCuenta calls at once: the list they
// leave, and the boxes on the way, are those of one read per account.

#include "tests/maps/BaseMapa.h"

#include "maps/LecturaAnticipada.h"
#include "platform/ui/Mensajes.h"

namespace {

using Cuentas = QVector<QPair<QString, QString>>;

// The view's columns, for the variants the tests build.
const char* kColumnas =
    "c.Codigo AS Codigo, a.Sucursal AS Sucursal, %1 AS RazonSocial, a.Calle AS Calle, a.Numero AS Numero, "
    "a.CodPostal AS CodPostal, a.Localidad AS Localidad, e.Descripcion AS Provincia, a.Pais AS Pais, "
    "a.Contacto AS Contacto, a.Telefono AS Telefono, a.Observaciones AS Observaciones%2 "
    "FROM MA_CUENTAS c JOIN MA_CUENTASADIC a ON a.Codigo = c.Codigo LEFT JOIN TA_ESTADOS e ON e.Codigo = a.Provincia";

class ListaAnticipada : public PruebaMapa {
protected:
    // The view again, from its columns (`zona` adds "Zona") and a second
    // part of the union when given.
    void vista(bool zona, const QString& repetidas = QString()) {
        const QString columnas = QString::fromLatin1(kColumnas).arg("c.Descripcion", zona ? ", a.Zona AS Zona" : "");
        QString sql = "CREATE VIEW VT_PARA_MAPAS AS SELECT " + columnas;
        if (!repetidas.isEmpty())
            sql += " UNION ALL SELECT " + QString::fromLatin1(kColumnas).arg("'bis'", zona ? ", a.Zona AS Zona" : "") +
                   " WHERE " + repetidas;
        ejecutar("DROP VIEW VT_PARA_MAPAS");
        ejecutar(sql.toUtf8());
    }

    // Every row in display order: its key, then each column's text, and
    // whether the column was ever written.
    QStringList foto(const FrmMapa& m) const {
        QStringList r;
        const VistaLista& l = m.lvwDB();
        for (int i = 1; i <= l.Filas(); ++i) {
            QString fila = VistaLista::Clave(*l.Fila(i));
            for (int c = 0; c < FrmMapa::kColumnas; ++c)
                fila += '|' + l.Fila(i)->text(c) + (l.Fila(i)->data(c, Qt::DisplayRole).isValid() ? "" : "~");
            r << fila;
        }
        return r;
    }

    // The accounts added one by one into `m`, read ahead when `anticipar`;
    // the boxes it showed.
    QStringList agregar(FrmMapa& m, const Cuentas& cuentas, bool anticipar) {
        const qsizetype antes = Mensajes::registro().size();
        {
            std::unique_ptr<FrmMapa::CuentasAnticipadas> lectura;
            if (anticipar) lectura = std::make_unique<FrmMapa::CuentasAnticipadas>(m, cuentas);
            for (const auto& [cuenta, sucursal] : cuentas) m.AgregaCuenta(cuenta, sucursal, "", "", "", "", "", "", "");
        }
        QStringList cajas;
        for (qsizetype i = antes; i < Mensajes::registro().size(); ++i)
            cajas << Mensajes::registro().at(i).titulo + ": " + Mensajes::registro().at(i).texto;
        return cajas;
    }
};

// Found, found in another case and with trailing blanks, quoted, Null name,
// missing account, missing branch, two view rows for one account, the same
// account twice.
const Cuentas kCuentas = {{"C1", "0"}, {"c1  ", "0"}, {"C'1", "2"}, {"C3", "0"}, {"NO", "0"},
                          {"C2", "9"}, {"C4", "0"},   {"C1", "0"},  {"C2", "0"}};

TEST_F(ListaAnticipada, LaMismaListaQueLeyendoCadaCuenta) {
    vista(true, "c.Codigo = 'C4'");
    struct Caso {
        int orden;
        bool numerar;
    };
    for (const Caso caso : {Caso{FrmMapa::colNombre, false}, Caso{FrmMapa::colLocalidad, true},
                            Caso{FrmMapa::colOrden, true}}) {
        FrmMapa porCuenta, anticipada;
        for (FrmMapa* m : {&porCuenta, &anticipada}) {
            m->AsegurarCargado();
            m->lvwDB().setColumnaOrden(caso.orden);
            m->noAsignaOrdinal = !caso.numerar;
        }
        EXPECT_EQ(agregar(porCuenta, kCuentas, false), QStringList()) << caso.orden;
        EXPECT_EQ(agregar(anticipada, kCuentas, true), QStringList()) << caso.orden;
        EXPECT_EQ(porCuenta.lvwDB().Filas(), 7) << caso.orden;
        EXPECT_EQ(foto(anticipada), foto(porCuenta)) << caso.orden;
    }
}

TEST_F(ListaAnticipada, LasLeidasDeAntemanoNoVuelvenALeerse) {
    // Once read ahead, dropping the view no longer matters to them; an
    // account that was not read ahead still reads, and fails.
    const FrmMapa::CuentasAnticipadas lectura(*mapa, {{"C1", "0"}, {"C2", "0"}});
    ejecutar("DROP VIEW VT_PARA_MAPAS");
    Mensajes::encolarRespuesta(Respuesta::vbIgnore);
    mapa->AgregaCuenta("C2", "0", "", "", "", "", "", "", "");
    mapa->AgregaCuenta("C3", "0", "", "", "", "", "", "", "");
    mapa->AgregaCuenta("C1", "0", "", "", "", "", "", "", "");
    EXPECT_EQ(columna("Codigo"), QStringList({"C2", "C1"}));  // by name
    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_TRUE(Mensajes::registro().at(0).titulo.contains("AgregaCuenta"));
}

TEST_F(ListaAnticipada, UnaColumnaQueFallaDejaLoMismo) {
    // Without "Zona" that column's step fails for every account: Ignore
    // leaves it empty and goes on; Abort leaves the row as far as it got.
    vista(false);
    const Cuentas cuentas = {{"C1", "0"}, {"C2", "0"}, {"C4", "0"}};
    QList<QStringList> fotos, cajas;
    for (const bool anticipar : {false, true}) {
        FrmMapa m;
        Mensajes::limpiar();
        for (const int r : {Respuesta::vbIgnore, Respuesta::vbRetry, Respuesta::vbIgnore, Respuesta::vbAbort})
            Mensajes::encolarRespuesta(r);
        cajas << agregar(m, cuentas, anticipar);
        fotos << foto(m);
        EXPECT_EQ(Mensajes::pendientes(), 0);
    }
    ASSERT_EQ(cajas.at(0).size(), 4);
    EXPECT_EQ(cajas.at(1), cajas.at(0));
    EXPECT_EQ(fotos.at(1), fotos.at(0));
    ASSERT_EQ(fotos.at(0).size(), 3);
    // The aborted row (the third added, second by name) keeps its columns
    // up to "Observaciones" and no more.
    const QStringList ultima = fotos.at(0).at(1).split('|');
    EXPECT_EQ(ultima.at(0), "A3");
    EXPECT_EQ(ultima.at(1 + FrmMapa::colLocalidad), "Adrogué");
    EXPECT_EQ(ultima.at(1 + FrmMapa::colCodigo), "~");
    EXPECT_EQ(ultima.at(1 + FrmMapa::colMarcador), "~");
}

TEST_F(ListaAnticipada, UnaVistaConOtrasColumnasSeLeePorSusNombres) {
    // The window read the view once; then the view changes its columns. The
    // next account reads as in a window that never saw the old view: every
    // column by its name, a missing one failing into its box.
    const QString conZona = QString::fromLatin1(kColumnas).arg("c.Descripcion", ", a.Zona AS Zona");
    const QString sinZona = QString::fromLatin1(kColumnas).arg("c.Descripcion", "");
    for (const QString& columnas : {"'x' AS Extra, " + conZona, sinZona}) {
        FrmMapa usada, nueva;
        EXPECT_EQ(agregar(usada, {{"C1", "0"}}, false), QStringList());
        ejecutar("DROP VIEW VT_PARA_MAPAS");
        ejecutar(("CREATE VIEW VT_PARA_MAPAS AS SELECT " + columnas).toUtf8());
        QList<QStringList> cajas;
        for (FrmMapa* m : {&usada, &nueva}) {
            Mensajes::encolarRespuesta(Respuesta::vbIgnore);
            cajas << agregar(*m, {{"C2", "0"}}, false);
            Mensajes::limpiar();
        }
        EXPECT_EQ(cajas.at(0), cajas.at(1));
        const QString leida = foto(usada).at(0), esperada = foto(nueva).at(0);  // "alfajores" sorts first
        EXPECT_EQ(leida.mid(leida.indexOf('|')), esperada.mid(esperada.indexOf('|'))) << columnas.toStdString();
        ejecutar("DROP VIEW VT_PARA_MAPAS");
        ejecutar(("CREATE VIEW VT_PARA_MAPAS AS SELECT " + conZona).toUtf8());
    }
}

TEST_F(ListaAnticipada, LaVistaDelEsquemaConSuFechaDaLaMismaLista) {
    // The read ahead takes only the columns the list shows; the schema's view
    // also has the account's date, a column of another type.
    QList<QStringList> fotos;
    for (const bool anticipar : {false, true}) {
        FrmMapa m;
        EXPECT_EQ(agregar(m, kCuentas, anticipar), QStringList());
        fotos << foto(m);
    }
    EXPECT_EQ(fotos.at(0).size(), 7);
    EXPECT_EQ(fotos.at(1), fotos.at(0));
}

TEST_F(ListaAnticipada, CadaFilaDadaQuedaComoSeDio) {
    // A row handed out stays as it was while its recordset is open, whatever
    // is asked next; once closed, the next keys read as well.
    LecturaAnticipada lectura("select * from VT_PARA_MAPAS", {"codigo", "Sucursal"});
    lectura.Leer({{"C1", "0"}, {"C2", "0"}, {"C3", "0"}});
    Recordset abierta, otra;
    ASSERT_TRUE(lectura.Buscar({"C1", "0"}, abierta));
    ASSERT_TRUE(lectura.Buscar({"C2", "0"}, otra));
    EXPECT_EQ(abierta.valor("Calle").toString(), " Mitre ");
    EXPECT_EQ(otra.valor("Calle").toString(), "Colón");
    for (const auto& [clave, calle] : {std::pair{QStringList{"C3", "0"}, QString("Roca")},
                                       std::pair{QStringList{"c1", "0"}, QString(" Mitre ")}}) {
        otra.Close();
        ASSERT_TRUE(lectura.Buscar(clave, otra));
        EXPECT_EQ(otra.RecordCount(), 1);
        EXPECT_EQ(otra.valor("Calle").toString(), calle);
        EXPECT_EQ(abierta.valor("Calle").toString(), " Mitre ");
    }
}

TEST_F(ListaAnticipada, ClavesJuntasOEsparcidasDanLasMismasFilas) {
    // Keys read as one stretch of the view (a few keys among few rows, the
    // least and the greatest in another case or with blanks), or, among many
    // rows, key by key: the same rows handed out, and only for the keys asked.
    QStringList valores;
    for (int i = 10; i < 200; ++i) valores << QStringLiteral("('C%1', 'Otra', 'CL')").arg(i);
    ejecutar(("INSERT INTO MA_CUENTAS (Codigo, Descripcion, TIPOVISTA) VALUES " + valores.join(',')).toUtf8());
    valores.clear();
    for (int i = 10; i < 200; ++i) valores << QStringLiteral("('C%1', '0', 'Calle %1')").arg(i);
    ejecutar(("INSERT INTO MA_CUENTASADIC (Codigo, Sucursal, Calle) VALUES " + valores.join(',')).toUtf8());
    struct Caso {
        QVector<QStringList> leidas;
        QStringList clave;
        bool dada;
        QString calle;
    };
    const QVector<QStringList> juntas = {{"c3 ", "0"}, {"C4", "0"}}, esparcidas = {{"c1 ", "0"}, {"C4", "0"}};
    const Caso casos[] = {
        {juntas, {"C3", "0"}, true, "Roca"},       {juntas, {"c4", "0"}, true, "Paz"},
        {juntas, {"C35", "0"}, false, ""},         // between them, not asked for
        {esparcidas, {"C1", "0"}, true, " Mitre "}, {esparcidas, {"C4", "0"}, true, "Paz"},
        {esparcidas, {"C150", "0"}, false, ""},
    };
    for (const Caso& c : casos) {
        LecturaAnticipada lectura("select * from VT_PARA_MAPAS", {"codigo", "Sucursal"});
        lectura.Leer(c.leidas);
        Recordset rs;
        EXPECT_EQ(lectura.Buscar(c.clave, rs), c.dada) << c.clave.join(',').toStdString();
        if (c.dada) {
            EXPECT_EQ(rs.RecordCount(), 1);
            EXPECT_EQ(rs.valor("Calle").toString(), c.calle) << c.clave.join(',').toStdString();
        }
    }
}

TEST_F(ListaAnticipada, LecturaPorClavesDudosas) {
    // Only a key with exactly one row is handed out; the rest read themselves.
    vista(true, "c.Codigo = 'C4'");
    LecturaAnticipada lectura("select * from VT_PARA_MAPAS", {"codigo", "Sucursal"});
    lectura.Leer({{"C1", "0"}, {"C4", "0"}, {"NO", "0"}, {"C2", "0"}});
    struct Caso {
        QStringList clave;
        bool dada;
        QString nombre;
    };
    const Caso casos[] = {
        {{"C1", "0"}, true, "Zapatería Norte"}, {{"c1 ", "0 "}, true, "Zapatería Norte"},
        {{"C1", "2"}, true, "Zapatería Norte"},  // its code was read ahead with every branch
        {{"C4", "0"}, false, ""},                // two rows
        {{"NO", "0"}, false, ""},                // none
        {{"C3", "0"}, false, ""},                // not read ahead
        {{"C1"}, false, ""},                     // not a whole key
    };
    for (const Caso& c : casos) {
        Recordset rs;
        EXPECT_EQ(lectura.Buscar(c.clave, rs), c.dada) << c.clave.join(',').toStdString();
        if (c.dada) {
            EXPECT_EQ(rs.RecordCount(), 1);
            EXPECT_EQ(rs.valor("RazonSocial").toString(), c.nombre);
        }
    }
}

}  // namespace
