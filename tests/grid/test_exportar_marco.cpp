// The workbook frame every Excel export shares: title rows, header row, widths,
// column letters, and the reading of cell texts as numbers.

#include "grid/ExportacionExcel.h"
#include "tests/grid/LectorLibroExcel.h"

#include <QDate>
#include <QFile>
#include <cmath>

using namespace ModExportarExcel;

namespace {

// Drives the export frame and the workbook writer beneath it, and checks the result by reading the
// saved file back through LibroLeido. The frame works on shared variables: titles and
// FilaEncabezado are set first, IniciarExcel creates the workbook in AplicacionExcel,
// EncabezadoExcel writes the headings and leaves FilaEncabezado on their row, and guardar saves.
// Tests that need no headings call IniciarExcel alone or use LibroExcel directly; column letters
// and number reading are plain functions checked from tables.
class MarcoExcel : public PruebaExportar {
protected:
    // Builds a frame and reads the saved workbook back.
    LibroLeido marco(const QString& titulo, const QString& subtitulo, const QStringList& encabezados,
                     const QVector<qint32>& anchos) {
        // These variables outlive a call, so all three are assigned each time, empty titles
        // included; otherwise a second marco() in the same test would start from the titles and
        // header row of the one before.
        TituloExcel = titulo;
        SubtituloExcel = subtitulo;
        FilaEncabezado = 1;
        // The sheet count goes in and comes out through the same variable: 0 comes back as 2,
        // while a count of 3, as a later test passes, is kept.
        qint16 hojas = 0;
        IniciarExcel(hojas);
        EXPECT_EQ(hojas, 2);
        EncabezadoExcel(qint16(encabezados.size()), encabezados, anchos);
        const QString destino = ruta("marco.xlsx");
        // guardar answers with the path it wrote, or with an empty string when it fails, leaving
        // the reason in error().
        EXPECT_EQ(AplicacionExcel->guardar(destino), destino) << AplicacionExcel->error().toStdString();
        AplicacionExcel.reset();
        return LibroLeido(destino);
    }
};

TEST(LetraColumnaExcel, DaLasLetrasHastaAZ) {
    // Indices count from 0, so 25 is the last single letter and 51 = 26 + 25 gives "A" followed by
    // "Z". Outside 0 to 51 the answer is an empty string.
    const struct { qint16 indice; const char* letras; } casos[] = {
        {0, "A"}, {1, "B"}, {25, "Z"}, {26, "AA"}, {51, "AZ"}, {52, ""}, {-1, ""},
    };
    for (const auto& c : casos) EXPECT_EQ(LetraColumnaExcel(c.indice), c.letras) << c.indice;
}

TEST_F(MarcoExcel, LaFilaDeEncabezadoSigueALosTitulosPresentes) {
    const QString hoy = QDate::currentDate().toString("dd/MM");
    // The expected header row is 1 plus the number of titles that are not empty: none gives 1,
    // either one gives 2, both give 3.
    const struct { const char* titulo; const char* subtitulo; long fila; } casos[] = {
        {"", "", 1}, {"Equipos", "", 2}, {"", "Por cliente", 2}, {"Equipos", "Por cliente", 3},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fila);
        // Entry 0 of both lists fills no column: heading i goes to the i-th column, so "Codigo",
        // at 1, lands in A, and four entries make three columns.
        const LibroLeido libro = marco(c.titulo, c.subtitulo, {"", "Codigo", "Nombre", "Horas"}, {0, 900, 1800, 2700});
        ASSERT_TRUE(libro.leido()) << libro.error().toStdString();
        EXPECT_EQ(FilaEncabezado, c.fila);
        EXPECT_EQ(libro.hojas(), QStringList({"Hoja1", "Hoja2"}));
        const QString t = QString::number(c.fila);
        EXPECT_EQ(libro.texto("A" + t), "Codigo");
        EXPECT_EQ(libro.texto("C" + t), "Horas");
        for (const char* col : {"A", "B", "C"}) {
            const QString celda = col + t;
            EXPECT_EQ(libro.relleno(celda), "FF0000FF");
            EXPECT_EQ(libro.colorFuente(celda), "FFFFFFFF");
            EXPECT_TRUE(libro.negrita(celda));
            EXPECT_EQ(libro.borde(celda), "thin");
        }
        EXPECT_FALSE(libro.hay("D" + t));
        if (*c.titulo) {
            EXPECT_EQ(libro.texto("B1"), "Equipos");
            EXPECT_EQ(libro.texto("C1"), hoy);  // the server date in the last column
            EXPECT_EQ(libro.colorFuente("B1"), "FFFF0000");
            EXPECT_EQ(libro.tamano("C1"), 16);
            EXPECT_TRUE(libro.negrita("C1"));
        }
        if (*c.subtitulo) {
            // The subtitle sits just above the headings: row 1 when it is alone, row 2 when a
            // title takes the first.
            const QString fila = QString::number(c.fila - 1);
            EXPECT_EQ(libro.texto("A" + fila), "Por cliente");
            EXPECT_EQ(libro.colorFuente("A" + fila), "FFFF0000");
            EXPECT_EQ(libro.tamano("A" + fila), 16);
        }
        // Widths Anchos(i) / 90 up to the last but one; the last keeps the default.
        EXPECT_NEAR(libro.ancho("A"), 10, 0.01);
        EXPECT_NEAR(libro.ancho("B"), 20, 0.01);
        // The reader gives -1 for a column with no width of its own. The 2700 passed for C would
        // have made 30.
        EXPECT_EQ(libro.ancho("C"), -1);
    }
}

TEST_F(MarcoExcel, ConDosColumnasLaFechaTapaElTitulo) {
    // The title goes to B1 and the date to row 1 of the last column. With only two columns both
    // are B1, and the date is the text that stays.
    const LibroLeido libro = marco("Equipos", "", {"", "Codigo", "Nombre"}, {0, 900, 900});
    EXPECT_EQ(libro.texto("B1"), QDate::currentDate().toString("dd/MM"));
    EXPECT_EQ(libro.texto("B2"), "Nombre");
}

// A gets -1, B 2147483647, C 900 and D 0. The first two must be passed over without ending the
// loop, so C still becomes 900 / 90 = 10 and the heading in D is still written.
TEST_F(MarcoExcel, UnAnchoImposibleDejaEsaColumnaComoEstabaYSigue) {
    // A grid column of default width (-1) and a memo field's size.
    const LibroLeido libro = marco("Equipos", "", {"", "A", "B", "C", "D"}, {0, -1, 2147483647, 900, 0});
    EXPECT_EQ(FilaEncabezado, 2);
    EXPECT_EQ(libro.ancho("A"), -1);
    EXPECT_EQ(libro.ancho("B"), -1);
    EXPECT_NEAR(libro.ancho("C"), 10, 0.01);
    EXPECT_EQ(libro.texto("D2"), "D");
}

TEST_F(MarcoExcel, GuardarNoDejaArchivosDeTrabajoYNoPisaUnDestinoImposible) {
    qint16 hojas = 3;
    IniciarExcel(hojas);
    EXPECT_EQ(hojas, 3);
    EXPECT_EQ(AplicacionExcel->guardar(ruta("no/existe/libro.xlsx")), "");
    EXPECT_FALSE(AplicacionExcel->error().isEmpty());
    AplicacionExcel.reset();
    // Looked at only after the workbook is released, so a file left by the failed save or by the
    // writer's own work would show up here.
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files), QStringList());
}

TEST_F(MarcoExcel, CadaTextoLlegaComoLoCodificaQt) {
    // Non-ASCII letters of two and three bytes, a character outside the
    // basic plane, and surrogates without their pair, which QString::toUtf8
    // writes as "?".
    const QString casos[] = {
        "Equipo 7",
        "Observación número 3 ñÑ",
        QString::fromUtf8("€ ₧ 中文 ߿ ࠀ"),
        QString::fromUtf8("bomba 😀 fin"),
        QString("alta ") + QChar(0xD83D),
        QString("baja ") + QChar(0xDE00) + "x",
        QString("alta ") + QChar(0xD83D) + QString("y ") + QChar(0xD83D) + QChar(0xDE00),
    };
    LibroExcel libro(1);
    ASSERT_TRUE(libro.valido());
    int fila = 0;
    // Rows and columns count from 1 here, unlike the indices of LetraColumnaExcel: text n goes to
    // cell An.
    for (const QString& t : casos) ASSERT_TRUE(libro.escribirTexto(++fila, 1, t));
    const QString destino = ruta("textos.xlsx");
    ASSERT_EQ(libro.guardar(destino), destino) << libro.error().toStdString();

    const LibroLeido leido(destino);
    ASSERT_TRUE(leido.leido()) << leido.error().toStdString();
    fila = 0;
    for (const QString& t : casos) {
        // The expected text is the original taken through UTF-8, not the original itself: a lone
        // surrogate turns into "?", while the complete pair at the end of the last case survives.
        EXPECT_EQ(leido.texto(QStringLiteral("A%1").arg(++fila)), QString::fromUtf8(t.toUtf8())) << fila;
    }
}

TEST(LeerNumero, SoloTextosQueSonUnNumero) {
    // When both separators appear, the last one is the decimal: "1.234,56" is 1234.56. A repeated
    // one groups thousands and needs groups of three digits, so "1.234.567" passes but "1.234.5"
    // and "1,2,3" do not. Outer spaces and a sign are accepted; a leading zero before another
    // digit is not.
    const struct { const char* texto; bool esNumero; double valor; } casos[] = {
        {"1234.5", true, 1234.5},   {"1,5", true, 1.5},         {"1.234,56", true, 1234.56},
        {"1,234.56", true, 1234.56}, {"1.234.567", true, 1234567}, {" -3 ", true, -3},
        {"0", true, 0},             {"0,5", true, 0.5},         {"+12", true, 12},
        {"007", false, 0},          {"12abc", false, 0},        {"1.234.5", false, 0},
        {"25/03/2024", false, 0},   {"", false, 0},             {"1,2,3", false, 0},
    };
    for (const auto& c : casos) {
        // NaN equals nothing, so a call that returned true without setting the value would fail
        // the comparison below.
        double valor = std::nan("");
        EXPECT_EQ(detalle::leerNumero(c.texto, valor), c.esNumero) << c.texto;
        if (c.esNumero) {
            EXPECT_DOUBLE_EQ(valor, c.valor) << c.texto;
        }
    }
}

}  // namespace
