#include "core/Globales.h"
#include "core/Lanzador.h"
#include "platform/Ajustes.h"
#include "platform/Sistema.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/Mensajes.h"
#include "tests/core/BaseDePrueba.h"

#include <QDir>
#include <QFile>

namespace {
class Lanzador : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        gAccesoDatos().setClaveUsuario("cl4ve");
        gUsuarioLogeado = "ANA";
        gCaja = "2";
        for (const char* programa : {"v_ma_maquinas", "V_MV_COTIZA", "V_MV_ORDENES", "otra\\ruta"}) crear(programa);
        Sistema::fijarLanzador([this](const QString& programa, const QStringList& argumentos) {
            lanzados << programa;
            this->argumentos << argumentos;
            return pid;
        });
    }

    void crear(const QString& nombre) {
        QFile f(ruta(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    QString carpetaPrograma() const { return Conversor().ConBarra(QDir::toNativeSeparators(carpeta.path())); }

    // The launch string written for the parameter `a`.
    QString cadena(const QString& a) const {
        return " ; @server=sqlite; @dbname=" + ruta("principal.db") + "; @usuario=ANA; @Password=cl4ve; "
               "@ParametroAdicional=" + a + "; pino@ ; @UsuarioLogeado = ANA; @Caja=2;";
    }

    QStringList lanzados;
    QList<QStringList> argumentos;
    qint64 pid = 4321;
};
}  // namespace

TEST_F(Lanzador, ProgramaYCadenaDeCadaModulo) {
    const struct {
        QString modulo, parametro, programa, argumento, parametroFinal;
    } casos[] = {
        {"shell:v_ma_maquinas ", "", carpetaPrograma() + "v_ma_maquinas", cadena(""), ""},
        {"shell:v_ma_maquinas", "0000000000000000000012345", carpetaPrograma() + "v_ma_maquinas",
         cadena("0000000000000000000012345"), "0000000000000000000012345"},
        {"SHELL:V_MV_COTIZA", "@Opcion:FrmPresupuesto| @Equipo=7;@Tecnico=3", carpetaPrograma() + "V_MV_COTIZA",
         cadena("@Equipo=7;@Tecnico=3"), "@Equipo=7;@Tecnico=3"},
        {"shell:V_MV_COTIZA", "A B C", carpetaPrograma() + "V_MV_COTIZA", cadena("B C"), "B C"},
        {"shell:V_MV_COTIZA", " X", carpetaPrograma() + "V_MV_COTIZA", cadena("X"), "X"},
        {"shell:v_ma_maquinas @ParametroAdicional=0042", "", carpetaPrograma() + "v_ma_maquinas",
         "@ParametroAdicional=0042" + cadena(""), ""},
        {"V_MV_ORDENES", "", carpetaPrograma() + "V_MV_ORDENES", cadena(""), ""},
        {"abcdef" + ruta("otra\\ruta"), "", ruta("otra\\ruta"), cadena(""), ""},
    };
    for (const auto& c : casos) {
        lanzados.clear();
        argumentos.clear();
        QString parametro = c.parametro;
        qint32 id = 0;
        MenuExes(c.modulo, parametro, id);
        EXPECT_EQ(lanzados, QStringList({c.programa})) << c.modulo.toStdString();
        EXPECT_EQ(argumentos, QList<QStringList>({{c.argumento}})) << c.modulo.toStdString();
        EXPECT_EQ(parametro, c.parametroFinal) << c.modulo.toStdString();
        EXPECT_EQ(id, 4321);
    }
    EXPECT_TRUE(Mensajes::registro().isEmpty());
}

TEST_F(Lanzador, ElTokenEsUnAjuste) {
    Ajustes::fijar("TokenLanzamiento", "otro@");
    QString parametro;
    qint32 id = 0;
    MenuExes("shell:v_ma_maquinas", parametro, id);
    Ajustes::fijar("TokenLanzamiento", Ajustes::defecto("TokenLanzamiento"));
    ASSERT_EQ(argumentos.size(), 1);
    EXPECT_TRUE(argumentos[0][0].contains("@ParametroAdicional=; otro@ ; @UsuarioLogeado")) << argumentos[0][0].toStdString();
}

TEST_F(Lanzador, SinProcesoAvisaQueLaOpcionNoEstaImplementada) {
    pid = 0;
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    QString parametro;
    qint32 id = 0;
    MenuExes("shell:v_ma_maquinas", parametro, id);
    ASSERT_EQ(Mensajes::registro().size(), 1);
    const auto& caja = Mensajes::registro()[0];
    EXPECT_EQ(caja.texto, "Opcion no Implementada!\rComuniquese con su proveedor de sistemas");
    EXPECT_EQ(caja.titulo, "Atención");
    EXPECT_EQ(caja.icono, Estilo::vbCritical);
    EXPECT_EQ(caja.botones, Estilo::vbOKOnly);
}

TEST_F(Lanzador, UnProgramaQueNoExistePasaPorElAvisoDeErrores) {
    QString parametro;
    qint32 id = 0;
    // Retry, then Ignore: the option is reported as not available.
    Mensajes::encolarRespuesta(Respuesta::vbRetry);
    Mensajes::encolarRespuesta(Respuesta::vbIgnore);
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    MenuExes("shell:NO_EXISTE", parametro, id);
    ASSERT_EQ(Mensajes::registro().size(), 3);
    EXPECT_TRUE(Mensajes::registro()[0].texto.startsWith("Ha ocurrido el Siguiente Error (53)"));
    EXPECT_TRUE(Mensajes::registro()[1].titulo.contains("MenuExes"));
    EXPECT_EQ(Mensajes::registro()[2].texto, "Opcion no Implementada!\rComuniquese con su proveedor de sistemas");
    EXPECT_TRUE(lanzados.isEmpty());

    // Abort ends without a word more.
    Mensajes::limpiar();
    Mensajes::encolarRespuesta(Respuesta::vbAbort);
    MenuExes("shell:NO_EXISTE", parametro, id);
    EXPECT_EQ(Mensajes::registro().size(), 1);
    EXPECT_TRUE(lanzados.isEmpty());
}
