#include "core/Ayuda.h"
#include "core/Configuracion.h"
#include "core/Globales.h"
#include "core/Inicio.h"
#include "core/InstanciaConsultas.h"
#include "platform/Ajustes.h"
#include "platform/Sistema.h"
#include "platform/Texto1252.h"
#include "platform/ui/Consultas.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/Programa.h"
#include "tests/core/BaseEsquema.h"
#include "tests/support/Anchos.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

namespace {
// Start-up from scratch: the main instance not connected, a menu task for ANA
// that runs this program, and the launch string the suite would write.
class Inicio : public PruebaConEsquema {
protected:
    void SetUp() override {
        PruebaConEsquema::SetUp();
        ejecutar("INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('T1', 'C:\\Suite\\" +
                 Sistema().NombrePrograma() + ".exe', 'Seguimiento de equipos')");
        ejecutar("INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('ANA', 'T1')");
        liberarAccesoDatos();
    }

    QString cadena(const QString& base) const {
        return " ; @server=sqlite; @dbname=" + base +
               "; @usuario=ANA; @Password=s3creta; @ParametroAdicional=0042; pino@ ; @UsuarioLogeado = ANA; "
               "@Caja=2;";
    }

    // The access log as "Id|Maquina|Usuario|Formulario|Tarea|NombreUsuario|EGRESO".
    QStringList accesos() {
        return filas("SELECT Id, Maquina, Usuario, Formulario, Tarea, NombreUsuario, EGRESO FROM Control_Acceso "
                     "ORDER BY Id");
    }

    static bool esSello(const QString& texto) {
        return QRegularExpression("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d$").match(texto).hasMatch();
    }
};
}  // namespace

TEST_F(Inicio, ArrancaDesdeLaCadenaVuelveAEntrarYTermina) {
    InicializarSistema(false, cadena(rutaBase()), "", 3);

    AccesoDatos& acceso = gAccesoDatos();
    ASSERT_TRUE(acceso.Conectado());
    EXPECT_EQ(acceso.NombreBase(), rutaBase());
    EXPECT_EQ(gParametroAdicional, "0042");
    EXPECT_EQ(gCaja, "2");
    EXPECT_EQ(gUsuarioLogeado, "ANA");
    EXPECT_EQ(gUnidadNegocio, "   1");  // the configuration was loaded
    EXPECT_EQ(gTimeOut, 90);
    EXPECT_EQ(acceso.Conex().CommandTimeout(), 90);
    EXPECT_EQ(acceso.Conex().IsolationLevel(), 256);
    EXPECT_EQ(acceso.Conex().DefaultDatabase(), rutaBase());
    // The statistics connection, with the settings' login; a missing TimeOut is stored as 0.
    EXPECT_TRUE(gAccesoEstadisticas().Conectado());
    EXPECT_EQ(gAccesoEstadisticas().NombreUsuario(), Ajustes::valor("UsuarioEstadisticas"));
    EXPECT_EQ(gAccesoEstadisticas().ClaveUsuario(), Ajustes::valor("ClaveEstadisticas"));
    EXPECT_EQ(filas("SELECT Grupo, Clave, Valor FROM TA_CONFIGURACION", gAccesoEstadisticas()),
              QStringList({"BaseDeDatos|TIMEOUT|0"}));
    // The lookup component and its definitions file.
    EXPECT_EQ(gConsultas().ArchivoConsultas(), ruta("consultas.qvx"));
    EXPECT_TRUE(gConsultas().OpcionConsultas());
    EXPECT_EQ(gConsultas().CadenaConexionConsultas(), acceso.CadenaConexion());
    EXPECT_EQ(QFileInfo(ruta("consultas.qvx")).size(), 13222);
    EXPECT_EQ(ArchivoAyuda(), ruta("htmlhelp/dadozovozivuz.chm"));

    const QString maquina = Sistema().NombrePC().trimmed().toUpper();
    const QString programa = Sistema().NombrePrograma().toUpper();
    QStringList filasAcceso = accesos();
    ASSERT_EQ(filasAcceso.size(), 1);
    EXPECT_EQ(filasAcceso[0], "1|" + maquina + "|ANA|" + programa + "|SEGUIMIENTO DE EQUIPOS|ANA|<null>");
    EXPECT_TRUE(esSello(filas("SELECT Ingreso FROM Control_Acceso").value(0)));
    EXPECT_EQ(gIdAcceso, 1);

    // Again while connected: another row, nothing read or reconnected.
    gTimeOut = 77;
    InicializarSistema(false, cadena("otra.db"), "", 3);
    EXPECT_EQ(&gAccesoDatos(), &acceso);
    EXPECT_EQ(acceso.NombreBase(), rutaBase());
    EXPECT_EQ(gTimeOut, 77);
    EXPECT_EQ(accesos().size(), 2);
    EXPECT_EQ(gIdAcceso, 2);

    FinalizarSistema();
    EXPECT_FALSE(gAccesoDatos().Conectado());
    EXPECT_TRUE(gAccesoEstadisticas().Conectado());
    conectarBase();
    filasAcceso = accesos();
    EXPECT_TRUE(filasAcceso[0].endsWith("|<null>"));
    const QString egreso = filas("SELECT EGRESO FROM Control_Acceso WHERE Id = 2").value(0);
    EXPECT_TRUE(esSello(egreso)) << egreso.toStdString();

    // After a release the next start-up reads the launch string again.
    liberarAccesoDatos();
    gParametroAdicional.clear();
    InicializarSistema(false, cadena(rutaBase()), "", 3);
    EXPECT_TRUE(gAccesoDatos().Conectado());
    EXPECT_EQ(gParametroAdicional, "0042");
    EXPECT_EQ(gIdAcceso, 3);
}

TEST_F(Inicio, UnaConexionQueNoSeAbreTerminaElProgramaDiciendoPorQue) {
    const auto escribir = [&](const QString& nombre, const QByteArray& contenido) {
        QFile f(ruta(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    };
    escribir("vacia.db", "");
    escribir("texto.db", QByteArray("Esto no es una base de datos.\r\n").repeated(200));
    const struct {
        const char* caso;
        QString cadena;
        QString dice;  // part of the first error's description, as shown
    } casos[] = {
        // The file is named after the password: the box shows neither.
        {"no existe", cadena(ruta("s3creta.db")), "no existe el archivo «" + ruta("****.db") + "»"},
        {"vacía", cadena(ruta("vacia.db")), "el archivo «" + ruta("vacia.db") + "» está vacío"},
        {"no es una base", cadena(ruta("texto.db")), "not a database"},
        {"servidor inalcanzable",
         " ; @server=127.0.0.1; @dbname=EMPRESA; @usuario=ANA; @Password=s3creta; @UsuarioLogeado = ANA;", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        liberarAccesoDatos();
        const qsizetype cajas = Mensajes::registro().size();
        Mensajes::encolarRespuesta(Respuesta::vbOK);
        testing::internal::CaptureStderr();
        EXPECT_THROW(InicializarSistema(false, c.cadena, "", 3), ProgramaTerminado);
        const QString error = QString::fromLocal8Bit(testing::internal::GetCapturedStderr().c_str());
        EXPECT_FALSE(gAccesoDatos().Conectado());

        ASSERT_EQ(Mensajes::registro().size(), cajas + 1);
        const Mensajes::Registro& caja = Mensajes::registro().last();
        EXPECT_EQ(caja.titulo, "Orvalis");
        EXPECT_EQ(caja.icono, Estilo::vbCritical);
        EXPECT_TRUE(caja.texto.contains(c.dice)) << caja.texto.toStdString();
        EXPECT_FALSE(caja.texto.trimmed().isEmpty());
        EXPECT_FALSE(caja.texto.contains("s3creta")) << caja.texto.toStdString();
        EXPECT_TRUE(error.contains(caja.texto)) << error.toStdString();
    }
    // An empty file is refused untouched, not made into a database.
    EXPECT_EQ(QFileInfo(ruta("vacia.db")).size(), 0);
    conectarBase();
    EXPECT_TRUE(accesos().isEmpty());
}

TEST_F(Inicio, SinServidorPideElIngresoConLaBaseIncorporadaPropuesta) {
    QString servidorPropuesto, basePropuesta;
    Mensajes::encolarModal([&](QWidget* w) {
        servidorPropuesto = w->findChild<QLineEdit*>("txtServidor")->text();
        basePropuesta = w->findChild<QLineEdit*>("txtBase")->text();
        w->findChild<QLineEdit*>("txtBase")->setText(rutaBase());
        EXPECT_EQ(w->findChild<QLineEdit*>("txtUsuario")->text(), "ANA");
        EXPECT_EQ(w->findChild<QLineEdit*>("txtClave")->echoMode(), QLineEdit::Password);
        w->show();
        ComprobarAnchos(w);
        return int(QDialog::Accepted);
    });
    InicializarSistema(false, " ; @usuario=ANA; @Caja=3;", "", 3);
    EXPECT_EQ(servidorPropuesto, "sqlite");
    EXPECT_EQ(basePropuesta, "demo.db");
    EXPECT_TRUE(gAccesoDatos().Conectado());
    EXPECT_EQ(accesos().size(), 1);

    liberarAccesoDatos();
    Mensajes::encolarModal([](QWidget*) { return int(QDialog::Rejected); });
    EXPECT_THROW(InicializarSistema(false, " ; @usuario=ANA;", "", 3), ProgramaTerminado);
}

TEST_F(Inicio, UnaClaveSinPuntoYComaNoDetieneElArranque) {
    gMenu = "ANTES";
    InicializarSistema(false, cadena(rutaBase()) + " @Menu=X", "", 3);
    EXPECT_EQ(gMenu, "ANTES");
    EXPECT_TRUE(gAccesoDatos().Conectado());
    EXPECT_EQ(accesos().size(), 1);
}

TEST_F(Inicio, SeccionDelIniYEstiloDeBarras) {
    qputenv("USERNAME", "ana");
    const QString seccion = Sistema().NombrePC().toUpper() + "|ANA";
    texto1252::escribirLineas(ruta("TQ512HZ.INI"), {"[" + seccion + "]", "FlatToolbars=2abc"});
    InicializarSistema(false, cadena(rutaBase()), "", 3);
    EXPECT_EQ(gSeccionIni, seccion.left(50));
    EXPECT_EQ(gEstiloBarra, 2);

    QFile::remove(ruta("TQ512HZ.INI"));
    const QString largo(60, 'x');
    qputenv("USERNAME", largo.toLatin1());
    InicializarSistema(false, QString(), "", 3);
    EXPECT_EQ(gSeccionIni, (Sistema().NombrePC().toUpper() + "|" + largo.toUpper()).left(50));
    EXPECT_EQ(gEstiloBarra, 1);
    qunsetenv("USERNAME");
}

TEST_F(Inicio, TiempoDeEsperaDeLaBaseDeEstadisticas) {
    const struct {
        const char* guardado;  // nullptr: no key
        int segundos;
        const char* queda;
    } casos[] = {
        {nullptr, 90, "0"}, {"120", 120, "120"}, {"abc", 90, "0"}, {"99999", 90, "99999"}, {"0", 90, "0"},
    };
    for (const auto& c : casos) {
        AccesoDatos& estadisticas = gAccesoEstadisticas();
        if (!estadisticas.Conectado()) {
            estadisticas.setNombreServidor("sqlite");
            estadisticas.setNombreBase(orvdb::rutaEstadisticas(rutaBase()));
            ASSERT_TRUE(estadisticas.Conectar());
        }
        ejecutar("DELETE FROM TA_CONFIGURACION", estadisticas);
        if (c.guardado)
            ejecutar(QString("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('BaseDeDatos', 'TIMEOUT', '%1')")
                         .arg(c.guardado),
                     estadisticas);
        conectarBase();
        ConectarEstadisticas();
        EXPECT_EQ(gTimeOut, c.segundos) << (c.guardado ? c.guardado : "sin clave");
        EXPECT_EQ(filas("SELECT Valor FROM TA_CONFIGURACION", gAccesoEstadisticas()), QStringList({c.queda}))
            << (c.guardado ? c.guardado : "sin clave");
    }
    // An unreachable statistics database leaves the default.
    QFile::remove(orvdb::rutaEstadisticas(rutaBase()));
    ConectarEstadisticas();
    EXPECT_FALSE(gAccesoEstadisticas().Conectado());
    EXPECT_EQ(gTimeOut, 90);
}

TEST_F(Inicio, F1AbreElArchivoDeAyuda) {
    QStringList abiertos;
    Sistema::fijarAbridor([&](const QString& r) {
        abiertos << r;
        return true;
    });
    QWidget ventana;
    FijarArchivoAyuda(ruta("ayuda.chm"));
    QTest::keyClick(&ventana, Qt::Key_F1);
    EXPECT_TRUE(abiertos.isEmpty());  // no file yet
    texto1252::escribir(ruta("ayuda.chm"), "ayuda");
    QTest::keyClick(&ventana, Qt::Key_F1);
    EXPECT_EQ(abiertos, QStringList({ruta("ayuda.chm")}));
}

TEST_F(Inicio, ElServidorSeTomaSinGrupoNiPuerto) {
    QString lanzamiento = cadena(rutaBase());
    lanzamiento.replace("@server=sqlite", "@SERVER=GRUPO/sqlite:1433");
    InicializarSistema(false, lanzamiento, "", 3);
    EXPECT_TRUE(gAccesoDatos().Conectado());
    EXPECT_EQ(gAccesoDatos().NombreServidor(), "sqlite");
}
