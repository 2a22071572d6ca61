// The map window's import of an external address file, with the source
// window's answers scripted.

#include "core/Configuracion.h"
#include "maps/FrmArchivoMap.h"
#include "platform/Sistema.h"
#include "platform/Texto1252.h"
#include "platform/ui/Mensajes.h"
#include "tests/maps/BaseMapa.h"
#include "tests/support/ArchivosFuente.h"

#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

namespace {

// Runs the map's import button against a source window that answers by script. `fuente` writes the
// CSV and stores its settings, then `importar` queues the answer and presses the button, and the
// source window loads those settings by itself. The import works through the shared connection
// `gCnnMapas()`, so it is released around every test to keep one source from reaching the next.
class Importar : public PruebaMapa {
protected:
    void SetUp() override {
        PruebaMapa::SetUp();
        liberarCnnMapas();
    }
    void TearDown() override {
        // The steps run in the reverse order of `SetUp`, so the connection goes while the base
        // fixture is still standing.
        liberarCnnMapas();
        PruebaMapa::TearDown();
    }

    // A CSV folder holding clientes.csv, and the settings of a source on it with `sql` stored.
    void fuente(const QByteArray& csv, const QString& sql) {
        // A text source takes a whole folder as its database, so the CSV gets a folder of its own,
        // away from whatever else the test's folder holds.
        QDir(carpeta.path()).mkpath(QStringLiteral("dir"));
        // The literals are UTF-8 and the file is written in Windows-1252: the "é" of "Pérez" goes
        // from two bytes to one.
        escribirBytes(ruta(QStringLiteral("dir/clientes.csv")), texto1252::codificar(QString::fromUtf8(csv)));
        guardar(ruta(QStringLiteral("dir/clientes.csv")), sql);
    }
    static void guardar(const QString& archivo, const QString& sql) {
        GrabaDfg(QStringLiteral("Mapas_Arch"), archivo, QString(), false, QStringLiteral("DATOS"), true);
        GrabaDfg(QStringLiteral("Mapas_tabla"), QStringLiteral("clientes.csv"), QString(), false, QStringLiteral("DATOS"), true);
        // The query goes in the third argument and the second stays empty, the reverse of the path
        // and the table. It is the same layout the source window leaves when it is accepted.
        GrabaDfg(QStringLiteral("Mapas_sql"), QString(), sql, false, QStringLiteral("DATOS"), true);
    }

    // Presses "Importar de Excel"; the source window is accepted or cancelled as it loaded.
    void importar(bool aceptar = true) {
        // The answer is queued before the click, because the click returns only after the source
        // window has closed and the import has ended. Tests can therefore read the list as soon as
        // `importar` returns.
        Mensajes::encolarModal([aceptar](QWidget* w) {
            auto* v = qobject_cast<FrmArchivoMap*>(w);
            EXPECT_NE(v, nullptr);
            if (aceptar) v->CmdAceptar_Click();
            else v->CmdCancelar_Click();
            return 0;
        });
        QTest::mouseClick(mapa->findChild<QToolButton*>(QStringLiteral("CmdLeer")), Qt::LeftButton);
    }
};

// The aliases decide where the data goes: the import looks for result columns called like the
// map's own, so RAZON fills "Nombre", and "Mantenimiento" gives the marker. The line breaks and
// final blanks copy the form in which the window holds a query.
const QString kConsulta = QStringLiteral(
    "select * from (\r\n Select [RAZON] as Nombre,\r[DOMICILIO] as Direccion,\r[TIPO] as Mantenimiento from [clientes.csv]\r\n) a   ");

TEST_F(Importar, CadaTipoDeMantenimientoDaSuMarcador) {
    // Blanks around the type are dropped but capitals count: " COMPLETO " gives "T", while
    // "completo" is not recognised and falls to "I", as the empty type does. COMUN gives "C", and
    // the two services give their digit.
    fuente("RAZON;DOMICILIO;TIPO\r\nA;c1;completo\r\nB;c2; COMPLETO \r\nC;c3;COMUN\r\nD;c4;1 SERVICIO\r\n"
           "E;c5;2 SERVICIO\r\nF;c6;INICIAL\r\nG;c7;\r\n",
           kConsulta);
    // Numbering writes the row number over the marker, so it has to be off for the letters to be
    // seen.
    mapa->noAsignaOrdinal = true;
    importar();
    EXPECT_EQ(columna("Nombre"), (QStringList{"A", "B", "C", "D", "E", "F", "G"}));
    EXPECT_EQ(columna("Marcador"), (QStringList{"I", "T", "C", "1", "2", "I", "I"}));
    EXPECT_EQ(columna("Direccion").first(), QStringLiteral("c1"));
    EXPECT_EQ(gCnnMapas().State(), 1) << "the source stays open after an import";
    EXPECT_TRUE(Mensajes::registro().size() == 1) << "only the source window was shown";
}

TEST_F(Importar, CancelarLaVentanaNoImportaNada) {
    fuente("RAZON;DOMICILIO;TIPO\r\nA;c1;COMUN\r\n", kConsulta);
    // A row already in the list shows that cancelling neither adds rows nor empties the list.
    agregar(QStringLiteral("Previo"));
    importar(false);
    EXPECT_EQ(columna("Nombre"), QStringList{"Previo"});
}

TEST_F(Importar, LasColumnasSeEncuentranSinImportarMayusculas) {
    // The query has no aliases, so the columns arrive as NOMBRE, DIRECCION and LOCALIDAD and must
    // still match the map's titles. "Otra" is in the file but is not selected.
    fuente("NOMBRE;DIRECCION;LOCALIDAD;Otra\r\nPérez;Mayor 12;Adrogué;x\r\n",
           QStringLiteral("select * from (\r\n Select [NOMBRE],\r[DIRECCION],\r[LOCALIDAD] from [clientes.csv]\r\n) a   "));
    importar();
    EXPECT_EQ(columna("Nombre"), QStringList{"Pérez"});
    EXPECT_EQ(columna("Direccion"), QStringList{"Mayor 12"});
    EXPECT_EQ(columna("Localidad"), QStringList{"Adrogué"});
    EXPECT_EQ(columna("Marcador"), QStringList{"1"}) << "no maintenance column: numbered";
}

TEST_F(Importar, NulosEnTodasLasColumnasDanFilasVaciasConI) {
    // Each ";;" line is three empty fields. Such a row is not skipped: it enters the list with an
    // empty name, and its missing type gives "I".
    fuente("RAZON;DOMICILIO;TIPO\r\n;;\r\n;;\r\n", kConsulta);
    mapa->noAsignaOrdinal = true;
    importar();
    EXPECT_EQ(columna("Nombre"), (QStringList{"", ""}));
    EXPECT_EQ(columna("Marcador"), (QStringList{"I", "I"}));
}

TEST_F(Importar, ImportarDosVecesAgregaDosVeces) {
    fuente("RAZON;DOMICILIO;TIPO\r\nA;c1;COMUN\r\nB;c2;COMUN\r\n", kConsulta);
    importar();
    // The second import does not replace or merge equal rows. Numbering then runs over the whole
    // list, so the markers reach 4 and do not start again at 1.
    importar();
    EXPECT_EQ(columna("Nombre").size(), 4);
    EXPECT_EQ(columna("Marcador"), (QStringList{"1", "2", "3", "4"}));
}

TEST_F(Importar, SinMantenimientoQuedaMarcadorYLuegoSeNumera) {
    const QString sql = QStringLiteral("select * from (\r\n Select [RAZON] as Nombre from [clientes.csv]\r\n) a   ");
    fuente("RAZON;DOMICILIO;TIPO\r\nA;c1;COMUN\r\nB;c2;COMUN\r\n", sql);
    mapa->noAsignaOrdinal = true;
    importar();
    // Without a maintenance column the marker is empty, and the list stores the word "Marcador" in
    // its place.
    EXPECT_EQ(columna("Marcador"), (QStringList{"Marcador", "Marcador"}));
    mapa->noAsignaOrdinal = false;
    importar();
    // With numbering on, the second import also numbers the two rows left from the first, so the
    // word "Marcador" is gone from all four.
    EXPECT_EQ(columna("Marcador"), (QStringList{"1", "2", "3", "4"}));
}

TEST_F(Importar, UnResultadoVacioNoAgregaPeroRenumera) {
    fuente("RAZON;DOMICILIO;TIPO\r\n", kConsulta);
    // Numbering is off just long enough to give the row the marker "T". The file has a header and
    // no rows, so the change from "T" to "1" shows that the import renumbers even when it adds
    // nothing.
    mapa->noAsignaOrdinal = true;
    agregar(QStringLiteral("Previo"), QStringLiteral("T"));
    mapa->noAsignaOrdinal = false;
    importar();
    EXPECT_EQ(columna("Nombre"), QStringList{"Previo"});
    EXPECT_EQ(columna("Marcador"), QStringList{"1"});
}

TEST_F(Importar, SinArchivoOConUnXlsxNoImportaNiMuestraNada) {
    escribirBytes(ruta(QStringLiteral("libro.xlsx")), "PK");
    const QString archivos[] = {QString(), ruta(QStringLiteral("libro.xlsx"))};
    for (const QString& archivo : archivos) {
        // The settings are stored again on every round, so the second pass replaces the empty path
        // with the workbook's.
        guardar(archivo, kConsulta);
        importar();
        EXPECT_TRUE(columna("Nombre").isEmpty());
        EXPECT_EQ(gCnnMapas().State(), 0);
    }
    // The source window leaves its own "Modal" entry in the log, so the log is not empty; an entry
    // of another type would be an unexpected box.
    for (const Mensajes::Registro& m : Mensajes::registro()) EXPECT_EQ(m.tipo, QStringLiteral("Modal"));
}

TEST_F(Importar, UnaColumnaQueFaltaMuestraElErrorDeImportarYConservaLasFilas) {
    // "Telefono" is not in the file's header, so the source connects and the failure comes from
    // running the query.
    fuente("RAZON;DOMICILIO;TIPO\r\nA;c1;COMUN\r\n",
           QStringLiteral("select * from (\r\n Select [Telefono] as Nombre from [clientes.csv]\r\n) a   "));
    agregar(QStringLiteral("Previo"));
    // Abort leaves the import at the error, and the row added before must still be there.
    Mensajes::encolarRespuesta(Respuesta::vbAbort);
    importar();
    const Mensajes::Registro& m = Mensajes::registro().last();
    EXPECT_TRUE(m.titulo.contains(u"importar")) << m.titulo.toStdString();
    EXPECT_TRUE(m.texto.contains(u"Telefono")) << m.texto.toStdString();
    EXPECT_EQ(columna("Nombre"), QStringList{"Previo"});
}

TEST_F(Importar, UnaComillaSinCerrarImportaSoloLasFilasAnteriores) {
    // The quote before "c2" is not closed, so the rest of the file belongs to that field. Row B is
    // lost and so is C, although C is well formed; only A, read before the quote, arrives.
    fuente("RAZON;DOMICILIO;TIPO\r\nA;c1;COMUN\r\nB;\"c2;COMUN\r\nC;c3;COMUN\r\n", kConsulta);
    importar();
    EXPECT_EQ(columna("Nombre"), QStringList{"A"});
}

// The workbooks that made freexl read out of bounds, chosen in the source
// window opened from the map: the program goes on, says the file is damaged
// and keeps the map's list.
TEST_F(Importar, UnLibroDanadoMuestraElErrorYElMapaSigueConSuLista) {
    agregar(QStringLiteral("Previo"));
    for (const char* hallazgo : {"xls-lee-fuera-de-un-bloque", "xls-iconv-fuera-de-la-pila"}) {
        QFile f(rutaFuente(QStringLiteral("tests/fuzz/fallos/archivo/") + QString::fromLatin1(hallazgo)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString libro = ruta(QString::fromLatin1(hallazgo) + QStringLiteral(".xls"));
        // The workbook is the stored case from its second byte on.
        escribirBytes(libro, f.readAll().mid(1));
        Mensajes::limpiar();
        Mensajes::encolarModal([&](QWidget* w) {
            auto* v = qobject_cast<FrmArchivoMap*>(w);
            // The chosen file and both answers must be waiting before the click, which opens the
            // dialog and the boxes before it returns.
            Mensajes::encolarArchivo(libro);
            Mensajes::encolarRespuesta(Respuesta::vbOK);
            Mensajes::encolarRespuesta(Respuesta::vbOK);  // the preview connects again and fails again
            QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("CmdBuscar")), Qt::LeftButton);
            // Cancelling keeps the map from starting an import, so the list is checked after the
            // failed choice alone.
            v->CmdCancelar_Click();
            return 0;
        });
        QTest::mouseClick(mapa->findChild<QToolButton*>(QStringLiteral("CmdLeer")), Qt::LeftButton);
        QList<Mensajes::Registro> cajas;
        // The log also holds the entry of the source window, so only message boxes are picked out.
        // The first one belongs to the file choice and the next to the preview.
        for (const Mensajes::Registro& m : Mensajes::registro())
            if (m.tipo == u"MsgBox") cajas << m;
        ASSERT_FALSE(cajas.isEmpty()) << hallazgo;
        EXPECT_EQ(cajas.first().titulo, gSistema().NombrePrograma());
        EXPECT_TRUE(cajas.first().texto.contains(libro) && cajas.first().texto.contains(u"dañado")) << cajas.first().texto.toStdString();
        EXPECT_EQ(columna("Nombre"), QStringList{"Previo"});
        EXPECT_EQ(gCnnMapas().State(), 0);
    }
}

TEST_F(Importar, UnUsuarioImportaUnCsvDesdeElMapa) {
    QDir(carpeta.path()).mkpath(QStringLiteral("dir"));
    escribirBytes(ruta(QStringLiteral("dir/clientes.csv")),
                  texto1252::codificar(QStringLiteral("RAZON;DOMICILIO;LOCALIDAD;TIPO\r\nPérez;Mayor 12;Adrogué;COMPLETO\r\n"
                                                      "Ruiz;Sol 3;Lanús;COMUN\r\n")));
    mapa->noAsignaOrdinal = true;
    mapa->show();
    Mensajes::encolarModal([&](QWidget* w) {
        auto* v = qobject_cast<FrmArchivoMap*>(w);
        v->show();
        v->cmbTabla()->setEditText(QStringLiteral("clientes"));
        Mensajes::encolarArchivo(ruta(QStringLiteral("dir/clientes.csv")));
        QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("CmdBuscar")), Qt::LeftButton);
        // The names are in the order of the seven boxes, and "Seleccionar" leaves a box without a
        // column. They are looked up only after the file is chosen, since its column names cannot
        // be in the lists before it is read.
        const char* elegidas[] = {"RAZON", "DOMICILIO", "Seleccionar", "LOCALIDAD", "Seleccionar", "Seleccionar", "TIPO"};
        for (int k = 0; k < 7; ++k) v->CmbCampos(k)->setCurrentIndex(v->CmbCampos(k)->findText(QString::fromLatin1(elegidas[k])));
        // The query must be generated before accepting: Accept stores the query box, and an empty
        // box would leave the stored query as it was.
        QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("CmdGenerarSQL")), Qt::LeftButton);
        QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
        return 0;
    });
    QTest::mouseClick(mapa->findChild<QToolButton*>(QStringLiteral("CmdLeer")), Qt::LeftButton);
    EXPECT_EQ(columna("Nombre"), (QStringList{"Pérez", "Ruiz"}));
    EXPECT_EQ(columna("Localidad"), (QStringList{"Adrogué", "Lanús"}));
    EXPECT_EQ(columna("Marcador"), (QStringList{"T", "C"}));
    // The picture is saved only when ORV_CAPTURAS names a folder, so an ordinary run writes none.
    if (!qEnvironmentVariableIsEmpty("ORV_CAPTURAS"))
        mapa->grab().save(QDir(qEnvironmentVariable("ORV_CAPTURAS")).filePath(QStringLiteral("importar_mapa.png")));
}

}  // namespace
