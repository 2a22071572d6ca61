// The address source window: connection strings, listings, notices, the other
// Excel string, the settings it keeps, and bad files, driven as a user would.

#include "maps/CadenasArchivoMap.h"
#include "platform/vb.h"
#include "tests/maps/BaseArchivoMap.h"
#include "tests/support/Anchos.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using ArchivoMap = PruebaArchivoMap;

// The two dots in the name show where it is cut: the table is what comes before the first dot
// ("Clientes") and the extension what comes after the last ("csv"). Nothing is written to disk
// here, so the strings must come from the text of the path alone.
TEST_F(ArchivoMap, CadaExtensionTieneSuCadenaExacta) {
    const CadenasArchivoMap c = cadenasArchivoMap(QStringLiteral("/datos/dir/Clientes.Mayo.csv"));
    EXPECT_EQ(c.tabla, QStringLiteral("Clientes"));
    EXPECT_EQ(c.extension, QStringLiteral("csv"));
    // Each pair is the string built and the string expected. All six are filled whatever the
    // extension, so a csv path also gets its Access and Excel strings. The text driver takes the
    // folder without a final slash, dBase takes it with one, and the others take the whole path.
    const QString esperadas[][2] = {
        {c.texto, "DRIVER={Microsoft Text Driver (*.txt; *.csv)};DBQ=/datos/dir;"},
        {c.sqlite, "DRIVER=SQLite3 ODBC Driver;Database=/datos/dir/Clientes.Mayo.csv;LongNames=0;Timeout=1000;NoTXN=0;"
                   "SyncPragma=NORMAL;StepAPI=0;"},
        {c.excel, "Driver={Microsoft Excel Driver (*.xls)};DriverId=790;Dbq=/datos/dir/Clientes.Mayo.csv;DefaultDir=/datos/dir;"},
        {c.excelJet, "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/datos/dir/Clientes.Mayo.csv;Extended Properties='Excel 8.0;"
                     "HDR=Yes;IMEX=1;MaxScanRows=0';"},
        {c.dbase, "Provider=vfpoledb.1;Data Source=/datos/dir/;Collating Sequence=general"},
        {c.access, "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/datos/dir/Clientes.Mayo.csv;Jet OLEDB:Database Password=;"},
    };
    for (const auto& e : esperadas) EXPECT_EQ(e[0], e[1]);
}

TEST_F(ArchivoMap, UnCsvSinAvisosListaLaCarpetaYSuTablaSinNingunMensaje) {
    // The table name is typed before the file is chosen because the choice also runs the preview.
    // With no table name the preview would show a box asking for it, and the check for no boxes
    // would fail.
    const QString archivo = csv();
    ventana->cmbTabla()->setEditText(QStringLiteral("clientes"));
    elegir(archivo);
    EXPECT_EQ(texto(0), archivo);
    EXPECT_EQ(texto(1), cadenasArchivoMap(archivo).texto);
    // The comparison goes place by place, so the order counts and so does the second "Clientes". A
    // listing that sorted the names or dropped repeats would not pass.
    EXPECT_EQ(tablas(), (QStringList{"Clientes.Mayo.csv", "Clientes", "clientes.csv", "clientes", "Clientes"}));
    EXPECT_TRUE(cajas().isEmpty()) << cajas().join(u'\n').toStdString();
    EXPECT_EQ(gCnnMapas().State(), 0) << "the file choice closes the connection";
}

// A file the reader had to mend says what it did, once (the preview's own
// connection shows nothing), in a warning rather than a success notice.
TEST_F(ArchivoMap, UnCsvQueSeLeeReparadoAvisaQueYDonde) {
    struct Caso {
        QByteArray contenido;
        const char* dice;
    } casos[] = {
        {"RAZON;DOMICILIO\r\nPérez\r\n", "1 filas con un número de campos distinto"},
        {"RAZON;DOMICILIO\r\nPérez;Mayor 12\r\n\"Ruiz;Sol\r\n3\r\nGil;Paz 9\r\n", "comillas sin cerrar en la línea 3"},
    };
    for (const Caso& c : casos) {
        // The log is emptied on every round, so the count of one box below speaks for this file
        // alone.
        Mensajes::limpiar();
        const QString archivo = csv(c.contenido);
        ventana->cmbTabla()->setEditText(QStringLiteral("clientes"));
        // The answer must be queued before the choice, because the box opens and is answered while
        // `elegir` is still running.
        Mensajes::encolarRespuesta(Respuesta::vbOK);
        elegir(archivo);
        ASSERT_EQ(cajas().size(), 1) << cajas().join(u'\n').toStdString();
        const Mensajes::Registro& m = Mensajes::registro().last();
        EXPECT_EQ(m.titulo, QStringLiteral("ATENCION"));
        EXPECT_EQ(m.icono, Estilo::vbExclamation);
        EXPECT_TRUE(m.texto.contains(u"clientes.csv") && m.texto.contains(QString::fromUtf8(c.dice))) << m.texto.toStdString();
        EXPECT_FALSE(m.texto.contains(u"con exito"));
        // A repaired file still counts as connected: the text driver string reaches the connection
        // box although the notice is a warning.
        EXPECT_EQ(texto(1), cadenasArchivoMap(archivo).texto);
    }
}

TEST_F(ArchivoMap, AccessSinTablasDelSistemaYExcelSoloHojas) {
    // `hacer` points to the fixture method that writes the file, so the Access and Excel cases go
    // through the same steps with different listings expected.
    struct Caso {
        QString (ArchivoMap::*hacer)();
        QStringList tablas;
    } casos[] = {{&ArchivoMap::mdb, {"Clientes"}}, {&ArchivoMap::xls, {"Hoja1$", "Otra$"}}};
    for (const Caso& c : casos) {
        const QString archivo = (this->*c.hacer)();
        // The first expected table is typed so that the preview has something to read, and one
        // queued answer is enough for the success notice.
        ventana->cmbTabla()->setEditText(c.tablas.first());
        Mensajes::encolarRespuesta(Respuesta::vbOK);
        elegir(archivo);
        EXPECT_EQ(tablas(), c.tablas) << archivo.toStdString();
        // The log is not emptied between rounds, so the newest box is the one to look at.
        EXPECT_EQ(cajas().last(), QStringLiteral("ATENCION|Conectado con exito"));
    }
}

TEST_F(ArchivoMap, LaTablaEscritaSeConservaTrasElListadoYDaLaConsultaPrevia) {
    ventana->cmbTabla()->setEditText(QStringLiteral("Ventas$"));
    // The answers are queued in the order the boxes come: OK for the success notice of the
    // connection, then Ignore for the preview that cannot find the sheet.
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    Mensajes::encolarRespuesta(Respuesta::vbIgnore);  // the preview of a sheet the workbook lacks
    elegir(xls());
    EXPECT_TRUE(cajas().last().contains(u"Ventas$")) << cajas().last().toStdString();
    EXPECT_EQ(ventana->cmbTabla()->currentText(), QStringLiteral("Ventas$"));
    EXPECT_EQ(tablas(), (QStringList{"Hoja1$", "Otra$"}));
    EXPECT_EQ(texto(2), QStringLiteral("SELECT * FROM [Ventas$]"));
    // The index counts from 0, so 1 is "Otra$" in the listing above. Choosing it replaces the
    // typed name, and the preview query must follow.
    ventana->cmbTabla()->setCurrentIndex(1);
    EXPECT_EQ(texto(2), QStringLiteral("SELECT * FROM [Otra$]")) << "choosing from the list rewrites it";
}

TEST_F(ArchivoMap, OtraOpcionDeConexionAlternaLasDosCadenasDeExcel) {
    const QString archivo = xls();
    ventana->cmbTabla()->setEditText(QStringLiteral("Hoja1$"));
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    elegir(archivo);
    const CadenasArchivoMap c = cadenasArchivoMap(archivo);
    // The starting point is asserted so that the two clicks below can be read as there and back:
    // driver string, Jet string, driver string.
    ASSERT_EQ(texto(1), c.excel);
    auto* otra = ventana->findChild<QPushButton*>(QStringLiteral("CmdCambiarODBC"));
    QTest::mouseClick(otra, Qt::LeftButton);
    EXPECT_EQ(texto(1), c.excelJet);
    QTest::mouseClick(otra, Qt::LeftButton);
    EXPECT_EQ(texto(1), c.excel);
    // Changing the string connects again, yet the list of sheets must come out the same, with no
    // sheet repeated.
    EXPECT_EQ(tablas(), (QStringList{"Hoja1$", "Otra$"}));
    EXPECT_EQ(cajas().size(), 1) << "only the file choice shows a notice";
    ventana->ConectarProveedor(true, false);
    EXPECT_EQ(texto(1), c.excel) << "without the other option, always the driver string";
}

TEST_F(ArchivoMap, SinArchivoOConOtraExtensionNoConectaNiMuestraNada) {
    // The workbook exists on disk, so a missing file cannot be the reason it is left alone; its
    // extension is. The entry made only of blanks matters too, since a window with no saved
    // settings starts with one blank in the file box.
    escribirBytes(ruta(QStringLiteral("libro.xlsx")), "PK");
    const QString entradas[] = {QString(), QStringLiteral("   "), ruta(QStringLiteral("libro.xlsx"))};
    for (const QString& entrada : entradas) {
        // "antes" is a mark put back on every round. If it is still there afterwards, no
        // connection string was written for that entry.
        ventana->txtfields(1)->setText(QStringLiteral("antes"));
        ventana->txtfields(0)->setText(entrada);
        ventana->ConectarProveedor(true, false);
        EXPECT_EQ(gCnnMapas().State(), 0) << entrada.toStdString();
        EXPECT_EQ(texto(1), QStringLiteral("antes"));
    }
    EXPECT_TRUE(Mensajes::registro().isEmpty());
}

TEST_F(ArchivoMap, CancelarElDialogoVaciaLaCajaDelArchivoYCierraLaConexion) {
    ventana->txtfields(0)->setText(csv());
    ventana->cmbTabla()->setEditText(QStringLiteral("clientes"));
    // The connection is opened by hand first, because otherwise State 0 at the end would not show
    // that cancelling closed it. State is 1 when open and 0 when closed.
    ventana->ConectarProveedor(true, false);
    ASSERT_EQ(gCnnMapas().State(), 1);
    // An empty path stands for a cancelled file dialog.
    elegir(QString());
    EXPECT_EQ(texto(0), QString());
    EXPECT_EQ(gCnnMapas().State(), 0);
    EXPECT_TRUE(cajas().isEmpty()) << "nothing connected: the preview stops without a box";
}

TEST_F(ArchivoMap, ConectarDosVecesSinCerrarReabreSinMensaje) {
    ventana->txtfields(0)->setText(csv());
    ventana->ConectarProveedor(true, false);
    ventana->ConectarProveedor(true, false);
    EXPECT_EQ(gCnnMapas().State(), 1);
    EXPECT_TRUE(Mensajes::registro().isEmpty());
    // State 1 alone does not show that the second opening left a usable connection, so a row is
    // read through it. The accent in "Pérez" also shows that the file's text is decoded properly.
    RecordsetFuente rs;
    rs.Open(QStringLiteral("select RAZON from clientes"), gCnnMapas());
    EXPECT_EQ(rs.Fields(0).Value().toString(), QStringLiteral("Pérez"));
}

TEST_F(ArchivoMap, AceptarGuardaLasDoceClavesYCancelarNada) {
    // The outer blanks here and at the end of the query are deliberate: the stored values are
    // expected without them, while the line breaks and the blank before "Select" inside the query
    // must stay.
    ventana->txtfields(0)->setText(QStringLiteral(" /datos/dir/clientes.csv "));
    ventana->txtfields(1)->setText(QStringLiteral("cadena"));
    ventana->txtfields(2)->setText(QStringLiteral("SELECT * FROM [clientes]"));
    ventana->txtfields(3)->setText(QStringLiteral("select * from (\r\n Select [RAZON] as Nombre from [clientes]\r\n) a   "));
    ventana->cmbTabla()->setEditText(QStringLiteral("clientes"));
    for (int k = 0; k < 7; ++k) ventana->CmbCampos(k)->setEditText(QStringLiteral("col%1").arg(k));

    // Cancel goes first, while nothing is stored, so the zero rows can only mean that it writes
    // nothing.
    QTest::mouseClick(ventana->findChild<QPushButton*>(QStringLiteral("CmdCancelar")), Qt::LeftButton);
    EXPECT_FALSE(ventana->Aceptar());
    EXPECT_EQ(filasGuardadas(), 0);

    QTest::mouseClick(ventana->findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
    EXPECT_TRUE(ventana->Aceptar());
    // Five rows hold the path, the connection string, the preview query, the query and the table;
    // the seven column boxes add the other seven.
    EXPECT_EQ(filasGuardadas(), 12);
    EXPECT_EQ(guardado("Mapas_Arch"), QStringLiteral("/datos/dir/clientes.csv||DATOS"));
    EXPECT_EQ(guardado("Mapas_ccon"), QStringLiteral("cadena||DATOS"));
    EXPECT_EQ(guardado("Mapas_sqlprevia"), QStringLiteral("SELECT * FROM [clientes]||DATOS"));
    // `guardado` gives the two values of a row and its section, joined by bars. The query goes in
    // the second value, so its text starts after a bar, unlike the other settings.
    EXPECT_EQ(guardado("Mapas_sql"),
              QStringLiteral("|select * from (\r\n Select [RAZON] as Nombre from [clientes]\r\n) a|DATOS"));
    EXPECT_EQ(guardado("Mapas_tabla"), QStringLiteral("clientes||DATOS"));
    // The column boxes were filled with "col0" to "col6", so "col6" shows that the maintenance
    // column comes from the last one.
    EXPECT_EQ(guardado("Mapas_Mantenimiento"), QStringLiteral("col6||DATOS"));

    ventana->txtfields(3)->clear();
    ventana->CmdAceptar_Click();
    EXPECT_TRUE(guardado("Mapas_sql").startsWith(u"|select * from ("))
        << "an empty query box leaves the stored query as it was";

    // A second window, not shown, reads back what the first stored, which covers the way in as
    // well as the way out.
    FrmArchivoMap otra;
    EXPECT_EQ(otra.txtfields(0)->text(), QStringLiteral("/datos/dir/clientes.csv"));
    EXPECT_TRUE(otra.txtfields(3)->text().startsWith(u"select * from ("));
    EXPECT_EQ(otra.CmbCampos(1)->currentText(), QStringLiteral("col1"));
}

TEST_F(ArchivoMap, SinAjustesGuardadosLasCajasMuestranUnBlancoYLaConsultaNada) {
    // A missing setting shows as one blank and not as an empty text, so code that asks whether a
    // box is filled has to trim first. Only the query box is truly empty.
    EXPECT_EQ(texto(0), QStringLiteral(" "));
    EXPECT_EQ(texto(1), QStringLiteral(" "));
    EXPECT_EQ(texto(3), QString());
    EXPECT_EQ(ventana->cmbTabla()->currentText(), QStringLiteral(" "));
    EXPECT_EQ(ventana->CmbCampos(6)->currentText(), QStringLiteral(" "));
    EXPECT_EQ(gCnnMapas().State(), 0) << "nothing connects on load";
}

TEST_F(ArchivoMap, UnArchivoQueNoSeLeeMuestraLaDescripcionYNoCambiaNada) {
    ventana->cmbTabla()->setEditText(QStringLiteral("Hoja1$"));
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    elegir(xls());
    // The list and the string of a good workbook are kept once, before the loop. Both bad files
    // are compared with them, so the second failure must not disturb them either.
    const QStringList antes = tablas();
    const QString cadenaAntes = texto(1);
    // One bad file exists but holds no workbook, and the other, "falta.mdb", is not created at
    // all.
    escribirBytes(ruta(QStringLiteral("roto.xls")), QByteArray(2048, 'x'));
    const QString malos[] = {ruta(QStringLiteral("roto.xls")), ruta(QStringLiteral("falta.mdb"))};
    for (const QString& malo : malos) {
        Mensajes::encolarRespuesta(Respuesta::vbOK);
        Mensajes::encolarRespuesta(Respuesta::vbOK);  // the preview connects again and fails again
        elegir(malo);
        const Mensajes::Registro& m = Mensajes::registro().last();
        EXPECT_EQ(m.titulo, gSistema().NombrePrograma());
        EXPECT_TRUE(m.texto.contains(QFileInfo(malo).fileName())) << m.texto.toStdString();
        EXPECT_EQ(tablas(), antes);
        EXPECT_EQ(texto(1), cadenaAntes);
        // The list and string shown still belong to the earlier workbook, but its connection is
        // closed: what the window shows is no sign of an open source.
        EXPECT_EQ(gCnnMapas().State(), 0);
    }
    EXPECT_EQ(filasGuardadas(), 0);
}

TEST_F(ArchivoMap, CerrarPorLaBarraCuentaComoCancelarYCadaMuestraEmpiezaSinAceptar) {
    ventana->CmdAceptar_Click();
    ASSERT_TRUE(ventana->Aceptar());
    // Showing the window clears the earlier acceptance. A caller must therefore read `Aceptar`
    // after the window closes and before showing it again.
    ventana->show();
    EXPECT_FALSE(ventana->Aceptar());
    ventana->CmdAceptar_Click();
    ventana->show();
    ventana->close();
    EXPECT_FALSE(ventana->Aceptar());
    EXPECT_FALSE(ventana->isVisible());
}

TEST_F(ArchivoMap, UnUsuarioEligeUnCsvRecorreLasPestanasYAcepta) {
    const QString archivo = csv();
    // The function is queued before `MostrarModal` and runs in place of a user while the window is
    // modal. It captures by reference, which holds because `MostrarModal` returns before the
    // test's variables go.
    Mensajes::encolarModal([&](QWidget* w) {
        auto* v = qobject_cast<FrmArchivoMap*>(w);
        v->show();
        Mensajes::encolarArchivo(archivo);
        Mensajes::encolarRespuesta(Respuesta::vbOK);  // no table chosen yet for the preview
        QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("CmdBuscar")), Qt::LeftButton);
        EXPECT_EQ(cajas(), QStringList{"Aviso al Operador|Debe informar el nombre de la tabla a leer"});
        // "clientes.csv" and "clientes" are both in the list. Taking the one with the extension
        // shows below that the name is stored and put between brackets just as it was chosen.
        v->cmbTabla()->setCurrentIndex(v->cmbTabla()->findText(QStringLiteral("clientes.csv")));
        capturar(v, QStringLiteral("archivomap_previa"));
        ComprobarAnchos(v);
        v->SSTab1()->setCurrentIndex(1);
        capturar(v, QStringLiteral("archivomap_avanzada"));
        ComprobarAnchos(v);
        QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
        return 0;
    });
    Mensajes::MostrarModal(ventana.get());
    EXPECT_TRUE(ventana->Aceptar());
    // Accept hides the window itself; the test does not close it.
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_EQ(guardado("Mapas_tabla"), QStringLiteral("clientes.csv||DATOS"));
    EXPECT_EQ(guardado("Mapas_sqlprevia"), QStringLiteral("SELECT * FROM [clientes.csv]||DATOS"));
}

}  // namespace
