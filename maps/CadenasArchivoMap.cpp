/*
 * Splits a path once with PartesRuta and builds every connection string from the pieces, whatever
 * the extension; the caller picks the one that fits. Nothing is opened or checked here.
 */
#include "maps/CadenasArchivoMap.h"

#include "core/Globales.h"
#include "platform/ui/Conversor.h"

CadenasArchivoMap cadenasArchivoMap(const QString& ruta) {
    QString carpeta, archivo, extension;
    int partes = 0;
    gConversor().PartesRuta(ruta, carpeta, archivo, extension, partes);
    CadenasArchivoMap c;
    c.extension = extension;
    // Cut at the first dot, not the last: "ventas.norte.csv" gives "ventas".
    c.tabla = archivo.section(u'.', 0, 0);
    // The text driver takes the folder as its database; the file itself is the table.
    c.texto = QStringLiteral("DRIVER={Microsoft Text Driver (*.txt; *.csv)};DBQ=") + carpeta + u';';
    c.sqlite = QStringLiteral("DRIVER=SQLite3 ODBC Driver;Database=") + ruta +
               QStringLiteral(";LongNames=0;Timeout=1000;NoTXN=0;SyncPragma=NORMAL;StepAPI=0;");
    c.excel = QStringLiteral("Driver={Microsoft Excel Driver (*.xls)};DriverId=790;Dbq=") + ruta +
              QStringLiteral(";DefaultDir=") + carpeta + u';';
    // The single quotes keep the inner semicolons within Extended Properties.
    c.excelJet = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + ruta +
                 QStringLiteral(";Extended Properties='Excel 8.0;HDR=Yes;IMEX=1;MaxScanRows=0';");
    c.dbase = QStringLiteral("Provider=vfpoledb.1;Data Source=") + gConversor().ConBarra(carpeta) +
              QStringLiteral(";Collating Sequence=general");
    c.access = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + ruta +
               QStringLiteral(";Jet OLEDB:Database Password=") + u';';
    return c;
}
