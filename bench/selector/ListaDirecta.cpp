/*
 * Turns a page statement into a filled map list and gives a way to compare the outcome. The star
 * of the statement is swapped for a fixed column list, and the rows are then read into memory,
 * sorted, numbered and only then made into list items. The column text and the enum of positions
 * tie the two steps together, so a statement to be read here has to pass through columnas first.
 */
#include "bench/selector/ListaDirecta.h"

#include "maps/FilaVista.h"
#include "maps/FrmMapa.h"
#include "maps/VistaLista.h"

#include <algorithm>
#include <sqlite3.h>
#include <vector>

namespace lista_directa {

namespace {

const char* const kColumnas =
    "RazonSocial, Calle, Numero, CodPostal, Localidad, Provincia, Pais, Contacto, Telefono, Observaciones, Zona, "
    "Codigo, Sucursal";
// Positions in kColumnas, in the same order: a name added or moved in only one of the two puts
// texts under the wrong list column with no error.
enum { kRazonSocial, kCalle, kNumero, kCodPostal, kLocalidad, kProvincia, kPais, kContacto, kTelefono,
       kObservaciones, kZona, kCodigo, kSucursal };

// A NULL column comes back as a null pointer and gives an empty string.
QString texto(sqlite3_stmt* st, int i) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(st, i)) : QString();
}

}  // namespace

QByteArray columnas(const QByteArray& pagina) {
    QByteArray r = pagina;
    // Replaces the first eight characters unchecked, so the statement must begin exactly with
    // "SELECT *".
    return r.replace(0, int(qstrlen("SELECT *")), QByteArray("SELECT ") + kColumnas);
}

long llenar(sqlite3* db, const QByteArray& sentencia, VistaLista& lista) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sentencia.constData(), int(sentencia.size()), &st, nullptr) != SQLITE_OK) return -1;
    struct Fila {
        QString clave;
        QStringList textos;
    };
    std::vector<Fila> filas;
    filas.reserve(4096);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const auto campo = [&](int i) { return texto(st, i).trimmed(); };
        QStringList t(FrmMapa::kColumnas);
        t[FrmMapa::colNombre] = texto(st, kRazonSocial);
        t[FrmMapa::colDireccion] = campo(kCalle) + QLatin1Char(' ') + campo(kNumero);
        t[FrmMapa::colCPostal] = campo(kCodPostal);
        t[FrmMapa::colLocalidad] = campo(kLocalidad);
        t[FrmMapa::colProvincia] = campo(kProvincia);
        t[FrmMapa::colPais] = campo(kPais);
        t[FrmMapa::colContacto] = campo(kContacto);
        t[FrmMapa::colTelefono] = campo(kTelefono);
        t[FrmMapa::colObservaciones] = campo(kObservaciones);
        t[FrmMapa::colZona] = campo(kZona);
        t[FrmMapa::colCodigo] = campo(kCodigo);
        t[FrmMapa::colSucursal] = campo(kSucursal);
        // The key follows reading order, not the sorted place: the third row read stays A3 even if
        // sorting puts it first, with number 1.
        filas.push_back({QStringLiteral("A") + QString::number(filas.size() + 1), std::move(t)});
    }
    sqlite3_finalize(st);
    const int orden = lista.ColumnaOrden();
    std::stable_sort(filas.begin(), filas.end(),
                     [&](const Fila& a, const Fila& b) { return TextoAntes(a.textos.at(orden), b.textos.at(orden)); });
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(filas.size()));
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const QString numero = QString::number(i + 1);
        // Row 7 gets "   7" here and plain "7" as its marker; from 10000 on the number is kept
        // whole, without padding.
        filas[i].textos[FrmMapa::colOrden] = numero.rightJustified(4, QLatin1Char(' '));
        filas[i].textos[FrmMapa::colMarcador] = numero;
        auto* fila = new FilaVista;
        fila->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        fila->Iniciar(filas[i].clave, filas[i].textos);
        items.append(fila);
    }
    // From here the list owns the items.
    lista.addTopLevelItems(items);
    return long(filas.size());
}

QStringList contenido(const VistaLista& lista) {
    QStringList r;
    for (int i = 0; i < lista.topLevelItemCount(); ++i) {
        const QTreeWidgetItem& fila = *lista.topLevelItem(i);
        QStringList partes{VistaLista::Clave(fila)};
        for (int c = 0; c < lista.columnCount(); ++c) partes << fila.text(c);
        r << partes.join(u'|');
    }
    return r;
}

}  // namespace lista_directa
