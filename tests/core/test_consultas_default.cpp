#include "core/ConsultasDefault.h"
#include "core/DefinirConsulta.h"
#include "core/InstanciaConsultas.h"
#include "platform/ui/Consultas.h"
#include "platform/ui/DialogoConsulta.h"
#include "platform/ui/Mensajes.h"
#include "platform/vb.h"
#include "tests/core/BaseDePrueba.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace {
// One record written out by hand: each field padded with blanks, then CR LF.
QByteArray registro(const char* titulo, const char* tabla, const char* campos) {
    return QByteArray(titulo).leftJustified(100, ' ') + QByteArray(tabla).leftJustified(100, ' ') +
           QByteArray(campos).leftJustified(500, ' ') + QByteArray(500, ' ') + "\r\n";
}

QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ArchivoConsultas : public PruebaConCarpeta {
protected:
    void SetUp() override {
        PruebaConCarpeta::SetUp();
        gConsultas().setArchivoConsultas(ruta("consultas.qvx"));
    }
};
}  // namespace

TEST_F(ArchivoConsultas, UnArchivoNuevoTieneLosOnceRegistrosExactos) {
    CrearConsultasDefault();
    const QByteArray esperado =
        registro("ARTICULOS", "V_MA_PRODUCTOS", "|DESCRIPCION|IDARTICULO|") +
        registro("CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|") +
        registro("PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|") +
        registro("CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|") +
        registro("VENDEDORES", "V_TA_VENDEDORES", "|NOMBRE|IDVENDEDOR|") +
        registro("TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|") +
        registro("MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|") +
        registro("CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|") +
        registro("TAREAS", "V_TA_Tareas", "|Descripcion|IdTarea|") +
        registro("UnidadNegocio", "V_TA_UnidadNegocio", "|Descripcion|Codigo|") +
        registro("DEPOSITO", "V_TA_DEPOSITO", "|Descripcion|IdDeposito|");
    const QByteArray escrito = leer(ruta("consultas.qvx"));
    EXPECT_EQ(escrito.size(), 13222);
    EXPECT_EQ(escrito, esperado);
}

TEST_F(ArchivoConsultas, UnArchivoQueYaExisteNoSeToca) {
    const QByteArray propio = registro("MIO", "MI_TABLA", "|A|B|");
    QFile f(ruta("consultas.qvx"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(propio);
    f.close();
    CrearConsultasDefault();
    EXPECT_EQ(leer(ruta("consultas.qvx")), propio);
}

TEST_F(ArchivoConsultas, UnaCarpetaQueNoExisteEsUnErrorYNoDejaNada) {
    gConsultas().setArchivoConsultas(ruta("no/existe/consultas.qvx"));
    try {
        CrearConsultasDefault();
        ADD_FAILURE() << "se esperaba un error";
    } catch (const vb::ErrorVB& e) {
        EXPECT_EQ(e.Number, 75);
    }
    EXPECT_FALSE(QFile::exists(ruta("no/existe/consultas.qvx")));
}

TEST(DefinirConsulta, ColumnasDeCadaTabla) {
    const struct {
        const char* tabla;
        const char* descripcion;
        const char* clave;
        const char* extra;
    } casos[] = {
        {"V_TA_RETENCIONES", "Descripcion", "IdRetencion", ""},
        {"v_ta_bancos", "DESCRIPCION", "IDbanco", ""},
        {"V_TA_Tecnicos", "NOMBRE", "IDTecnico", ""},
        {"V_TA_CATEGORIA", "DESCRIPCION", "IDCATEGORIA", ""},
        {"V_TA_CPRA_VTA", "DESCRIPCION", "IDCOND_CPRA_VTA", ""},
        {"V_TA_TipoArticulo", "DESCRIPCION", "IDTIPO", ""},
        {"P_TA_Grupos", "Descripcion", "IDGrupo", ""},
        {"P_TA_Areas", "Descripcion", "IDAreas", ""},
        {"P_MA_Empresas", "NombreEmpresa", "IDEmpresa", ""},
        {"P_TA_TITULOs", "Descripcion", "IDTITULO", ""},
        {"P_SINDICATOS", "Descripcion", "IdSindicato", ""},
        {"P_TA_Funciones", "DESCRIPCION", "IDFunciones", ""},
        {"TA_Rubros", "DESCRIPCION", "IDRubro", ""},
        {"TA_TipoArticulo", "DESCRIPCION", "IDTIPO", ""},
        {"P_MA_Clientes", "RAZON_SOCIAL", "IDCLIENTE", ""},
        {"TA_Cpte", "DESCRIPCION", "CODIGO", "DESCRIPCION"},
        {"MA_CHOFERES", "APELLIDO", "CODIGO", "NOMBRES"},
        {"MA_VEHICULOS", "PATENTE", "PATENTE", "MODELO"},
        {"V_MV_REPARTO", "IDCOMPLEMENTO", "IDREPARTO", "FECHA"},
        {"TA_USUARIOS", "NOMBRE", "NOMBRE", ""},
        {"TA_CPRA_VTA", "DESCRIPCION", "CODIGO", "DESCRIPCION"},
        {"MA_CONTACTOS", "Razon_Social", "Codigo", "Razon_Social"},
        {"MA_CLIENTES", "Razon_Social", "Codigo", "Codigo_sucursal"},
        {"MA_CUENTAS", "Descripcion", "Codigo", "Descripcion"},
        {"[MA_CAMIONES]", "nombre", "Codigo", "nombre"},
        {"MV_PROYECTOS", "ASUNTO", "ID", "ASUNTO"},
        {"V_TA_Cpte", "Descripcion", "CODIGO", ""},
    };
    for (const auto& c : casos) {
        QString d, k, e = "x";
        EXPECT_TRUE(ColumnasConsulta(c.tabla, d, k, e)) << c.tabla;
        EXPECT_EQ(d, c.descripcion) << c.tabla;
        EXPECT_EQ(k, c.clave) << c.tabla;
        EXPECT_EQ(e, c.extra) << c.tabla;
    }
    for (const char* ajena : {"V_MV_Cpte", "[MA_OTRA]", "MV_EJERCICIO", "OTRA"}) {
        QString d = "d", k = "k", e = "e";
        EXPECT_FALSE(ColumnasConsulta(ajena, d, k, e)) << ajena;
        EXPECT_EQ(d + k + e, "dke") << ajena;
    }
}

class DefinirConsultaVisible : public PruebaConBase {};

TEST_F(DefinirConsultaVisible, DevuelveLaClaveElegidaOVacioAlCancelar) {
    ejecutar("CREATE TABLE TA_USUARIOS (NOMBRE varchar(50) NOT NULL PRIMARY KEY, ESGRUPO bit NULL)");
    ejecutar("INSERT INTO TA_USUARIOS VALUES ('ANA', 0)");
    ejecutar("INSERT INTO TA_USUARIOS VALUES ('BETO', 0)");
    Mensajes::encolarModal([](QWidget* w) {
        auto* d = static_cast<DialogoConsulta*>(w);
        QTest::keyClicks(d->txtBuscar(), "bet");
        QTest::keyClick(d->txtBuscar(), Qt::Key_Return);
        return d->result();
    });
    QString descripcion, clave, extra;
    DefinirConsulta("TA_USUARIOS", descripcion, clave, extra, true, "");
    EXPECT_EQ(descripcion, "NOMBRE");
    EXPECT_EQ(clave, "BETO");
    EXPECT_EQ(gConsultas().CampoRetorno(), "NOMBRE");

    Mensajes::encolarModal([](QWidget* w) {
        auto* d = static_cast<DialogoConsulta*>(w);
        QTest::keyClick(d->txtBuscar(), Qt::Key_Escape);
        return d->result();
    });
    DefinirConsulta("TA_USUARIOS", descripcion, clave, extra, true, "");
    EXPECT_EQ(clave, "");
}
