#pragma once
// Reads back a workbook written by the Excel export (through openpyxl, by
// tests/grid/leer_libro.py) and a fixture for the export tests: its own
// temporary folder, and the desktop's opener replaced by one that records
// the files it is asked to open.

#include "grid/ModExportarExcel.h"
#include "platform/Sistema.h"
#include "tests/support/Entorno.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

// What the tests read of a workbook.
class LibroLeido {
public:
    explicit LibroLeido(const QString& ruta) {
        QProcess lector;
        lector.start(QStringLiteral("/usr/bin/python3"), {rutaFuente(QStringLiteral("tests/grid/leer_libro.py")), ruta});
        lector.waitForFinished(60000);
        const QByteArray salida = lector.readAllStandardOutput();
        error_ = QString::fromUtf8(lector.readAllStandardError());
        datos_ = QJsonDocument::fromJson(salida).object();
    }

    bool leido() const { return !datos_.isEmpty(); }
    QString error() const { return error_; }

    QStringList hojas() const { return datos_.value("hojas").toVariant().toStringList(); }
    QString orientacion() const { return datos_.value("orientacion").toString(); }
    int filas() const { return datos_.value("filas").toInt(); }

    bool hay(const QString& celda) const { return celdas().contains(celda); }
    QJsonValue valor(const QString& celda) const { return dato(celda, "valor"); }
    QString texto(const QString& celda) const { return valor(celda).toString(); }
    double numero(const QString& celda) const { return valor(celda).toDouble(); }
    QString tipo(const QString& celda) const { return dato(celda, "tipo").toString(); }  // s n d f
    QString formato(const QString& celda) const { return dato(celda, "formato").toString(); }
    QString relleno(const QString& celda) const { return dato(celda, "relleno").toString(); }  // "FF0000FF"
    QString colorFuente(const QString& celda) const { return dato(celda, "colorFuente").toString(); }
    bool negrita(const QString& celda) const { return dato(celda, "negrita").toBool(); }
    double tamano(const QString& celda) const { return dato(celda, "tamano").toDouble(); }
    QString borde(const QString& celda) const { return dato(celda, "borde").toString(); }
    QJsonValue resultado(const QString& celda) const { return dato(celda, "resultado"); }

    // Column width as set (the file keeps it with Excel's padding of 5/7 of a
    // character); -1 when the column keeps the default width.
    double ancho(const QString& letra) const {
        const QJsonObject c = columna(letra);
        return c.isEmpty() ? -1 : c.value("ancho").toDouble() - 5.0 / 7.0;
    }
    bool oculta(const QString& letra) const { return columna(letra).value("oculta").toBool(); }
    QString formatoColumna(const QString& letra) const { return columna(letra).value("formato").toString(); }

private:
    QJsonObject celdas() const { return datos_.value("celdas").toObject(); }
    QJsonValue dato(const QString& celda, const char* clave) const {
        return celdas().value(celda).toObject().value(clave);
    }
    QJsonObject columna(const QString& letra) const {
        return datos_.value("columnas").toObject().value(letra).toObject();
    }

    QJsonObject datos_;
    QString error_;
};

class PruebaExportar : public PruebaConCarpeta {
protected:
    void SetUp() override {
        PruebaConCarpeta::SetUp();
        Sistema::fijarAbridor([this](const QString& ruta) {
            abiertos << ruta;
            return abrirFunciona;
        });
    }

    // The one workbook the export opened, read back.
    LibroLeido libroAbierto() {
        EXPECT_EQ(abiertos.size(), 1);
        return LibroLeido(abiertos.value(0));
    }

    QStringList abiertos;
    bool abrirFunciona = true;
};
