// The connection to external address files, driven as the map windows drive
// it: connection strings as the windows build them, listings, values,
// the old drivers' SQL, ADO's open/closed errors, warnings and refusals.

#include "platform/Texto1252.h"
#include "platform/db/ApiMdb.h"
#include "platform/db/CadenaFuente.h"
#include "platform/db/ConexionFuente.h"
#include "platform/db/DialectoFuente.h"
#include "platform/vb.h"
#include "tests/support/ArchivosFuente.h"

#include <QCryptographicHash>
#include <QDir>
#include <chrono>
#include <functional>
#include <thread>
#include <unistd.h>

namespace {

// Makes a small source of each kind in the test's folder (text files, a workbook, dBase, SQLite
// and an Access file played by MdbFalsa) and opens it as ConexionFuente with the connection string
// its builder returns. Statements run through RecordsetFuente, and leer, listado and errores
// flatten records, table names and errors into text that the cases compare. Failures arrive in two
// ways: a source that cannot be read leaves the connection at State 0 with entries in Errors,
// while a refused statement or a call in the wrong state throws vb::ErrorVB. The builders write
// their files when called, so each has to run before its source is opened.
class Fuente : public PruebaConCarpeta {
public:
    void SetUp() override {
        PruebaConCarpeta::SetUp();
        // The factory is installed through a free function and outlives the fixture object, so
        // TearDown has to clear it. Each call makes a new MdbFalsa, so connections share no data.
        // Ruiz has no Codigo, which gives the null case.
        fijarApiMdb([] {
            return std::make_unique<MdbFalsa>(QVector<TablaFalsa>{
                {QStringLiteral("MSysObjects"), {QStringLiteral("Id")}, {{1}}},
                {QStringLiteral("Clientes"),
                 {QStringLiteral("Nombre"), QStringLiteral("Codigo"), QStringLiteral("calle"), QStringLiteral("numero")},
                 {{QStringLiteral("Pérez"), QStringLiteral("007"), QStringLiteral("Mayor"), QStringLiteral("12")},
                  {QStringLiteral("Ruiz"), QVariant(), QStringLiteral("Sol"), QStringLiteral("3")}}}});
        });
    }
    void TearDown() override {
        fijarApiMdb({});
        PruebaConCarpeta::TearDown();
    }

    // Writes two tables that differ in separator, encoding and line ends, so nothing about the
    // format can be taken from one file and applied to the other. Returns the connection string
    // for the folder, since here the folder is the database and each file a table.
    QString carpetaCsv() {
        QDir(carpeta.path()).mkpath(QStringLiteral("csv"));
        // Windows-1252 text with semicolons. The quoted fields hold a separator and doubled
        // quotes, which must come out as Pérez; Juan and Dijo "hola"; the first record ends in an
        // empty field, which is read as Null.
        escribirBytes(ruta(QStringLiteral("csv/clientes.csv")),
                      texto1252::codificar(QStringLiteral("Nombre;Codigo;calle;numero;Vacio\r\n"
                                                          "\"Pérez; Juan\";007;Mayor;12;\r\n"
                                                          "\"Dijo \"\"hola\"\"\";010;Sol;3;x\r\n")));
        // UTF-8 with its byte order mark, which must not end up in the name of the first column.
        // The comma inside "1,5" belongs to the value, the blank line is not a record, and the
        // second dot in the file name tests how the short table name is cut.
        escribirBytes(ruta(QStringLiteral("csv/Ventas.Mayo.txt")),
                      QByteArray("\xEF\xBB\xBFZona,Importe\nNorte,\"1,5\"\n\nSur,2\n"));
        // Neither .csv nor .txt, so the listing must leave it out.
        escribirBytes(ruta(QStringLiteral("csv/notas.doc")), "no es una tabla");
        return QStringLiteral("DRIVER={Microsoft Text Driver (*.txt; *.csv)};DBQ=") + ruta(QStringLiteral("csv")) + u'/' + u';';
    }

    // Mixta holds a number in one row and text in the next, so the value has to follow each cell
    // and not one type for the column. Numero mixes 12 and 3.5, and Hoja2 has a header and no
    // records.
    QString libroXls() {
        escribirLibroXls(ruta(QStringLiteral("libro.xls")), R"({
            "Clientes": [["Nombre", "Codigo", "Numero", "Fecha", "Mixta", "calle", "portal"],
                         ["Pérez", "007", 12, {"fecha": "2024-01-31"}, 5, "Mayor", 12],
                         ["Ruiz", null, 3.5, null, "abc", "Sol", 3]],
            "Hoja2": [["A"]]})");
        return QStringLiteral("Driver={Microsoft Excel Driver (*.xls)};DriverId=790;Dbq=") + ruta(QStringLiteral("libro.xls")) +
               QStringLiteral(";DefaultDir=") + carpeta.path() + u';';
    }

    // Columns are given as name, type, width and decimals. The final {1} marks the second record,
    // counted from 0, as deleted: Borrado is in the file but must never be read.
    QString carpetaDbf() {
        QDir(carpeta.path()).mkpath(QStringLiteral("dbf"));
        escribirDbf(ruta(QStringLiteral("dbf/clientes.dbf")),
                    {{"NOMBRE", 'C', 20, 0}, {"CODIGO", 'C', 5, 0}, {"NUMERO", 'N', 5, 0}, {"IMPORTE", 'N', 8, 2},
                     {"FECHA", 'D', 8, 0}, {"NOTAS", 'M', 10, 0}, {"CALLE", 'C', 10, 0}},
                    {{texto1252::codificar(QStringLiteral("Pérez")), "007", "12", "3.50", "20240131", QByteArray(), "Mayor"},
                     {"Borrado", "1", "1", "1", "20240101", QByteArray(), "X"},
                     {"Ruiz", QByteArray(), "3", QByteArray(), QByteArray(), QByteArray(), "Sol"}},
                    {1});
        return QStringLiteral("Provider=vfpoledb.1;Data Source=") + ruta(QStringLiteral("dbf")) + QStringLiteral("/;Collating Sequence=general");
    }

    // Includes a view, because the listing has to offer views along with tables.
    QString baseSqlite() {
        escribirSqlite(ruta(QStringLiteral("fuente.db")),
                       "CREATE TABLE clientes(Nombre TEXT, Codigo TEXT, calle TEXT, numero INTEGER);"
                       "INSERT INTO clientes VALUES('Pérez','007','Mayor',12),('Ruiz',NULL,'Sol',3);"
                       "CREATE VIEW vista AS SELECT Nombre FROM clientes;");
        return QStringLiteral("DRIVER=SQLite3 ODBC Driver;Database=") + ruta(QStringLiteral("fuente.db")) +
               QStringLiteral(";LongNames=0;Timeout=1000;NoTXN=0;SyncPragma=NORMAL;StepAPI=0;");
    }

    // The bytes written do not matter, as the tables come from MdbFalsa. The file still has to
    // exist: another test expects a missing .mdb to be refused.
    QString baseMdb() {
        escribirBytes(ruta(QStringLiteral("base.mdb")), "falsa");
        return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + ruta(QStringLiteral("base.mdb")) +
               QStringLiteral(";Jet OLEDB:Database Password=;");
    }

    // The header and every record, one a line; Null as "<nulo>".
    static QString leer(ConexionFuente& cn, const QString& sql) {
        RecordsetFuente rs;
        rs.Open(sql, cn);
        QStringList lineas, cab;
        for (int i = 0; i < rs.FieldCount(); ++i) cab << rs.Fields(i).Name();
        lineas << cab.join(u'|');
        for (; !rs.EOF(); rs.MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs.FieldCount(); ++i) {
                const QVariant v = rs.Fields(i).Value();
                // Null and empty text stay apart here: the empty memo of the dBase file prints as
                // nothing between two bars, a missing CODIGO as <nulo>.
                f << (v.isNull() ? QStringLiteral("<nulo>") : v.toString());
            }
            lineas << f.join(u'|');
        }
        rs.Close();
        return lineas.join(u'\n');
    }

    // A statement on a source and what it reads.
    struct CasoConsulta {
        const char* clase;
        // A pointer to a builder of the fixture; it is called on the running test, so the source
        // is made in that test's own folder.
        QString (Fuente::*hacer)();
        const char* sql;
        const char* esperado;
    };

    template <std::size_t N>
    void comprobar(const CasoConsulta (&casos)[N]) {
        for (const CasoConsulta& c : casos) {
            ConexionFuente cn;
            cn.Open((this->*c.hacer)());
            // A fatal assertion inside a helper leaves only the helper: the remaining cases are
            // skipped, but the test that called it goes on.
            ASSERT_EQ(cn.State(), 1) << c.clase << errores(cn).toStdString();
            EXPECT_EQ(leer(cn, QString::fromUtf8(c.sql)).toStdString(), c.esperado) << c.clase;
        }
    }

    // The schema comes back as a recordset with one row for each table, and the names are joined
    // in the order received, so the expected texts fix that order as well.
    static QString listado(ConexionFuente& cn) {
        RecordsetFuente rs = cn.OpenSchema(20);
        QStringList r;
        for (; !rs.EOF(); rs.MoveNext()) r << rs.Fields(QStringLiteral("TABLE_NAME")).Value().toString();
        rs.Close();
        return r.join(u'|');
    }

    // Number and description of each entry, one a line; used as the message when an Open that
    // should work does not.
    static QString errores(ConexionFuente& cn) {
        QStringList r;
        for (int i = 0; i < cn.Errors().Count(); ++i)
            r << QString::number(cn.Errors().Item(i).NativeError) + u' ' + cn.Errors().Item(i).Description;
        return r.join(u'\n');
    }

    // What each kind's source is made by.
    struct Clase {
        const char* nombre;
        QString (Fuente::*hacer)();
    };
};

TEST_F(Fuente, LasCadenasDeLasVentanasDicenElTipoYLaRuta) {
    struct Caso {
        const char* cadena;
        TipoFuente tipo;
        const char* ruta;
    } casos[] = {
        {"DRIVER={Microsoft Text Driver (*.txt; *.csv)};DBQ=/datos/;", TipoFuente::Texto, "/datos/"},
        {"DRIVER=SQLite3 ODBC Driver;Database=/d/a.db;LongNames=0;Timeout=1000;NoTXN=0;SyncPragma=NORMAL;StepAPI=0;",
         TipoFuente::Sqlite, "/d/a.db"},
        {"Driver={Microsoft Excel Driver (*.xls)};DriverId=790;Dbq=/d/l.xls;DefaultDir=/d;", TipoFuente::Excel, "/d/l.xls"},
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/d/l.xls;Extended Properties='Excel 8.0;HDR=Yes;IMEX=1;MaxScanRows=0';",
         TipoFuente::Excel, "/d/l.xls"},
        {"Provider=vfpoledb.1;Data Source=/d/;Collating Sequence=general", TipoFuente::Dbase, "/d/"},
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/d/b.mdb;Jet OLEDB:Database Password=;", TipoFuente::Access, "/d/b.mdb"},
        {"dbq=/x/;driver={microsoft text driver (*.txt; *.csv)}", TipoFuente::Texto, "/x/"},
        {"Provider=Microsoft.ACE.OLEDB.12.0;Data Source=/d/l.xlsx;", TipoFuente::Ninguno, ""},
        {"DRIVER={Microsoft Text Driver (*.txt; *.csv)};", TipoFuente::Ninguno, ""},
        {"", TipoFuente::Ninguno, ""},
    };
    for (const Caso& c : casos) {
        const CadenaFuente r = leerCadenaFuente(QString::fromUtf8(c.cadena));
        EXPECT_EQ(r.tipo, c.tipo) << c.cadena;
        // With Ninguno only the type is promised; ruta is not looked at.
        if (c.tipo != TipoFuente::Ninguno) {
            EXPECT_EQ(r.ruta.toStdString(), c.ruta) << c.cadena;
        }
    }
}

TEST_F(Fuente, ElDialectoSoloTocaLoQueElMotorLeeriaDistinto) {
    struct Caso {
        TipoFuente tipo;
        const char* entrada;
        const char* salida;
    } casos[] = {
        {TipoFuente::Excel, "select calle & ' ' & numero from [Hoja1$]", "select calle || ' ' || numero from [Hoja1$]"},
        {TipoFuente::Texto, "select '&' & [a&b] from t", "select '&' || [a&b] from t"},
        {TipoFuente::Sqlite, "select a & b from t", "select a & b from t"},
        {TipoFuente::Dbase, "select calle + \" \" + numero from t", "select calle || ' ' || numero from t"},
        {TipoFuente::Dbase, "select a + b, \"it's\" from [t]", "select a + b, 'it''s' from [t]"},
        {TipoFuente::Dbase, "select a + 'x' + 1 + 2 from t", "select a || 'x' || 1 + 2 from t"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(dialectoFuente(QString::fromUtf8(c.entrada), c.tipo).toStdString(), c.salida) << c.entrada;
}

TEST_F(Fuente, CadaTipoListaSusTablas) {
    const Clase clases[] = {{"csv", &Fuente::carpetaCsv}, {"xls", &Fuente::libroXls}, {"dbf", &Fuente::carpetaDbf},
                            {"db", &Fuente::baseSqlite}, {"mdb", &Fuente::baseMdb}};
    // Matched to clases by position. Each text file appears twice, with its extension and as the
    // name up to its first dot, so Ventas.Mayo.txt is also Ventas. Sheets carry a final $, and the
    // Access system table is listed like the others.
    const char* esperados[] = {"Ventas.Mayo.txt|Ventas|clientes.csv|clientes", "Clientes$|Hoja2$", "clientes",
                               "clientes|vista", "MSysObjects|Clientes"};
    for (int i = 0; i < 5; ++i) {
        ConexionFuente cn;
        cn.Open((this->*clases[i].hacer)());
        ASSERT_EQ(cn.State(), 1) << clases[i].nombre << errores(cn).toStdString();
        EXPECT_EQ(listado(cn).toStdString(), esperados[i]) << clases[i].nombre;
    }
}

TEST_F(Fuente, LosValoresLleganComoLosGuardaElArchivo) {
    // Codes keep their leading zeros, as 007 shows in each kind. Dates arrive as day-first text.
    // The dBase 3.50 loses its last zero because it is read as a number, while the text file's 1,5
    // stays as written.
    const CasoConsulta casos[] = {
        {"csv", &Fuente::carpetaCsv, "SELECT * FROM [clientes.csv]",
         "Nombre|Codigo|calle|numero|Vacio\nPérez; Juan|007|Mayor|12|<nulo>\nDijo \"hola\"|010|Sol|3|x"},
        {"csv sin extension", &Fuente::carpetaCsv, "select Importe from Ventas", "Importe\n1,5\n2"},
        {"xls", &Fuente::libroXls, "SELECT Nombre, Codigo, Numero, Fecha, Mixta FROM [Clientes$]",
         "Nombre|Codigo|Numero|Fecha|Mixta\nPérez|007|12|31/01/2024|5\nRuiz|<nulo>|3.5|<nulo>|abc"},
        {"dbf", &Fuente::carpetaDbf, "Select * from [clientes]",
         "NOMBRE|CODIGO|NUMERO|IMPORTE|FECHA|NOTAS|CALLE\nPérez|007|12|3.5|31/01/2024||Mayor\nRuiz|<nulo>|3|<nulo>|<nulo>||Sol"},
        {"db", &Fuente::baseSqlite, "SELECT * FROM [clientes]", "Nombre|Codigo|calle|numero\nPérez|007|Mayor|12\nRuiz|<nulo>|Sol|3"},
        {"mdb", &Fuente::baseMdb, "SELECT Nombre, Codigo FROM [Clientes]", "Nombre|Codigo\nPérez|007\nRuiz|<nulo>"},
    };
    comprobar(casos);
}

TEST_F(Fuente, LasSentenciasDeMapeoCorrenEnSuDialecto) {
    // Statements with the line breaks and the wrapping select of the mapping windows. In the dBase
    // case Ruiz has no CODIGO, so the whole joined address is Null, because || with a null operand
    // gives null. The workbook's numeric portal joins as 12, with no decimals.
    const CasoConsulta casos[] = {
        {"xls", &Fuente::libroXls,
         "select * from (\r\n Select [Nombre] as Nombre,\r[calle] & ' ' & [portal] as Direccion,\r[Codigo] as Mantenimiento "
         "from [Clientes$]\r\n) a   ",
         "Nombre|Direccion|Mantenimiento\nPérez|Mayor 12|007\nRuiz|Sol 3|<nulo>"},
        {"dbf", &Fuente::carpetaDbf,
         "select * from (\r\n Select NOMBRE as Nombre,\rcalle + \" \" + codigo as Direccion,\rNUMERO as Mantenimiento "
         "from clientes\r\n) a   ",
         "Nombre|Direccion|Mantenimiento\nPérez|Mayor 007|12\nRuiz|<nulo>|3"},
        {"csv", &Fuente::carpetaCsv, "select calle & ' ' & numero as Direccion from [clientes.csv]",
         "Direccion\nMayor 12\nSol 3"},
        {"mdb", &Fuente::baseMdb, "select * from (\r\n Select [calle] & ' ' & [numero] as Direccion from [Clientes]\r\n) a   ",
         "Direccion\nMayor 12\nSol 3"},
    };
    comprobar(casos);
}

// The sheets of a workbook are read in place, one active at a time: a
// statement that reads two of them by turns, reads again from the start, and a
// later statement on either sheet read the same values; the file itself is
// read at Open and not kept.
TEST_F(Fuente, LasHojasDeUnLibroSeLeenPorTurnosYDeNuevo) {
    escribirLibroXls(ruta(QStringLiteral("dos.xls")), R"({
        "Zonas": [["Id", "Zona"], [1, "Norte"], [2, "Sur"]],
        "Clientes": [["Nombre", "Zona"], ["Pérez", 2], ["Ruiz", 1], ["Gil", 2], ["Sanz", 3]]})");
    ConexionFuente cn;
    cn.Open(QStringLiteral("Driver={Microsoft Excel Driver (*.xls)};DriverId=790;Dbq=") + ruta(QStringLiteral("dos.xls")) + u';');
    ASSERT_EQ(cn.State(), 1) << errores(cn).toStdString();
    // Deleting the file right after Open proves that what follows comes from what the connection
    // already holds.
    ASSERT_TRUE(QFile::remove(ruta(QStringLiteral("dos.xls"))));
    // The inner select depends on the outer row, so the engine goes to Zonas for each row of
    // Clientes and the active sheet keeps changing. Sanz has zone 3, which does not exist, and
    // gets Null.
    const QString porTurnos = QStringLiteral(
        "select Nombre, (select z.Zona from [Zonas$] z where z.Id = c.Zona) as Zona from [Clientes$] c");
    const char* esperado = "Nombre|Zona\nPérez|Sur\nRuiz|Norte\nGil|Sur\nSanz|<nulo>";
    EXPECT_EQ(leer(cn, porTurnos).toStdString(), esperado);
    RecordsetFuente rs;
    rs.Open(porTurnos, cn);
    rs.MoveNext();
    // Goes back after the reading has begun, so both sheets start again; the first row is Pérez,
    // zone 2, which is Sur. Fields counts from 0.
    rs.MoveFirst();
    EXPECT_EQ(rs.Fields(1).Value().toString(), QStringLiteral("Sur"));
    rs.Close();
    EXPECT_EQ(leer(cn, QStringLiteral("select Zona from [Zonas$] where Id = 2")).toStdString(), "Zona\nSur");
    EXPECT_EQ(leer(cn, porTurnos).toStdString(), esperado);
}

TEST_F(Fuente, AbrirLoAbiertoOCerrarLoCerradoLevantaLosErroresDeAdo) {
    ConexionFuente cn;
    // Runs the call and gives the number of the error it throws, or 0 if it throws none, so a call
    // that goes through shows up as 0 in the comparison.
    auto numero = [](const std::function<void()>& f) -> long {
        try {
            f();
        } catch (const vb::ErrorVB& e) {
            return e.Number;
        }
        return 0;
    };
    EXPECT_EQ(numero([&] { cn.Close(); }), 3704);
    const QString cadena = carpetaCsv();
    cn.Open(cadena);
    // The refused second Open must leave the first one as it was, which the State check after it
    // confirms.
    EXPECT_EQ(numero([&] { cn.Open(cadena); }), 3705);
    EXPECT_EQ(cn.State(), 1);
    RecordsetFuente rs;
    rs.Open(QStringLiteral("select * from clientes"), cn);
    EXPECT_EQ(numero([&] { rs.Open(QStringLiteral("select 1"), cn); }), 3705);
    cn.Close();
    EXPECT_EQ(rs.State(), 0) << "closing the connection closes its recordsets";
    EXPECT_EQ(numero([&] { rs.Close(); }), 3704);
    EXPECT_EQ(numero([&] { cn.Close(); }), 3704);
    // By now the recordset is closed too, so the error is about the connection, 3709, and not
    // about an open recordset, 3705.
    EXPECT_EQ(numero([&] { rs.Open(QStringLiteral("select 1"), cn); }), 3709);
}

TEST_F(Fuente, UnaFilaCortaOLargaSeCompletaOSeCortaConUnAviso) {
    QDir(carpeta.path()).mkpath(QStringLiteral("t"));
    // Under a header of three columns come a record with two values, one with four and one with
    // three.
    escribirBytes(ruta(QStringLiteral("t/dir.csv")), "A,B,C\n1,2\n3,4,5,6\n7,8,9\n");
    ConexionFuente cn;
    cn.Open(QStringLiteral("DRIVER={Microsoft Text Driver (*.txt; *.csv)};DBQ=") + ruta(QStringLiteral("t")) + u';');
    ASSERT_EQ(cn.State(), 1);
    // One entry for the file, though two of its records have the wrong length. Its number is 0 and
    // the connection stays open, which is how a warning differs from an error.
    ASSERT_EQ(cn.Errors().Count(), 1);
    EXPECT_EQ(cn.Errors().Item(0).NativeError, 0);
    EXPECT_TRUE(cn.Errors().Item(0).Description.contains(u"dir.csv")) << errores(cn).toStdString();
    // The missing third value reads as Null and the extra 6 is dropped.
    EXPECT_EQ(leer(cn, QStringLiteral("select * from dir")).toStdString(), "A|B|C\n1|2|<nulo>\n3|4|5\n7|8|9");
}

// Another program truncating the file while the reader reads it: the rows
// read so far or an error, never a fault (a file mapped into memory that
// shrinks faults on its missing pages).
TEST_F(Fuente, UnCsvTruncadoMientrasSeLeeNoRompeNada) {
    QDir(carpeta.path()).mkpath(QStringLiteral("v"));
    const QString archivo = ruta(QStringLiteral("v/grande.csv"));
    QByteArray csv("Id,Nombre,Calle\n");
    // Makes about 5 MB, enough for the reading to be still under way when the cut comes.
    for (int i = 1; i <= 150000; ++i) csv += QByteArray::number(i) + ",Cliente " + QByteArray::number(i) + ",Calle Mayor 12\n";
    // Delays run from 0 to 7200 microseconds and lengths are 0, 4096 or 8192 bytes. 25 and 3 have
    // no common factor, so the 50 rounds try 50 different pairs of moment and length. The file is
    // written again in each round because the one before cut it.
    for (int vuelta = 0; vuelta < 50; ++vuelta) {
        escribirBytes(archivo, csv);
        // The lambda uses archivo and vuelta by reference, which holds because the thread is
        // joined before the round ends.
        std::thread cortar([&] {
            std::this_thread::sleep_for(std::chrono::microseconds(300 * (vuelta % 25)));
            ::truncate(QFile::encodeName(archivo).constData(), 4096 * (vuelta % 3));
        });
        // Stays at -1 when the connection does not open or the statement throws before the first
        // record; both are accepted outcomes.
        qint64 filas = -1;
        try {
            ConexionFuente cn;
            cn.Open(QStringLiteral("DRIVER={Microsoft Text Driver (*.txt; *.csv)};DBQ=") + ruta(QStringLiteral("v")) + u';');
            if (cn.State() == 1) {
                RecordsetFuente rs;
                rs.Open(QStringLiteral("SELECT * FROM grande"), cn);
                // Asking for a value in each record makes the reader deliver the field and not
                // just count lines.
                for (filas = 0; !rs.EOF(); rs.MoveNext(), ++filas) rs.Fields(1).Value();
            }
        } catch (const vb::ErrorVB&) {
        }
        // Outside the try, so it also runs after an error: destroying a thread that was not joined
        // would end the program.
        cortar.join();
        // Only the upper bound can be stated, as the number of records depends on when the cut
        // lands. The real proof is that the process is still running.
        EXPECT_LE(filas, 150000) << vuelta;
    }
}

TEST_F(Fuente, SoloCorreUnaConsultaQueLee) {
    // Two of them begin with a valid select and carry a second statement, so looking only at the
    // start of the text would let them through. Others change data, structure or settings, or
    // attach another database.
    const char* sentencias[] = {"DELETE FROM clientes", "ATTACH DATABASE 'otra.db' AS o",
                                "select 1; delete from clientes", "PRAGMA writable_schema=1",
                                "CREATE TABLE x(a)", "select * from clientes; select 2"};
    const QString cadenas[] = {baseSqlite(), carpetaCsv()};
    const QString archivos[] = {ruta(QStringLiteral("fuente.db")), ruta(QStringLiteral("csv/clientes.csv"))};
    for (int k = 0; k < 2; ++k) {
        QFile f(archivos[k]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The bytes before any statement, compared at the end with the file as it then stands;
        // this would show a change that the count of records misses.
        const QByteArray antes = f.readAll();
        f.close();
        ConexionFuente cn;
        cn.Open(cadenas[k]);
        for (const char* s : sentencias) {
            RecordsetFuente rs;
            long numero = 0;
            try {
                rs.Open(QString::fromUtf8(s), cn);
            } catch (const vb::ErrorVB& e) {
                numero = e.Number;
            }
            // A refusal has to throw and also leave the recordset closed, as if Open had not been
            // called.
            EXPECT_NE(numero, 0) << s;
            EXPECT_EQ(rs.State(), 0) << s;
        }
        // The same connection still answers after the refusals and finds both records.
        EXPECT_EQ(leer(cn, QStringLiteral("select count(*) as n from clientes")).toStdString(), "n\n2");
        cn.Close();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), antes) << archivos[k].toStdString();
    }
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("otra.db"))));
}

TEST_F(Fuente, LoQueNoSePuedeLeerDaUnNumeroYUnaDescripcionEnCastellano) {
    // Files that exist but hold no valid header. SQLite itself reads nothing when it opens a
    // database, so expecting roto.db to fail at Open requires the connection to look inside it at
    // that point.
    escribirBytes(ruta(QStringLiteral("roto.xls")), QByteArray(4096, 'x'));
    escribirBytes(ruta(QStringLiteral("roto.db")), QByteArray(4096, 'x'));
    // With no sql the Open has to fail; with one, the Open succeeds and the statement fails.
    // nombrado is the file, folder, table or column that the description must mention, so the user
    // can tell what to correct.
    struct Caso {
        QString cadena;
        const char* sql;  // nullptr: the open itself fails
        const char* nombrado;
    } casos[] = {
        {QStringLiteral("Driver={Microsoft Excel Driver (*.xls)};Dbq=") + ruta(QStringLiteral("falta.xls")) + u';', nullptr, "falta.xls"},
        {QStringLiteral("Driver={Microsoft Excel Driver (*.xls)};Dbq=") + ruta(QStringLiteral("roto.xls")) + u';', nullptr, "roto.xls"},
        {QStringLiteral("DRIVER=SQLite3 ODBC Driver;Database=") + ruta(QStringLiteral("roto.db")) + u';', nullptr, "roto.db"},
        {QStringLiteral("DRIVER=SQLite3 ODBC Driver;Database=") + ruta(QStringLiteral("falta.db")) + u';', nullptr, "falta.db"},
        {QStringLiteral("DRIVER={Microsoft Text Driver (*.txt; *.csv)};DBQ=") + ruta(QStringLiteral("nada")) + u';', nullptr, "nada"},
        {QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + ruta(QStringLiteral("falta.mdb")) + u';', nullptr, "falta.mdb"},
        {carpetaCsv(), "select * from [Inexistente]", "Inexistente"},
        {libroXls(), "select Telefono from [Clientes$]", "Telefono"},
        {carpetaDbf(), "select * from otra", "otra"},
    };
    for (const Caso& c : casos) {
        ConexionFuente cn;
        cn.Open(c.cadena);
        QString descripcion;
        long numero = 0;
        // A failed Open does not throw: the number and the text are taken from Errors.
        if (!c.sql) {
            EXPECT_EQ(cn.State(), 0) << c.nombrado;
            ASSERT_GT(cn.Errors().Count(), 0) << c.nombrado;
            numero = cn.Errors().Item(0).NativeError;
            descripcion = cn.Errors().Item(0).Description;
        } else {
            ASSERT_EQ(cn.State(), 1) << c.nombrado;
            RecordsetFuente rs;
            try {
                rs.Open(QString::fromUtf8(c.sql), cn);
            } catch (const vb::ErrorVB& e) {
                numero = e.Number;
                descripcion = e.Description;
            }
            ASSERT_GT(cn.Errors().Count(), 0) << c.nombrado;
            // The statement's error is both thrown and left in Errors, and the two must carry the
            // same number.
            EXPECT_EQ(cn.Errors().Item(0).NativeError, numero);
        }
        EXPECT_NE(numero, 0) << c.nombrado;
        EXPECT_TRUE(descripcion.contains(QString::fromUtf8(c.nombrado))) << descripcion.toStdString();
        EXPECT_TRUE(descripcion.contains(u"No se") || descripcion.contains(u"no es válido")) << descripcion.toStdString();
    }
}

TEST_F(Fuente, LeerLasPrimerasFilasNoRecorreElResto) {
    QDir(carpeta.path()).mkpath(QStringLiteral("g"));
    QByteArray csv("Id,Nombre\n");
    for (int i = 1; i <= 2000; ++i) csv += QByteArray::number(i) + ",n" + QByteArray::number(i) + '\n';
    escribirBytes(ruta(QStringLiteral("g/grande.csv")), csv);
    ConexionFuente cn;
    cn.Open(QStringLiteral("DRIVER={Microsoft Text Driver (*.txt; *.csv)};DBQ=") + ruta(QStringLiteral("g")) + u';');
    RecordsetFuente rs;
    rs.Open(QStringLiteral("select Id from grande"), cn);
    // With records present, Open already stands on the first one, so three moves lead to the
    // fourth, Id 4.
    EXPECT_FALSE(rs.BOF());
    for (int i = 0; i < 3; ++i) rs.MoveNext();
    // Field names are found whatever their case: the column is Id.
    EXPECT_EQ(rs.Fields(QStringLiteral("id")).Value().toString(), QStringLiteral("4"));
    // Goes back although only the first few of the 2000 records have been visited.
    rs.MoveFirst();
    EXPECT_EQ(rs.Fields(0).Value().toString(), QStringLiteral("1"));
    RecordsetFuente vacio;
    vacio.Open(QStringLiteral("select Id from grande where Id = 'x'"), cn);
    // With no records BOF and EOF are both true, which is how ADO code recognises an empty result.
    EXPECT_TRUE(vacio.BOF());
    EXPECT_TRUE(vacio.EOF());
}

}  // namespace
