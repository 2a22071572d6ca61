#pragma once
// The tables of a generated page as a browser reads them: rows of cells, each
// with its back colour and its text (entities decoded, blanks collapsed as a
// browser shows them). Head, comments and any markup outside the cells are
// passed over.

#include <QColor>
#include <QList>
#include <QString>

struct CeldaHtml {
    QString texto;
    QColor fondo;  // invalid: no bgcolor, the page's white shows through
};

using FilaHtml = QList<CeldaHtml>;

// Every <TR> of the page in order (a row of no cells included), its <TD>s
// with their bgcolor and text. Tag and attribute names in any letter case.
QList<FilaHtml> LeerTablaHtml(const QString& pagina);
