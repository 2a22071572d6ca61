#pragma once
// Fixture of the tracking tests: the system's schema in the test's folder
// (which is also the program folder, so the maintenance log lands there),
// with helpers to plant equipment and read back what the calculation stored.

#include "platform/Texto1252.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/Conversor.h"
#include "tests/core/BaseEsquema.h"
#include "tracking/V_MA_MANT.h"

#include <QFile>

class PruebaMantenimiento : public PruebaConEsquema {
protected:
    // One equipment row; hours, dates and types are SQL literals as written
    // ("NULL" included), so a test can store texts the program never writes.
    void equipo(const QString& codigo, const QString& horas, const QString& ultima, const QString& tipo,
                const QString& matricula = QStringLiteral("'AB123'")) {
        ejecutar(QStringLiteral("INSERT INTO V_MA_MANTENIMIENTOS (CODIGO, Descripcion, matricula, modelo, serie, "
                                "HsDiario, FhUltimoMantenimiento, TUltMantenimiento, FhProximoMantenimiento, "
                                "TProxMantenimiento1) VALUES (%1, 'Compresor', %2, 'GA37', 'S-1', %3, %4, %5, "
                                "'01/01/2030', 'ANTERIOR')")
                     .arg(gAccesoDatos().ValorSQL(gConversor().AjustarCodigo(codigo, 25), QStringLiteral("'")), matricula,
                          horas, ultima, tipo));
    }

    // The next date and type stored for the equipment, "|"-joined as the
    // program reads them (a Null date as "<null>").
    QString proximo(const QString& codigo, const QString& tabla = QStringLiteral("V_MA_MANTENIMIENTOS")) {
        Recordset rs;
        gAccesoDatos().AbrirConsulta(
            QStringLiteral("SELECT FhProximoMantenimiento, TProxMantenimiento1 FROM %1 WHERE LTRIM(CODIGO)='%2'")
                .arg(tabla, codigo),
            rs);
        if (rs.EOF()) return QStringLiteral("<sin fila>");
        const QVariant fecha = rs.valor(0);
        return (fecha.isNull() ? QStringLiteral("<null>") : gConversor().SinNulo(fecha)) + '|' +
               gConversor().SinNulo(rs.valor(1));
    }

    QString rutaLog() const { return RutaLogMantenimiento(); }

    // The log's entries as lines (an entry holding a line end gives two).
    QStringList lineasLog() const {
        QStringList lineas;
        if (QFile::exists(rutaLog())) texto1252::leerLineas(rutaLog(), lineas);
        return lineas;
    }

    static void calcular(const QString& codigo, const QString& tipo) {
        CalcularProximoMantenimiento(codigo, tipo, true, QString(), QString(), QString());
    }
};
