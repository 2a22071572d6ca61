// The map window's import of an external address file: the address source
// window lets the user choose and map the file, then every record of the
// stored source query becomes one list row, its maintenance type the marker.

#include "core/Configuracion.h"
#include "core/Globales.h"
#include "core/MensajeError.h"
#include "maps/FrmArchivoMap.h"
#include "maps/FrmMapa.h"
#include "platform/Bombeo.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/Mensajes.h"

namespace {

// The marker letter of a maintenance type: trimmed, compared exactly.
QString marcadorDeMantenimiento(const QString& valor) {
    const QString v = valor.trimmed();
    if (v == u"COMPLETO") return QStringLiteral("T");
    if (v == u"COMUN") return QStringLiteral("C");
    if (v == u"1 SERVICIO") return QStringLiteral("1");
    if (v == u"2 SERVICIO") return QStringLiteral("2");
    return QStringLiteral("I");
}

// Columns are found by name in any case: the mapping query leaves out the
// alias of a column already named like it in another case.
const char* const kTextos[] = {"Nombre", "Direccion", "CodPostal", "Localidad", "Provincia", "Pais"};
constexpr int kUsoMarcador = 6;

// For each field, the index in kTextos of the text it fills, kUsoMarcador
// for the maintenance type, -1 for none.
QVector<int> usosDeLosCampos(const RecordsetFuente& rs) {
    QVector<int> usos;
    for (int i = 0; i < rs.FieldCount(); ++i) {
        const QString campo = rs.Fields(i).Name();
        int uso = -1;
        for (int k = 0; k < kUsoMarcador; ++k)
            if (campo.compare(QLatin1String(kTextos[k]), Qt::CaseInsensitive) == 0) uso = k;
        if (campo.compare(u"Mantenimiento", Qt::CaseInsensitive) == 0) uso = kUsoMarcador;
        usos.append(uso);
    }
    return usos;
}

}  // namespace

void FrmMapa::CmdLeer_Click() {
    auto* fuente = new FrmArchivoMap(this);
    Mensajes::MostrarModal(fuente);
    if (fuente->Aceptar()) importarFuente(*fuente);
    // Unloaded either way: the next import loads it afresh and reads the settings again.
    fuente->deleteLater();
}

void FrmMapa::importarFuente(FrmArchivoMap& fuente) {
    const QString rutina = QStringLiteral("importar");
    auto paso = [&](const std::function<void()>& accion) { return PasoVigilado(rutina, accion) != FinPaso::Salir; };
    if (!paso([&] { fuente.ConectarProveedor(true, false); })) return;
    if (gCnnMapas().State() != 1) return;
    QString sql;
    if (!paso([&] {
            QString aux;
            const QString valor = Cfg(QStringLiteral("Mapas_sql"), aux);
            sql = valor.trimmed().isEmpty() ? aux : valor;
        }))
        return;
    RecordsetFuente rs;
    if (!paso([&] { rs.Open(sql, gCnnMapas()); })) return;
    // What each field fills, by its name: worked out at the first record.
    QVector<int> usos;
    while (rs.State() == 1 && !rs.EOF()) {
        const bool seguir = paso([&] {
            platform::bombearSiToca();
            if (usos.size() != rs.FieldCount()) usos = usosDeLosCampos(rs);
            // Every field is read, first to last; a later field of a name wins.
            QString textos[kUsoMarcador];
            QString marcador;
            for (int i = 0; i < rs.FieldCount(); ++i) {
                const QString valor = gConversor().SinNulo(rs.Fields(i).Value());
                const int uso = usos.at(i);
                if (uso == kUsoMarcador) marcador = marcadorDeMantenimiento(valor);
                else if (uso >= 0) textos[uso] = valor;
            }
            AgregaCuenta(QString(), QString(), marcador, textos[1], textos[0], textos[2], textos[3], textos[4],
                         textos[5]);
        });
        if (!seguir || !paso([&] { rs.MoveNext(); })) return;
    }
    if (!paso([&] { rs.Close(); })) return;
    if (!noAsignaOrdinal) paso([&] { AsignarOrdinal(); });
}
