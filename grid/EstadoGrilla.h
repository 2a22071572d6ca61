#pragma once
// The one set of state a grid control keeps: its properties and the fields
// that field discovery, loading, paging, ordering and search share.

#include "grid/TablaAlias.h"

#include <QString>
#include <QStringList>

struct EstadoGrilla {
    // Properties (16-bit values where the control holds them so).
    QString SQL;
    QString PrimaryKey = QStringLiteral("ID");
    // The columns that tell every row of the statement apart, as the host
    // names them (a code and its branch); empty: the key alone, where the
    // database proves it.
    QStringList ClaveFilas;
    qint16 Find = 2;           // 1 search the shown page, 2 all pages
    qint16 Order = 1;          // 1 one column at a time, 2 cumulative
    qint32 AlignCommandBar = 2;
    qint32 AlignFilterBar = 1;
    qint32 PageSize = 4000;
    bool AnchoColFijo = false;
    QString CamposSel;         // the chosen select list
    QString Campos;            // the full select list
    QString OrdinalSel;
    bool Columnas = false;
    bool OcultarOrdenar = false;
    QString OrderBy;
    qint16 OrdenSent = 0;      // 0 natural, 1 ascending, 2 descending, 3 keep
    qint16 PaginaActual = 1;
    qint16 UltimaPagina = 0;
    qint16 FormatDate = 103;

    // Public variables of the control.
    bool pColorIntercalado = false;  // stripe every second row
    bool pPintaFilaSel = false;      // paint the current cell while it is current

    // Fields.
    QString TablaOrigen;
    TablaAlias Equivalencias;
    QString ListaCampos;       // plain list of the listed fields and the key
    QStringList ColumnasConsulta;  // the statement's own column names, from the last field discovery
    QString ListaCamposSel;    // plain list of the chosen fields and the key
    QString ColumnasFecha;     // "|n|" per date-time field
    QStringList CamposFecha;   // names of the date-time fields shown
    QString FiltroBusqueda;    // search conditions joined by " and "
    QString CondicionWhere;
    // What orders the page after the key, when the key alone may repeat: the
    // page is then the numbered rows of the whole list. Empty: the key is
    // unique, and the page keeps its NOT IN form.
    QStringList Desempate;
    QString SqlConsulta;       // the statement of the last count
    qint32 TotalRegistros = 0; // 0 asks for a new count
    qint16 ColumnaActual = 0;
    bool CargandoCombo = false;
    bool CancelarCarga = false;
};
