// The equipment lists (without integral repair, one service in the year), the
// list window and the start-up warning, on the demo database.

#include "core/Globales.h"
#include "platform/db/AccesoDatos.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ModeloFlexGrid.h"
#include "platform/vb.h"
#include "tests/support/Anchos.h"
#include "tests/tracking/BaseVentana.h"
#include "tracking/ListasEquipos.h"
#include "tracking/TextosCompartidos.h"

#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {

const QString kAviso = QStringLiteral("Hay equipos con más de 12000Hs o más de 24000Hs sin haber realizado ninguna "
                                      "reparación integral.\r\n¿Desea verlos ahora?");

class Listas : public PruebaVentana {
protected:
    bool conAvisoInicial() const override { return true; }

    // The window opened, its start-up warning answered No.
    FrmSeguimiento& abrirSinVer() {
        Mensajes::encolarRespuesta(Respuesta::vbNo);
        FrmSeguimiento& w = abrir();
        Mensajes::limpiar();
        return w;
    }
    void equipo(const QString& codigo, const QString& horas, const QString& reparacion, const QString& clase = "NULL",
                const QString& ultima = "NULL", const QString& proxima = "NULL") {
        ejecutar(QStringLiteral("INSERT INTO V_MA_MANTENIMIENTOS (CODIGO, Descripcion, CUENTA, HsDiario, HsActuales, "
                                "Reparacion, IdClasificacion, FhUltimoMantenimiento, FhProximoMantenimiento) VALUES "
                                "('%1', 'EQUIPO %1', '10001', 8, %2, %3, %4, %5, %6)")
                     .arg(gConversor().AjustarCodigo(codigo, 25), horas, reparacion, clase, ultima, proxima));
    }
    void orden(const QString& id, const QString& codigoMant, int finalizada) {
        ejecutar(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CODIGOMANT, FINALIZADA) VALUES "
                                "('OT', '%1', '%2', %3)")
                     .arg(id, codigoMant)
                     .arg(finalizada));
    }
    FlexGrid& grilla() { return *frmEquiposSinRep().MSFlexGrid1; }
    QStringList columna1() {
        QStringList r;
        for (int f = 1; f < grilla().Rows(); ++f) r << grilla().TextMatrix(f, 1);
        return r;
    }
    long color(int f, int c) {
        grilla().setRow(f);
        grilla().setCol(c);
        return grilla().CellBackColor();
    }
};

}  // namespace

TEST_F(Listas, SinReparacionIntegral) {
    FrmSeguimiento& w = abrirSinVer();
    equipo("90001", "120000", "0");
    equipo("90002", "119999", "0");
    equipo("90003", "130000", "1");
    equipo("90004", "130000", "NULL");
    equipo("90005", "130000", "0");
    orden("000500000001E", "90005", 1);   // an integral repair, finished
    equipo("90006", "130000", "0");
    orden("000500000002E", "   90006", 0);  // not finished, code with leading blanks
    equipo("90007", "130000", "0");
    orden("000400000003E", "90007", 1);   // another branch
    orden("000500000004A", "90007", 1);   // another letter
    const struct {
        const char* codigo;
        bool listado;
    } casos[] = {{"90001", true}, {"90002", false}, {"90003", false}, {"90004", true},
                 {"90005", false}, {"90006", false}, {"90007", true}, {"00402", true}, {"00403", false}};

    frmEquiposSinRep().BorrarGrid();
    QString lista = "antes";
    w.EquiposSinRepInt(lista);
    const QStringList codigos = lista.split(',');
    for (const auto& c : casos) EXPECT_EQ(codigos.contains(c.codigo), c.listado) << c.codigo;
    EXPECT_EQ(columna1(), codigos);
    EXPECT_EQ(grilla().Cols(), 5);
    EXPECT_EQ(grilla().TextMatrix(0, 2), "Descripción");
    EXPECT_EQ(grilla().ColWidth(2), 3500);
    EXPECT_FALSE(frmEquiposSinRep().isVisible());
    EXPECT_TRUE(Mensajes::registro().isEmpty());

    // From the toolbar: cleared, filled and shown.
    w.boton("OTROS")->menu()->actions()[0]->trigger();
    EXPECT_EQ(columna1(), codigos);
    EXPECT_TRUE(frmEquiposSinRep().isVisible());
    EXPECT_EQ(frmEquiposSinRep().windowTitle(), "Equipos sin Reparación Integral");
    ComprobarAnchos(&frmEquiposSinRep());
    frmEquiposSinRep().grab().save("/tmp/seguimiento_sinrep.png");
}

TEST_F(Listas, SinCandidatosNadaSeMuestra) {
    ejecutar("UPDATE V_MA_MANTENIMIENTOS SET HsActuales=1000");
    FrmSeguimiento& w = abrir();
    EXPECT_TRUE(Mensajes::registro().isEmpty());
    w.boton("OTROS")->menu()->actions()[0]->trigger();
    EXPECT_FALSE(frmEquiposSinRep().isVisible());
    EXPECT_TRUE(Mensajes::registro().isEmpty());
}

TEST_F(Listas, ElAvisoDeInicio) {
    Mensajes::encolarRespuesta(Respuesta::vbNo);
    abrir();
    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_EQ(Mensajes::registro()[0].texto, kAviso);
    EXPECT_EQ(Mensajes::registro()[0].titulo, "Equipos sin reparación");
    EXPECT_EQ(Mensajes::registro()[0].botones, Estilo::vbYesNo);
    EXPECT_EQ(Mensajes::registro()[0].icono, Estilo::vbInformation);
    EXPECT_FALSE(frmEquiposSinRep().isVisible());
    EXPECT_TRUE(columna1().contains("00402"));

    // A second run answered Yes.
    ventana.reset();
    liberarFrmEquiposSinRep();
    Mensajes::encolarRespuesta(Respuesta::vbYes);
    abrir();
    EXPECT_TRUE(frmEquiposSinRep().isVisible());
    EXPECT_EQ(frmEquiposSinRep().Label1->text(), "Equipos sin Reparación Integral");
    EXPECT_TRUE(columna1().contains("00402"));
    EXPECT_FALSE(columna1().contains("00403"));
}

// One service in the year: listed, its date orange; two: skipped. The year's
// first and last days count; a classification colours the "Equipo" cell
// unless its colour is 0 or empty, or it is not found.
TEST_F(Listas, UnMantenimientoAnual) {
    FrmSeguimiento& w = abrirSinVer();
    ejecutar("INSERT INTO TA_CLASIFICACIONES (CODIGO, Descripcion, Color) VALUES ('0005', 'VACIA', NULL)");
    const int anio = QDate::currentDate().year();
    const QString primero = QStringLiteral("'01/01/%1'").arg(anio), ultimo = QStringLiteral("'31/12/%1'").arg(anio);
    const QString antes = QStringLiteral("'15/06/%1'").arg(anio - 1), despues = QStringLiteral("'15/06/%1'").arg(anio + 1);
    equipo("91001", "100", "0", "'0001'", antes, primero);    // one: listed, gold
    equipo("91002", "100", "0", "'0004'", ultimo, despues);   // one (the last day): colour 0
    equipo("91003", "100", "0", "'0005'", primero, ultimo);   // two: skipped
    equipo("91004", "100", "0", "'0009'", antes, ultimo);     // not found
    equipo("91005", "100", "0", "'0005'", antes, primero);    // empty colour
    ejecutar("DELETE FROM V_MA_MANTENIMIENTOS WHERE CODIGO NOT LIKE '%910%'");

    w.boton("OTROS")->menu()->actions()[1]->trigger();
    FrmEquiposSinRep& v = frmEquiposSinRep();
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(v.windowTitle(), "Equipos Actualmente con un mantenimiento anual");
    EXPECT_EQ(v.Label1->text(), "Equipos actualmente con un mantenimiento anual");
    const QStringList listados = columna1();
    EXPECT_EQ(listados.size(), 4);
    EXPECT_FALSE(listados.contains("91003"));
    EXPECT_EQ(grilla().Cols(), 9);
    EXPECT_EQ(grilla().TextMatrix(0, 5), "FhUltimoMantenimiento");
    const long sinColor = color(1, 3);
    const auto fila = [&](const char* c) { return int(listados.indexOf(c)) + 1; };
    EXPECT_EQ(color(fila("91001"), 1), 0x00D7FF);
    EXPECT_EQ(color(fila("91001"), 6), 33023);
    EXPECT_EQ(color(fila("91001"), 5), sinColor);
    EXPECT_EQ(color(fila("91002"), 5), 33023);
    for (const char* c : {"91002", "91004", "91005"}) EXPECT_EQ(color(fila(c), 1), sinColor) << c;
    EXPECT_TRUE(Mensajes::registro().isEmpty());
    ComprobarAnchos(&v);
    v.grab().save("/tmp/seguimiento_anual.png");

    // Resizing keeps the grid 100 twips narrower than the window.
    v.resize(700, 400);
    EXPECT_NEAR(v.width() - v.MSFlexGrid1->width(), 7, 1);
    v.CmdSalir->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmEquiposSinRep().isVisible());
}

// The annual list of the demo opens at its first row, however many it colours.
TEST_F(Listas, LaListaAnualAbreEnSuPrimeraFila) {
    FrmSeguimiento& w = abrirSinVer();
    w.boton("OTROS")->menu()->actions()[1]->trigger();
    FrmEquiposSinRep& v = frmEquiposSinRep();
    ASSERT_TRUE(v.isVisible());
    ASSERT_GT(grilla().Rows(), 40);
    QCoreApplication::processEvents();
    grilla().asentar();
    EXPECT_EQ(grilla().rowAt(0), 0);
}

// The annual rows as given: each text in its cell, orange exactly on the
// dates marked in the year, the classification's colour on "Equipo", and
// the current cell left on the last cell coloured, as a colour set on the
// current cell leaves it.
TEST_F(Listas, CargaAnualDeFilasDadas) {
    abrirSinVer();
    FrmEquiposSinRep& v = frmEquiposSinRep();
    v.BorrarGrid();
    auto fila = [](const char* codigo, const char* clase, std::array<bool, 4> enElAnio) {
        FrmEquiposSinRep::FilaEquipo f;
        f.Equipo = codigo;
        f.Desc = QStringLiteral("D") + codigo;
        f.Cta = "10001";
        f.Hs = "12.5";
        f.IdClas = clase;
        f.FhUltMant = "01/01/2026";
        f.Prox1 = "02/01/2026 10:00:00";
        f.Prox2 = "no es fecha";
        f.Prox3 = "";
        f.enElAnio = enElAnio;
        return f;
    };
    v.CargarAnual({fila("A1", "0001", {false, true, false, false}), fila("A2", "", {false, false, false, true}),
                   fila("A3", "0004", {false, false, false, false})});
    ASSERT_EQ(grilla().Rows(), 4);
    EXPECT_EQ(grilla().Row(), 2);
    EXPECT_EQ(grilla().Col(), 8);
    const QStringList esperada = {"", "A2", "DA2", "10001", "12.5", "01/01/2026", "02/01/2026 10:00:00", "no es fecha", ""};
    for (int c = 1; c < 9; ++c) EXPECT_EQ(grilla().TextMatrix(2, c), esperada[c]) << c;
    const long sinColor = color(3, 2);
    const long esperados[3][9] = {{0, 0x00D7FF, 0, 0, 0, 0, 33023, 0, 0},
                                  {0, 0, 0, 0, 0, 0, 0, 0, 33023},
                                  {0, 0, 0, 0, 0, 0, 0, 0, 0}};
    for (int f = 1; f <= 3; ++f) {
        for (int c = 1; c < 9; ++c) {
            const long e = esperados[f - 1][c];
            EXPECT_EQ(color(f, c), e ? e : sinColor) << f << "," << c;
        }
    }

    // Only the last row coloured by its classification: the current cell ends on "Equipo".
    v.CargarAnual({fila("A4", "0001", {false, false, false, false})});
    EXPECT_EQ(grilla().Rows(), 5);
    EXPECT_EQ(grilla().Row(), 4);
    EXPECT_EQ(grilla().Col(), 1);
}

// A long list, loaded without knowing its length, after rows the grid
// already holds: every text in its cell and every colour on its cell, however
// often the load had to make room.
TEST_F(Listas, CargaAnualLarga) {
    abrirSinVer();
    FrmEquiposSinRep& v = frmEquiposSinRep();
    v.BorrarGrid();
    const auto fila = [](int i) {
        FrmEquiposSinRep::FilaEquipo f;
        f.Equipo = QString::number(i);
        f.Desc = QStringLiteral("D%1").arg(i % 7);
        f.Cta = QStringLiteral("C%1").arg(i);
        f.Hs = QString::number(i * 3);
        f.IdClas = i % 3 == 0 ? QStringLiteral("0001") : QString();
        f.FhUltMant = QStringLiteral("U%1").arg(i);
        f.Prox1 = QStringLiteral("P1-%1").arg(i);
        f.Prox2 = QStringLiteral("P2-%1").arg(i);
        f.Prox3 = QStringLiteral("P3-%1").arg(i);
        f.enElAnio = {i % 4 == 0, i % 4 == 1, i % 4 == 2, i % 4 == 3 && i % 8 != 7};
        return f;
    };
    v.CargarAnual({fila(0)});
    constexpr int kFilas = 20000;
    QVector<FrmEquiposSinRep::FilaEquipo> filas;
    for (int i = 1; i < kFilas; ++i) filas.append(fila(i));
    v.CargarAnual(filas);
    ASSERT_EQ(grilla().Rows(), kFilas + 1);
    const ModeloFlexGrid& m = *grilla().modelo();
    const long sinColor = m.CellBackColorEn(1, 2);
    for (int i = 0; i < kFilas; ++i) {
        const FrmEquiposSinRep::FilaEquipo f = fila(i);
        const QString textos[] = {f.Equipo, f.Desc, f.Cta, f.Hs, f.FhUltMant, f.Prox1, f.Prox2, f.Prox3};
        for (int c = 1; c < 9; ++c) ASSERT_EQ(m.TextMatrix(i + 1, c), textos[c - 1]) << i << "," << c;
        ASSERT_EQ(m.CellBackColorEn(i + 1, 1), i % 3 == 0 ? 0x00D7FF : sinColor) << i;
        for (int c = 5; c < 9; ++c) ASSERT_EQ(m.CellBackColorEn(i + 1, c), f.enElAnio[c - 5] ? 33023 : sinColor) << i;
    }
    // The last colour: the classification of the row before the last.
    EXPECT_EQ(grilla().Row(), kFilas - 1);
    EXPECT_EQ(grilla().Col(), 1);
}

// Field values as the database or a caller may give them: dates as values
// and as every form of text (refused ones included), texts with and without
// blanks at their ends, numbers, and other kinds.
const QVariant kValoresDeCampo[] = {
    QVariant(),
    QVariant(QDateTime(QDate(2026, 1, 1), QTime(0, 0))),
    QVariant(QDateTime(QDate(2026, 1, 1), QTime(0, 0, 0, 1))),
    QVariant(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 500))),
    QVariant(QDateTime(QDate(999, 3, 4), QTime(5, 6))),
    QVariant(QDateTime()),
    QVariant(QDate(2025, 6, 15)),
    QVariant(QDate()),
    QVariant(QStringLiteral("01/01/2026")),
    QVariant(QStringLiteral(" 31/12/2026 23:59:59 ")),
    QVariant(QStringLiteral("2026-06-15")),
    QVariant(QStringLiteral("2026-06-15 10:20:30.250")),
    QVariant(QStringLiteral("1/2/26")),
    QVariant(QStringLiteral("1-2-99")),
    QVariant(QStringLiteral("15.03.2026 8:05")),
    QVariant(QStringLiteral("31/02/2026")),
    QVariant(QStringLiteral("15/03/2026 25:00")),
    QVariant(QStringLiteral("PALA CARGADORA")),
    QVariant(QStringLiteral("PALA CARGADORA  ")),
    QVariant(QStringLiteral("\tPALA")),
    QVariant(QStringLiteral("abc")),
    QVariant(QString()),
    QVariant(QStringLiteral("")),
    QVariant(QStringLiteral("   ")),
    QVariant(2026.5),
    QVariant(2026.0),
    QVariant(-0.0),
    QVariant(qlonglong(20260101)),
    QVariant(20260101),
    QVariant(true),
    QVariant(QByteArray("15/03/2026")),
};

// A column's shared texts and years: the same as writing each value and
// reading its day, on its first sight and again from the table, also for the
// values that come after the table is full.
TEST(TextosCompartidos, LosDeCadaValor) {
    TextosCompartidos compartidos;
    const auto comprobar = [&](const QVariant& v) {
        const QString esperado = TextoDeCampo(v);
        EXPECT_EQ(compartidos.texto(v), esperado) << v.typeName() << " " << esperado.toStdString();
        const TextosCompartidos::Fecha f = compartidos.fecha(v);
        EXPECT_EQ(f.texto, esperado) << v.typeName() << " " << esperado.toStdString();
        EXPECT_EQ(f.anio, DiaDeCampo(v).year()) << v.typeName() << " " << esperado.toStdString();
    };
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        for (const QVariant& v : kValoresDeCampo) comprobar(v);
    }
    for (int i = 0; i < (1 << 16) + 10; ++i) {
        compartidos.fecha(QVariant(qlonglong(i) + 1'000'000));
        compartidos.texto(QVariant(QStringLiteral(" %1 ").arg(i)));
    }
    for (const QVariant& v : kValoresDeCampo) comprobar(v);
    comprobar(QVariant(QDateTime(QDate(2027, 2, 3), QTime(4, 5))));
    comprobar(QVariant(QStringLiteral(" 03/02/2027 ")));
}

// Read by the bytes the source gives: each column's texts (shared or trimmed
// alone) and years the same as from its values, on first sight and again
// from the table, for a date column (dates, texts that are no dates, numbers,
// Null) and a text column (padded texts among others), short texts and long
// ones; a field's text the same as from its value for those and for a number
// column and a bit column, whatever they hold.
TEST_F(Listas, TextosCompartidosPorLaFuente) {
    ejecutar("CREATE TABLE MUESTRA (ID INTEGER PRIMARY KEY, FECHA DATETIME COLLATE QVFECHA, "
             "NOTA NVARCHAR(30) COLLATE QVTEXTO, HORAS DECIMAL(12,2), ACTIVO BIT)");
    const char* valores[] = {"'2026-01-01 00:00:00'", "'2026-12-31 23:59:59.500'", "'2025-06-15'",
                             "'15/03/2026'",         "'no es fecha'",            "' 2026-02-03 '",
                             "'PALA CARGADORA  '",   "' PALA'",                  "''",
                             "'   '",                 "NULL",                     "20260101",
                             "2026.5",               "'0999-03-04 05:06:00'",    "'\t31/12/2026\t'",
                             "'PALA CARGADORA DE BRAZO LARGO  '", "'2026-12-31 23:59:59.5000000'",
                             // Blanks outside ASCII, and a control that is no blank.
                             "'\u00A0PALA\u00A0'", "' \u3000EQ 7\u3000 '", "' \u00D1AND\u00DA '", "'\x1c" "EQ\x1f'",
                             "1234.56", "-7", "0", "-0.0", "0.1", "1e20", "9007199254740993", "' 12 '",
                             "1234567.891", "-2026.125"};
    QString filas;
    int id = 0;
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        for (const char* v : valores) {
            filas += QStringLiteral("%1(%2, %3, %3, %3, %3)").arg(filas.isEmpty() ? "" : ",").arg(++id).arg(v);
        }
    }
    // Written past the program's checks, as another writer may leave them.
    crearBase(ruta(QStringLiteral("data/demo.db")),
              QStringLiteral("INSERT INTO MUESTRA VALUES %1").arg(filas).toUtf8().constData());
    for (bool adelante : {true, false}) {
        SCOPED_TRACE(adelante);
        Recordset rs;
        const QString sql = QStringLiteral("SELECT FECHA, NOTA, HORAS, ACTIVO FROM MUESTRA ORDER BY ID");
        if (adelante) gAccesoDatos().AbrirConsultaAdelante(sql, rs);
        else gAccesoDatos().AbrirConsulta(sql, rs);
        TextosCompartidos fechas, textos[2];
        int leidas = 0;
        for (; !rs.EOF(); rs.MoveNext(), ++leidas) {
            for (int c = 0; c < 4; ++c) {
                const QVariant v = rs.valor(c);
                const QString esperado = TextoDeCampo(v);
                EXPECT_EQ(TextoDeCampo(rs, c), esperado) << leidas << " " << c;
                if (c >= 2) continue;
                EXPECT_EQ(textos[c].texto(rs, c), esperado) << leidas << " " << c;
                if (c == 1) continue;
                const TextosCompartidos::Fecha f = fechas.fecha(rs, c);
                EXPECT_EQ(f.texto, esperado) << leidas;
                EXPECT_EQ(f.anio, DiaDeCampo(v).year()) << leidas;
            }
        }
        EXPECT_EQ(leidas, id);
    }
}

// A date field's day, read from the value: the day its shown text names.
TEST(DiaDeCampo, ElDiaDelTextoMostrado) {
    for (const QVariant& v : kValoresDeCampo) {
        const QString mostrado = gConversor().SinNulo(v).trimmed();
        const QDate esperado =
            mostrado.isEmpty() || !vb::IsDate(mostrado) ? QDate() : vb::CDate(mostrado).date();
        EXPECT_EQ(DiaDeCampo(v), esperado) << v.typeName() << " " << mostrado.toStdString();
    }
}

// A list query that cannot run: 4 runs it again, 5 goes on, 3 leaves without
// showing the window.
TEST_F(Listas, UnaConsultaQueFalla) {
    FrmSeguimiento& w = abrirSinVer();
    ejecutar("ALTER TABLE V_MV_CPTE RENAME TO V_MV_CPTE_X");
    frmEquiposSinRep().BorrarGrid();
    Mensajes::encolarRespuesta(Respuesta::vbRetry);   // 00402 again
    Mensajes::encolarRespuesta(Respuesta::vbIgnore);  // 00402 skipped
    Mensajes::encolarRespuesta(Respuesta::vbAbort);   // the next one: leave
    QString lista = "antes";
    w.EquiposSinRepInt(lista);
    EXPECT_EQ(lista, "antes");
    EXPECT_EQ(CuadrosMostrados(), (QStringList{"MsgBox:Error", "MsgBox:Error", "MsgBox:Error"}));
    EXPECT_FALSE(frmEquiposSinRep().isVisible());

    ejecutar("ALTER TABLE V_MV_CPTE_X RENAME TO V_MV_CPTE");
    ejecutar("DROP VIEW VT_MANTENIMIENTOS_PRO");
    Mensajes::limpiar();
    Mensajes::encolarRespuesta(Respuesta::vbAbort);
    w.VerEquiposAnual();
    EXPECT_EQ(CuadrosMostrados(), QStringList{"MsgBox:Error"});
    EXPECT_FALSE(frmEquiposSinRep().isVisible());
}
