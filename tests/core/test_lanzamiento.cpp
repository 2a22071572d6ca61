#include "core/Lanzamiento.h"

#include <gtest/gtest.h>

namespace {
struct CasoLectura {
    const char* nombre;
    QString cadena;
    ParametrosLanzamiento esperado;
    bool completa;
};

ParametrosLanzamiento valores(QString adicional, QString menu, QString servidor, QString base, QString usuario,
                              QString clave, QString logeado, QString caja) {
    return {adicional, menu, servidor, base, usuario, clave, logeado, caja};
}
}  // namespace

TEST(LecturaLanzamiento, CadenasDeLaSuiteYSusRarezas) {
    const CasoLectura casos[] = {
        {"la cadena que escribe el lanzador",
         " ; @server=SRV01; @dbname=EMPRESA; @usuario=ANA; @UsuarioLogeado = ANA; @Caja=2;",
         valores("", "", "SRV01", "EMPRESA", "ANA", "", "ANA", "2"), true},
        {"claves en cualquier caja de letras",
         "@SERVER=SRV01; @DBNAME=EMP; @USUARIO=ana; @PASSWORD=x y; @caja=7;",
         valores("", "", "SRV01", "EMP", "ana", "x y", "", "7"), true},
        {"sin @Caja la caja es 1", "@server=S; @usuario=U;", valores("", "", "S", "", "U", "", "", "1"), true},
        {"@Caja vacía queda vacía", "@server=S; @usuario=U; @Caja=;", valores("", "", "S", "", "U", "", "", ""), true},
        {"cada = se quita y se recortan blancos", "@DbName==EMP=RESA ;", valores("", "", "", "EMPRESA", "", "", "", "1"),
         true},
        {"@Usuario encuentra el comienzo de @UsuarioLogeado", "@UsuarioLogeado = ANA;",
         valores("", "", "", "", "Logeado  ANA", "", "ANA", "1"), true},
        {"@ParametroAdicional al final sin ;", "@server=S; @ParametroAdicional=0001000012345A",
         valores("0001000012345A", "", "S", "", "", "", "", "1"), true},
        {"@ParametroAdicional largo al final: 19 caracteres con su =",
         "@server=S; @ParametroAdicional=0001000012345678901234",
         valores("000100001234567890", "", "S", "", "", "", "", "1"), true},
        {"la primera aparición gana",
         "@ParametroAdicional=0042 ; @server=S; @ParametroAdicional=; @usuario=U;",
         valores("0042", "", "S", "", "U", "", "", "1"), true},
        {"un ; dentro de un valor lo corta", "@usuario=U; @Password=ab;cd;", valores("", "", "", "", "U", "ab", "", "1"),
         true},
        {"los blancos que no son espacios se conservan", "@Menu=\tM\t;", valores("", "\tM\t", "", "", "", "", "", "1"),
         true},
    };
    for (const CasoLectura& c : casos) {
        ParametrosLanzamiento p;
        EXPECT_EQ(LeerParametrosLanzamiento(c.cadena, p), c.completa) << c.nombre;
        EXPECT_EQ(p.parametroAdicional, c.esperado.parametroAdicional) << c.nombre;
        EXPECT_EQ(p.menu, c.esperado.menu) << c.nombre;
        EXPECT_EQ(p.servidor, c.esperado.servidor) << c.nombre;
        EXPECT_EQ(p.base, c.esperado.base) << c.nombre;
        EXPECT_EQ(p.usuario, c.esperado.usuario) << c.nombre;
        EXPECT_EQ(p.clave, c.esperado.clave) << c.nombre;
        EXPECT_EQ(p.usuarioLogeado, c.esperado.usuarioLogeado) << c.nombre;
        EXPECT_EQ(p.caja, c.esperado.caja) << c.nombre;
    }
}

TEST(LecturaLanzamiento, UnaClaveSinPuntoYComaConservaSuValorAnterior) {
    // The failed key keeps what its variable held ("=" removed, trimmed); the
    // keys after it are read as usual.
    ParametrosLanzamiento p;
    p.menu = " =VIEJO= ";
    p.caja = "9";
    p.usuarioLogeado = "PREVIO";
    EXPECT_FALSE(LeerParametrosLanzamiento("@server=S; @usuario=U; @Menu=X", p));
    EXPECT_EQ(p.menu, "VIEJO");
    EXPECT_EQ(p.servidor, "S");
    EXPECT_EQ(p.usuario, "U");
    EXPECT_EQ(p.usuarioLogeado, "");
    EXPECT_EQ(p.caja, "1");

    // On a first run the variables are empty: "@Caja" at the end leaves "" and not "1".
    ParametrosLanzamiento nuevo;
    EXPECT_FALSE(LeerParametrosLanzamiento("@server=S; @Caja=3", nuevo));
    EXPECT_EQ(nuevo.caja, "");
    EXPECT_EQ(nuevo.servidor, "S");
}

TEST(LecturaLanzamiento, ExtraerServidor) {
    const std::pair<QString, QString> casos[] = {
        {"SRV01", "SRV01"}, {"GRUPO/SRV01", "SRV01"}, {"SRV01:1433", "SRV01"}, {"A/B:C", "B"},
        {"GRUPO/SRV01:1433", "SRV01"}, {"", ""}, {"a/b/c", "b/c"}, {"sqlite", "sqlite"},
    };
    for (const auto& [entrada, salida] : casos) EXPECT_EQ(ExtraerServidor(entrada), salida) << entrada.toStdString();
}

TEST(EscrituraLanzamiento, LaCadenaExactaYSuLecturaDeVuelta) {
    DatosLanzamiento d{"SRV01", "EMPRESA", "ANA", "s3cr=t", "0042", "pino@", "ANA", "2"};
    const QString cadena = ArmarCadenaLanzamiento(d);
    EXPECT_EQ(cadena, " ; @server=SRV01; @dbname=EMPRESA; @usuario=ANA; @Password=s3cr=t; "
                      "@ParametroAdicional=0042; pino@ ; @UsuarioLogeado = ANA; @Caja=2;");
    ParametrosLanzamiento p;
    ASSERT_TRUE(LeerParametrosLanzamiento(cadena, p));
    EXPECT_EQ(p.servidor, "SRV01");
    EXPECT_EQ(p.base, "EMPRESA");
    EXPECT_EQ(p.usuario, "ANA");
    EXPECT_EQ(p.clave, "s3crt");  // an "=" does not survive the trip
    EXPECT_EQ(p.parametroAdicional, "0042");
    EXPECT_EQ(p.usuarioLogeado, "ANA");
    EXPECT_EQ(p.caja, "2");
}
