#pragma once
// Fixture of the core's tests: the test's folder as TEMP, the run values as a
// fresh run has them, and a temporary embedded database connected as the main
// instance (the statistics instance on its own file when asked).

#include "core/Globales.h"
#include "platform/db/AccesoDatos.h"
#include "tests/platform/db/BaseDePrueba.h"
#include "tests/support/Entorno.h"

#include <QStringList>

inline void reiniciarValoresDeCorrida() {
    gUsuarioLogeado.clear();
    gParametroAdicional.clear();
    gMenu.clear();
    gCaja.clear();
    gSeccionIni.clear();
    gEstiloBarra = 0;
    gTimeOut = 90;
    gTablaConfiguracion.clear();
    gCantidadDecimales.clear();
    gUtilizarFechaDia = false;
    gUnidadNegocio.clear();
    gIdAcceso = 0;
    gFechaElegida.clear();
}

// The configuration store as the suite declares it.
inline const char* kCrearConfiguracion =
    "CREATE TABLE TA_CONFIGURACION (Grupo varchar(50) NULL, Clave varchar(50) NOT NULL, "
    "Valor varchar(255) NULL, ValorAux text NULL, PoliticaNegocio bit NULL)";

class PruebaConBase : public PruebaConCarpeta {
protected:
    void SetUp() override {
        PruebaConCarpeta::SetUp();
        qputenv("TEMP", carpeta.path().toLocal8Bit());
        reiniciarValoresDeCorrida();
        liberarAccesoDatos();
        liberarAccesoEstadisticas();
        conectar(gAccesoDatos(), "principal.db");
    }

    void TearDown() override {
        liberarAccesoDatos();
        liberarAccesoEstadisticas();
        PruebaConCarpeta::TearDown();
    }

    // Connects the instance to a new empty database file of the test's folder.
    void conectar(AccesoDatos& acceso, const QString& archivo) {
        crearBase(ruta(archivo), "");
        acceso.setNombreServidor("sqlite");
        acceso.setNombreBase(ruta(archivo));
        acceso.setNombreUsuario("ANA");
        ASSERT_TRUE(acceso.Conectar(false, 3, QString(), true, true));
    }

    static void ejecutar(const QString& sql, AccesoDatos& acceso = gAccesoDatos()) {
        ASSERT_TRUE(acceso.EjecutarComando(sql))
            << sql.toStdString() << ": "
            << (acceso.Conex().Errors().Count() ? acceso.Conex().Errors().Item(0).Description.toStdString() : "");
    }

    // Every row of a query, each as its values in text joined by "|" (Null as
    // "<null>", a bit as 0 or 1).
    static QStringList filas(const QString& sql, AccesoDatos& acceso = gAccesoDatos()) {
        QStringList r;
        Recordset rs;
        acceso.AbrirConsulta(sql, rs);
        for (long n = 0; n < rs.RecordCount(); ++n, rs.MoveNext()) {
            QStringList valores;
            for (int i = 0; i < rs.FieldCount(); ++i) {
                const QVariant v = rs.valor(i);
                if (v.isNull()) valores << QStringLiteral("<null>");
                else if (v.typeId() == QMetaType::Bool) valores << QString::number(int(v.toBool()));
                else valores << v.toString();
            }
            r << valores.join('|');
        }
        return r;
    }
};
