// The parts of the SQL Server engine that need no driver: the connection
// string, hiding the password, and the ADO codes of ODBC types.

#include "platform/db/CadenaOdbc.h"
#include "platform/db/TiposOdbc.h"

#include <sql.h>
#include <sqlext.h>
#include <gtest/gtest.h>

namespace {

// Runs tables of inputs and expected outputs through the pure functions of the ODBC path: one
// group builds and masks connection strings, the other turns an ODBC column description into a
// Columna. The first two tests depend on one quoting rule, since ocultarClave has to find the end
// of a password exactly as valorOdbc wrote it. The tests share no state, and the table loops print
// the input that failed.
TEST(CadenaOdbc, ValoresEntreLlavesSoloCuandoHacenFalta) {
    // A closing brace inside the value is doubled and an opening one is not, so x}y becomes {x}}y}
    // and {abre becomes {{abre}. The doubling keeps a value such as }};DRIVER={Otro} from ending
    // its own braces and adding an attribute.
    const std::pair<QString, QString> casos[] = {
        {"EMPRESA", "EMPRESA"},
        {"/datos/equipos.db", "/datos/equipos.db"},
        {"", ""},
        {"a;PWD=x", "{a;PWD=x}"},
        {"x}y", "{x}}y}"},
        {"}};DRIVER={Otro}", "{}}}};DRIVER={Otro}}}"},
        {"{abre", "{{abre}"},
        {" blanco", "{ blanco}"},
        {"p@ss!", "{p@ss!}"},
        {"SRV\\SQL2019,1433", "{SRV\\SQL2019,1433}"},
    };
    for (const auto& [valor, escrito] : casos) EXPECT_EQ(valorOdbc(valor), escrito) << valor.toStdString();

    // The driver name gets braces even when it is plain, the other values only on need.
    EXPECT_EQ(cadenaConexionOdbc({"FreeTDS", "SERVIDOR", "EMPRESA", "USUARIO", "CLAVE"}),
              "DRIVER={FreeTDS};SERVER=SERVIDOR;DATABASE=EMPRESA;UID=USUARIO;PWD=CLAVE;");
    EXPECT_EQ(cadenaConexionOdbc({"SQL Server", "srv", "db", "u", "a;b}"}),
              "DRIVER={SQL Server};SERVER=srv;DATABASE=db;UID=u;PWD={a;b}}};");
}

TEST(CadenaOdbc, LaClaveSeOcultaSoloDondeLaCadenaLaLleva) {
    const QString cadena = cadenaConexionOdbc({"FreeTDS", "srv", "db", "u", "cl}ave;1"});
    // The key matches in either case and with blanks around its equals sign. In {a;b}}c} the
    // doubled brace belongs to the password and the single one ends it; an unclosed brace hides
    // the text to its end.
    const std::pair<QString, QString> casos[] = {
        {"Fallo con " + cadena, "Fallo con DRIVER={FreeTDS};SERVER=srv;DATABASE=db;UID=u;PWD=****;"},
        // A one-letter password and one that is a common word: the same
        // characters elsewhere in the text are not the password.
        {"El objeto 'x' no existe. " + cadenaConexionOdbc({"FreeTDS", "srv", "db", "u", "x"}),
         "El objeto 'x' no existe. DRIVER={FreeTDS};SERVER=srv;DATABASE=db;UID=u;PWD=****;"},
        {"Invalid object name 'exist': does not exist; UID=exist;PWD=exist;",
         "Invalid object name 'exist': does not exist; UID=exist;PWD=****;"},
        {"@server=SRV;@Password=e;@dbname=exist", "@server=SRV;@Password=****;@dbname=exist"},
        {"pwd = {a;b}}c} ; password=z", "pwd =**** ; password=****"},
        {"Clave 'cl}ave;1' rechazada", "Clave 'cl}ave;1' rechazada"},
        {"Sin clave: Login failed", "Sin clave: Login failed"},
        {"PWD=", "PWD=****"},
        {"PWD={sin cierre", "PWD=****"},
    };
    for (const auto& [texto, oculto] : casos) EXPECT_EQ(ocultarClave(texto), oculto) << texto.toStdString();
}

TEST(TiposOdbc, CodigosAdoComoElMotorIncorporado) {
    struct Caso {
        int tipoSql;
        qulonglong tamano;
        const char* nombreTipo;
        int tipoAdo;
        int tamanoAdo;
    };
    // The type name can overrule the ODBC code: SQL_DECIMAL named money gives 6 with size 8, but
    // named decimal it gives 131 with the reported precision. Text and binary keep the reported
    // size; int reports 10 digits and gets its 4 bytes.
    const Caso casos[] = {
        {SQL_VARCHAR, 25, "varchar", 200, 25},       {SQL_WVARCHAR, 50, "nvarchar", 202, 50},
        {SQL_CHAR, 4, "char", 129, 4},               {SQL_WCHAR, 4, "nchar", 130, 4},
        {SQL_LONGVARCHAR, 2147483647, "text", 201, 2147483647},
        {SQL_WLONGVARCHAR, 1073741823, "ntext", 203, 1073741823},
        {SQL_INTEGER, 10, "int", 3, 4},              {SQL_SMALLINT, 5, "smallint", 2, 2},
        {SQL_TINYINT, 3, "tinyint", 17, 1},          {SQL_BIGINT, 19, "bigint", 20, 8},
        {SQL_BIT, 1, "bit", 11, 2},                  {SQL_DECIMAL, 10, "decimal", 131, 10},
        {SQL_NUMERIC, 18, "numeric", 131, 18},       {SQL_DECIMAL, 19, "money", 6, 8},
        {SQL_DECIMAL, 10, "smallmoney", 6, 8},       {SQL_FLOAT, 53, "float", 5, 8},
        {SQL_DOUBLE, 15, "double", 5, 8},            {SQL_REAL, 7, "real", 4, 4},
        {SQL_TYPE_TIMESTAMP, 23, "datetime", 135, 16}, {SQL_TYPE_DATE, 10, "date", 135, 16},
        {SQL_VARBINARY, 8000, "varbinary", 205, 8000}, {SQL_LONGVARBINARY, 2147483647, "image", 205, 2147483647},
        {SQL_BINARY, 16, "binary", 205, 16},         {SQL_GUID, 36, "uniqueidentifier", 202, 36},
    };
    for (const Caso& c : casos) {
        const Columna col = columnaOdbc(QStringLiteral("C"), c.tipoSql, c.tamano, QString::fromLatin1(c.nombreTipo));
        EXPECT_EQ(col.tipo, c.tipoAdo) << c.nombreTipo;
        EXPECT_EQ(col.tamano, c.tamanoAdo) << c.nombreTipo;
        EXPECT_EQ(col.nombre, "C");
    }
}

}  // namespace
