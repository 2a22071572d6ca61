// Export of the records of a query: cell types and formats, grey and white
// rows, totals, the target file, an empty result and a cancelled export.

#include "core/Globales.h"
#include "core/Recorte.h"
#include "grid/ExportacionExcel.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/Mensajes.h"
#include "tests/grid/LectorLibroExcel.h"
#include "tests/platform/db/BaseDePrueba.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace ModExportarExcel;

namespace {

// Exports query results with ExportarExcelPorRS and reads the workbooks back through LibroLeido to
// check cells, formats, totals and result codes. SetUp builds a database from this schema for each
// test and connects to it, and TearDown releases the connection. A workbook that is shown is
// recorded in abiertos, while one that is only saved is read from its target path. The cancelling
// and progress tests rely on timers that fire inside the export call, since the export lets events
// through while it runs. EQUIPOS supplies the mixed types and nulls, NUMEROS the 250 rows for
// totals and cancelling.
const char* kEsquema = R"(
CREATE TABLE EQUIPOS (ID INTEGER PRIMARY KEY, CODIGO NVARCHAR(10), NOMBRE NVARCHAR(600), HORAS DECIMAL(10,2),
  CANTIDAD INT, FECHA DATETIME, FhUltimoCosto DATETIME, PRECIO MONEY);
INSERT INTO EQUIPOS VALUES (1, '007', '  Bomba  ', 1234.5, 3, '2024-03-25 00:00:00', '2024-03-26 14:15:00', 10.25);
INSERT INTO EQUIPOS VALUES (2, '   1', NULL, 0, -2, '2024-03-25 10:30:00', NULL, -5);
INSERT INTO EQUIPOS VALUES (3, ' x-1 ', ' 12 cajas ', NULL, NULL, NULL, NULL, NULL);
CREATE TABLE NUMEROS (ID INTEGER PRIMARY KEY, X INT, Y NVARCHAR(10), Z DECIMAL(10,2));
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 250)
  INSERT INTO NUMEROS SELECT i, i, 'r' || i, i / 2.0 FROM n;
)";

// Adds a connected database to the export fixture. The database lives in the data subfolder, which
// keeps the test folder's own listing down to the files a test or an export puts there.
class ExportarConsulta : public PruebaExportar {
protected:
    void SetUp() override {
        PruebaExportar::SetUp();
        // The folder has to exist before crearBase can create the database file in it.
        ASSERT_TRUE(QDir(carpeta.path()).mkpath(QStringLiteral("data")));
        crearBase(ruta(QStringLiteral("data/prueba.db")), kEsquema);
        gAccesoDatos().setNombreServidor(QStringLiteral("SQLite"));
        gAccesoDatos().setNombreBase(QStringLiteral("prueba.db"));
        ASSERT_TRUE(gAccesoDatos().Conectar());
    }
    void TearDown() override {
        // One test lowers the pause to 0. The setting is static and would carry over to later
        // tests, so it is put back here, where it is reached even when an ASSERT ends the test
        // early.
        detalle::AvanceExportacion::fijarPausa(16);
        liberarAccesoDatos();
        PruebaExportar::TearDown();
    }

    // True only when the whole content was written, so a short write counts as a failure.
    static bool escribir(const QString& archivo, const QByteArray& contenido) {
        QFile f(archivo);
        return f.open(QIODevice::WriteOnly) && f.write(contenido) == contenido.size();
    }
    // A file that cannot be opened reads as empty, so comparing with a non-empty text also proves
    // that the file is still there.
    static QString contenido(const QString& archivo) {
        QFile f(archivo);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(ExportarConsulta, CadaCampoSegunSuTipoEnFilasGrisesYBlancas) {
    // The two titles push the field names down to row 3 and the first record to row 4. Without
    // titles, as in the later tests, the names are in row 1 and the records start in row 2.
    const Resultado r = ExportarExcelPorRS(
        "SELECT ID, CODIGO, NOMBRE, HORAS, CANTIDAD, FECHA, FhUltimoCosto, PRECIO FROM EQUIPOS ORDER BY ID", true,
        "Equipos", "Listado", "", nullptr, "");
    EXPECT_EQ(r, Resultado::Hecha);
    const LibroLeido libro = libroAbierto();
    ASSERT_TRUE(libro.leido()) << libro.error().toStdString();
    EXPECT_TRUE(abiertos.value(0).startsWith(carpeta.path()));

    // "ID" is left out: the other fields start in column A under their names.
    EXPECT_EQ(libro.texto("A3"), "CODIGO");
    EXPECT_EQ(libro.texto("G3"), "PRECIO");
    // Eight fields are selected and ID is dropped, so the seven left fill A to G.
    EXPECT_FALSE(libro.hay("H3"));

    const struct { const char* celda; QJsonValue valor; const char* tipo; const char* formato; } casos[] = {
        // A text with a number keeps every character under "@"; any other
        // text is written trimmed, as plain text.
        {"A4", "007", "s", "@"},          {"A5", "   1", "s", "@"},          {"A6", "x-1", "s", "General"},
        {"B4", "Bomba", "s", "General"},  {"B5", QJsonValue::Null, "n", "@"}, {"B6", " 12 cajas ", "s", "@"},
        {"C4", 1234.5, "n", "#,##0.00"},  {"C5", 0, "n", "#,##0.00"},
        {"D4", 3, "n", "General"},        {"D5", -2, "n", "General"},
        {"E4", "2024-03-25T00:00:00", "d", "dd/mm/yyyy"},
        {"E5", "2024-03-25T10:30:00", "d", "dd/mm/yyyy hh:mm:ss"},
        {"F4", "2024-03-26T00:00:00", "d", "dd/mm/yyyy"},  // FhUltimoCosto: always the date
        {"G4", 10.25, "n", "#,##0.00"},   {"G5", -5, "n", "#,##0.00"},
    };
    // The cases pair each rule with its exception: ' 12 cajas ' keeps its outer blanks because a
    // number is read in it, while ' x-1 ' loses them. A null name gives an empty cell under "@". A
    // date at midnight gets the short format and one at 10:30 the long one, but FhUltimoCosto
    // loses its 14:15.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.celda);
        EXPECT_EQ(libro.valor(c.celda), c.valor);
        EXPECT_EQ(libro.tipo(c.celda), c.tipo);
        EXPECT_EQ(libro.formato(c.celda), c.formato);
        // Sheet row 5 is odd: grey; rows 4 and 6 have no fill.
        EXPECT_EQ(libro.relleno(c.celda), c.celda[1] == '5' ? "FFC0C0C0" : "");
    }
    // A date was written, so the columns are fitted to what they hold rather
    // than sized by the fields (500 / 90 for CANTIDAD).
    EXPECT_GE(libro.ancho("E"), 19);
    // CANTIDAD has 8 letters, whereas sizing by the field would give only 500 / 90, about 5.6.
    EXPECT_GE(libro.ancho("D"), 8);
    EXPECT_EQ(libro.formatoColumna("E"), "dd/mm/yyyy hh:mm:ss");
}

TEST_F(ExportarConsulta, TotalBajoCadaCampoNombradoEnColumnasSuma) {
    const QString destino = ruta("numeros.xlsx");
    // The target already exists with other content, which the export has to replace.
    ASSERT_TRUE(escribir(destino, "libro anterior"));

    // The path is passed inside double quotes, which must not become part of the file name. The
    // sum list is split at the commas without trimming, so " X" keeps its blank and matches
    // nothing, just like NADA, which is no field.
    const Resultado r =
        ExportarExcelPorRS("SELECT * FROM NUMEROS ORDER BY ID", false, "", "", '"' + destino + '"', nullptr, "Z,NADA, X");
    EXPECT_EQ(r, Resultado::Hecha);
    EXPECT_TRUE(abiertos.isEmpty());  // saved, not shown
    const LibroLeido libro(destino);
    ASSERT_TRUE(libro.leido()) << libro.error().toStdString();
    EXPECT_EQ(libro.texto("C1"), "Z");
    EXPECT_EQ(libro.numero("A2"), 1);
    EXPECT_EQ(libro.texto("B251"), "r250");
    // 250 records under a header in row 1 occupy rows 2 to 251, so the total lands in row 252.
    EXPECT_EQ(libro.texto("C252"), "=SUM(C2:C251)");
    EXPECT_TRUE(libro.negrita("C252"));
    // Z holds i / 2 for i from 1 to 250, so its sum is 250 * 251 / 2 / 2 = 15687.5.
    EXPECT_DOUBLE_EQ(libro.resultado("C252").toDouble(), 250 * 251 / 4.0);
    // " X" matches no field; nothing else is below the data.
    EXPECT_FALSE(libro.hay("A252"));
    EXPECT_FALSE(libro.hay("B252"));
    EXPECT_EQ(libro.filas(), 252);
}

TEST_F(ExportarConsulta, SinRegistrosOConsultaErroneaNoTocaElArchivo) {
    const QString destino = ruta("viejo.xlsx");
    ASSERT_TRUE(escribir(destino, "libro anterior"));
    const struct { const char* consulta; Resultado resultado; } casos[] = {
        {"SELECT * FROM EQUIPOS WHERE ID = 99", Resultado::SinDatos},
        {"SELECT NADA FROM NINGUNA", Resultado::Fallida},
    };
    for (const auto& c : casos) {
        // Both cases share the target file, so a change made by either of them shows in the check
        // after the loop.
        EXPECT_EQ(ExportarExcelPorRS(c.consulta, true, "T", "", destino, nullptr, ""), c.resultado) << c.consulta;
    }
    EXPECT_EQ(contenido(destino), "libro anterior");
    EXPECT_TRUE(abiertos.isEmpty());
    // Neither outcome puts up a message box: the caller learns of it from the result alone.
    EXPECT_TRUE(Mensajes::registro().isEmpty());
    // Also proves that no half-made workbook stays behind in the folder.
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files), QStringList({"viejo.xlsx"}));
}

TEST_F(ExportarConsulta, TextoConNumeroComoLoLeeANumero) {
    // A text is a code (kept whole under "@") exactly when ANumero reads a
    // number other than 0 in it; the quick reading must never tell otherwise.
    const QString casos[] = {
        "007", "   1", " x-1 ", " 12 cajas ", "0", "000", "0 0 1", "- 5", "+0", "--5", "+ -5", "1e5", "0x1F",
        "1.5", "0.5", "0,00004", "0.00005", "0.00006", ".5", ",5", ".", ",", "-.", "1.234.567", "1.234,5", "0.0.1",
        "12345678901234567890", "0000000000000000000000", QString(400, '9'), "", "   ", "abc", "Equipo número 7",
        QString::fromUtf8("\u0661\u0662"), QString::fromUtf8("\uFF15"), QString::fromUtf8("\u00A01"),
        QString::fromUtf8("1\u00A0kg"), QString::fromUtf8("\u2003-\u20032"), "\t7\n", QString::fromUtf8("0\u00A0"),
    };
    ASSERT_TRUE(gAccesoDatos().EjecutarComando("CREATE TABLE TEXTOS (ID INTEGER PRIMARY KEY, T NVARCHAR(500))"));
    int id = 0;
    for (const QString& t : casos) {
        // ANumero is the reference here, so an expected value need not be listed for each text.
        EXPECT_EQ(detalle::textoConNumero(t), gConversor().ANumero(t) != 0) << '"' << t.toStdString() << '"';
        // The growing ID keeps the records in the order of casos, which the second loop relies on
        // to find each cell.
        ASSERT_TRUE(gAccesoDatos().EjecutarComando("INSERT INTO TEXTOS VALUES (?, ?)", {++id, t}));
    }

    ASSERT_EQ(ExportarExcelPorRS("SELECT ID, T FROM TEXTOS ORDER BY ID", true, "", "", "", nullptr, ""),
              Resultado::Hecha);
    const LibroLeido libro = libroAbierto();
    ASSERT_TRUE(libro.leido()) << libro.error().toStdString();
    int fila = 1;
    for (const QString& t : casos) {
        // The row advances before the skip below, so an empty text still uses up its row and the
        // later ones stay aligned. The first text is in A2, under the header.
        const QString celda = QStringLiteral("A%1").arg(++fila);
        SCOPED_TRACE(celda.toStdString());
        const bool codigo = gConversor().ANumero(t) != 0;
        // "007" reads as 7 and is kept whole, while "000" reads as 0 and so counts as ordinary
        // text, written trimmed under General.
        const QString escrito = codigo ? t : SinBlancos(t);
        // openpyxl reads an empty text cell as no value.
        if (escrito.isEmpty()) continue;
        EXPECT_EQ(libro.texto(celda), escrito);
        EXPECT_EQ(libro.formato(celda), codigo ? "@" : "General");
    }
}

// The notice of the export in progress, when it is on screen.
QWidget* cartelVisible() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // The visibility check passes over a notice that exists but is hidden.
        if (w->objectName() == "Lbf_CtrlDisplay" && w->isVisible()) return w;
    }
    return nullptr;
}

TEST_F(ExportarConsulta, CancelarConservaLoEscritoYLoDice) {
    // The timer has to catch the exact text "3 de 250", so the notice must not be held back by the
    // pause.
    detalle::AvanceExportacion::fijarPausa(0);
    // Hecha doubles as "not tried yet": the timer keeps trying until it gets another result, and a
    // second export that did finish would leave Hecha and fail the check below.
    Resultado segunda = Resultado::Hecha;
    // Presses cancel once the notice shows the third record, and meanwhile
    // tries to start a second export.
    QTimer pulsador;
    QObject::connect(&pulsador, &QTimer::timeout, [&] {
        QWidget* cartel = cartelVisible();
        if (!cartel) return;
        // This call is nested inside the first export, which is still on the stack, and must be
        // turned away with Ocupada.
        if (segunda == Resultado::Hecha) segunda = ExportarExcelPorRS("SELECT * FROM NUMEROS", true, "", "", "", nullptr, "");
        if (cartel->findChild<QLabel*>("LblCtrol_2")->text() == "3 de 250")
            cartel->findChild<QPushButton*>("CmdDisplayCancelar")->click();
    });
    pulsador.start(0);
    // The answer is queued beforehand because the message box appears inside the export call.
    Mensajes::encolarRespuesta(Respuesta::vbOK);

    const Resultado r = ExportarExcelPorRS("SELECT * FROM NUMEROS ORDER BY ID", true, "", "", "", nullptr, "X");
    pulsador.stop();
    EXPECT_EQ(r, Resultado::Cancelada);
    EXPECT_EQ(segunda, Resultado::Ocupada);
    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_EQ(Mensajes::registro().at(0).icono, Estilo::vbInformation);
    EXPECT_EQ(Mensajes::registro().at(0).titulo, "Exportando a Excel");
    EXPECT_EQ(cartelVisible(), nullptr);

    // Two whole records, the first cell of the third, no total.
    const LibroLeido libro = libroAbierto();
    ASSERT_TRUE(libro.leido()) << libro.error().toStdString();
    EXPECT_EQ(libro.texto("B3"), "r2");
    // The cancel takes effect between two cells: X of the third record is in A4, but its Y never
    // reaches B4.
    EXPECT_EQ(libro.numero("A4"), 3);
    EXPECT_FALSE(libro.hay("B4"));
    EXPECT_EQ(libro.filas(), 4);
}

TEST_F(ExportarConsulta, ConControlDeAvanceDibujaLaBarraEnLugarDelCartel) {
    QLabel barra;
    barra.resize(200, 20);
    bool cartel = false;
    QTimer vigia;
    // Once true, the flag stays true, so even a notice that appears briefly is remembered.
    QObject::connect(&vigia, &QTimer::timeout, [&] { cartel = cartel || cartelVisible(); });
    vigia.start(0);
    EXPECT_EQ(ExportarExcelPorRS("SELECT * FROM NUMEROS", true, "Numeros", "", "", &barra, ""), Resultado::Hecha);
    vigia.stop();
    EXPECT_FALSE(cartel);
    // The label starts without a pixmap, so having one shows that the bar was drawn on it.
    EXPECT_FALSE(barra.pixmap().isNull());
    EXPECT_EQ(abiertos.size(), 1);
}

}  // namespace
