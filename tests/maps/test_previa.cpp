// The source preview and the mapping query of the address source window.

#include "maps/SentenciaMapeo.h"
#include "tests/maps/BaseArchivoMap.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using Previa = PruebaArchivoMap;

// The two connection strings select two dialects of the sentence: with this one, names are wrapped
// in brackets; with the one below they are written bare and a join with & becomes one with +. The
// tests pass them to sentenciaMapeo as text and do not connect with them.
const QString kExcel = QStringLiteral("Driver={Microsoft Excel Driver (*.xls)};DriverId=790;Dbq=/d/l.xls;DefaultDir=/d;");
const QString kFox = QStringLiteral("Provider=vfpoledb.1;Data Source=/d/;Collating Sequence=general");

TEST_F(Previa, ElEjemploDeMapeoByteAByte) {
    // The seven choices count by position: the first, second and seventh are renamed Nombre,
    // Direccion and Mantenimiento, the others keep their own name. "Seleccionar" and the empty
    // text drop out together with their comma. Bytes are compared because the line ends are mixed:
    // \r\n around the inner query, a lone \r between columns, and three blanks at the end.
    const QString sql = sentenciaMapeo(kExcel, QStringLiteral("Hoja1$"),
                                       {"RAZON", "DOMICILIO", "Seleccionar", "Localidad", "", "PAIS", "TIPO"});
    EXPECT_EQ(sql.toUtf8(), QByteArray("select * from (\r\n"
                                       " Select [RAZON] as Nombre,\r"
                                       "[DOMICILIO] as Direccion,\r"
                                       "[Localidad],\r"
                                       "[PAIS],\r"
                                       "[TIPO] as Mantenimiento from [Hoja1$]\r\n"
                                       ") a   "));
}

TEST_F(Previa, CasosDeLaSentencia) {
    // Four ways of having chosen nothing: the placeholder, an empty text, a blank, and the
    // placeholder in lower case with a trailing blank. With no column left the sentence is still
    // built, as "Select  from" with two blanks.
    const QStringList nada{"Seleccionar", "", " ", "seleccionar ", "", "", ""};
    // The later cases fix finer rules. NOMBRE equals its alias but for case, so no "as" follows;
    // "Nombre " has a trailing blank, counts as different and gets one. In the bare dialect calle
    // & ' ' & numero becomes calle + " " + numero, and leading blanks go while trailing ones stay:
    // two of them and the one before "as" make three. In the bracketed dialect the expression
    // stays whole inside the brackets, and the table keeps its leading blank.
    struct Caso {
        QString conexion;
        QString tabla;
        QStringList combos;
        const char* esperado;
    } casos[] = {
        {kExcel, "Hoja1$", nada, "select * from (\r\n Select  from [Hoja1$]\r\n) a   "},
        {kExcel, "t", {"NOMBRE", "", "", "", "", "", ""}, "select * from (\r\n Select [NOMBRE] from [t]\r\n) a   "},
        {kExcel, "t", {"Nombre ", "", "", "", "", "", ""}, "select * from (\r\n Select [Nombre ] as Nombre from [t]\r\n) a   "},
        {kFox, "clientes", {"", "calle & ' ' & numero", "", "", "", "", ""},
         "select * from (\r\n Select calle + \" \" + numero as Direccion from clientes\r\n) a   "},
        {kFox, "clientes", {"  RAZON  ", "", "", "", "", "", "TIPO"},
         "select * from (\r\n Select RAZON   as Nombre,\rTIPO as Mantenimiento from clientes\r\n) a   "},
        {kExcel, " Hoja 2$", {"", "", "", "", "", "", "tipo & ' ' & x"},
         "select * from (\r\n Select [tipo & ' ' & x] as Mantenimiento from [ Hoja 2$]\r\n) a   "},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(sentenciaMapeo(c.conexion, c.tabla, c.combos).toStdString(), c.esperado) << c.combos.join(u'|').toStdString();
}

TEST_F(Previa, LaSentenciaGeneradaCorreEnCadaFuente) {
    QDir(carpeta.path()).mkpath(QStringLiteral("dbf"));
    // Street and number are separate columns here, so the joined expression has something to work
    // on: Sol and 3 must come out as "Sol 3", although CALLE is 20 wide and NUMERO is numeric.
    escribirDbf(ruta(QStringLiteral("dbf/clientes.dbf")),
                {{"RAZON", 'C', 20, 0}, {"CALLE", 'C', 20, 0}, {"NUMERO", 'N', 5, 0}, {"TIPO", 'C', 12, 0}},
                {{"Ruiz", "Sol", "3", "COMUN"}});
    struct Caso {
        QString archivo;
        QString tabla;
        QStringList combos;
        const char* esperado;
    } casos[] = {
        {csv(), "clientes.csv", {"RAZON", "DOMICILIO", "", "LOCALIDAD", "", "", "TIPO"},
         "Nombre|Direccion|LOCALIDAD|Mantenimiento=Pérez|Mayor 12|Adrogué|COMPLETO"},
        {xls(), "Hoja1$", {"RAZON", "DOMICILIO", "", "", "", "pais", "TIPO"},
         "Nombre|Direccion|pais|Mantenimiento=Pérez|Mayor 12|Argentina|COMUN"},
        {ruta(QStringLiteral("dbf/clientes.dbf")), "clientes", {"RAZON", "calle & ' ' & numero", "", "", "", "", "TIPO"},
         "Nombre|Direccion|Mantenimiento=Ruiz|Sol 3|COMUN"},
    };
    for (const Caso& c : casos) {
        ventana->txtfields(0)->setText(c.archivo);
        ventana->cmbTabla()->setEditText(c.tabla);
        // The connection has to be open before rs.Open runs the sentence. gCnnMapas() is shared by
        // the three cases, so each round closes it at the end; otherwise the next source would
        // meet the previous connection.
        ventana->ConectarProveedor(true, false);
        for (int k = 0; k < 7; ++k) ventana->CmbCampos(k)->setEditText(c.combos.at(k));
        ventana->CmdGenerarSQL_Click();
        RecordsetFuente rs;
        rs.Open(ventana->txtfields(3)->text(), gCnnMapas());
        QStringList nombres, valores;
        // Reads the record the set stands on after Open, without moving. Names and values run in
        // step, so a combo left empty must be missing from both.
        for (int i = 0; i < rs.FieldCount(); ++i) {
            nombres << rs.Fields(i).Name();
            valores << rs.Fields(i).Value().toString();
        }
        EXPECT_EQ((nombres.join(u'|') + u'=' + valores.join(u'|')).toStdString(), c.esperado) << c.archivo.toStdString();
        rs.Close();
        gCnnMapas().Close();
    }
}

// A CSV table of `filas` records and `columnas` columns (C1…), Null in C2 of the first.
QByteArray tablaCsv(int filas, int columnas) {
    // For 2 records and 2 columns the lines are "C1;C2", "v1_1;" and "v2_1;v2_2", each ended by
    // \r\n. A value names its own record and column, so a cell in the wrong place gives itself
    // away.
    QByteArray b;
    for (int c = 1; c <= columnas; ++c) b += (c > 1 ? ";C" : "C") + QByteArray::number(c);
    b += "\r\n";
    for (int f = 1; f <= filas; ++f) {
        for (int c = 1; c <= columnas; ++c)
            b += (c > 1 ? ";" : "") + (f == 1 && c == 2 ? QByteArray() : "v" + QByteArray::number(f) + "_" + QByteArray::number(c));
        b += "\r\n";
    }
    return b;
}

TEST_F(Previa, LaGrillaMuestraHasta99RegistrosYUnaFilaVacia) {
    // The grid has a heading, up to 99 records and one empty row: 3 records give 1 + 3 + 1 = 5
    // rows, and 150 give 1 + 99 + 1 = 101. Column 0 is extra and numbers the records.
    struct Caso {
        int filas;
        int columnas;
        int filasGrilla;
    } casos[] = {{3, 2, 5}, {150, 12, 101}};
    for (const Caso& c : casos) {
        ventana->txtfields(0)->setText(csv(tablaCsv(c.filas, c.columnas)));
        // The query is built from the table name when this box is empty; a text left in it would
        // be run instead. Reading fills the box, so each round clears it.
        ventana->txtfields(2)->clear();
        ventana->cmbTabla()->setEditText(QStringLiteral("clientes"));
        ventana->CmdProbarLectura_Click();
        FlexGrid* g = ventana->MSFlexGrid2();
        EXPECT_EQ(ventana->txtfields(2)->text(), QStringLiteral("SELECT * FROM [clientes]"));
        EXPECT_EQ(g->Rows(), c.filasGrilla);
        EXPECT_EQ(g->Cols(), c.columnas + 1);
        EXPECT_EQ(g->TextMatrix(0, 0), QString());
        EXPECT_EQ(g->TextMatrix(0, c.columnas), QStringLiteral("C%1").arg(c.columnas));
        EXPECT_EQ(g->TextMatrix(1, 2), QString()) << "a Null shows as an empty cell";
        const int ultima = std::min(c.filas, 99);
        EXPECT_EQ(g->TextMatrix(ultima, 0), QString::number(ultima));
        EXPECT_EQ(g->TextMatrix(ultima, 1), QStringLiteral("v%1_1").arg(ultima));
        EXPECT_EQ(g->TextMatrix(ultima + 1, 0), QString());
        EXPECT_EQ(g->TextMatrix(ultima + 1, 1), QString());
        // The seven combos get the same items: the placeholder at index 0, then the columns in
        // order, so column 12 is item 12.
        for (int k = 0; k < 7; ++k) {
            QComboBox* combo = ventana->CmbCampos(k);
            ASSERT_EQ(combo->count(), c.columnas + 1);
            EXPECT_EQ(combo->itemText(0), QStringLiteral("Seleccionar"));
            EXPECT_EQ(combo->itemText(c.columnas), QStringLiteral("C%1").arg(c.columnas));
            EXPECT_EQ(combo->currentText(), QStringLiteral(" ")) << "the saved choice, one blank when never saved";
        }
        EXPECT_EQ(gCnnMapas().State(), 0);
    }
    EXPECT_TRUE(Mensajes::registro().isEmpty());
}

TEST_F(Previa, UnaConsultaEscritaSeUsaTalCualYSinRegistrosNoCambiaNada) {
    ventana->txtfields(0)->setText(csv());
    ventana->cmbTabla()->setEditText(QStringLiteral("clientes"));
    // One record fits, so the grid has 1 + 1 + 1 = 3 rows; the combos hold the placeholder and the
    // two columns asked for, also 3.
    ventana->txtfields(2)->setText(QStringLiteral("SELECT RAZON, TIPO FROM [clientes.csv] WHERE TIPO = 'COMUN' "));
    ventana->CmdProbarLectura_Click();
    EXPECT_EQ(ventana->MSFlexGrid2()->Rows(), 3) << "the typed query ran, not the table's";
    EXPECT_EQ(ventana->MSFlexGrid2()->TextMatrix(1, 1), QStringLiteral("Ruiz"));
    EXPECT_EQ(ventana->CmbCampos(3)->count(), 3);

    EXPECT_EQ(ventana->txtfields(2)->text(), QStringLiteral("SELECT * FROM [clientes]")) << "the listing rewrote the box";
    // This query yields columns but no record. With SELECT * the combos would grow if they were
    // refilled, so a count still at 3 shows that the earlier listing was left alone.
    ventana->txtfields(2)->setText(QStringLiteral("SELECT * FROM clientes WHERE 1 = 0"));
    ventana->CmdProbarLectura_Click();
    EXPECT_EQ(ventana->MSFlexGrid2()->Rows(), 3);
    EXPECT_EQ(ventana->MSFlexGrid2()->TextMatrix(0, 2), QStringLiteral("TIPO"));
    EXPECT_EQ(ventana->CmbCampos(3)->count(), 3);
    EXPECT_EQ(gCnnMapas().State(), 0);
}

TEST_F(Previa, SinTablaAvisaYNoTocaNada) {
    ventana->txtfields(0)->setText(csv());
    ventana->txtfields(2)->clear();
    // A name made of blanks counts as no name.
    ventana->cmbTabla()->setEditText(QStringLiteral("   "));
    const int filas = ventana->MSFlexGrid2()->Rows();
    // Queued before the click, because the box asks for its answer while the click is being
    // handled.
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    QTest::mouseClick(ventana->findChild<QPushButton*>(QStringLiteral("CmdProbarLectura")), Qt::LeftButton);
    EXPECT_EQ(cajas(), QStringList{"Aviso al Operador|Debe informar el nombre de la tabla a leer"});
    EXPECT_EQ(Mensajes::registro().last().icono, Estilo::vbInformation);
    EXPECT_EQ(ventana->txtfields(2)->text(), QString());
    EXPECT_EQ(ventana->MSFlexGrid2()->Rows(), filas);
    EXPECT_EQ(ventana->CmbCampos(0)->count(), 0);
    EXPECT_EQ(gCnnMapas().State(), 0);
}

TEST_F(Previa, UnaConsultaPreviaSobreUnaTablaQueFaltaMuestraLaDescripcion) {
    ventana->txtfields(0)->setText(csv());
    ventana->cmbTabla()->setEditText(QStringLiteral("clientes"));
    // The typed query wins over the table name, so the reading fails on Proveedores although
    // clientes is there to be read.
    ventana->txtfields(2)->setText(QStringLiteral("SELECT * FROM [Proveedores]"));
    Mensajes::encolarRespuesta(Respuesta::vbIgnore);
    ventana->CmdProbarLectura_Click();
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_TRUE(cajas().first().contains(u"Proveedores")) << cajas().first().toStdString();
    EXPECT_TRUE(cajas().first().contains(u"no es válido")) << cajas().first().toStdString();
    EXPECT_EQ(gCnnMapas().State(), 0) << "Ignore goes on to the final close";
    EXPECT_EQ(filasGuardadas(), 0);
}

TEST_F(Previa, UnUsuarioEligeUnCsvAsignaCuatroColumnasYGeneraLaSentencia) {
    const QString archivo = csv();
    ventana->show();
    ventana->cmbTabla()->setEditText(QStringLiteral("clientes"));
    // The file is queued before the click that asks for it.
    Mensajes::encolarArchivo(archivo);
    QTest::mouseClick(ventana->findChild<QPushButton*>(QStringLiteral("CmdBuscar")), Qt::LeftButton);
    ASSERT_EQ(ventana->MSFlexGrid2()->Rows(), 5);
    // Reading comes before choosing: it fills the combos with the column names, and for a name
    // that is not there findText would return -1 and leave the combo with no choice.
    QTest::mouseClick(ventana->findChild<QPushButton*>(QStringLiteral("CmdProbarLectura")), Qt::LeftButton);
    const char* elegidas[] = {"RAZON", "DOMICILIO", "Seleccionar", "LOCALIDAD", "Seleccionar", "Seleccionar", "TIPO"};
    for (int k = 0; k < 7; ++k) {
        QComboBox* c = ventana->CmbCampos(k);
        c->setCurrentIndex(c->findText(QString::fromLatin1(elegidas[k])));
    }
    capturar(ventana.get(), QStringLiteral("previa_vista"));
    ventana->SSTab1()->setCurrentIndex(1);
    QTest::mouseClick(ventana->findChild<QPushButton*>(QStringLiteral("CmdGenerarSQL")), Qt::LeftButton);
    capturar(ventana.get(), QStringLiteral("previa_avanzada"));
    EXPECT_EQ(ventana->txtfields(3)->text(),
              QStringLiteral("select * from (\r\n Select [RAZON] as Nombre,\r[DOMICILIO] as Direccion,\r[LOCALIDAD],\r"
                             "[TIPO] as Mantenimiento from [clientes]\r\n) a   "));
    QTest::mouseClick(ventana->findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
    EXPECT_TRUE(guardado("Mapas_sql").startsWith(u"|select * from (\r\n Select [RAZON] as Nombre"));
    EXPECT_TRUE(cajas().isEmpty());
}

}  // namespace
