#include "grid/ModExportarExcel.h"

#include "core/FechaServidor.h"
#include "grid/ExportacionExcel.h"

namespace ModExportarExcel {

std::unique_ptr<LibroExcel> AplicacionExcel;
QString TituloExcel;
QString SubtituloExcel;
long FilaEncabezado = 1;

using namespace detalle;

void IniciarExcel(qint16& CantidadHojas) {
    if (CantidadHojas == 0) CantidadHojas = 2;
    AplicacionExcel = std::make_unique<LibroExcel>(CantidadHojas);
}

void EncabezadoExcel(qint16 CantidadColumnas, const QStringList& Encabezados, const QVector<qint32>& Anchos) {
    if (!AplicacionExcel || !AplicacionExcel->valido()) return;
    LibroExcel& libro = *AplicacionExcel;
    const int n = CantidadColumnas - 1;
    long r = 1;

    EstiloCelda titulo;
    titulo.colorFuente = kRojo;
    titulo.tamano = 16;
    titulo.negrita = true;
    if (!TituloExcel.isEmpty()) {
        libro.escribirTexto(r, 2, TituloExcel, libro.estilo(titulo));
        libro.escribirTexto(r, n, FechaServidor().toString(QStringLiteral("dd/MM")), libro.estilo(titulo));
        ++r;
    }
    if (!SubtituloExcel.isEmpty()) {
        libro.escribirTexto(r, 1, SubtituloExcel, libro.estilo(titulo));
        ++r;
    }

    // Every exporter hands n + 1 entries, so the bordered range and the blue
    // one are the same n cells; an empty slot is drawn without a text.
    EstiloCelda cabecera;
    cabecera.bordes = true;
    cabecera.relleno = kAzul;
    cabecera.colorFuente = kBlanco;
    cabecera.negrita = true;
    lxw_format* formato = libro.estilo(cabecera);
    for (int i = 1; i <= n; ++i) libro.escribirTexto(r, i, Encabezados.value(i), formato);

    // A width the sheet cannot take (a memo field's huge size, the -1 of a grid
    // column of default width) leaves that column at the default width.
    for (int i = 1; i < int(Anchos.size()) - 1; ++i) libro.fijarAncho(i, Anchos.at(i) / 90.0);
    FilaEncabezado = r;
}

QString LetraColumnaExcel(qint16 Indice) {
    static const QStringList letras = QStringLiteral(
        "A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P,Q,R,S,T,U,V,W,X,Y,Z,AA,AB,AC,AD,AE,AF,AG,AH,AI,AJ,AK,AL,AM,AN,AO,"
        "AP,AQ,AR,AS,AT,AU,AV,AW,AX,AY,AZ").split(',');
    return Indice >= 0 && Indice < letras.size() ? letras.at(Indice) : QString();
}

}  // namespace ModExportarExcel
