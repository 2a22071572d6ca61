/*
 * Puts the equipment listed in a grid on the map. It first gathers the codes of all rows and reads
 * their records ahead, then goes through the rows again, each in its own step, and adds a marker
 * for those with a location. Leaving at a failed row ends the load and is handed back to the
 * caller; markers added before it are not taken back.
 */
#include "tracking/MapaEquipos.h"

#include "core/Globales.h"
#include "maps/FrmMapa.h"
#include "maps/LecturaAnticipada.h"
#include "platform/db/AccesoDatos.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/FlexGrid.h"
#include "tracking/AvisoProgreso.h"
#include "tracking/BusquedaMantenimiento.h"

// Case and outer blanks don't matter: " comun " gives "C". Any other text, the empty one included,
// gives "I".
QString MarcadorServicio(const QString& tipo) {
    const QString t = tipo.trimmed().toUpper();
    if (t == QLatin1String("COMPLETO")) return QStringLiteral("T");
    if (t == QLatin1String("COMUN")) return QStringLiteral("C");
    if (t == QLatin1String("1 SERVICIO")) return QStringLiteral("1");
    if (t == QLatin1String("2 SERVICIO")) return QStringLiteral("2");
    return QStringLiteral("I");
}

FinPaso AgregarEquiposAlMapa(const FlexGrid& grilla, FrmMapa& mapa, AvisoProgreso& aviso) {
    aviso.mostrar(QStringLiteral("Generando Mapa"), QString(), QString());
    mapa.noAsignaOrdinal = true;
    // Without the code's column the row numbers would be read as codes.
    const int columna = ColumnaPorEncabezado(grilla, QStringLiteral("NroEquipo"));
    if (columna == 0) return FinPaso::Hecho;
    const QString seleccion =
        QStringLiteral("SELECT Codigo, Descripcion, Ubicacion, TPROXMANTENIMIENTO1 FROM V_MA_MANTENIMIENTOS");
    // The listed equipment read in a few statements rather than one read per
    // row; quietly: a row the loop cannot read fails there, in its own step.
    LecturaAnticipada anticipada(seleccion, {QStringLiteral("CODIGO")});
    // Keys are adjusted to 25 exactly as in the row's step below; the two must stay alike for
    // Buscar to find what was read ahead.
    QVector<QStringList> claves;
    try {
        for (int fila = 1; fila < grilla.Rows(); ++fila) {
            const QString codigo = grilla.TextMatrix(fila, columna).trimmed();
            if (!codigo.isEmpty()) claves.append({gConversor().AjustarCodigo(codigo, 25)});
        }
    } catch (...) {
        // One failing code drops the whole list of keys; the rows then depend on their own query.
        claves.clear();
    }
    anticipada.Leer(claves);
    for (int fila = 1; fila < grilla.Rows(); ++fila) {
        const QString codigo = grilla.TextMatrix(fila, columna).trimmed();
        if (codigo.isEmpty()) continue;
        const FinPaso fin = aviso.paso(QString(), [&] {
            aviso.mostrarPronto(QStringLiteral("Generando Mapa"), codigo, QString());
            Recordset rs;
            const QString ajustado = gConversor().AjustarCodigo(codigo, 25);
            // Both ways use the same SELECT, so the fields read below are there whichever one
            // filled rs.
            if (!anticipada.Buscar({ajustado}, rs))
                gAccesoDatos().AbrirConsulta(seleccion + QStringLiteral(" WHERE CODIGO = ?"), {ajustado}, rs);
            if (rs.EOF()) return;
            const auto valor = [&](const char* campo) { return gConversor().SinNulo(rs.valor(campo)).trimmed(); };
            const QString ubicacion = valor("Ubicacion");
            // A row without a record or a location gets no marker, and the loop goes on with the
            // next.
            if (ubicacion.isEmpty()) return;
            const QString marcador = MarcadorServicio(valor("TPROXMANTENIMIENTO1"));
            // Gives, for example, "COD: 123 - Compresor (C)".
            const QString nombre = QStringLiteral("COD: ") + valor("Codigo") + QStringLiteral(" - ") +
                                   valor("Descripcion") + QStringLiteral(" (") + marcador + QStringLiteral(")");
            mapa.AgregaCuenta(QString(), QString(), marcador, ubicacion, nombre, QString(), QString(), QString(),
                              QString());
        });
        if (fin == FinPaso::Salir) return fin;
    }
    return FinPaso::Hecho;
}
