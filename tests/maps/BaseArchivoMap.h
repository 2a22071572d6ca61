#pragma once
// Fixture of the address source window's tests: a main database with the
// configuration store, address files made in the test's folder (a CSV folder,
// an .xls workbook, an Access file read through a stand-in for mdbtools) and
// the window made afresh for each test.

#include "core/Configuracion.h"
#include "core/Globales.h"
#include "maps/FrmArchivoMap.h"
#include "platform/Sistema.h"
#include "platform/Texto1252.h"
#include <QLineEdit>
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Mensajes.h"
#include "tests/core/BaseDePrueba.h"
#include "tests/support/ArchivosFuente.h"

#include <QComboBox>
#include <QDir>
#include <QStringList>
#include <memory>

class PruebaArchivoMap : public PruebaConBase {
public:
    void SetUp() override {
        PruebaConBase::SetUp();
        ASSERT_TRUE(gAccesoDatos().EjecutarComando(kCrearConfiguracion));
        fijarApiMdb([] {
            return std::make_unique<MdbFalsa>(QVector<TablaFalsa>{
                {QStringLiteral("MSysObjects"), {QStringLiteral("Id")}, {{1}}},
                {QStringLiteral("msysACEs"), {QStringLiteral("Id")}, {{1}}},
                {QStringLiteral("Clientes"), {QStringLiteral("RAZON"), QStringLiteral("DOMICILIO")},
                 {{QStringLiteral("Pérez"), QStringLiteral("Mayor 12")}}}});
        });
        liberarCnnMapas();
        ventana = std::make_unique<FrmArchivoMap>();
    }

    void TearDown() override {
        ventana.reset();
        liberarCnnMapas();
        fijarApiMdb({});
        PruebaConBase::TearDown();
    }

    // A folder "dir" with clientes.csv (three records) and Clientes.Mayo.csv.
    QString csv(const QByteArray& contenido = "RAZON;DOMICILIO;LOCALIDAD;TIPO\r\nPérez;Mayor 12;Adrogué;COMPLETO\r\n"
                                              "Ruiz;Sol 3;;COMUN\r\nGil;Paz 9;Lanús;INICIAL\r\n") {
        QDir(carpeta.path()).mkpath(QStringLiteral("dir"));
        escribirBytes(ruta(QStringLiteral("dir/clientes.csv")), texto1252::codificar(QString::fromUtf8(contenido)));
        escribirBytes(ruta(QStringLiteral("dir/Clientes.Mayo.csv")), "A;B\r\n1;2\r\n");
        return ruta(QStringLiteral("dir/Clientes.Mayo.csv"));
    }

    QString xls() {
        escribirLibroXls(ruta(QStringLiteral("libro.xls")), R"({
            "Hoja1": [["RAZON", "DOMICILIO", "PAIS", "TIPO"], ["Pérez", "Mayor 12", "Argentina", "COMUN"]],
            "Otra": [["A"], [1]]})");
        return ruta(QStringLiteral("libro.xls"));
    }

    QString mdb() {
        escribirBytes(ruta(QStringLiteral("base.mdb")), "falsa");
        return ruta(QStringLiteral("base.mdb"));
    }

    // The file choice as the user makes it, the dialog answered with `archivo`.
    void elegir(const QString& archivo) {
        Mensajes::encolarArchivo(archivo);
        ventana->CmdBuscar_Click();
    }

    QString texto(int i) const { return ventana->txtfields(i)->text(); }

    QStringList tablas() const {
        QStringList r;
        for (int i = 0; i < ventana->cmbTabla()->count(); ++i) r << ventana->cmbTabla()->itemText(i);
        return r;
    }

    // Every message box shown: "title|text".
    static QStringList cajas() {
        QStringList r;
        for (const Mensajes::Registro& m : Mensajes::registro())
            if (m.tipo == u"MsgBox") r << m.titulo + u'|' + m.texto;
        return r;
    }

    // The stored row of a setting: "Valor|ValorAux|Grupo"; "" when none.
    static QString guardado(const QString& clave) {
        Recordset rs;
        gAccesoDatos().AbrirConsulta(
            QStringLiteral("SELECT Valor, ValorAux, Grupo FROM TA_CONFIGURACION WHERE Clave = '%1'").arg(clave.toUpper()), rs);
        if (rs.EOF()) return QString();
        return rs.valor(0).toString() + u'|' + rs.valor(1).toString() + u'|' + rs.valor(2).toString();
    }

    static long filasGuardadas() {
        Recordset rs;
        gAccesoDatos().AbrirConsulta(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION"), rs);
        return rs.valor(0).toLongLong();
    }

    // With ORV_CAPTURAS set, a picture of the window there, to be looked at.
    static void capturar(QWidget* w, const QString& nombre) {
        if (!qEnvironmentVariableIsEmpty("ORV_CAPTURAS"))
            w->grab().save(QDir(qEnvironmentVariable("ORV_CAPTURAS")).filePath(nombre + QStringLiteral(".png")));
    }

    std::unique_ptr<FrmArchivoMap> ventana;
};
